#include "astro/moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "astro/calendar.h"
#include "astro/sun.h"

namespace obk {
namespace {

struct MoonPlace {
    double lon, lat, parallax, semidiameter, fraction, shadow_u, ra, dec;
};

MoonPlace moon_at(double ut, std::int16_t day, std::int16_t month, std::int16_t year) {
    MoonPlace p{};
    moon_position(ut, day, month, year, p.lon, p.lat, p.parallax, p.semidiameter, p.fraction,
                  p.shadow_u, p.ra, p.dec);
    return p;
}

struct Phase {
    double F, M, M1, T, mean_jd, true_jd;
};

Phase phase_at(double year_fraction, int phase) {
    Phase p{};
    moon_phase_time(year_fraction, phase, p.F, p.M, p.M1, p.T, p.mean_jd, p.true_jd);
    return p;
}

// The UT calendar moment of an ephemeris-time Julian Day.
struct UtMoment {
    double ut;
    std::int16_t day, month, year;
};

UtMoment ut_moment(double jde) {
    double day = 0.0;
    std::int16_t month = 0, year = 0;
    calendar_from_jd(jde, day, month, year);
    calendar_from_jd(jde - delta_t_hours(year) / 24.0, day, month, year);
    UtMoment m{};
    m.day = static_cast<std::int16_t>(day);
    m.ut = (day - m.day) * 24.0;
    m.month = month;
    m.year = year;
    return m;
}

double signed_angle(double degrees) {
    return std::remainder(degrees, 360.0);
}

// Worked values of this lunar theory for 1992 April 12, 0h UT (the date of
// Meeus, Astronomical Algorithms, Example 47.a, whose modern theory gives
// slightly different figures), to the digits published; the tolerance is
// half a unit of the last digit, plus a little for the rounding.
TEST(MoonPosition, WorkedExample1992April12) {
    const MoonPlace p = moon_at(0.0, 12, 4, 1992);
    struct Case {
        const char* what;
        double value, expected, tolerance;
    };
    const Case cases[] = {
        {"longitude (deg)", p.lon, 133.1806, 0.00006},
        {"latitude (deg)", p.lat, -3.2306, 0.00006},
        {"parallax (deg)", p.parallax, 0.99197, 0.000006},
        {"semi-diameter (deg)", p.semidiameter, 0.27029, 0.000006},
        {"illuminated fraction", p.fraction, 0.6787, 0.00006},
        {"right ascension (h)", p.ra, 8.98008, 0.000006},
        {"declination (deg)", p.dec, 13.7631, 0.00006},
        {"distance (km)", moon_distance_km(0.0, 12, 4, 1992), 368416.0, 0.6},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, c.tolerance) << c.what;
}

TEST(MoonPosition, SouthernDeclinationIsHeldAsAnAngleBelow360) {
    // Ten days after the worked example the Moon (13 degrees a day from
    // 133) stands near ecliptic longitude 265, well south of the equator.
    const MoonPlace p = moon_at(0.0, 22, 4, 1992);
    EXPECT_NEAR(p.lon, 265.0, 15.0);
    EXPECT_GT(p.dec, 330.0);
    EXPECT_LT(p.dec, 360.0);
    EXPECT_LT(fold_to_latitude(p.dec), -15.0);
}

// Phases of 1977 and 1899 (Meeus, Astronomical Formulae for Calculators,
// chapter 32): k is the truncated lunation number, so 1977.13 still gives
// the new Moon of January and a year before 1900 truncates upward.
TEST(MoonPhaseTime, PhasesOf1977And1899) {
    struct Case {
        double year_fraction;
        int phase;
        double k, mean_jd, true_jd;
    };
    const Case cases[] = {
        {1977.2, 0, 954.0, 2443192.9407, 2443192.6525},   // 1977 Feb 18
        {1977.13, 0, 953.0, std::nan(""), 2443163.0925},  // 1977 Jan 19
        {1899.5, 0, -6.0, std::nan(""), 2414843.3553},    // 1899 Jul 7
    };
    for (const Case& c : cases) {
        const Phase p = phase_at(c.year_fraction, c.phase);
        EXPECT_NEAR(p.T * 1236.85, c.k, 1e-9) << c.year_fraction;
        if (!std::isnan(c.mean_jd)) {
            EXPECT_NEAR(p.mean_jd, c.mean_jd, 0.00006) << c.year_fraction;
        }
        EXPECT_NEAR(p.true_jd, c.true_jd, 0.00006) << c.year_fraction;
        EXPECT_GE(p.F, 0.0);
        EXPECT_LT(p.F, 360.0);
        EXPECT_GE(p.M, 0.0);
        EXPECT_LT(p.M, 360.0);
        EXPECT_GE(p.M1, 0.0);
        EXPECT_LT(p.M1, 360.0);
    }
}

TEST(MoonPhaseTime, QuarterCorrectionsHaveOppositeSigns) {
    // 1992: first quarter and last quarter of the lunation after the new
    // Moon of 1992 January 4; the quarters lie 7.4 days either side of the
    // full Moon and their constant corrections are +-0.0028 day.
    const Phase nm = phase_at(1992.01, 0);
    const Phase fq = phase_at(1992.01, 1);
    const Phase fm = phase_at(1992.01, 2);
    const Phase lq = phase_at(1992.01, 3);
    EXPECT_NEAR(fq.mean_jd - nm.mean_jd, 29.53058868 / 4, 1e-3);
    EXPECT_NEAR(lq.mean_jd - nm.mean_jd, 3 * 29.53058868 / 4, 1e-3);
    EXPECT_LT(nm.true_jd, fq.true_jd);
    EXPECT_LT(fq.true_jd, fm.true_jd);
    EXPECT_LT(fm.true_jd, lq.true_jd);
    // New Moon of 1992 January 4, 23:10 UT (Astronomical Almanac 1992).
    EXPECT_NEAR(nm.true_jd, 2448626.4653, 0.005);
}

// The phase instants and the position theory agree with each other: at a
// computed phase the elongation and the illuminated fraction are those of
// the phase.
TEST(MoonPhaseTime, PositionAtEachPhaseShowsThatPhase) {
    struct Case {
        int phase;
        double elongation;  // Moon minus Sun in longitude, degrees
        double fraction;
        double fraction_tolerance;
    };
    const Case cases[] = {
        {0, 0.0, 0.0, 0.002},
        {1, 90.0, 0.5, 0.03},
        {2, 180.0, 1.0, 0.002},
        {3, 270.0, 0.5, 0.03},
    };
    for (double year_fraction : {1950.3, 1992.01, 2024.6}) {
        for (const Case& c : cases) {
            const Phase ph = phase_at(year_fraction, c.phase);
            const UtMoment m = ut_moment(ph.true_jd);
            const MoonPlace p = moon_at(m.ut, m.day, m.month, m.year);
            double ra, dec, sun_lon, r, sd, ms;
            sun_position(m.ut, m.day, m.month, m.year, true, &ra, &dec, &sun_lon, &r, &sd, &ms);
            EXPECT_NEAR(signed_angle(p.lon - sun_lon - c.elongation), 0.0, 0.1)
                << year_fraction << " phase " << c.phase;
            EXPECT_NEAR(p.fraction, c.fraction, c.fraction_tolerance)
                << year_fraction << " phase " << c.phase;
        }
    }
}

TEST(MoonPhaseTime, NewMoonsOf1900To2100AreOneLunationApart) {
    double previous = 0.0;
    for (int k = 0; k <= 2474; ++k) {
        const Phase p = phase_at(1900.0 + (k + 0.5) / 12.3685, 0);
        ASSERT_NEAR(p.T * 1236.85, k, 1e-9);
        if (k > 0) {
            const double gap = p.true_jd - previous;
            ASSERT_GE(gap, 29.2) << "lunation " << k;
            ASSERT_LE(gap, 29.9) << "lunation " << k;
        }
        previous = p.true_jd;
    }
}

TEST(MoonPosition, SweepOf1000To3000StaysPhysical) {
    const double start = julian_day(1.0, 1, 1000);
    const double end = julian_day(1.0, 1, 3000);
    for (double jd = start; jd <= end; jd += 10.0) {
        double day = 0.0;
        std::int16_t month = 0, year = 0;
        calendar_from_jd(jd + 0.3, day, month, year);
        const auto d = static_cast<std::int16_t>(day);
        const double ut = (day - d) * 24.0;
        const MoonPlace p = moon_at(ut, d, month, year);
        const double km = moon_distance_km(ut, d, month, year);
        ASSERT_TRUE(std::isfinite(p.lon) && std::isfinite(p.lat) && std::isfinite(p.ra) &&
                    std::isfinite(p.dec) && std::isfinite(p.shadow_u))
            << jd;
        ASSERT_GT(p.lon, -10.0) << jd;
        ASSERT_LT(p.lon, 370.0) << jd;
        ASSERT_LE(std::fabs(p.lat), 5.35) << jd;
        // Extreme perigee and apogee are 356400 and 406700 km.
        ASSERT_GT(km, 355000.0) << jd;
        ASSERT_LT(km, 408000.0) << jd;
        ASSERT_GE(p.fraction, 0.0) << jd;
        ASSERT_LE(p.fraction, 1.0) << jd;
        ASSERT_GE(p.ra, 0.0) << jd;
        ASSERT_LT(p.ra, 24.0) << jd;
        ASSERT_GE(p.dec, 0.0) << jd;
        ASSERT_LT(p.dec, 360.0) << jd;
        ASSERT_LE(std::fabs(fold_to_latitude(p.dec)), 29.0) << jd;
    }
}

}  // namespace
}  // namespace obk
