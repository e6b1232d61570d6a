// Named zones on the command line: the reports read on the site's clock,
// the site line naming the zone, bad zone names refused; the fixed offset
// as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "../support/program_run.h"
#include "desktop/zones/qt_zones.h"

namespace {

using obk::testing::ProgramRun;

bool zone_database_present() {
    return obk::QtZoneDatabase().available();
}

ProgramRun report(std::vector<std::string> args) {
    args.insert(args.begin(), "report");
    return obk::testing::run_orbisk(args);
}

// The text of a Calendar report cell line for day `day` ("SR: 04:43"):
// the row of day numbers holds "| NN " at the cell, the lines below it
// the events of the same column.
std::string cell_entry(const std::vector<std::string>& lines, int day, const std::string& tag) {
    char number[16];
    std::snprintf(number, sizeof number, "| %2d ", day);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::size_t column = lines[row].find(number);
        if (column == std::string::npos) {
            continue;
        }
        for (std::size_t below = row + 1; below < lines.size() && below < row + 8; ++below) {
            if (lines[below].compare(column + 1, tag.size(), tag) == 0) {
                return lines[below].substr(column + 1, 9);
            }
        }
    }
    return {};
}

TEST(ClockTimeCli, LondonSunriseOnTheLongestDayIsOnSummerTime) {
    if (!zone_database_present()) {
        GTEST_SKIP() << "no time zone database on this machine";
    }
    const ProgramRun dst =
        report({"calendar", "--site", "London", "--dst", "--year", "2024", "--months", "6-6"});
    ASSERT_EQ(dst.status, 0) << dst.err;
    EXPECT_EQ(dst.err, "");
    // An almanac gives 04:43 BST for 21 June 2024.
    const std::string sunrise = cell_entry(dst.lines, 21, "SR:");
    const std::regex minute(R"(SR: 04:4([234]))");
    EXPECT_TRUE(std::regex_match(sunrise, minute)) << sunrise;
    ASSERT_GE(dst.lines.size(), 2u);
    EXPECT_EQ(dst.lines[1], "Local Time: Europe/London, daylight saving  Elevation: 25 m");

    // Without --dst: standard time, one hour earlier, the old site line.
    const ProgramRun standard =
        report({"calendar", "--site", "London", "--year", "2024", "--months", "6-6"});
    ASSERT_EQ(standard.status, 0) << standard.err;
    EXPECT_EQ(cell_entry(standard.lines, 21, "SR:"), "SR: 03:4" + sunrise.substr(8));
    EXPECT_EQ(standard.lines[1], "Local Time = UT +   0.00 hours  Elevation: 25 meters");
}

