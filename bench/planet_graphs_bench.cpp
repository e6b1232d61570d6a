// Each Moon and planet graph drawn whole on a 1000 x 750 raster picture of
// the in-memory desktop, as `orbisk graph` draws it, with every planet the
// graph can show (target: 30 ms or less each).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "astro/site.h"
#include "astro/sun.h"
#include "desktop/headless/headless.h"
#include "drawing/colors.h"
#include "drawing/surface.h"
#include "graphs/moon_graphs.h"
#include "graphs/planet_graphs.h"
#include "shell/shell_run_control.h"

namespace {

using obk::DrawSurface;
using obk::Location;
using Graph = std::function<void(DrawSurface&)>;

// Bits 3 to 10 are set, which makes eight members.
constexpr obk::SmallSet MERCURY_TO_PLUTO = 0x7F8u;
// Adds bit 2 to the set above, for nine members.
constexpr obk::SmallSet EARTH_TO_PLUTO = 0x7FCu;

// Decimal degrees built from degrees, minutes and seconds: 74 + 23/3600 is about 74.006. The sign
// is not used for the hemisphere; west is set in a separate field, while the time zone does carry
// a sign, -5 being west of Greenwich.
Location new_york() {
    Location site;
    site.latitude = 40.0 + 42.0 / 60 + 51.0 / 3600;
    site.lat_hemisphere = obk::LAT_NORTH;
    site.longitude = 74.0 + 23.0 / 3600;
    site.lon_hemisphere = obk::LON_WEST;
    site.time_zone = -5.0;
    return site;
}

// Takes a callable that needs nothing but the surface, so graphs with different parameter lists
// share one timing loop. Desktop and pens are made once and stay in place for all iterations.
void draw(benchmark::State& state, const Graph& graph) {
    obk::HeadlessDesktop desk;
    obk::set_desktop(&desk);
    obk::build_pens();
    for (auto _ : state) {
        // Each run starts cold, as a new graph command does.
        obk::reset_sun_memo();
        // Made inside the loop so that a graph starts on a fresh picture; its creation is
        // therefore timed too. The surface refers to the context and the context comes from this
        // picture, so they are declared in that order and destroyed in reverse.
        obk::RasterPicture picture(1000, 750, false);
        std::unique_ptr<obk::DeviceContext> dc = picture.context();
        DrawSurface surface{*dc};
        obk::map_surface(surface, obk::MAP_LOGICAL, 1000, 750, true);
        graph(surface);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
    // Pens are freed while the desktop is still installed, and the global pointer is cleared
    // before the local desk is destroyed.
    obk::free_pens();
    obk::set_desktop(nullptr);
}

// The lambda fixes all arguments but the surface. It also puts off the calls to the shell's
// accessors until the benchmark runs, since registration itself happens during static
// initialisation, before main.
BENCHMARK_CAPTURE(draw, moon_speed, Graph{[](DrawSurface& s) {
                      obk::graph_moon_speed(obk::shell_run_control(), obk::shell_graph_options(),
                                            2024, new_york(), s);
                  }})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, moon_illumination, Graph{[](DrawSurface& s) {
                      obk::graph_moon_illumination(obk::shell_run_control(),
                                                   obk::shell_graph_options(), 2024, 3, new_york(),
                                                   s);
                  }})
    ->Unit(benchmark::kMillisecond);
// No site is passed here or in the next four graphs; the two Moon graphs and planet_angle do take
// one.
BENCHMARK_CAPTURE(draw, planet_orbit, Graph{[](DrawSurface& s) {
                      obk::graph_planet_orbit(obk::shell_run_control(), obk::shell_graph_options(),
                                              2024, MERCURY_TO_PLUTO, s);
                  }})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, planet_magnitude, Graph{[](DrawSurface& s) {
                      obk::graph_planet_magnitude(obk::shell_run_control(),
                                                  obk::shell_graph_options(), 2024,
                                                  MERCURY_TO_PLUTO, s);
                  }})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, planet_illumination, Graph{[](DrawSurface& s) {
                      obk::graph_planet_illumination(obk::shell_run_control(),
                                                     obk::shell_graph_options(), 2024,
                                                     MERCURY_TO_PLUTO, s);
                  }})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(draw, planet_diameter, Graph{[](DrawSurface& s) {
                      obk::graph_planet_diameter(obk::shell_run_control(),
                                                 obk::shell_graph_options(), 2024, MERCURY_TO_PLUTO,
                                                 s);
                  }})
    ->Unit(benchmark::kMillisecond);
// Uses the nine-member set, where the other planet graphs start from the eight-member one.
BENCHMARK_CAPTURE(draw, planet_distance_from_sun, Graph{[](DrawSurface& s) {
                      obk::graph_planet_distance(obk::shell_run_control(),
                                                 obk::shell_graph_options(), 2024, EARTH_TO_PLUTO,
                                                 true, s);
                  }})
    ->Unit(benchmark::kMillisecond);
// Masking with ~0x10 clears bit 4, so 0x7F8 becomes 0x7E8 and seven members remain.
BENCHMARK_CAPTURE(draw, planet_angle, Graph{[](DrawSurface& s) {
                      obk::graph_planet_angle(obk::shell_run_control(), obk::shell_graph_options(),
                                              2024, 3, 4, MERCURY_TO_PLUTO & ~0x10u, new_york(), s);
                  }})
    ->Unit(benchmark::kMillisecond);

}  // namespace
