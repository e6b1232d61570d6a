/*
 * Times the two calendar conversions separately, changing the argument on every iteration so that
 * a figure covers many dates instead of one repeated input.
 */
#include <benchmark/benchmark.h>

#include "astro/calendar.h"

namespace {

void bm_julian_day(benchmark::State& state) {
    double day = 1.25;
    std::int16_t month = 1;
    std::int16_t year = 1900;
    for (auto _ : state) {
        benchmark::DoNotOptimize(obk::julian_day(day, month, year));
        // Wraps early enough that the day exists in any month: 27.25 goes to 28.25, then back to
        // 1.25.
        day = day < 28.0 ? day + 1.0 : 1.25;
        month = static_cast<std::int16_t>(month % 12 + 1);
        year = static_cast<std::int16_t>(year < 2100 ? year + 1 : 1900);
    }
}
BENCHMARK(bm_julian_day);

void bm_calendar_from_jd(benchmark::State& state) {
    obk::JulianDay jd = 2415020.5;
    double day = 0.0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(obk::calendar_from_jd(jd, day, month, year));
        benchmark::DoNotOptimize(day);
        jd = jd < 2488069.5 ? jd + 1.37 : 2415020.5;
    }
}
BENCHMARK(bm_calendar_from_jd);

}  // namespace
