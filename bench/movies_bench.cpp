// One Binary Star tick with jet trails on a 1000 x 750 raster window: the
// frame picture, the trails background, panel, scene and the copy to the
// window.  A tick has 250 ms; the aim is 5 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "desktop/headless/headless.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "drawing/surface.h"
#include "movies/binary_star_movie.h"
#include "movies/movie_engine.h"

namespace {

void binary_star_tick_with_trails(benchmark::State& state) {
    obk::HeadlessDesktop desk;
    obk::set_desktop(&desk);
    obk::build_pens();
    std::unique_ptr<obk::Picture> window = desk.create_picture(1000, 750, false);
    std::unique_ptr<obk::DeviceContext> dc = window->context();
    obk::DrawSurface surface{*dc};
    obk::map_surface(surface, obk::MAP_LOGICAL, 1000, 750, true);
    obk::Location site;
    site.time_speed = 1;
    site.view_angle = 30.0;
    std::uint32_t frame = 0;
    for (auto _ : state) {
        obk::binary_tick(site, 4, 1990, surface, 1000, 750, frame++, true);
    }
    obk::discard_screen_image();
    obk::free_pens();
    obk::set_desktop(nullptr);
}
BENCHMARK(binary_star_tick_with_trails)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int qt_argc = 3;
    char name[] = "movies_bench";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* qt_argv[] = {name, platform, offscreen, nullptr};
    QGuiApplication application(qt_argc, qt_argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
