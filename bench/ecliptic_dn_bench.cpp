// One tick of each of the Ecliptic Top (all nine planets, jet trails),
// Ecliptic Side and Day/Night movies on a 1000 x 750 raster window, and the
// Day/Night tick that first scales the world map.  A tick has 250 ms.
// The map is read from ORBISK_HOME, or else from ../bin beside this program
// (build/bin, where the build copies data/).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/paths.h"
#include "desktop/headless/headless.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "drawing/surface.h"
#include "movies/day_night_movie.h"
#include "movies/ecliptic_movies.h"
#include "movies/movie_engine.h"

namespace {

constexpr obk::SmallSet ALL_PLANETS = 0x7FCu;

// A raster window with the pens built, as the shell hands it to a tick.
struct Window {
    Window() {
        const char* home = std::getenv("ORBISK_HOME");
        if (home == nullptr || *home == '\0') {
            desk.set_program_directory(obk::program_directory_from_environment() + "../bin/");
        }
        obk::set_desktop(&desk);
        obk::build_pens();
        picture = desk.create_picture(1000, 750, false);
        context = picture->context();
        surface = std::make_unique<obk::DrawSurface>(obk::DrawSurface{*context});
        obk::map_surface(*surface, obk::MAP_LOGICAL, 1000, 750, true);
        site.time_speed = 1;
        site.view_angle = 30.0;
        site.time_zone = -5.0;
    }
    ~Window() {
        obk::discard_screen_image();
        obk::reset_movie_engine();
        obk::free_pens();
        obk::set_desktop(nullptr);
    }
    obk::HeadlessDesktop desk;
    std::unique_ptr<obk::Picture> picture;
    std::unique_ptr<obk::DeviceContext> context;
    std::unique_ptr<obk::DrawSurface> surface;
    obk::Location site;
};

void ecliptic_top_tick_with_trails(benchmark::State& state) {
    Window w;
    std::uint32_t frame = 0;
    for (auto _ : state) {
        obk::ecliptic_tick(obk::ECLIPTIC_TOP, w.site, 20, 3, 2024, 12.0, ALL_PLANETS, true,
                           *w.surface, 1000, 750, frame++, true);
    }
}
BENCHMARK(ecliptic_top_tick_with_trails)->Unit(benchmark::kMillisecond);

void ecliptic_side_tick(benchmark::State& state) {
    Window w;
    std::uint32_t frame = 0;
    for (auto _ : state) {
        obk::ecliptic_tick(obk::ECLIPTIC_SIDE, w.site, 20, 3, 2024, 12.0, ALL_PLANETS, true,
                           *w.surface, 1000, 750, frame++, false);
    }
}
BENCHMARK(ecliptic_side_tick)->Unit(benchmark::kMillisecond);

void day_night_tick(benchmark::State& state) {
    Window w;
    std::uint32_t frame = 0;
    for (auto _ : state) {
        obk::day_night_tick(w.site, 20, 3, 2024, 12.0, obk::STEP_HOUR, *w.surface, 1000, 750,
                            frame++);
    }
}
BENCHMARK(day_night_tick)->Unit(benchmark::kMillisecond);

void day_night_tick_making_the_map(benchmark::State& state) {
    Window w;
    std::uint32_t frame = 0;
    for (auto _ : state) {
        obk::discard_screen_image();
        obk::day_night_tick(w.site, 20, 3, 2024, 12.0, obk::STEP_HOUR, *w.surface, 1000, 750,
                            frame++);
    }
}
BENCHMARK(day_night_tick_making_the_map)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int qt_argc = 3;
    char name[] = "ecliptic_dn_bench";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* qt_argv[] = {name, platform, offscreen, nullptr};
    QGuiApplication application(qt_argc, qt_argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
