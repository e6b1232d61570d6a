#include "astro/planets.h"
#include "format/names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "astro/calendar.h"
#include "astro/sun.h"

namespace obk {
namespace {

struct PlanetPlace {
    double ra, dec, delta, fraction, elongation, lat, lon, radius;
};

PlanetPlace planet_at(int body, double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                      bool apparent) {
    PlanetPlace p{};
    EXPECT_EQ(planet_position(body, ut, day, month, year, apparent, p.ra, p.dec, p.delta,
                              p.fraction, p.elongation, p.lat, p.lon, p.radius),
              0);
    return p;
}

struct UtMoment {
    double ut;
    std::int16_t day, month, year;
};

UtMoment moment_of(double jd) {
    double day = 0.0;
    std::int16_t month = 0, year = 0;
    calendar_from_jd(jd, day, month, year);
    UtMoment m{};
    m.day = static_cast<std::int16_t>(day);
    m.ut = (day - m.day) * 24.0;
    m.month = month;
    m.year = year;
    return m;
}

// The moment (UT) in [jd_from, jd_to], by steps, at which f is smallest.
UtMoment minimum_of(double jd_from, double jd_to, double step,
                    const std::function<double(const UtMoment&)>& f) {
    UtMoment best = moment_of(jd_from);
    double best_value = f(best);
    for (double jd = jd_from + step; jd <= jd_to; jd += step) {
        const UtMoment m = moment_of(jd);
        const double v = f(m);
        if (v < best_value) {
            best_value = v;
            best = m;
        }
    }
    return best;
}

// Venus and Mars on 1992 December 20, 0h UT: worked values of this theory
// (the date of Meeus, Astronomical Algorithms, Example 33.a), to the digits
// published; tolerance half a unit of the last digit plus rounding.
TEST(PlanetPosition, VenusAndMarsOn1992December20) {
    const PlanetPlace v = planet_at(BODY_VENUS, 0.0, 20, 12, 1992, false);
    const PlanetPlace m = planet_at(BODY_MARS, 0.0, 20, 12, 1992, false);
    struct Case {
        const char* what;
        double value, expected, tolerance;
    };
    const Case cases[] = {
        {"Venus heliocentric longitude (deg)", v.lon, 26.11623, 0.000006},
        {"Venus heliocentric latitude (deg)", v.lat, -2.62078, 0.000006},
        {"Venus radius (AU)", v.radius, 0.72460, 0.000006},
        {"Venus delta (AU)", v.delta, 0.91083, 0.000006},
        {"Venus illuminated fraction", v.fraction, 0.64651, 0.000006},
        {"Venus elongation (deg)", v.elongation, 44.765, 0.0006},
        {"Venus magnitude", planet_magnitude(BODY_VENUS, 0.0, 20, 12, 1992), -4.83, 0.006},
        {"Mars radius (AU)", m.radius, 1.59086, 0.000006},
        {"Mars delta (AU)", m.delta, 0.64834, 0.000006},
        {"Mars illuminated fraction", m.fraction, 0.98072, 0.000006},
        {"Mars magnitude", planet_magnitude(BODY_MARS, 0.0, 20, 12, 1992), -1.43, 0.006},
        // The table diameter at 1 AU over the distance.
        {"Venus diameter (arcsec)", planet_angular_diameter(BODY_VENUS, 0.0, 20, 12, 1992),
         16.92 / 0.91083, 0.0002},
        {"Mars diameter (arcsec)", planet_angular_diameter(BODY_MARS, 0.0, 20, 12, 1992),
         9.36 / 0.64834, 0.0002},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, c.tolerance) << c.what;
}

TEST(PlanetPosition, ApparentPlaceOfVenus1992December20) {
    // Meeus, Astronomical Algorithms, Example 33.a (full VSOP87 theory with
    // light time): RA 21h04m41.454s, Dec -18 53' 16.84". This theory has no
    // light-time correction and is good to about 0.01 degree.
    const PlanetPlace v = planet_at(BODY_VENUS, 0.0, 20, 12, 1992, true);
    EXPECT_NEAR(v.ra, 21.0 + 4.0 / 60 + 41.454 / 3600, 0.003);
    EXPECT_NEAR(fold_to_latitude(v.dec), -(18.0 + 53.0 / 60 + 16.84 / 3600), 0.03);
    EXPECT_GT(v.dec, 180.0);

    // The apparent flag changes only the equatorial place.
    const PlanetPlace g = planet_at(BODY_VENUS, 0.0, 20, 12, 1992, false);
    EXPECT_EQ(g.ra, 0.0);
    EXPECT_EQ(g.dec, 0.0);
    EXPECT_EQ(g.delta, v.delta);
    EXPECT_EQ(g.lon, v.lon);
    EXPECT_EQ(g.fraction, v.fraction);
}

// Pluto, 2000 January 1, 0h UT: worked values of this series, on the 1950.0
// ecliptic and after the precession to the date, to the digits published.
TEST(PlanetPosition, PlutoOn2000January1) {
    const double jde = julian_day(1.0, 1, 2000) + delta_t_hours(2000) / 24.0;
    double lon = 0.0, lat = 0.0, radius = 0.0;
    pluto_heliocentric_1950(jde, lon, lat, radius);
    EXPECT_NEAR(lon, 249.843, 0.0006);
    EXPECT_NEAR(lat, 11.168, 0.0006);
    EXPECT_NEAR(radius, 30.2234, 0.00006);
    precess_1950_ecliptic(jde, lon, lat);
    EXPECT_NEAR(lon, 250.542, 0.0006);
    EXPECT_NEAR(lat, 11.162, 0.0006);

    const PlanetPlace p = planet_at(BODY_PLUTO, 0.0, 1, 1, 2000, false);
    EXPECT_NEAR(p.lon, 250.542, 0.0006);
    EXPECT_NEAR(p.lat, 11.162, 0.0006);
    EXPECT_NEAR(p.radius, 30.2234, 0.00006);
}

TEST(PlanetPosition, PrecessionKeepsSouthernLatitudesAndTurnsAroundTheCircle) {
    // A southern latitude may come in as 360 - d; precession over 50 years
    // moves the longitude by about 0.70 degree (50.3 arcseconds a year) and
    // the latitude by at most 47 arcseconds a century times 0.5.
    const double jde = julian_day(1.5, 1, 2000);
    struct Case {
        double lon, lat;
    };
    for (const Case& c : {Case{10.0, 355.0}, Case{359.8, -5.0}, Case{185.0, 20.0}}) {
        double lon = c.lon, lat = c.lat;
        precess_1950_ecliptic(jde, lon, lat);
        EXPECT_GE(lon, 0.0);
        EXPECT_LT(lon, 360.0);
        EXPECT_NEAR(std::remainder(lon - c.lon - 0.6985, 360.0), 0.0, 0.01) << c.lon;
        EXPECT_NEAR(lat, std::remainder(c.lat, 360.0), 0.0066) << c.lon;
    }
}

// Conjunctions: near a superior conjunction the elongation is small and
// the disc fully lit; at a transit across the Sun (an inferior conjunction
// almost exactly in the node) the lit fraction falls below 0.00001 and the
// magnitude is reported as 21.0. Dates from the Astronomical Almanac.
TEST(PlanetPosition, ConjunctionElongationAndIlluminatedFraction) {
    struct Superior {
        int body;
        std::int16_t day, month, year;  // conjunction
        double max_elongation;          // degrees at the closest moment
        double min_fraction;            // Mercury, close to the Sun, shows most phase
    };
    const Superior superior[] = {
        {BODY_MERCURY, 17, 8, 2020, 2.0, 0.995}, {BODY_VENUS, 26, 3, 2021, 1.6, 0.999},
        {BODY_MARS, 8, 10, 2021, 1.5, 0.9999},   {BODY_JUPITER, 5, 3, 2022, 1.5, 0.9999},
        {BODY_SATURN, 4, 2, 2022, 2.0, 0.9999},
    };
    for (const Superior& c : superior) {
        const double jd = julian_day(c.day, c.month, c.year);
        const UtMoment m = minimum_of(jd - 4.0, jd + 4.0, 0.25, [&](const UtMoment& t) {
            return planet_at(c.body, t.ut, t.day, t.month, t.year, false).elongation;
        });
        const PlanetPlace p = planet_at(c.body, m.ut, m.day, m.month, m.year, false);
        EXPECT_LT(p.elongation, c.max_elongation) << c.body;
        EXPECT_GT(p.fraction, c.min_fraction) << c.body;
        EXPECT_LE(p.fraction, 1.0) << c.body;
        EXPECT_NEAR(julian_day(m.day + m.ut / 24, m.month, m.year), jd, 1.5) << c.body;
    }

    struct Transit {
        int body;
        std::int16_t day, month, year;
    };
    const Transit transits[] = {
        {BODY_VENUS, 6, 6, 2012},      // 01:29 UT, mid-transit
        {BODY_MERCURY, 11, 11, 2019},  // 15:20 UT, mid-transit
    };
    for (const Transit& c : transits) {
        const double jd = julian_day(c.day, c.month, c.year);
        const UtMoment m = minimum_of(jd - 1.0, jd + 1.0, 1.0 / 48, [&](const UtMoment& t) {
            return planet_at(c.body, t.ut, t.day, t.month, t.year, false).fraction;
        });
        const PlanetPlace p = planet_at(c.body, m.ut, m.day, m.month, m.year, false);
        EXPECT_LT(p.elongation, 0.5) << c.body;
        EXPECT_GE(p.fraction, 0.0) << c.body;
        EXPECT_LT(p.fraction, 0.00001) << c.body;
        EXPECT_EQ(planet_magnitude(c.body, m.ut, m.day, m.month, m.year), 21.0) << c.body;
        // A day later the crescent is lit again and has a real magnitude.
        EXPECT_LT(planet_magnitude(c.body, m.ut, m.day + 1, m.month, m.year), 10.0) << c.body;
    }
}

TEST(PlanetQuantity, SlotsOfPlanetsAndOfTheSun) {
    const PlanetPlace v = planet_at(BODY_VENUS, 0.0, 20, 12, 1992, false);
    const double expected_planet[PLANET_QUANTITY_SLOTS] = {
        v.delta, v.radius, 0.0, 0.0, 0.0, v.lon, v.lat, v.elongation, v.fraction, 0.0, 0.0};
    for (int which = 0; which < PLANET_QUANTITY_SLOTS; ++which)
        EXPECT_EQ(planet_quantity(BODY_VENUS, 0.0, 20, 12, 1992, which), expected_planet[which])
            << which;

    double ra, dec, lon, r, sd, ms;
    sun_position(0.0, 13, 10, 1992, false, &ra, &dec, &lon, &r, &sd, &ms);
    const double expected_sun[PLANET_QUANTITY_SLOTS] = {0.0, r,   sd,  ms,  lon, 0.0,
                                                        0.0, 0.0, 0.0, dec, ra};
    for (int body : {0, 1, 2})
        for (int which = 0; which < PLANET_QUANTITY_SLOTS; ++which)
            EXPECT_EQ(planet_quantity(body, 0.0, 13, 10, 1992, which), expected_sun[which])
                << body << " slot " << which;

    // The Earth's slot 1 is the Sun-Earth distance: 0.99760 AU on 1992
    // October 13 (Meeus, Astronomical Algorithms, Example 25.a).
    EXPECT_NEAR(planet_quantity(BODY_EARTH, 0.0, 13, 10, 1992, 1), 0.99760, 0.00001);
    EXPECT_EQ(planet_quantity(BODY_SUN, 0.0, 13, 10, 1992, 0), 0.0);
    EXPECT_EQ(planet_quantity(BODY_VENUS, 0.0, 20, 12, 1992, 11), 0.0);
    EXPECT_EQ(planet_quantity(BODY_VENUS, 0.0, 20, 12, 1992, -1), 0.0);
}

TEST(Planets, BodiesAndTheirConstants) {
    for (int body = 0; body <= 11; ++body)
        EXPECT_EQ(is_planet(body), body >= 3 && body <= 10) << body;
    struct Case {
        int body;
        double base, diameter;
    };
    const Case cases[] = {
        {BODY_MERCURY, -0.42, 6.74},  {BODY_VENUS, -4.4, 16.92},   {BODY_MARS, -1.52, 9.36},
        {BODY_JUPITER, -9.4, 196.74}, {BODY_SATURN, -8.88, 165.6}, {BODY_URANUS, -7.19, 65.8},
        {BODY_NEPTUNE, -6.87, 62.2},  {BODY_PLUTO, -1.0, 8.2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(planet_magnitude_base(c.body), c.base) << c.body;
        EXPECT_EQ(PLANET_DIAMETERS[c.body - BODY_MERCURY].body, c.body);
        EXPECT_EQ(PLANET_DIAMETERS[c.body - BODY_MERCURY].arcseconds_at_1_au, c.diameter);
    }
    for (int body : {0, 1, 2, 11})
        EXPECT_EQ(planet_magnitude_base(body), 0.0) << body;

    EXPECT_EQ(load_body_name(BODY_SUN), "Sun");
    EXPECT_EQ(load_body_name(BODY_EARTH), "Earth");
    EXPECT_EQ(load_body_name(BODY_MERCURY), "Mercury");
    EXPECT_EQ(load_body_name(BODY_PLUTO), "Pluto");
    EXPECT_EQ(load_body_name(11), "Umbra");

    // A body that is not a planet gets nothing from the planet theory.
    const PlanetPlace p = planet_at(BODY_MOON, 0.0, 20, 12, 1992, true);
    EXPECT_EQ(p.delta, 0.0);
    EXPECT_EQ(p.ra, 0.0);
    EXPECT_EQ(planet_angular_diameter(BODY_EARTH, 0.0, 20, 12, 1992), 0.0);
}

// Every planet from 1000 to 3000, every 10 days: finite places, radius
// vectors between the perihelion and aphelion distances (widened by 3 per
// cent for the theory's secular terms and perturbations over ten
// centuries), distances that close the Sun-Earth-planet triangle, lit
// fractions in [0, 1]; the apparent place in range.
TEST(PlanetPosition, SweepOf1000To3000StaysPhysical) {
    struct Bounds {
        int body;
        double perihelion, aphelion;  // AU, present orbits
    };
    const Bounds bounds[] = {
        {BODY_MERCURY, 0.3075, 0.4667}, {BODY_VENUS, 0.7184, 0.7282},
        {BODY_MARS, 1.3814, 1.6660},    {BODY_JUPITER, 4.9506, 5.4570},
        {BODY_SATURN, 9.0412, 10.1238}, {BODY_URANUS, 18.286, 20.097},
        {BODY_NEPTUNE, 29.81, 30.33},   {BODY_PLUTO, 29.658, 49.305},
    };
    const double start = julian_day(1.0, 1, 1000);
    const double end = julian_day(1.0, 1, 3000);
    for (double jd = start; jd <= end; jd += 10.0) {
        const UtMoment m = moment_of(jd + 0.3);
        double sun_ra, sun_dec, sun_lon, R, sd, ms;
        sun_position(m.ut, m.day, m.month, m.year, false, &sun_ra, &sun_dec, &sun_lon, &R, &sd,
                     &ms);
        for (const Bounds& b : bounds) {
            const bool apparent = static_cast<long>(jd) % 20 == 0;
            const PlanetPlace p = planet_at(b.body, m.ut, m.day, m.month, m.year, apparent);
            ASSERT_TRUE(std::isfinite(p.delta) && std::isfinite(p.lon) && std::isfinite(p.lat) &&
                        std::isfinite(p.ra) && std::isfinite(p.dec) && std::isfinite(p.elongation))
                << b.body << " " << jd;
            ASSERT_GE(p.radius, b.perihelion * 0.97) << b.body << " " << jd;
            ASSERT_LE(p.radius, b.aphelion * 1.03) << b.body << " " << jd;
            ASSERT_GE(p.delta, std::fabs(p.radius - R) - 1e-9) << b.body << " " << jd;
            ASSERT_LE(p.delta, p.radius + R + 1e-9) << b.body << " " << jd;
            ASSERT_GE(p.fraction, 0.0) << b.body << " " << jd;
            ASSERT_LE(p.fraction, 1.0 + 1e-12) << b.body << " " << jd;
            ASSERT_GE(p.elongation, 0.0) << b.body << " " << jd;
            ASSERT_LE(p.elongation, 180.0) << b.body << " " << jd;
            ASSERT_LE(std::fabs(p.lat), 18.0) << b.body << " " << jd;
            if (apparent) {
                ASSERT_GT(p.ra, -0.01) << b.body << " " << jd;
                ASSERT_LT(p.ra, 24.01) << b.body << " " << jd;
                ASSERT_GT(p.dec, -0.01) << b.body << " " << jd;
                ASSERT_LT(p.dec, 360.01) << b.body << " " << jd;
            }
        }
    }
}

}  // namespace
}  // namespace obk
