// Clock time of named zones: the machine's zone database through QTimeZone
// behind the core's UtcOffsetRule, at and across the daylight-saving
// changes, and rising and setting on the night of a change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "astro/clock_time.h"
#include "astro/riseset.h"
#include "astro/site.h"
#include "desktop/zones/qt_zones.h"

namespace {

using namespace obk;

// The machine's database, installed for the core; skips without one.
class ZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_zone_database(&database_);
        if (!database_.available()) {
            GTEST_SKIP() << "no time zone database on this machine";
        }
    }
    void TearDown() override { install_zone_database(nullptr); }

    Location site(const char* zone) {
        Location l;
        l.zone = find_zone(zone);
        EXPECT_NE(l.zone, nullptr) << zone;
        if (l.zone) {
            l.time_zone = l.zone->standard_hours(2451545.0);
        }
        return l;
    }

    QtZoneDatabase database_;
};

JulianDay at(int year, int month, int day, int hour, int minute) {
    return julian_day(day + (hour + minute / 60.0) / 24.0, static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year));
}

// "YYYY-MM-DD HH:MM" of a clock reading given as a Julian day.
std::string reading(JulianDay local) {
    double day = 0.0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    calendar_from_jd(local, day, month, year);
    const int minutes = static_cast<int>(std::lround((day - std::floor(day)) * 1440.0));
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month,
                  static_cast<int>(std::floor(day)), minutes / 60, minutes % 60);
    return text;
}

TEST_F(ZoneTest, UtInstantsReadOnTheClockAtAndAcrossTheChanges) {
    // Expected readings from the tz database (2024 rules).
    const struct {
        const char* zone;
        int y, m, d, h, min;  // UT
        const char* local;
        double offset;
    } cases[] = {
        {"America/New_York", 2024, 3, 10, 6, 59, "2024-03-10 01:59", -5.0},
        {"America/New_York", 2024, 3, 10, 7, 0, "2024-03-10 03:00", -4.0},
        {"America/New_York", 2024, 11, 3, 5, 59, "2024-11-03 01:59", -4.0},
        {"America/New_York", 2024, 11, 3, 6, 0, "2024-11-03 01:00", -5.0},
        {"Europe/London", 2024, 3, 31, 0, 59, "2024-03-31 00:59", 0.0},
        {"Europe/London", 2024, 3, 31, 1, 0, "2024-03-31 02:00", 1.0},
        {"Europe/London", 2024, 10, 27, 0, 59, "2024-10-27 01:59", 1.0},
        {"Europe/London", 2024, 10, 27, 1, 0, "2024-10-27 01:00", 0.0},
        {"Australia/Sydney", 2024, 4, 6, 15, 59, "2024-04-07 02:59", 11.0},
        {"Australia/Sydney", 2024, 4, 6, 16, 0, "2024-04-07 02:00", 10.0},
        {"Australia/Sydney", 2024, 10, 5, 15, 59, "2024-10-06 01:59", 10.0},
        {"Australia/Sydney", 2024, 10, 5, 16, 0, "2024-10-06 03:00", 11.0},
        {"Asia/Kolkata", 2024, 6, 21, 0, 0, "2024-06-21 05:30", 5.5},
        {"Asia/Kolkata", 2024, 1, 1, 18, 30, "2024-01-02 00:00", 5.5},
        {"Asia/Kathmandu", 2024, 1, 1, 0, 0, "2024-01-01 05:45", 5.75},
        {"Asia/Kathmandu", 2024, 7, 1, 18, 15, "2024-07-02 00:00", 5.75},
        {"Pacific/Tongatapu", 2024, 6, 30, 12, 0, "2024-07-01 01:00", 13.0},
        {"Pacific/Tongatapu", 2024, 1, 15, 11, 0, "2024-01-16 00:00", 13.0},
        {"Pacific/Kiritimati", 2024, 12, 31, 10, 0, "2025-01-01 00:00", 14.0},
        {"Pacific/Kiritimati", 2024, 6, 1, 9, 59, "2024-06-01 23:59", 14.0},
    };
    for (const auto& c : cases) {
        const Location l = site(c.zone);
        const JulianDay ut = at(c.y, c.m, c.d, c.h, c.min);
        EXPECT_DOUBLE_EQ(utc_offset_at(l, ut), c.offset) << c.zone << " " << c.local;
        EXPECT_EQ(reading(local_from_ut(l, ut)), c.local) << c.zone;
        // Back from the reading to the instant, except for the second
        // occurrence of a repeated hour (the earlier one is taken).
        if (std::string(c.local) != "2024-11-03 01:00" &&
            std::string(c.local) != "2024-10-27 01:00" &&
            std::string(c.local) != "2024-04-07 02:00") {
            EXPECT_NEAR(ut_from_local(l, local_from_ut(l, ut)), ut, 1e-7) << c.zone << c.local;
        }
    }
}

