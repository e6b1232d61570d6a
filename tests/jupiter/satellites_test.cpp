// Jupiter's satellites: the worked values of the theory, published ones,
// the satellites' periods, the direction of their motion and the hidden flag.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/calendar.h"
#include "astro/jupiter.h"

namespace obk {
namespace {

constexpr JulianDay DEC_16_1992 = 2448972.5;  // 1992 December 16, 0h UT
constexpr JulianDay JAN_1_2000 = 2451544.5;   // 2000 January 1, 0h UT

SatellitePlaces places_at(JulianDay jd) {
    SatellitePlaces sat;
    jupiter_satellites(jd, sat);
    return sat;
}

TEST(JupiterSatellites, WorkedValuesOfTheTheory) {
    // The values this theory gives (to 3 decimals) at its two reference
    // moments, as its own worked examples state them.
    struct Case {
        JulianDay jd;
        int moon;
        double x;
        double y;  // NAN: not given
    };
    const Case cases[] = {
        {DEC_16_1992, IO, 3.442, -0.207},        {DEC_16_1992, EUROPA, -7.447, -0.246},
        {DEC_16_1992, GANYMEDE, -1.240, -0.642}, {DEC_16_1992, CALLISTO, -7.099, -1.082},
        {JAN_1_2000, IO, -5.392, NAN},           {JAN_1_2000, EUROPA, 6.830, NAN},
        {JAN_1_2000, GANYMEDE, 3.061, NAN},      {JAN_1_2000, CALLISTO, 18.069, NAN},
    };
    for (const Case& c : cases) {
        const SatellitePlace p = places_at(c.jd)[static_cast<std::size_t>(c.moon)];
        EXPECT_NEAR(p.x, c.x, 0.0006) << c.jd << " moon " << c.moon;
        if (!std::isnan(c.y)) {
            EXPECT_NEAR(p.y, c.y, 0.0006) << c.jd << " moon " << c.moon;
        }
    }
    for (const SatellitePlace& p : places_at(DEC_16_1992)) {
        EXPECT_EQ(p.visible, 1);
    }
    // Callisto lies beyond the planet on 2000 January 1.
    EXPECT_LT(places_at(JAN_1_2000)[CALLISTO].z, 0.0);
}

TEST(JupiterSatellites, AgreeWithMeeusExample44) {
    // J. Meeus, Astronomical Algorithms (2nd ed., 1998), chapter 44, for
    // 1992 December 16 at 0h UT, with X positive to the west and Y positive
    // to the north (both the opposite of ours): example 44.a (low accuracy,
    // 2 decimals) and example 44.b (the full theory, 4 decimals).  Io stood
    // east of Jupiter, the other three west of it.
    struct Case {
        int moon;
        double x;
        double y;
        double tolerance;  // Jupiter radii
    };
    const Case low[] = {
        {IO, -3.44, 0.21, 0.03},
        {EUROPA, 7.44, 0.25, 0.03},
        {GANYMEDE, 1.24, 0.65, 0.03},
        {CALLISTO, 7.08, 1.10, 0.03},
    };
    const Case full[] = {
        {IO, -3.4502, 0.2137, 0.03},
        {EUROPA, 7.4418, 0.2753, 0.04},
        {GANYMEDE, 1.2011, 0.5900, 0.06},
        {CALLISTO, 7.0720, 1.0291, 0.06},
    };
    const SatellitePlaces sat = places_at(DEC_16_1992);
    for (const Case* table : {low, full}) {
        for (int k = 0; k < SATELLITE_COUNT; ++k) {
            const Case& c = table[k];
            const SatellitePlace& p = sat[static_cast<std::size_t>(c.moon)];
            EXPECT_NEAR(-p.x, c.x, c.tolerance) << "moon " << c.moon;
            EXPECT_NEAR(-p.y, c.y, c.tolerance) << "moon " << c.moon;
        }
    }
}

// The moments at which x changes sign, found on a 30-minute grid and refined
// by bisection.
std::vector<JulianDay> conjunctions(int moon, JulianDay from, double days) {
    auto x_at = [&](JulianDay jd) { return places_at(jd)[static_cast<std::size_t>(moon)].x; };
    std::vector<JulianDay> found;
    const double step = 1.0 / 48.0;
    for (JulianDay jd = from; jd < from + days; jd += step) {
        if ((x_at(jd) < 0.0) == (x_at(jd + step) < 0.0)) {
            continue;
        }
        JulianDay lo = jd, hi = jd + step;
        for (int i = 0; i < 30; ++i) {
            JulianDay mid = (lo + hi) / 2.0;
            ((x_at(mid) < 0.0) == (x_at(lo) < 0.0) ? lo : hi) = mid;
        }
        found.push_back(lo);
    }
    return found;
}

TEST(JupiterSatellites, ConjunctionsFollowTheSynodicPeriods) {
    // Mean synodic periods (days) from the published sidereal periods of the
    // satellites, 1.769138, 3.551181, 7.154553 and 16.689018 days, and
    // Jupiter's 4332.59 days: 1 / (1 / P - 1 / 4332.59).  Seen from the moving
    // Earth a conjunction comes early or late by the change of Jupiter's
    // phase angle over the period (at most about 0.25 degree a day), that is
    // up to 0.25 P^2 / 360 days, plus the periodic terms (under 0.005 day).
    struct Case {
        int moon;
        double synodic;
    };
    const Case cases[] = {
        {IO, 1.769861},
        {EUROPA, 3.554095},
        {GANYMEDE, 7.166387},
        {CALLISTO, 16.753552},
    };
    for (const Case& c : cases) {
        const double tolerance = 0.25 * c.synodic * c.synodic / 360.0 + 0.005;
        for (JulianDay from : {JAN_1_2000, DEC_16_1992 + 200.0}) {
            const std::vector<JulianDay> found = conjunctions(c.moon, from, 4.5 * c.synodic);
            ASSERT_GE(found.size(), 8u) << "moon " << c.moon;
            for (std::size_t k = 2; k < found.size(); ++k) {
                EXPECT_NEAR(found[k] - found[k - 2], c.synodic, tolerance) << "moon " << c.moon;
            }
        }
    }
}

TEST(JupiterSatellites, MoveWestInFrontOfThePlanetAndEastBehindIt) {
    // The orbits run the way Jupiter turns: seen from the Earth the near half
    // of an orbit is crossed from east to west, the far half from west to east.
    for (int hour = 0; hour < 24 * 40; hour += 5) {
        const JulianDay jd = JAN_1_2000 + hour / 24.0;
        const SatellitePlaces now = places_at(jd);
        const SatellitePlaces later = places_at(jd + 1.0 / 1440.0);
        for (int m = 0; m < SATELLITE_COUNT; ++m) {
            const SatellitePlace& p = now[static_cast<std::size_t>(m)];
            const double dx = later[static_cast<std::size_t>(m)].x - p.x;
            // Near the greatest elongations the sense of z and of x decide
            // nothing; well away from them they must agree.
            if (std::fabs(p.z) > 1.0) {
                EXPECT_EQ(dx<0.0, p.z> 0.0) << "moon " << m << " hour " << hour;
            }
        }
    }
}

TEST(JupiterSatellites, PlacesLieOnTheirOrbits) {
    // x, y and z are one vector of the orbit's radius: 5.88-5.93 radii for
    // Io, 26.17-26.56 for Callisto.
    const double lowest[] = {5.88, 9.30, 14.96, 26.17};
    const double highest[] = {5.94, 9.49, 15.02, 26.56};
    for (int day = 0; day < 400; day += 3) {
        const SatellitePlaces sat = places_at(JAN_1_2000 + day + 0.3);
        for (int m = 0; m < SATELLITE_COUNT; ++m) {
            const SatellitePlace& p = sat[static_cast<std::size_t>(m)];
            const double r = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            EXPECT_GT(r, lowest[m]) << day;
            EXPECT_LT(r, highest[m]) << day;
            // The Earth is never more than about 4 degrees from Jupiter's
            // equatorial plane.
            EXPECT_LT(std::fabs(p.y), r * std::sin(4.5 / 180.0 * PI)) << day;
        }
    }
}

TEST(JupiterSatellites, HiddenOnlyBehindTheDisk) {
    // Over two months every satellite passes both in front of and behind the
    // planet: on the disk in front it stays visible, behind it is hidden,
    // and off the disk it is always visible.
    int hidden = 0;
    int in_transit = 0;
    for (int step = 0; step < 60 * 24 * 4; ++step) {
        const SatellitePlaces sat = places_at(JAN_1_2000 + step / 96.0);
        for (const SatellitePlace& p : sat) {
            const bool on_disk = std::hypot(p.x, p.y) < 1.0;
            if (!on_disk) {
                ASSERT_EQ(p.visible, 1);
            } else if (p.z > 0.0) {
                ASSERT_EQ(p.visible, 1);
                ++in_transit;
            } else {
                ASSERT_EQ(p.visible, 0);
                ++hidden;
            }
        }
    }
    EXPECT_GT(hidden, 50);
    EXPECT_GT(in_transit, 50);
}

}  // namespace
}  // namespace obk
