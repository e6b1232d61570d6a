// What one report line costs a generator: storing and echoing it, then the
// progress line, on a main window of the in-memory desktop drawn as on
// screen (raster) or with the window minimised (nothing drawn).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "desktop/headless/headless.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace {

void append_and_progress(benchmark::State& state) {
    obk::HeadlessDesktop desk;
    obk::set_desktop(&desk);
    obk::WindowSpec desc;
    desc.title = "Orbisk";
    desc.width = 640;
    desc.height = 480;
    obk::Window* window = desk.create_main_window(
        desc, [&](obk::Window& w, const obk::Message& m) { return desk.default_handling(w, m); });
    desk.run_pending();
    desk.window()->set_minimised(state.range(0) == 1);
    std::unique_ptr<obk::DeviceContext> dc = window->context();
    obk::DrawSurface surface{*dc};
    obk::map_surface(surface, obk::MAP_PIXELS, 0, 0, false);

    obk::ReportBuffer buffer;
    const std::string line = "04/23/2000  a typical report line of some forty characters";
    constexpr int LINES = 5000;
    int k = 0;
    obk::report_progress(surface, obk::PHASE_EASTER, false, 0.0);
    for (auto _ : state) {
        if (k == LINES) {
            state.PauseTiming();
            obk::report_free(buffer);
            k = 0;
            state.ResumeTiming();
        }
        obk::report_append(surface, line, buffer);
        obk::report_progress(surface, obk::PHASE_EASTER, false,
                             obk::progress_fraction(0, LINES, k));
        desk.advance_time(1);
        ++k;
    }
    obk::report_free(buffer);
    obk::set_desktop(nullptr);
}

}  // namespace

BENCHMARK(append_and_progress)->Arg(0)->Arg(1)->ArgNames({"minimised"});
