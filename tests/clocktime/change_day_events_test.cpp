// The days of a daylight-saving change, 23 or 25 hours long on the clock:
// every rising, setting and twilight crossing the zone's day holds is given
// once, at its instant, read with the offset in force at it.  The reference
// is the same site searched day by day on UT, with no zone at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/clock_time.h"
#include "astro/riseset.h"
#include "astro/site.h"
#include "desktop/zones/qt_zones.h"

namespace {

using namespace obk;

constexpr int SUN = 0;
constexpr int MOON = 1;
constexpr double MINUTE = 1.0 / 1440.0;
constexpr double CIVIL_DEPRESSION = -6.0;
constexpr int MOON_RISES = 1;
constexpr int MOON_SETS = 2;

JulianDay ut_at(int year, int month, int day, double hours) {
    return julian_day(day + hours / 24.0, static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year));
}

// One local day of a change.  The day's bounds, the change and the
// offsets either side are from the tz database (python3 zoneinfo, 2024
// rules, and 2018-2030 for the later rows), as UT.
struct ChangeDay {
    const char* zone;
    double latitude, longitude;  // north and east positive
    int year, month, day;
    JulianDay starts, ends, change;
    double before, after;  // offsets, hours
    int moon = 0;          // the Moon's event the row is for, if any
};

const std::vector<ChangeDay>& change_days() {
    static const std::vector<ChangeDay> days = {
        {"America/New_York", 40.71, -74.01, 2024, 3, 10, ut_at(2024, 3, 10, 5),
         ut_at(2024, 3, 11, 4), ut_at(2024, 3, 10, 7), -5.0, -4.0},
        {"America/New_York", 40.71, -74.01, 2024, 11, 3, ut_at(2024, 11, 3, 4),
         ut_at(2024, 11, 4, 5), ut_at(2024, 11, 3, 6), -4.0, -5.0},
        {"Europe/London", 51.51, -0.13, 2024, 3, 31, ut_at(2024, 3, 31, 0), ut_at(2024, 3, 31, 23),
         ut_at(2024, 3, 31, 1), 0.0, 1.0},
        {"Europe/London", 51.51, -0.13, 2024, 10, 27, ut_at(2024, 10, 26, 23),
         ut_at(2024, 10, 28, 0), ut_at(2024, 10, 27, 1), 1.0, 0.0},
        {"Australia/Sydney", -33.87, 151.21, 2024, 4, 7, ut_at(2024, 4, 6, 13),
         ut_at(2024, 4, 7, 14), ut_at(2024, 4, 6, 16), 11.0, 10.0},
        {"Australia/Sydney", -33.87, 151.21, 2024, 10, 6, ut_at(2024, 10, 5, 14),
         ut_at(2024, 10, 6, 13), ut_at(2024, 10, 5, 16), 10.0, 11.0},
        // The Moon in the changed hours, the days found by searching
        // 2010-2030 (London 2024 above too: moonrise at 02:02 BST on 31
        // March, in the second 01:03 on 27 October).
        // Moonrise in the last hour of the long day.
        {"America/New_York", 40.71, -74.01, 2023, 11, 5, ut_at(2023, 11, 5, 4),
         ut_at(2023, 11, 6, 5), ut_at(2023, 11, 5, 6), -4, -5, MOON_RISES},
        // Moonrise just after the skipped hour.
        {"America/New_York", 40.71, -74.01, 2018, 3, 11, ut_at(2018, 3, 11, 5),
         ut_at(2018, 3, 12, 4), ut_at(2018, 3, 11, 7), -5, -4, MOON_RISES},
        // Moonrise in the last hour of the short day.
        {"America/New_York", 40.71, -74.01, 2012, 3, 11, ut_at(2012, 3, 11, 5),
         ut_at(2012, 3, 12, 4), ut_at(2012, 3, 11, 7), -5, -4, MOON_RISES},
        // Moonrise in the first of the repeated hours.
        {"Europe/London", 51.51, -0.13, 2021, 10, 31, ut_at(2021, 10, 30, 23),
         ut_at(2021, 11, 1, 0), ut_at(2021, 10, 31, 1), 1, 0, MOON_RISES},
        // Moonrise in the last hour of the long day.
        {"Europe/London", 51.51, -0.13, 2013, 10, 27, ut_at(2013, 10, 26, 23),
         ut_at(2013, 10, 28, 0), ut_at(2013, 10, 27, 1), 1, 0, MOON_RISES},
        // Moonrise in the last hour of the short day.
        {"Europe/London", 51.51, -0.13, 2016, 3, 27, ut_at(2016, 3, 27, 0), ut_at(2016, 3, 27, 23),
         ut_at(2016, 3, 27, 1), 0, 1, MOON_RISES},
        // Moonset in the second of the repeated hours.
        {"Australia/Sydney", -33.87, 151.21, 2020, 4, 5, ut_at(2020, 4, 4, 13),
         ut_at(2020, 4, 5, 14), ut_at(2020, 4, 4, 16), 11, 10, MOON_SETS},
        // Moonrise in the last hour of the long day.
        {"Australia/Sydney", -33.87, 151.21, 2021, 4, 4, ut_at(2021, 4, 3, 13),
         ut_at(2021, 4, 4, 14), ut_at(2021, 4, 3, 16), 11, 10, MOON_RISES},
        // Moonrise just after the skipped hour.
        {"Australia/Sydney", -33.87, 151.21, 2010, 10, 3, ut_at(2010, 10, 2, 14),
         ut_at(2010, 10, 3, 13), ut_at(2010, 10, 2, 16), 10, 11, MOON_RISES},
    };
    return days;
}

