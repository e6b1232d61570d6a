// The planet reports for a whole year with every planet, on a minimised
// main window of the in-memory desktop (lines stored, nothing drawn), as
// the command line runs them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "desktop/headless/headless.h"
#include "drawing/surface.h"
#include "reports/conj_opp_report.h"
#include "reports/planet_apsides_report.h"
#include "reports/planet_view_report.h"
#include "reports/report_buffer.h"
#include "shell/shell_run_control.h"

namespace {

// The low sixteen bits are all set, so no planet numbered 0 to 15 is left out.
constexpr obk::SmallSet ALL_PLANETS = 0x0000FFFF;
constexpr std::int16_t YEAR = 2024;

obk::Location new_york() {
    obk::Location site;
    // The name has 13 characters. strncpy fills the rest of the count with zeros, and the count of
    // one less than the field leaves its last byte untouched.
    std::strncpy(site.name, "New York City", sizeof site.name - 1);
    site.latitude = 40.714;
    site.longitude = 74.006;
    site.lon_hemisphere = obk::LON_WEST;
    site.time_zone = -5.0;
    site.elevation = 10;
    return site;
}

// The three generators take different arguments, so each benchmark wraps its own in a lambda of
// one shape, surface and buffer, and this template supplies the common desktop.
template <typename Generate>
void run_report(benchmark::State& state, Generate generate) {
    obk::HeadlessDesktop desk;
    obk::set_desktop(&desk);
    obk::WindowSpec desc;
    desc.title = "Orbisk";
    desc.width = 640;
    desc.height = 480;
    obk::Window* window = desk.create_main_window(
        desc, [&](obk::Window& w, const obk::Message& m) { return desk.default_handling(w, m); });
    desk.run_pending();
    desk.window()->set_minimised(true);
    {
        // The inner block ends the surface, then the context, while the desktop is still the
        // current one.
        std::unique_ptr<obk::DeviceContext> dc = window->context();
        obk::DrawSurface surface{*dc};
        obk::map_surface(surface, obk::MAP_PIXELS, 0, 0, false);
        obk::ReportBuffer buffer;
        for (auto _ : state) {
            // Emptying comes first in the iteration, so the last run's lines are still there for
            // the counter after the loop. It is part of the measured time.
            obk::report_free(buffer);
            generate(surface, buffer);
            benchmark::DoNotOptimize(buffer.line_count);
        }
        // This is the line count of the last run, not a sum over iterations, and must be read
        // before the buffer is freed.
        state.counters["lines"] = buffer.line_count;
        obk::report_free(buffer);
    }
    obk::set_desktop(nullptr);
}

void planet_view_info(benchmark::State& state) {
    run_report(state, [](obk::DrawSurface& surface, obk::ReportBuffer& buffer) {
        obk::report_planet_view_info(surface, obk::shell_run_control(), YEAR, 1, 12, new_york(),
                                     ALL_PLANETS, buffer, obk::PHASE_PLANET_VIEW_INFO, false);
    });
}

void planet_apsides(benchmark::State& state) {
    run_report(state, [](obk::DrawSurface& surface, obk::ReportBuffer& buffer) {
        // This report takes two years where the others take a year and two months; the same year
        // twice makes a span of one year.
        obk::report_planet_apsides(surface, obk::shell_run_control(), YEAR, YEAR, new_york(),
                                   ALL_PLANETS, buffer, obk::PHASE_PLANET_APSIDES, false);
    });
}

void planet_conj_opp(benchmark::State& state) {
    run_report(state, [](obk::DrawSurface& surface, obk::ReportBuffer& buffer) {
        obk::report_planet_conj_opp(surface, obk::shell_run_control(), YEAR, 1, 12, new_york(),
                                    ALL_PLANETS, buffer, obk::PHASE_PLANET_CONJ_OPP, false);
    });
}

}  // namespace

// Each benchmark is repeated five times and only the statistics over the repetitions are printed,
// not the single runs.
BENCHMARK(planet_view_info)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(planet_apsides)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(planet_conj_opp)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
