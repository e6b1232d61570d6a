// The Lunar Eclipses report for 1000-3000 on the Qt desktop (offscreen)
// with the shell's window procedure and run control, once with the window
// shown and once minimised.  The difference is what the window costs the
// generator: the echoed lines, the progress line and the event pumping.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <optional>

#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_window.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "drawing/surface.h"
#include "report_bench_desktop.h"
#include "reports/eclipse_reports.h"
#include "shell/command_dispatch.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"
#include "shell/shell_run_control.h"

namespace {

// Window creation and the first messages come before the timed loop, so the figure holds the
// report and the making of its context and surface.
void lunar_eclipses_on_qt(benchmark::State& state, bool minimised) {
    obk::QtDesktop desk;
    obk::set_desktop(&desk);
    // Shell state, colors and command table outlast a run, and this function runs several times in
    // one process, so they are reset before a new window is made.
    obk::reset_shell_state();
    obk::reset_colors();
    obk::reset_command_table();
    obk::Window* w = desk.create_main_window(
        obk::WindowSpec{"Orbisk", 800, 600, obk::menu_resource(), obk::accelerator_resource()},
        [](obk::Window& window, const obk::Message& m) -> std::int32_t {
            // Creation is answered here: the pens are built and the message does not reach
            // WNDPROC. Other messages go to the shell's procedure.
            if (m.kind == obk::MessageKind::create) {
                obk::build_pens();
                return 0;
            }
            return obk::WNDPROC(window, m);
        });
    // An unchecked downcast, valid as long as QtDesktop creates its main window as a QtWindow.
    auto* window = static_cast<obk::QtWindow*>(w);
    if (minimised) {
        window->frame()->showMinimized();
    }
    // Handles what is already queued, such as the showing or minimising, before timing starts.
    while (obk::poll_messages(false)) {
    }
    obk::ReportBuffer buffer;
    for (auto _ : state) {
        std::unique_ptr<obk::DeviceContext> dc = window->context();
        obk::DrawSurface surface{*dc};
        obk::map_surface(surface, obk::MAP_PIXELS, 0, 0, false);
        obk::report_eclipses(surface, obk::shell_run_control(), obk::bench::new_york(), true, 1000,
                             3000, buffer, obk::PHASE_LUNAR_ECLIPSES, false);
        benchmark::DoNotOptimize(buffer.line_count);
        // The buffer is reused, so it is emptied after each report, with the clock stopped to
        // leave that cost out.
        state.PauseTiming();
        obk::report_free(buffer);
        state.ResumeTiming();
    }
    obk::discard_screen_image();
    obk::free_pens();
    obk::reset_shell_state();
    obk::set_desktop(nullptr);
}

void bm_qt_lunar_eclipses_window_shown(benchmark::State& state) {
    lunar_eclipses_on_qt(state, false);
}
void bm_qt_lunar_eclipses_window_minimised(benchmark::State& state) {
    lunar_eclipses_on_qt(state, true);
}

// A fixed count of three replaces the library's own choice of iterations, giving both variants the
// same number of reports.
BENCHMARK(bm_qt_lunar_eclipses_window_shown)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(bm_qt_lunar_eclipses_window_minimised)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    int qt_argc = 3;
    char name[] = "qt_report_bench";
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* qt_argv[] = {name, platform, offscreen, nullptr};
    // QApplication instead of QGuiApplication, because Qt requires it for widgets.
    QApplication application(qt_argc, qt_argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
