#include <benchmark/benchmark.h>

#include "report_bench_desktop.h"
#include "reports/seasons_report.h"
#include "shell/shell_run_control.h"

namespace {

using obk::bench::ReportBench;

// The Seasons report for 1000-3000: two years' equinoxes and solstices and
// four formatted lines per year.
void bm_seasons_1000_3000(benchmark::State& state) {
    ReportBench bench;
    bench.run(state, [](obk::DrawSurface& surface, obk::ReportBuffer& buffer) {
        obk::report_seasons(surface, obk::shell_run_control(), 1000, 3000, obk::bench::new_york(),
                            buffer, obk::PHASE_SEASONS, false);
    });
}

BENCHMARK(bm_seasons_1000_3000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
