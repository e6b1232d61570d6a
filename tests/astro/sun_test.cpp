#include "astro/sun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "astro/coords.h"

namespace obk {
namespace {

struct SunPlace {
    double ra = 0.0;
    double dec = 0.0;
    double longitude = 0.0;
    double distance = 0.0;
    double semidiameter = 0.0;
    double mean_anomaly = 0.0;
};

SunPlace sun_at(double ut, std::int16_t day, std::int16_t month, std::int16_t year, bool apparent) {
    SunPlace p;
    sun_position(ut, day, month, year, apparent, &p.ra, &p.dec, &p.longitude, &p.distance,
                 &p.semidiameter, &p.mean_anomaly);
    return p;
}

bool bit_identical(const SunPlace& a, const SunPlace& b) {
    return std::memcmp(&a, &b, sizeof(SunPlace)) == 0;
}

class Sun : public ::testing::Test {
protected:
    void SetUp() override { reset_sun_memo(); }
};

TEST_F(Sun, Place1992October13) {
    // 1992 October 13, 0h UT, apparent place (Meeus example 25.a, with this
    // theory's own delta T): each value to the digits quoted.
    const SunPlace p = sun_at(0.0, 13, 10, 1992, true);
    EXPECT_NEAR(p.longitude, 199.906, 0.0005);
    EXPECT_NEAR(p.ra, 13.2252, 0.00005);
    EXPECT_NEAR(p.dec, 352.216, 0.0005);
    EXPECT_NEAR(fold_to_latitude(p.dec), -7.784, 0.0005);
    EXPECT_NEAR(p.distance, 0.99760, 0.000005);
    EXPECT_NEAR(p.semidiameter, 0.26721, 0.000006);
    EXPECT_NEAR(p.mean_anomaly, 278.992, 0.0005);
    // 959.63" at 1 AU.
    EXPECT_NEAR(p.semidiameter * p.distance * 3600.0, 959.63, 1e-9);
}

TEST_F(Sun, OutputRanges) {
    for (int day = 1; day <= 365; day += 7) {
        const JulianDay jd = julian_day(1, 1, 2020) + day;
        const CalendarDate date = calendar_from_jd(jd);
        const SunPlace p =
            sun_at(6.0, static_cast<std::int16_t>(date.day), date.month, date.year, false);
        ASSERT_GE(p.ra, 0.0);
        ASSERT_LT(p.ra, 24.0);
        ASSERT_GE(p.dec, 0.0);
        ASSERT_LT(p.dec, 360.0);
        ASSERT_LE(std::fabs(fold_to_latitude(p.dec)), 23.45);
        ASSERT_GE(p.mean_anomaly, 0.0);
        ASSERT_LT(p.mean_anomaly, 360.0);
        ASSERT_GT(p.distance, 0.983);
        ASSERT_LT(p.distance, 1.017);
    }
}

TEST_F(Sun, MemoReturnsTheSameOutputsWithoutRecomputing) {
    const SunPlace first = sun_at(7.5, 3, 4, 2001, true);
    EXPECT_EQ(sun_position_computations(), 1);
    const SunPlace again = sun_at(7.5, 3, 4, 2001, true);
    EXPECT_EQ(sun_position_computations(), 1);
    EXPECT_TRUE(bit_identical(first, again));

    // Only the apparent flag differs: computed afresh, and different.
    const SunPlace mean = sun_at(7.5, 3, 4, 2001, false);
    EXPECT_EQ(sun_position_computations(), 2);
    EXPECT_NE(mean.longitude, first.longitude);

    // The comparison of the time is exact: one ulp later is another moment.
    sun_at(std::nextafter(7.5, 8.0), 3, 4, 2001, false);
    EXPECT_EQ(sun_position_computations(), 3);
    sun_at(7.5, 4, 4, 2001, false);
    sun_at(7.5, 4, 5, 2001, false);
    sun_at(7.5, 4, 5, 2002, false);
    EXPECT_EQ(sun_position_computations(), 6);

    // Recomputed after the memo moved on: bit for bit what the memo gave.
    const SunPlace recomputed = sun_at(7.5, 3, 4, 2001, true);
    EXPECT_EQ(sun_position_computations(), 7);
    EXPECT_TRUE(bit_identical(first, recomputed));

    reset_sun_memo();
    EXPECT_EQ(sun_position_computations(), 0);
    EXPECT_TRUE(bit_identical(first, sun_at(7.5, 3, 4, 2001, true)));
    EXPECT_EQ(sun_position_computations(), 1);
}

TEST_F(Sun, EquinoxesAndSolstices2000) {
    // Instants in UT: March 20 07:31, June 21 01:46, September 22 17:24,
    // December 21 13:36.
    struct Case {
        double jd;
        std::int16_t month, day;
        int hour, minute;
    };
    constexpr Case CASES[] = {
        {2451623.813, 3, 20, 7, 31},
        {2451716.574, 6, 21, 1, 46},
        {2451810.225, 9, 22, 17, 24},
        {2451900.067, 12, 21, 13, 36},
    };
    std::array<JulianDay, 4> jd{};
    equinoxes_solstices(2000, jd);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(jd[k], CASES[k].jd, 0.0005);
        const CalendarDate date = calendar_from_jd(jd[k]);
        EXPECT_EQ(date.year, 2000);
        EXPECT_EQ(date.month, CASES[k].month);
        EXPECT_EQ(static_cast<int>(date.day), CASES[k].day);
        const double minutes = frac_part(date.day) * 24.0 * 60.0;
        EXPECT_NEAR(minutes, CASES[k].hour * 60 + CASES[k].minute, 1.0);
    }
}

TEST_F(Sun, EquinoxesAndSolsticesConvergeInOrder1000To3000) {
    for (int y = 1000; y <= 3000; ++y) {
        const auto year = static_cast<std::int16_t>(y);
        std::array<JulianDay, 4> jd{};
        equinoxes_solstices(year, jd);
        for (int k = 0; k < 4; ++k) {
            // The loop stops when its correction is at most 0.001 day, so the
            // Sun's apparent longitude is then within 0.001 degree of 90 k.
            const CalendarDate date = calendar_from_jd(jd[k]);
            const SunPlace p =
                sun_at(frac_part(date.day) * 24.0, static_cast<std::int16_t>(date.day), date.month,
                       date.year, true);
            const double miss = std::remainder(p.longitude - 90.0 * k, 360.0);
            ASSERT_LT(std::fabs(miss), 0.001) << y << " " << k;
            ASSERT_EQ(date.year, y) << k;
            if (k > 0) {
                const double season = jd[k] - jd[k - 1];
                ASSERT_GT(season, 85.0) << y << " " << k;
                ASSERT_LT(season, 96.0) << y << " " << k;
            }
        }
        // The March equinox in the calendar in force: the Gregorian one from
        // 1583, the Julian one before, which is behind by its century drift
        // (10 days in the 16th century, 6 in the 11th).
        const CalendarDate march = calendar_from_jd(jd[0]);
        ASSERT_EQ(march.month, 3) << y;
        int day = static_cast<int>(march.day);
        if (y < 1583) {
            const int c = y / 100;
            day += c - c / 4 - 2;
        }
        ASSERT_GE(day, 19) << y;
        ASSERT_LE(day, 22) << y;
    }
}

TEST_F(Sun, EquationOfTime2000) {
    struct Case {
        std::int16_t day, month;
        double hours, tolerance;
    };
    constexpr Case CASES[] = {
        {3, 11, 0.2731, 0.00005},   // +16.39 minutes, near its maximum
        {11, 2, -0.2366, 0.00005},  // -14.20 minutes, near its minimum
        {15, 4, 0.0, 0.001},        // near its April zero
    };
    for (const Case& c : CASES) {
        EXPECT_NEAR(equation_of_time(c.day, c.month, 2000), c.hours, c.tolerance)
            << c.day << "/" << c.month;
    }
}

TEST(Kepler, ZeroEccentricityReturnsTheMeanAnomaly) {
    for (double m : {0.0, 1e-9, 45.0, 179.999, 180.0, 270.5, 359.9, 1234.5}) {
        EXPECT_EQ(solve_kepler(m, 0.0), m) << m;
    }
}

TEST(Kepler, WorkedValues) {
    // Meeus examples 30.a (M = 5, e = 0.1) and 30.b (M = 2, e = 0.99).
    EXPECT_NEAR(solve_kepler(5.0, 0.1), 5.554589, 5e-7);
    EXPECT_NEAR(solve_kepler(2.0, 0.99), 32.361007, 5e-7);
}

TEST(Kepler, ConvergesOverTheWholeOrbitUpToGammaVirginis) {
    // 0.8808 is the eccentricity of gamma Virginis, the most eccentric orbit
    // the program solves. Every mean anomaly on a fine grid must give an E
    // that satisfies Kepler's equation.
    const double eccentricities[] = {0.0, 0.0167, 0.0934, 0.2056, 0.25, 0.5,
                                     0.7, 0.8,    0.85,   0.87,   0.88, 0.8808};
    for (double e : eccentricities) {
        for (int i = 0; i <= 36000; ++i) {
            const double m = i * 0.01;
            const double ecc = solve_kepler(m, e);
            const double residual = ecc - rad_to_deg(e) * sin_deg(ecc) - m;
            ASSERT_LT(std::fabs(residual), 1e-8) << "M " << m << " e " << e;
        }
        // Mean anomalies that are not brought into [0, 360) first.
        for (double m : {-725.0, -0.001, 400.0, 1e6 + 0.3}) {
            const double ecc = solve_kepler(m, e);
            ASSERT_LT(std::fabs(ecc - rad_to_deg(e) * sin_deg(ecc) - m), 1e-6) << m;
        }
    }
}

// Past an eccentricity of 1 (a theory far outside its years) Newton's
// iteration never settles: it must still end.
TEST(Kepler, GivesUpOnAnOrbitThatIsNoEllipse) {
    // (M, e) where the iteration cycles for ever without the limit.
    const double cases[][2] = {{1.05, 1.05}, {3.0, 1.1}, {28.87, 1.5}, {67.35, 2.0}};
    for (const auto& [m, e] : cases) {
        const double ecc = solve_kepler(m, e);
        // Meaningless, but a number: nothing divided by zero on the way.
        EXPECT_FALSE(std::isinf(ecc)) << m << " " << e;
    }
}

TEST(Kepler, TrueAnomalyAndRadius) {
    EXPECT_NEAR(true_anomaly(0.0, 123.0), 123.0, 1e-12);
    // tan(nu / 2) = sqrt(3) tan 45: nu = 120.
    EXPECT_NEAR(true_anomaly(0.5, 90.0), 120.0, 1e-12);
    // Past aphelion the anomaly comes back in [0, 360).
    EXPECT_NEAR(true_anomaly(0.5, 270.0), 240.0, 1e-12);
    EXPECT_DOUBLE_EQ(radius_from_anomaly(1.0, 0.5, 90.0), 1.0);
    EXPECT_DOUBLE_EQ(radius_from_anomaly(2.0, 0.5, 180.0), 3.0);
    EXPECT_DOUBLE_EQ(radius_from_anomaly(2.0, 0.5, 0.0), 1.0);
}

}  // namespace
}  // namespace obk
