// Speed of the Moon and planet theories, and of the same quantities from
// libnova (ELP 2000-82B and VSOP87) when the library is present, on the same
// moments: 1024 instants spread over 1900-2100, so the Sun's one-entry memo
// helps no more than it does in a report that steps through time.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "astro/calendar.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "format/names.h"

#ifdef ORBISK_HAVE_LIBNOVA
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/mercury.h>
#include <libnova/neptune.h>
#include <libnova/pluto.h>
#include <libnova/saturn.h>
#include <libnova/uranus.h>
#include <libnova/venus.h>
#endif

namespace {

// One instant in two forms: calendar fields for the program's own functions and jd for libnova.
// Both come from the same jd, so the two sides are timed on equal input.
struct Moment {
    double ut;
    std::int16_t day, month, year;
    double jd;  // the same instant as a Julian Day (UT)
};

constexpr std::size_t MOMENTS = 1024;

// Built on the first call and then shared. The benchmarks fetch the reference before their loops,
// which keeps the building out of the measured time.
const std::array<Moment, MOMENTS>& moments() {
    static const std::array<Moment, MOMENTS> table = [] {
        std::array<Moment, MOMENTS> t{};
        const double start = obk::julian_day(1.0, 1, 1900);
        for (std::size_t i = 0; i < MOMENTS; ++i) {
            // The last index, 1023, lies 1023 * 71.37 + 0.137, or about 73012 days, after the
            // start, which is November 2099. The fractional step also varies the time of day.
            const double jd = start + static_cast<double>(i) * 71.37 + 0.137;
            double day = 0.0;
            std::int16_t month = 0, year = 0;
            obk::calendar_from_jd(jd, day, month, year);
            Moment& m = t[i];
            m.day = static_cast<std::int16_t>(day);
            // The day carries the time as its fraction: the first entry has day 1.137, which
            // splits into day 1 and 0.137 * 24 = 3.288 hours.
            m.ut = (day - m.day) * 24.0;
            m.month = month;
            m.year = year;
            m.jd = jd;
        }
        return t;
    }();
    return table;
}

void BM_moon_position(benchmark::State& state) {
    const auto& ms = moments();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index runs on without a reset and the remainder wraps it, so iteration 1024 uses
        // entry 0 again.
        const Moment& m = ms[i++ % MOMENTS];
        double lon, lat, parallax, sd, fraction, u, ra, dec;
        obk::moon_position(m.ut, m.day, m.month, m.year, lon, lat, parallax, sd, fraction, u, ra,
                           dec);
        benchmark::DoNotOptimize(ra);
        benchmark::DoNotOptimize(dec);
        benchmark::DoNotOptimize(fraction);
    }
}
BENCHMARK(BM_moon_position);

void BM_moon_phase_time(benchmark::State& state) {
    const auto& ms = moments();
    std::size_t i = 0;
    for (auto _ : state) {
        const Moment& m = ms[i % MOMENTS];
        double F, M, M1, T, mean_jd, true_jd;
        // The date goes in as a decimal year, so March 2024 would be 2024.25. The low two bits of
        // i step the phase through 0 to 3; as 1024 is a multiple of 4, an entry meets the same
        // phase on every pass.
        obk::moon_phase_time(m.year + m.month / 12.0, static_cast<int>(i & 3), F, M, M1, T, mean_jd,
                             true_jd);
        ++i;
        benchmark::DoNotOptimize(true_jd);
    }
}
BENCHMARK(BM_moon_phase_time);

// The first argument is the body number and the second, 0 or 1, chooses geometric or apparent
// places. Both are read before the loop, and the label is set after it.
void BM_planet_position(benchmark::State& state) {
    const int body = static_cast<int>(state.range(0));
    const bool apparent = state.range(1) != 0;
    const auto& ms = moments();
    std::size_t i = 0;
    for (auto _ : state) {
        const Moment& m = ms[i++ % MOMENTS];
        double ra, dec, delta, fraction, elongation, lat, lon, r;
        obk::planet_position(body, m.ut, m.day, m.month, m.year, apparent, ra, dec, delta, fraction,
                             elongation, lat, lon, r);
        benchmark::DoNotOptimize(ra);
        benchmark::DoNotOptimize(dec);
        benchmark::DoNotOptimize(delta);
    }
    state.SetLabel(obk::load_body_name(body) + (apparent ? " apparent" : " geometric"));
}
// ArgsProduct crosses the two lists, so each body is run twice, once geometric and once apparent.
BENCHMARK(BM_planet_position)
    ->ArgNames({"body", "apparent"})
    ->ArgsProduct({benchmark::CreateDenseRange(obk::BODY_MERCURY, obk::BODY_PLUTO, 1), {0, 1}});

#ifdef ORBISK_HAVE_LIBNOVA

void BM_libnova_lunar_equ_coords(benchmark::State& state) {
    const auto& ms = moments();
    std::size_t i = 0;
    for (auto _ : state) {
        ln_equ_posn pos{};
        ln_get_lunar_equ_coords(ms[i++ % MOMENTS].jd, &pos);
        benchmark::DoNotOptimize(pos);
    }
}
BENCHMARK(BM_libnova_lunar_equ_coords);

using LibnovaEquCoords = void (*)(double, ln_equ_posn*);

// libnova's planets in body order, Mercury to Pluto.
constexpr std::array<LibnovaEquCoords, 8> LIBNOVA_PLANETS{
    ln_get_mercury_equ_coords, ln_get_venus_equ_coords,  ln_get_mars_equ_coords,
    ln_get_jupiter_equ_coords, ln_get_saturn_equ_coords, ln_get_uranus_equ_coords,
    ln_get_neptune_equ_coords, ln_get_pluto_equ_coords,
};

void BM_libnova_planet_equ_coords(benchmark::State& state) {
    const int body = static_cast<int>(state.range(0));
    // The table begins with Mercury, so Mercury's number maps to index 0. The lookup has no bounds
    // check: the range registered below must stay within the eight entries and in their order.
    const LibnovaEquCoords equ_coords = LIBNOVA_PLANETS[body - obk::BODY_MERCURY];
    const auto& ms = moments();
    std::size_t i = 0;
    for (auto _ : state) {
        ln_equ_posn pos{};
        equ_coords(ms[i++ % MOMENTS].jd, &pos);
        benchmark::DoNotOptimize(pos);
    }
    state.SetLabel(obk::load_body_name(body));
}
// Covers the same bodies as BM_planet_position, so the rows can be matched by label.
BENCHMARK(BM_libnova_planet_equ_coords)
    ->ArgName("body")
    ->DenseRange(obk::BODY_MERCURY, obk::BODY_PLUTO, 1);

#endif

}  // namespace
