#include <benchmark/benchmark.h>

#include <array>

#include "astro/sun.h"

namespace {

// Every call moves the time by a little, so the one-entry memo never hits.
void bm_sun_position(benchmark::State& state) {
    double ut = 0.0;
    double ra = 0.0;
    double dec = 0.0;
    double longitude = 0.0;
    double distance = 0.0;
    double semidiameter = 0.0;
    double mean_anomaly = 0.0;
    obk::reset_sun_memo();
    for (auto _ : state) {
        obk::sun_position(ut, 13, 10, 1992, true, &ra, &dec, &longitude, &distance, &semidiameter,
                          &mean_anomaly);
        benchmark::DoNotOptimize(ra);
        benchmark::DoNotOptimize(longitude);
        ut = ut < 23.0 ? ut + 0.001 : 0.0;
    }
}
BENCHMARK(bm_sun_position);

// The four instants of one year.
void bm_equinoxes_solstices(benchmark::State& state) {
    std::int16_t year = 1000;
    std::array<obk::JulianDay, 4> jd{};
    for (auto _ : state) {
        obk::equinoxes_solstices(year, jd);
        benchmark::DoNotOptimize(jd);
        year = static_cast<std::int16_t>(year < 3000 ? year + 1 : 1000);
    }
}
BENCHMARK(bm_equinoxes_solstices);

}  // namespace
