#include "astro/riseset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "astro/calendar.h"
#include "astro/coords.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/sun.h"

namespace obk {
namespace {

// Latitude north positive, longitude east positive, degrees; zone in hours.
Location site(double latitude, double longitude, double zone) {
    Location location;
    location.latitude = std::fabs(latitude);
    location.lat_hemisphere = latitude < 0.0 ? LAT_SOUTH : LAT_NORTH;
    location.longitude = std::fabs(longitude);
    location.lon_hemisphere = longitude < 0.0 ? LON_WEST : LON_EAST;
    location.time_zone = zone;
    return location;
}

struct Times {
    double rise = 0.0;
    double set = 0.0;
};

Times times_of(int body, int day, int month, int year, const Location& location) {
    Times t;
    rise_set(body, static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
             static_cast<std::int16_t>(year), &t.rise, &t.set, location);
    return t;
}

constexpr double NONE = -1.0;

struct WorkedCase {
    const char* what;
    int body;
    int day, month, year;
    double latitude, longitude, zone;
    double rise, set;  // local hours, -1 for none
};

// Rising and setting in local hours, to three decimals: the worked values
// the method is specified with (interpolation method of Meeus, Astronomical
// Algorithms ch. 15, with this program's Sun and Moon theories). A Moon that
// rises just after the next midnight, or sets just after it, has no such
// event on the date.
const WorkedCase WORKED[] = {
    {"Sun 40N 105W, March equinox", 0, 20, 3, 2000, 40.0, -105.0, -7.0, 6.045, 18.209},
    {"Sun 60N 10E, June solstice", 0, 21, 6, 2000, 60.0, 10.0, 1.0, 2.929, 21.798},
    {"Moon rises after the next midnight", 1, 22, 4, 1992, 40.0, -105.0, -7.0, NONE, 9.166},
    {"Moon sets after the next midnight", 1, 8, 4, 1992, 40.0, -105.0, -7.0, 9.150, NONE},
    {"polar day at 70N", 0, 21, 6, 2000, 70.0, 20.0, 1.0, NONE, NONE},
    {"polar night at 70N", 0, 21, 12, 2000, 70.0, 20.0, 1.0, NONE, NONE},
};

TEST(RiseSet, WorkedValues) {
    for (const WorkedCase& c : WORKED) {
        SCOPED_TRACE(c.what);
        const Times t =
            times_of(c.body, c.day, c.month, c.year, site(c.latitude, c.longitude, c.zone));
        if (c.rise == NONE) {
            EXPECT_EQ(t.rise, NONE);
        } else {
            EXPECT_NEAR(t.rise, c.rise, 0.001);
        }
        if (c.set == NONE) {
            EXPECT_EQ(t.set, NONE);
        } else {
            EXPECT_NEAR(t.set, c.set, 0.001);
        }
    }
}

// The geocentric altitude of a body's centre at a moment (UT), from the
// body's own theory and the horizontal transform: a path of
// its own for the sidereal time and the hour angle.
double altitude_at(int body, JulianDay jd, const Location& location) {
    const CalendarDate date = calendar_from_jd(jd);
    const auto day = static_cast<std::int16_t>(std::floor(date.day));
    const double ut = (date.day - day) * 24.0;
    double ra = 0.0;
    double dec = 0.0;
    if (body == 0) {
        double longitude = 0.0, distance = 0.0, semidiameter = 0.0, anomaly = 0.0;
        sun_position(ut, day, date.month, date.year, true, &ra, &dec, &longitude, &distance,
                     &semidiameter, &anomaly);
    } else if (body == 1) {
        double lon = 0.0, lat = 0.0, parallax = 0.0, semidiameter = 0.0, fraction = 0.0, u = 0.0;
        moon_position(ut, day, date.month, date.year, lon, lat, parallax, semidiameter, fraction, u,
                      ra, dec);
    } else {
        double delta = 0.0, fraction = 0.0, elongation = 0.0, hlat = 0.0, hlon = 0.0, r = 0.0;
        planet_position(body, ut, day, date.month, date.year, true, ra, dec, delta, fraction,
                        elongation, hlat, hlon, r);
    }
    double azimuth = 0.0;
    double altitude = 0.0;
    equatorial_to_horizontal(ut, ra, dec, day, date.month, date.year, azimuth, altitude, location);
    return altitude;
}

double moon_standard_altitude(JulianDay jd) {
    const CalendarDate date = calendar_from_jd(jd);
    const auto day = static_cast<std::int16_t>(std::floor(date.day));
    double lon = 0.0, lat = 0.0, parallax = 0.0, semidiameter = 0.0, fraction = 0.0, u = 0.0;
    double ra = 0.0, dec = 0.0;
    moon_position((date.day - day) * 24.0, day, date.month, date.year, lon, lat, parallax,
                  semidiameter, fraction, u, ra, dec);
    return 0.7275 * parallax - 0.5667;
}

// The first upward and downward crossings of the standard altitude during
// the local date, found minute by minute; -1 when there is none.
Times scanned_times(int body, int day, int month, int year, const Location& location) {
    const JulianDay midnight =
        julian_day(day, static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)) -
        location.time_zone / 24.0;
    const auto h0 = [&](JulianDay jd) {
        return body == 0 ? -0.8333 : body == 1 ? moon_standard_altitude(jd) : -0.5667;
    };
    Times t{NONE, NONE};
    double before = altitude_at(body, midnight, location) - h0(midnight);
    for (int minute = 1; minute <= 1440; ++minute) {
        const JulianDay jd = midnight + minute / 1440.0;
        const double now = altitude_at(body, jd, location) - h0(jd);
        const double hours = (minute - 0.5) / 60.0;
        if (before < 0.0 && now >= 0.0 && t.rise == NONE) {
            t.rise = hours;
        }
        if (before >= 0.0 && now < 0.0 && t.set == NONE) {
            t.set = hours;
        }
        before = now;
    }
    return t;
}

// Right ascension passes 0h between the positions of the first two or of
// the last two of the three midnights: the Sun at the March equinox of 2000
// (RA 23h56m on the 19th, 0h00m on the 20th), the Moon on 1992 April 2-3
// and 29-30 (RA 23h59m at 7h UT on April 2, 0h47m on April 3). The times
// must agree with a minute-by-minute altitude scan to a minute and a half.
TEST(RiseSet, RightAscensionPassingZeroHours) {
    struct Case {
        int body, day, month, year;
    };
    const Case cases[] = {
        {0, 19, 3, 2000}, {0, 20, 3, 2000}, {0, 21, 3, 2000}, {0, 22, 3, 2000},
        {1, 2, 4, 1992},  {1, 3, 4, 1992},  {1, 29, 4, 1992}, {1, 30, 4, 1992},
    };
    const Location boulder = site(40.0, -105.0, -7.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "body " << c.body << " on " << c.year << "-" << c.month << "-" << c.day);
        const Times got = times_of(c.body, c.day, c.month, c.year, boulder);
        const Times scan = scanned_times(c.body, c.day, c.month, c.year, boulder);
        if (scan.rise == NONE) {
            EXPECT_EQ(got.rise, NONE);
        } else {
            EXPECT_NEAR(got.rise, scan.rise, 1.5 / 60.0);
        }
        if (scan.set == NONE) {
            EXPECT_EQ(got.set, NONE);
        } else {
            EXPECT_NEAR(got.set, scan.set, 1.5 / 60.0);
        }
    }
}