class ChangeDayTest : public ::testing::Test {
protected:
    void SetUp() override {
        install_zone_database(&database_);
        if (!database_.available()) {
            GTEST_SKIP() << "no time zone database on this machine";
        }
    }
    void TearDown() override { install_zone_database(nullptr); }

    static Location site_of(const ChangeDay& c) {
        Location l;
        l.latitude = std::fabs(c.latitude);
        l.lat_hemisphere = c.latitude < 0.0 ? LAT_SOUTH : LAT_NORTH;
        l.longitude = std::fabs(c.longitude);
        l.lon_hemisphere = c.longitude < 0.0 ? LON_WEST : LON_EAST;
        l.zone = find_zone(c.zone);
        if (l.zone) {
            l.time_zone = l.zone->standard_hours(c.starts);
        }
        return l;
    }

    QtZoneDatabase database_;
};

// The events of one kind that the UT days around [starts, ends) give
// within it.
std::vector<JulianDay> reference_events(const ChangeDay& c, const Location& zoned, int body,
                                        const double* altitude, bool rising) {
    const Location ut_site = on_ut_clock(zoned);
    std::vector<JulianDay> found;
    for (JulianDay date = std::floor(c.starts - 0.5) + 0.5; date < c.ends; date += 1.0) {
        const CalendarDate d = calendar_from_jd(date);
        const auto day = static_cast<std::int16_t>(d.day);
        DayEvent rise;
        DayEvent set;
        if (altitude) {
            altitude_crossing_events(body, day, d.month, d.year, *altitude, rise, set, ut_site);
        } else {
            rise_set_events(body, day, d.month, d.year, rise, set, ut_site);
        }
        const DayEvent& event = rising ? rise : set;
        if (event.hours >= 0.0 && event.ut >= c.starts && event.ut < c.ends) {
            found.push_back(event.ut);
        }
    }
    return found;
}

std::string label(const ChangeDay& c, int body, const double* altitude, bool rising) {
    return std::string(c.zone) + " " + std::to_string(c.year) + "-" + std::to_string(c.month) +
           "-" + std::to_string(c.day) + (body == SUN ? " Sun" : " Moon") +
           (altitude ? " twilight" : "") + (rising ? " rise" : " set");
}

TEST_F(ChangeDayTest, EveryEventOfTheDayOnceWithTheOffsetAtIt) {
    const double civil = CIVIL_DEPRESSION;
    const struct {
        int body;
        const double* altitude;
    } searches[] = {{SUN, nullptr}, {MOON, nullptr}, {SUN, &civil}};
    for (const ChangeDay& c : change_days()) {
        const Location zoned = site_of(c);
        ASSERT_NE(zoned.zone, nullptr) << c.zone;
        // The zone gives the day's bounds the database does.
        const JulianDay date = ut_at(c.year, c.month, c.day, 0.0);
        EXPECT_NEAR(ut_from_local(zoned, date), c.starts, 1e-7) << c.zone;
        EXPECT_NEAR(ut_from_local(zoned, date + 1.0), c.ends, 1e-7) << c.zone;
        for (const auto& s : searches) {
            DayEvent rise;
            DayEvent set;
            const auto day = static_cast<std::int16_t>(c.day);
            const auto month = static_cast<std::int16_t>(c.month);
            const auto year = static_cast<std::int16_t>(c.year);
            if (s.altitude) {
                altitude_crossing_events(s.body, day, month, year, *s.altitude, rise, set, zoned);
            } else {
                rise_set_events(s.body, day, month, year, rise, set, zoned);
            }
            for (const bool rising : {true, false}) {
                const DayEvent& event = rising ? rise : set;
                const std::string what = label(c, s.body, s.altitude, rising);
                const std::vector<JulianDay> expected =
                    reference_events(c, zoned, s.body, s.altitude, rising);
                ASSERT_LE(expected.size(), 1u) << what;
                if (s.body == MOON && !s.altitude && c.moon == (rising ? MOON_RISES : MOON_SETS)) {
                    ASSERT_EQ(expected.size(), 1u) << what << ": the row's event";
                }
                if (expected.empty()) {
                    EXPECT_EQ(event.hours, -1.0) << what;
                    continue;
                }
                ASSERT_GE(event.hours, 0.0) << what;
                // The searches at the two clocks start their days at
                // different instants: a minute apart at most.
                EXPECT_NEAR(event.ut, expected[0], MINUTE) << what;
                const double offset = expected[0] < c.change ? c.before : c.after;
                EXPECT_NEAR(event.hours, 24.0 * (event.ut - date) + offset, 1e-6) << what;
                EXPECT_GE(event.hours, 0.0) << what;
                EXPECT_LT(event.hours, 24.0) << what;
            }
        }
    }
}

}  // namespace
