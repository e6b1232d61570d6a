// Cost of the value formatters as the report generators call them: settings
// already cached, so only the formatting itself is measured.
#include <benchmark/benchmark.h>

#include "../tests/format/profile_desktop.h"
#include "format/format.h"

namespace {

// Installs a desktop with fixed settings. It is static because set_desktop gets its address and
// the benchmarks go on using it after this function returns. The settings are filled in once, but
// each call installs the desktop again.
obk::test::ProfileDesktop& fixed_profile() {
    static obk::test::ProfileDesktop desktop = [] {
        obk::test::ProfileDesktop d;
        d.set_profile("intl", "sdecimal", ",");
        d.set_profile("intl", "iLzero", "0");
        d.set_profile("intl", "itlzero", "1");
        d.set_profile("intl", "stime", ":");
        d.set_profile("intl", "sshortdate", "dd.MM.yyyy");
        return d;
    }();
    obk::set_desktop(&desktop);
    return desktop;
}

void bm_format_dms_degrees(benchmark::State& state) {
    fixed_profile();
    double value = -12.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(obk::format_dms(value, true));
        // Adds 3.6 arcseconds, so the text keeps changing; the value starts negative and turns
        // positive after about 12500 iterations.
        value += 0.001;
    }
}
BENCHMARK(bm_format_dms_degrees);

void bm_format_dms_hours(benchmark::State& state) {
    fixed_profile();
    double value = 5.2101;
    for (auto _ : state) {
        benchmark::DoNotOptimize(obk::format_dms(value, false));
        value += 0.0001;
    }
}
BENCHMARK(bm_format_dms_hours);

void bm_format_fixed(benchmark::State& state) {
    fixed_profile();
    double value = 0.25;
    for (auto _ : state) {
        benchmark::DoNotOptimize(obk::format_fixed(value, 3, 2));
        value += 0.01;
    }
}
BENCHMARK(bm_format_fixed);

void bm_format_date(benchmark::State& state) {
    fixed_profile();
    int day = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(obk::format_date(day, 7, 1992));
        // Cycles through days 1 to 28, which exercises one- and two-digit days: 27 gives 28, and
        // 28 % 28 + 1 gives 1.
        day = day % 28 + 1;
    }
}
BENCHMARK(bm_format_date);

}  // namespace
