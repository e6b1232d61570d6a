#include <benchmark/benchmark.h>

#include <cstdint>

#include "astro/riseset.h"
#include "astro/sun.h"

namespace {

obk::Location boulder() {
    obk::Location location;
    location.latitude = 40.0;
    location.lat_hemisphere = obk::LAT_NORTH;
    location.longitude = 105.0;
    location.lon_hemisphere = obk::LON_WEST;
    location.time_zone = -7.0;
    return location;
}

// One call per day through a year, as the Calendar and Twilight reports
// make them; the Sun's one-entry memo can reuse at most one of the three
// positions of a call.
void run_days(benchmark::State& state, int body) {
    const obk::Location site = boulder();
    int day_of_year = 0;
    double rise = 0.0;
    double set = 0.0;
    obk::reset_sun_memo();
    for (auto _ : state) {
        const int month = day_of_year / 28 + 1;
        const int day = day_of_year % 28 + 1;
        obk::rise_set(body, static_cast<std::int16_t>(day), static_cast<std::int16_t>(month), 2000,
                      &rise, &set, site);
        benchmark::DoNotOptimize(rise);
        benchmark::DoNotOptimize(set);
        day_of_year = (day_of_year + 1) % (12 * 28);
    }
}

void bm_rise_set_sun(benchmark::State& state) {
    run_days(state, 0);
}
void bm_rise_set_moon(benchmark::State& state) {
    run_days(state, 1);
}

BENCHMARK(bm_rise_set_sun)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(bm_rise_set_moon)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
