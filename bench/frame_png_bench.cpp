// 100 frames of the top view of Jupiter's moons at 1000 x 750 with trails,
// drawn and written as `orbisk movie` writes them: before, each frame as a
// 32-bit PNG in turn; now, as a palette PNG on worker threads while the
// next frames are drawn.  The ratio of the two is the gain.
#include <benchmark/benchmark.h>

#include <QImage>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "desktop/headless/headless.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "drawing/surface.h"
#include "movies/jupiter_moons_movies.h"
#include "movies/movie_engine.h"

namespace {

namespace fs = std::filesystem;

// Both variants share this drawing loop, so the difference between their times comes from how the
// frames are written.
void write_frames(benchmark::State& state, bool palette_on_workers) {
    // mkdtemp overwrites the six X characters in place, so this must be a writable string;
    // afterwards it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "orbisk_frames_XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no scratch folder");
        return;
    }
    obk::HeadlessDesktop desk;
    obk::set_desktop(&desk);
    obk::load_colors();
    obk::build_pens();
    std::unique_ptr<obk::Picture> window = desk.create_picture(1000, 750, false);
    std::unique_ptr<obk::DeviceContext> dc = window->context();
    obk::DrawSurface surface{*dc};
    obk::map_surface(surface, obk::MAP_LOGICAL, 1000, 750, true);
    obk::Location site;
    site.time_speed = 60;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
    for (auto _ : state) {
        obk::reset_jupiter_movie();
        std::deque<std::future<bool>> writing;
        for (std::uint32_t frame = 0; frame < 100; ++frame) {
            obk::jupiter_tick(obk::JUPITER_TOP, site, 2024, 3, 1, 12.0, 0xF, true, surface, 1000,
                              750, frame, true);
            const std::string path = pattern + "/frame-" + std::to_string(frame) + ".png";
            if (!palette_on_workers) {
                benchmark::DoNotOptimize(window->save_png(path));
                continue;
            }
            // The next tick draws on the same window, so the worker gets a clone. The shared
            // pointer captured by value keeps it alive until the task is done.
            std::shared_ptr<const obk::Picture> copy = window->clone();
            writing.push_back(std::async(std::launch::async,
                                         [copy, path] { return copy->save_palette_png(path); }));
            // Limits the clones waiting to be written: with 8 workers, the eighth push waits for
            // the oldest frame, leaving seven pending during the next tick.
            if (writing.size() >= workers) {
                benchmark::DoNotOptimize(writing.front().get());
                writing.pop_front();
            }
        }
        // Waits inside the timed loop, so the last files count towards the result and are finished
        // before the folder is removed.
        while (!writing.empty()) {
            benchmark::DoNotOptimize(writing.front().get());
            writing.pop_front();
        }
    }
    obk::discard_screen_image();
    obk::free_pens();
    obk::set_desktop(nullptr);
    fs::remove_all(pattern);
}

void frames_rgb_in_turn(benchmark::State& state) {
    write_frames(state, false);
}
void frames_palette_on_workers(benchmark::State& state) {
    write_frames(state, true);
}
// Wall-clock time is needed because the default, the main thread's CPU time, would leave out the
// work of the writing threads.
BENCHMARK(frames_rgb_in_turn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(frames_palette_on_workers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
