// The Sun's centre passing a twilight's depression, and the check that
// every rising and setting found has the body at the horizon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "astro/calendar.h"
#include "astro/coords.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/riseset.h"

namespace obk {
namespace {

Location site(double latitude, double longitude, double zone) {
    Location location;
    location.latitude = std::fabs(latitude);
    location.lat_hemisphere = latitude < 0.0 ? LAT_SOUTH : LAT_NORTH;
    location.longitude = std::fabs(longitude);
    location.lon_hemisphere = longitude < 0.0 ? LON_WEST : LON_EAST;
    location.time_zone = zone;
    return location;
}

constexpr double NONE = -1.0;

struct DepressionCase {
    double latitude, longitude, zone;
    int year, month, day;
    // Local hours of the Sun's centre at -18, -12 and -6 degrees, rising
    // then setting; -1 where it does not get there on the date.
    double hours[6];
};

// PyEphem 4.1.4 (Debian python3-ephem), Observer with pressure 0, horizon
// at the depression, next_rising / next_setting with use_center=True from
// local midnight; an event after the next local midnight is -1.
const DepressionCase PYEPHEM[] = {
    {40.0, -105.0, -7, 2024, 3, 20, {4.5276, 19.7284, 5.0635, 19.1907, 5.5902, 18.6626}},
    {40.0, -105.0, -7, 2024, 6, 21, {2.4681, 21.5974, 3.2809, 20.7848, 3.9769, 20.0889}},
    {40.0, -105.0, -7, 2024, 12, 21, {5.6818, 18.2661, 6.2320, 17.7160, 6.8003, 17.1477}},
    {60.0, 10.75, 1, 2024, 3, 20, {3.8631, 20.9890, 4.7677, 20.0749, 5.5996, 19.2375}},
    {60.0, 10.75, 1, 2024, 6, 21, {NONE, NONE, NONE, NONE, 1.1041, 23.5237}},
    {60.0, 10.75, 1, 2024, 12, 21, {6.5485, 17.9608, 7.4079, 17.1014, 8.3561, 16.1531}},
    {64.1333, -21.9333, 0, 2024, 2, 10, {6.9354, 20.4868, 7.8531, 19.5659, 8.8014, 18.6154}},
    {64.1333, -21.9333, 0, 2024, 6, 21, {NONE, NONE, NONE, NONE, NONE, NONE}},
    {64.1333, -21.9333, 0, 2024, 9, 22, {4.3068, 22.3110, 5.4237, 21.2109, 6.4007, 20.2422}},
    {64.1333, -21.9333, 0, 2024, 12, 21, {7.9005, 18.9681, 8.9003, 17.9683, 10.0518, 16.8168}},
    // Midnight sun at 69.6 N; polar night with a civil twilight at noon.
    {69.65, 18.9667, 1, 2024, 6, 21, {NONE, NONE, NONE, NONE, NONE, NONE}},
    {69.65, 18.9667, 1, 2024, 12, 21, {6.4757, 16.9376, 7.7823, 15.6310, 9.5250, 13.8883}},
};

TEST(AltitudeCrossings, TwilightAgainstPyEphem) {
    const double depressions[3] = {18.0, 12.0, 6.0};
    for (const DepressionCase& c : PYEPHEM) {
        for (int t = 0; t < 3; ++t) {
            SCOPED_TRACE(testing::Message() << c.latitude << " " << c.year << "-" << c.month << "-"
                                            << c.day << " depression " << depressions[t]);
            double rise = 0.0;
            double set = 0.0;
            altitude_crossings(BODY_SUN, static_cast<std::int16_t>(c.day),
                               static_cast<std::int16_t>(c.month),
                               static_cast<std::int16_t>(c.year), -depressions[t], &rise, &set,
                               site(c.latitude, c.longitude, c.zone));
            const double expected[2] = {c.hours[2 * t], c.hours[2 * t + 1]};
            const double found[2] = {rise, set};
            for (int k = 0; k < 2; ++k) {
                if (expected[k] == NONE) {
                    EXPECT_EQ(found[k], NONE);
                } else {
                    // A minute: the low-precision Sun and the program's
                    // delta T against the full theory.
                    EXPECT_NEAR(found[k], expected[k], 1.0 / 60.0);
                }
            }
        }
    }
}

TEST(AltitudeCrossings, StandardAltitudeIsTheRisingAndSetting) {
    // The Sun's own standard altitude, -0.8333, gives rise_set's times.
    const Location denver = site(40.0, -105.0, -7.0);
    double rise = 0.0;
    double set = 0.0;
    double crossing_rise = 0.0;
    double crossing_set = 0.0;
    rise_set(BODY_SUN, 20, 3, 2000, &rise, &set, denver);
    altitude_crossings(BODY_SUN, 20, 3, 2000, -0.8333, &crossing_rise, &crossing_set, denver);
    EXPECT_DOUBLE_EQ(crossing_rise, rise);
    EXPECT_DOUBLE_EQ(crossing_set, set);
}

// The Moon's geocentric altitude and its standard altitude at local hours
// on the date, from its own place and the sidereal time.
void moon_altitude(const Location& where, int day, int month, int year, double hours,
                   double& altitude, double& standard) {
    const JulianDay jd =
        julian_day(day + (hours - where.time_zone) / 24.0, static_cast<std::int16_t>(month),
                   static_cast<std::int16_t>(year));
    const CalendarDate ut = calendar_from_jd(jd);
    const double whole = std::floor(ut.day);
    const auto d = static_cast<std::int16_t>(whole);
    const double ut_hours = (ut.day - whole) * 24.0;
    double lon = 0.0, lat = 0.0, parallax = 0.0, sd = 0.0, illuminated = 0.0, shadow = 0.0;
    double ra = 0.0, dec = 0.0;
    moon_position(ut_hours, d, ut.month, ut.year, lon, lat, parallax, sd, illuminated, shadow, ra,
                  dec);
    double azimuth = 0.0;
    equatorial_to_horizontal(ut_hours, ra, dec, d, ut.month, ut.year, azimuth, altitude, where);
    standard = 0.7275 * parallax - 0.5667;
}

TEST(RiseSet, MoonAtTheHorizonAtEveryEventAtSixtyFourNorth) {
    // Reykjavik, 2110-2119: the folded hour angle once settled near the
    // upper culmination and printed a moonrise with the Moon 50 degrees up
    // (2114-11-17 6:50, 2115-11-05 4:06).
    const Location reykjavik = site(64.1333, -21.9333, 0.0);
    int events = 0;
    for (JulianDay jd = julian_day(1.0, 1, 2110); jd < julian_day(1.0, 1, 2120); jd += 1.0) {
        const CalendarDate date = calendar_from_jd(jd);
        const auto day = static_cast<std::int16_t>(date.day);
        double rise = 0.0;
        double set = 0.0;
        rise_set(BODY_MOON, day, date.month, date.year, &rise, &set, reykjavik);
        for (const double hours : {rise, set}) {
            if (hours == NONE) {
                continue;
            }
            double altitude = 0.0;
            double standard = 0.0;
            moon_altitude(reykjavik, day, date.month, date.year, hours, altitude, standard);
            ASSERT_NEAR(altitude, standard, 0.1)
                << date.year << "-" << date.month << "-" << day << " at " << hours;
            ++events;
        }
    }
    // About 24 events a lunation of the 124 in ten years, fewer at 64 N.
    EXPECT_GT(events, 6000);
}

TEST(RiseSet, TheTwoFalseMoonrisesAreTheTrueOnes) {
    const Location reykjavik = site(64.1333, -21.9333, 0.0);
    const struct { int day, month, year; } dates[] = {{17, 11, 2114}, {5, 11, 2115}};
    for (const auto& d : dates) {
        double rise = 0.0;
        double set = 0.0;
        rise_set(BODY_MOON, static_cast<std::int16_t>(d.day), static_cast<std::int16_t>(d.month),
                 static_cast<std::int16_t>(d.year), &rise, &set, reykjavik);
        SCOPED_TRACE(testing::Message() << d.year << "-" << d.month << "-" << d.day << " " << rise);
        if (rise != NONE) {
            double altitude = 0.0;
            double standard = 0.0;
            moon_altitude(reykjavik, d.day, d.month, d.year, rise, altitude, standard);
            EXPECT_NEAR(altitude, standard, 0.1);
            // Rising: an hour later the Moon is higher.
            double later = 0.0;
            moon_altitude(reykjavik, d.day, d.month, d.year, rise + 1.0, later, standard);
            EXPECT_GT(later, altitude);
        }
    }
}

}  // namespace
}  // namespace obk