TEST(RiseSet, OtherSitesAndBodiesAgreeWithTheScan) {
    struct Case {
        const char* what;
        int body, day, month, year;
        double latitude, longitude, zone;
    };
    const Case cases[] = {
        {"Sun, Sydney, summer", 0, 15, 1, 2010, -33.87, 151.21, 10.0},
        {"Moon, Sydney", 1, 10, 6, 2010, -33.87, 151.21, 10.0},
        {"Sun, Quito on the equator", 0, 1, 9, 1995, -0.22, -78.5, -5.0},
        {"Sun, Tromso before the polar night", 0, 20, 11, 2000, 69.65, 18.96, 1.0},
        {"Jupiter, Boulder", 6, 20, 3, 2000, 40.0, -105.0, -7.0},
        {"Mars, Sydney", 5, 1, 8, 2003, -33.87, 151.21, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Location location = site(c.latitude, c.longitude, c.zone);
        const Times got = times_of(c.body, c.day, c.month, c.year, location);
        const Times scan = scanned_times(c.body, c.day, c.month, c.year, location);
        ASSERT_NE(scan.rise, NONE);
        ASSERT_NE(scan.set, NONE);
        EXPECT_NEAR(got.rise, scan.rise, 1.5 / 60.0);
        EXPECT_NEAR(got.set, scan.set, 1.5 / 60.0);
    }
}

TEST(RiseSet, PoleIsTakenJustShortOfIt) {
    for (const int month : {3, 6, 9, 12}) {
        const Times at_pole = times_of(0, 21, month, 2000, site(90.0, 0.0, 0.0));
        const Times near_pole = times_of(0, 21, month, 2000, site(89.999, 0.0, 0.0));
        EXPECT_EQ(at_pole.rise, near_pole.rise);
        EXPECT_EQ(at_pole.set, near_pole.set);
        EXPECT_FALSE(std::isnan(at_pole.rise));
        EXPECT_FALSE(std::isnan(at_pole.set));
    }
}

TEST(RiseSet, NotABodyThatRises) {
    for (const int body : {2, 11, -1}) {
        const Times t = times_of(body, 20, 3, 2000, site(40.0, -105.0, -7.0));
        EXPECT_EQ(t.rise, NONE) << "body " << body;
        EXPECT_EQ(t.set, NONE) << "body " << body;
    }
}

}  // namespace
}  // namespace obk
