// Planetarium ticks on a 1000 x 750 raster window with every kind of object
// and a full catalogue of 1159 stars spread evenly over the sky, view angle
// 90: a running tick (the Moon or one other body recomputed, one star's
// apparent place, the stars in view and a quarter of the rest re-projected)
// and the first frame, which computes every body and projects every star.
// A tick has 250 ms; the aim is 5 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <memory>

#include "astro/coords.h"
#include "desktop/headless/headless.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "drawing/surface.h"
#include "movies/movie_engine.h"
#include "movies/planetarium_movie.h"
#include "movies/stars.h"

namespace {

constexpr int STAR_COUNT = 1159;

// Points of a Fibonacci lattice: even cover of the sphere, no clumps.
obk::StarCatalogue full_catalogue() {
    obk::StarCatalogue c;
    const double golden = (3.0 - std::sqrt(5.0)) * 180.0;  // degrees
    for (int k = 0; k < STAR_COUNT; ++k) {
        const double dec = obk::asin_deg(1.0 - 2.0 * (k + 0.5) / STAR_COUNT);
        const double ra = obk::normalize_degrees(k * golden) / 15.0;
        obk::StarRecord s;
        s.right_ascension = static_cast<float>(ra);
        s.declination = static_cast<float>(dec);
        s.vector = obk::radec_to_vector(ra, dec);
        s.radius = static_cast<std::uint8_t>(1 + k % 4);
        c.stars.push_back(s);
    }
    return c;
}

struct Window {
    Window() : picture(desk.create_picture(1000, 750, false)), dc(picture->context()) {
        obk::set_desktop(&desk);
        obk::build_pens();
        obk::map_surface(surface, obk::MAP_LOGICAL, 1000, 750, true);
        obk::install_star_catalogue(full_catalogue());
        obk::reset_planetarium_movie();
        site.latitude = 40.7128;
        site.longitude = 74.0060;
        site.lon_hemisphere = obk::LON_WEST;
        site.time_speed = 64;
        site.view_angle = 90.0;
        site.time_zone = -5.0;
        params.year = 2026;
        params.month = 12;
        params.day = 20;
        params.hours = 22.0;
        params.body = 6;
        params.view = 0xFFBu;
    }
    ~Window() {
        obk::discard_screen_image();
        obk::reset_planetarium_movie();
        obk::free_star_catalogue();
        obk::free_pens();
        obk::set_desktop(nullptr);
    }
    obk::HeadlessDesktop desk;
    std::unique_ptr<obk::Picture> picture;
    std::unique_ptr<obk::DeviceContext> dc;
    obk::DrawSurface surface{*dc};
    obk::Location site;
    obk::PlanetariumParams params;
};

void planetarium_running_tick(benchmark::State& state) {
    Window w;
    std::uint32_t frame = 0;
    const obk::JulianDay clock = 2460000.5;
    const double tick_days = 0.25 / 86400.0;
    for (auto _ : state) {
        obk::planetarium_tick(w.site, w.params, w.surface, 1000, 750, frame, false,
                              clock + frame * tick_days);
        ++frame;
    }
}
BENCHMARK(planetarium_running_tick)->Unit(benchmark::kMillisecond);

void planetarium_first_frame(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        obk::planetarium_tick(w.site, w.params, w.surface, 1000, 750, 0, false, 2460000.5);
    }
}
BENCHMARK(planetarium_first_frame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int qt_argc = 3;
    char name[] = "planetarium_bench";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* qt_argv[] = {name, platform, offscreen, nullptr};
    QGuiApplication application(qt_argc, qt_argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