TEST(ClockTimeCli, AReportSpanningTheChangeShowsTheHourStep) {
    if (!zone_database_present()) {
        GTEST_SKIP() << "no time zone database on this machine";
    }
    const ProgramRun r =
        report({"calendar", "--lat", "40:43N", "--lon", "74:00W", "--tz", "America/New_York",
                "--name", "New York", "--year", "2024", "--months", "3-3"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 9 March on EST, 10 March (the change, 02:00) on EDT: sunrise about
    // 06:2x then 07:2x, sunset about 17:5x then 18:5x.
    const std::string rise9 = cell_entry(r.lines, 9, "SR:");
    const std::string rise10 = cell_entry(r.lines, 10, "SR:");
    const std::string set9 = cell_entry(r.lines, 9, "SS:");
    const std::string set10 = cell_entry(r.lines, 10, "SS:");
    EXPECT_EQ(rise9.substr(0, 7), "SR: 06:") << rise9;
    EXPECT_EQ(rise10.substr(0, 7), "SR: 07:") << rise10;
    EXPECT_EQ(set9.substr(0, 7), "SS: 17:") << set9;
    EXPECT_EQ(set10.substr(0, 7), "SS: 18:") << set10;
    // The Sun rises about a minute earlier each day: a one-hour step less
    // a minute or two.
    const int m9 = std::stoi(rise9.substr(7, 2));
    const int m10 = std::stoi(rise10.substr(7, 2));
    EXPECT_GE(m9 - m10, 0);
    EXPECT_LE(m9 - m10, 3);
    EXPECT_EQ(r.lines[1].rfind("Local Time: America/New_York, daylight saving", 0), 0u);
    EXPECT_LE(r.lines[1].size(), 80u);
}

TEST(ClockTimeCli, RecordsCarryTheInstantAndTheOffsetInForceAtIt) {
    if (!zone_database_present()) {
        GTEST_SKIP() << "no time zone database on this machine";
    }
    const ProgramRun r = report({"calendar", "--site", "London", "--dst", "--year", "2024",
                                 "--months", "10-10", "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // London leaves summer time at 01:00 UT on 27 October 2024 (tz
    // database): JD 2460610.541667.
    constexpr double CHANGE_JD = 2460610.5 + 1.0 / 24.0;
    const std::regex event(
        R"re("(sun|moon)_(rise|set)": "2024-10-(\d\d)T(\d\d):(\d\d)([+-]\d\d):00", "\w+_jd": ([0-9.]+))re");
    int events = 0;
    for (const std::string& line : r.lines) {
        for (std::sregex_iterator it(line.begin(), line.end(), event), end; it != end; ++it) {
            const std::smatch& m = *it;
            const int day = std::stoi(m[3]);
            const double hours = std::stoi(m[4]) + std::stoi(m[5]) / 60.0;
            const int offset = std::stoi(m[6]);
            const double jd = std::stod(m[7]);
            EXPECT_EQ(offset, jd < CHANGE_JD ? 1 : 0) << m[0];
            // The printed reading less its offset is the instant, to the
            // minute: 1 October 0h UT is JD 2460584.5.
            const double ut_hours = (jd - (2460584.5 + day - 1)) * 24.0;
            EXPECT_NEAR(hours - offset, ut_hours, 1.0 / 60.0 + 1e-6) << m[0];
            ++events;
        }
    }
    // Four events a day, less the Moon's missing ones.
    EXPECT_GE(events, 31 * 4 - 4);
    // Moonrise on the 27th falls in the repeated hour, in its second
    // occurrence: 01:04 GMT, about 01:04 UT.
    bool repeated = false;
    for (const std::string& line : r.lines) {
        repeated =
            repeated || line.find("\"moon_rise\": \"2024-10-27T01:04+00:00\"") != std::string::npos;
    }
    EXPECT_TRUE(repeated);
    // The site names its zone beside its standard offset.
    bool named = false;
    for (const std::string& line : r.lines) {
        named =
            named || (line.find("\"utc_offset_hours\": 0.00, \"time_zone\": \"Europe/London\"") !=
                      std::string::npos);
    }
    EXPECT_TRUE(named);
}

TEST(ClockTimeCli, ZonesBeyondTwelveHoursAreAcceptedByName) {
    if (!zone_database_present()) {
        GTEST_SKIP() << "no time zone database on this machine";
    }
    for (const char* zone : {"Pacific/Kiritimati", "Pacific/Tongatapu", "Asia/Kathmandu"}) {
        const ProgramRun r = report(
            {"seasons", "--lat", "1:52N", "--lon", "157:24W", "--tz", zone, "--year", "2024"});
        EXPECT_EQ(r.status, 0) << zone << r.err;
        ASSERT_GE(r.lines.size(), 2u);
        EXPECT_NE(r.lines[1].find(zone), std::string::npos) << r.lines[1];
    }
    // As hours, beyond 12 is still refused.
    const ProgramRun hours =
        report({"seasons", "--lat", "1:52N", "--lon", "157:24W", "--tz", "14", "--year", "2024"});
    EXPECT_EQ(hours.status, 2);
}

TEST(ClockTimeCli, UnknownZoneNamesAreRefusedNamingThem) {
    if (!zone_database_present()) {
        GTEST_SKIP() << "no time zone database on this machine";
    }
    const ProgramRun r = report(
        {"seasons", "--lat", "51N", "--lon", "0W", "--tz", "Europe/Atlantis", "--year", "2024"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_NE(r.err.find("\"Europe/Atlantis\""), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace
