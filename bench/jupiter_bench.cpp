// Jupiter's satellites: one computation of the four places; the Jupiter
// Moons Orbit graph of a 31-day month (248 samples) drawn whole on a
// 1000 x 750 raster picture, as `orbisk graph` draws it (target 30 ms); and
// one tick of each Jupiter Moons movie on a 1000 x 750 raster window with
// jet trails (a tick has 250 ms; target 5 ms).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "astro/jupiter.h"
#include "desktop/headless/headless.h"
#include "desktop/image/raster_drawing.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "drawing/surface.h"
#include "graphs/jupiter_moons_graph.h"
#include "movies/jupiter_moons_movies.h"
#include "movies/movie_engine.h"
#include "shell/shell_run_control.h"

namespace {

void satellite_places(benchmark::State& state) {
    obk::SatellitePlaces sat;
    obk::JulianDay jd = 2448972.5;
    for (auto _ : state) {
        obk::jupiter_satellites(jd, sat);
        benchmark::DoNotOptimize(sat);
        // Three hours, the same spacing as the graph's 248 samples in 31 days. An eighth of a day
        // is exact in binary, so repeated adding brings in no rounding error at these dates.
        jd += 0.125;
    }
}
BENCHMARK(satellite_places);

void jupiter_moons_graph(benchmark::State& state) {
    obk::HeadlessDesktop desk;
    obk::set_desktop(&desk);
    obk::build_pens();
    obk::Location site;
    site.time_zone = -5.0;
    for (auto _ : state) {
        // A new picture for each iteration, so no graph is drawn over the last one; creating it is
        // included in the time.
        obk::RasterPicture picture(1000, 750, false);
        std::unique_ptr<obk::DeviceContext> dc = picture.context();
        obk::DrawSurface surface{*dc};
        obk::map_surface(surface, obk::MAP_LOGICAL, 1000, 750, true);
        obk::graph_jupiter_moons(obk::shell_run_control(), obk::shell_graph_options(), 1992, 12,
                                 0xFu, true, site, surface);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
    obk::free_pens();
    obk::set_desktop(nullptr);
}
BENCHMARK(jupiter_moons_graph)->Unit(benchmark::kMillisecond);

// Unlike the graph, the movie keeps one window for the whole run and the frame number goes on
// rising, so the ticks follow one another as in a running movie. Frame 0 is timed along with the
// rest.
void jupiter_tick_with_trails(benchmark::State& state, obk::MovieKind kind) {
    obk::HeadlessDesktop desk;
    obk::set_desktop(&desk);
    obk::build_pens();
    std::unique_ptr<obk::Picture> window = desk.create_picture(1000, 750, false);
    std::unique_ptr<obk::DeviceContext> dc = window->context();
    obk::DrawSurface surface{*dc};
    obk::map_surface(surface, obk::MAP_LOGICAL, 1000, 750, true);
    obk::Location site;
    site.time_speed = 64;
    site.time_zone = -5.0;
    std::uint32_t frame = 0;
    for (auto _ : state) {
        obk::jupiter_tick(kind, site, 1992, 12, 15, 19.0, 0xFu, true, surface, 1000, 750, frame++,
                          true);
    }
    // The stored image and the pens are released while the desktop is still installed; the pointer
    // is cleared last, before desk goes out of scope.
    obk::discard_screen_image();
    obk::free_pens();
    obk::set_desktop(nullptr);
}
BENCHMARK_CAPTURE(jupiter_tick_with_trails, side, obk::JUPITER_SIDE)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(jupiter_tick_with_trails, top, obk::JUPITER_TOP)->Unit(benchmark::kMillisecond);

}  // namespace

// A main of its own, because the Qt application object must exist before the benchmarks draw. The
// real command line goes to the benchmark library alone.
int main(int argc, char** argv) {
    // Qt takes the count by reference and may alter the array, so both must live as long as
    // application. The count of 3 leaves out the closing nullptr.
    int qt_argc = 3;
    char name[] = "jupiter_bench";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* qt_argv[] = {name, platform, offscreen, nullptr};
    QGuiApplication application(qt_argc, qt_argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