TEST_F(ZoneTest, SkippedAndRepeatedReadingsFindTheirInstants) {
    const Location london = site("Europe/London");
    // 01:30 on 31 March 2024 is skipped: read with the offset before (GMT).
    EXPECT_EQ(reading(ut_from_local(london, at(2024, 3, 31, 1, 30))), "2024-03-31 01:30");
    // 01:30 on 27 October 2024 occurs twice: the earlier, 00:30 UT (BST).
    EXPECT_EQ(reading(ut_from_local(london, at(2024, 10, 27, 1, 30))), "2024-10-27 00:30");
    // Ordinary readings either side.
    EXPECT_EQ(reading(ut_from_local(london, at(2024, 7, 1, 12, 0))), "2024-07-01 11:00");
    EXPECT_EQ(reading(ut_from_local(london, at(2024, 1, 1, 12, 0))), "2024-01-01 12:00");
}

TEST_F(ZoneTest, AFixedOffsetSiteIsUnchanged) {
    Location fixed;
    fixed.time_zone = 5.5;
    const JulianDay ut = at(2024, 6, 21, 0, 0);
    EXPECT_EQ(utc_offset_at(fixed, ut), 5.5);
    EXPECT_EQ(local_from_ut(fixed, ut), ut + 5.5 / 24.0);
    EXPECT_EQ(ut_from_local(fixed, ut), ut - 5.5 / 24.0);
}

TEST_F(ZoneTest, UnknownNamesAreNotFound) {
    EXPECT_EQ(find_zone("Europe/Lond"), nullptr);
    EXPECT_EQ(find_zone(""), nullptr);
    EXPECT_NE(find_zone("Pacific/Kiritimati"), nullptr);
}

TEST_F(ZoneTest, ZoneListIsFilteredByStandardOffset) {
    const std::vector<std::string> plus_545 = zones_with_standard_offset(5.75, 2460676.5);
    EXPECT_NE(std::find(plus_545.begin(), plus_545.end(), "Asia/Kathmandu"), plus_545.end());
    EXPECT_EQ(std::find(plus_545.begin(), plus_545.end(), "Asia/Kolkata"), plus_545.end());
    const std::vector<std::string> zero = zones_with_standard_offset(0.0, 2460676.5);
    EXPECT_NE(std::find(zero.begin(), zero.end(), "Europe/London"), zero.end());
    EXPECT_EQ(std::find(zero.begin(), zero.end(), "America/New_York"), zero.end());
}

TEST_F(ZoneTest, RiseAndSetOnTheNightsOfTheChanges) {
    // The Sun at London: each event on the clock with the offset in force
    // at the event, the hour's step showing on the day of the change.
    struct Case {
        const char* zone;
        double lat, lon;  // north, west positive
        int y, m, d;
        double rise_shift, set_shift;  // clock - standard time, hours
    };
    const Case cases[] = {
        {"Europe/London", 51.5, 0.13, 2024, 3, 30, 0.0, 0.0},
        {"Europe/London", 51.5, 0.13, 2024, 3, 31, 1.0, 1.0},
        {"Europe/London", 51.5, 0.13, 2024, 10, 26, 1.0, 1.0},
        {"Europe/London", 51.5, 0.13, 2024, 10, 27, 0.0, 0.0},
        {"America/New_York", 40.71, 74.0, 2024, 3, 10, 1.0, 1.0},
        {"Australia/Sydney", -33.87, -151.2, 2024, 4, 7, 0.0, 0.0},
        {"Australia/Sydney", -33.87, -151.2, 2024, 10, 6, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        Location zoned = site(c.zone);
        zoned.latitude = std::fabs(c.lat);
        zoned.lat_hemisphere = c.lat < 0 ? LAT_SOUTH : LAT_NORTH;
        zoned.longitude = std::fabs(c.lon);
        zoned.lon_hemisphere = c.lon < 0 ? LON_EAST : LON_WEST;
        Location standard = zoned;
        standard.zone = nullptr;
        double rise = 0.0, set = 0.0, std_rise = 0.0, std_set = 0.0;
        const auto d = static_cast<std::int16_t>(c.d);
        const auto m = static_cast<std::int16_t>(c.m);
        const auto y = static_cast<std::int16_t>(c.y);
        rise_set(0, d, m, y, &rise, &set, zoned);
        rise_set(0, d, m, y, &std_rise, &std_set, standard);
        ASSERT_GT(std_rise, 0.0);
        ASSERT_GT(std_set, 0.0);
        // The same events, read on the clock: shifted by the daylight
        // saving in force at each (the two searches start at midnights an
        // hour apart on some days, hence a minute's tolerance).
        EXPECT_NEAR(rise - std_rise, c.rise_shift, 1.0 / 60.0) << c.zone << " " << c.d;
        EXPECT_NEAR(set - std_set, c.set_shift, 1.0 / 60.0) << c.zone << " " << c.d;
    }
}

}  // namespace
