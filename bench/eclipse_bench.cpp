#include <benchmark/benchmark.h>

#include "report_bench_desktop.h"
#include "reports/calendar_report.h"
#include "reports/eclipse_reports.h"
#include "reports/eclipse_search.h"
#include "shell/shell_run_control.h"

namespace {

using obk::bench::ReportBench;

// The Lunar and the Solar Eclipses reports for 1000-3000: 2001 scans of
// 200 phases and the judging of every new or full moon near a node.
void bm_lunar_eclipses_1000_3000(benchmark::State& state) {
    ReportBench bench;
    bench.run(state, [](obk::DrawSurface& surface, obk::ReportBuffer& buffer) {
        obk::report_eclipses(surface, obk::shell_run_control(), obk::bench::new_york(), true, 1000,
                             3000, buffer, obk::PHASE_LUNAR_ECLIPSES, false);
    });
}

void bm_solar_eclipses_1000_3000(benchmark::State& state) {
    ReportBench bench;
    bench.run(state, [](obk::DrawSurface& surface, obk::ReportBuffer& buffer) {
        obk::report_eclipses(surface, obk::shell_run_control(), obk::bench::new_york(), false, 1000,
                             3000, buffer, obk::PHASE_SOLAR_ECLIPSES, false);
    });
}

// The Calendar for January to December: the year's phase search, then the
// Sun's and the Moon's rising and setting for every day.
void bm_calendar_12_months(benchmark::State& state) {
    ReportBench bench;
    bench.run(state, [](obk::DrawSurface& surface, obk::ReportBuffer& buffer) {
        obk::report_calendar(surface, obk::shell_run_control(), 2024, 1, 12, obk::bench::new_york(),
                             buffer, obk::PHASE_CALENDAR, false);
    });
}

BENCHMARK(bm_lunar_eclipses_1000_3000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(bm_solar_eclipses_1000_3000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(bm_calendar_12_months)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
