// Each Sun graph drawn whole on a 1000 x 750 raster picture of the in-memory
// desktop, as `orbisk graph` draws it (target: 30 ms or less each).
#include <benchmark/benchmark.h>

#include <memory>

#include "astro/site.h"
#include "astro/sun.h"
#include "desktop/headless/headless.h"
#include "drawing/colors.h"
#include "drawing/surface.h"
#include "graphs/sun_graphs.h"
#include "shell/shell_run_control.h"

namespace {

using obk::DrawSurface;
using obk::Location;
using Graph = void (*)(obk::RunControl&, const obk::GraphOptions&, std::int16_t, Location,
                       DrawSurface&);

// The angles are built from degrees, minutes and seconds: 40 + 42/60 + 51/3600 is about 40.714.
// Longitude is a positive number, with west given by its own field.
Location new_york() {
    Location site;
    site.latitude = 40.0 + 42.0 / 60 + 51.0 / 3600;
    site.lat_hemisphere = obk::LAT_NORTH;
    site.longitude = 74.0 + 23.0 / 3600;
    site.lon_hemisphere = obk::LON_WEST;
    site.time_zone = -5.0;
    return site;
}

// Desktop and pens are set up once, outside the timing; the picture, its context and the mapping
// are made anew for each graph and are part of the measured cost.
void draw(benchmark::State& state, Graph graph) {
    obk::HeadlessDesktop desk;
    obk::set_desktop(&desk);
    obk::build_pens();
    for (auto _ : state) {
        // Each run starts cold, as a new graph command does.
        obk::reset_sun_memo();
        obk::RasterPicture picture(1000, 750, false);
        std::unique_ptr<obk::DeviceContext> dc = picture.context();
        DrawSurface surface{*dc};
        obk::map_surface(surface, obk::MAP_LOGICAL, 1000, 750, true);
        graph(obk::shell_run_control(), obk::shell_graph_options(), 2024, new_york(), surface);
        // constBits gives the pixel address without the detaching copy that bits() can make.
        benchmark::DoNotOptimize(picture.image().constBits());
    }
    obk::free_pens();
    // Clears the global pointer before desk, a local, is destroyed; the pens go first, while the
    // desktop is still installed.
    obk::set_desktop(nullptr);
}

BENCHMARK_CAPTURE(draw, equation_of_time, obk::graph_equation_of_time)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, day_length, obk::graph_day_length)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, sun_angle, obk::graph_sun_angle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, sun_shadow, obk::graph_sun_shadow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, sunrise, obk::graph_sunrise)->Unit(benchmark::kMillisecond);

}  // namespace
