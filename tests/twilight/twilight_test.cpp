// The Twilight report, run on the in-memory desktop as the shell runs it,
// and the duration and time helpers it is built from.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../eclipses/generator_fixture.h"
#include "astro/calendar.h"
#include "astro/coords.h"
#include "astro/sun.h"
#include "reports/twilight_report.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

using TwilightTest = GeneratorTest;

const Location GREENWICH = make_site("Greenwich", 51.4779, 0.0, 0.0);
const Location SYDNEY = make_site("Sydney", -33.8667, 151.2, 10.0);

// Columns of a table line: date, rise, set, then begin/end of astronomical,
// nautical and civil twilight.
constexpr int COLUMN[9] = {0, 13, 20, 28, 35, 43, 50, 58, 65};
constexpr int WIDTH[9] = {10, 5, 5, 5, 5, 5, 5, 5, 5};
std::string column(const std::string& line, int k) {
    return line.substr(static_cast<std::size_t>(COLUMN[k]), static_cast<std::size_t>(WIDTH[k]));
}

double hours_of(const std::string& hh_mm) {
    return std::stoi(hh_mm.substr(0, 2)) + std::stoi(hh_mm.substr(3, 2)) / 60.0;
}

// The table line of day `day` in a one-month report (every seventh day
// from the first: day 1 is line 0).
const std::string& row_of_day(const std::vector<std::string>& all, int day) {
    return all[static_cast<std::size_t>(9 + (day - 1) / 7)];
}

// The Sun's altitude, degrees, at local time `hours` on the date at `site`.
double sun_altitude(const Location& site, int day, int month, int year, double hours) {
    const JulianDay jd =
        julian_day(day + (hours - site.time_zone) / 24.0, static_cast<std::int16_t>(month),
                   static_cast<std::int16_t>(year));
    const CalendarDate ut = calendar_from_jd(jd);
    const double whole = std::floor(ut.day);
    const auto d = static_cast<std::int16_t>(whole);
    const double ut_hours = (ut.day - whole) * 24.0;
    double ra = 0.0;
    double dec = 0.0;
    double lon = 0.0;
    double r = 0.0;
    double sd = 0.0;
    double m = 0.0;
    sun_position(ut_hours, d, ut.month, ut.year, true, &ra, &dec, &lon, &r, &sd, &m);
    double azimuth = 0.0;
    double altitude = 0.0;
    equatorial_to_horizontal(ut_hours, ra, dec, d, ut.month, ut.year, azimuth, altitude, site);
    return altitude;
}

TEST_F(TwilightTest, LayoutOfAOneMonthReport) {
    // February 2023 has 28 days: lines for the 1st, 8th, 15th and 22nd.
    report_twilight(*surface, shell_run_control(), GREENWICH, 2023, 2, 2, buffer, PHASE_TWILIGHT,
                    false);
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 9u + 4u + 1u);
    EXPECT_EQ(all[0].substr(0, 22), "Greenwich             ");
    EXPECT_EQ(all[1].substr(0, 15), "Local Time = UT");
    EXPECT_EQ(all[2], "");
    EXPECT_EQ(all[3], centred("Twilight Report for 02/01/2023 to 02/28/2023"));
    EXPECT_EQ(all[4], "");
    EXPECT_EQ(all[5], "");
    EXPECT_EQ(all[6], "Date         Sun            Astronomical   Nautical       Civil");
    EXPECT_EQ(all[7], "             Rise   Set     Begin  End     Begin  End     Begin  End");
    EXPECT_EQ(all[8], "");
    const char* dates[4] = {"02/01/2023", "02/08/2023", "02/15/2023", "02/22/2023"};
    for (int k = 0; k < 4; ++k) {
        const std::string& line = all[static_cast<std::size_t>(9 + k)];
        SCOPED_TRACE(line);
        ASSERT_EQ(line.size(), 70u);
        EXPECT_EQ(column(line, 0), dates[k]);
        // Each twilight begins before sunrise and ends after sunset, the
        // deeper the earlier and the later.
        const double rise = hours_of(column(line, 1));
        const double set = hours_of(column(line, 2));
        double begin_before = 0.0;
        double end_before = 24.0;
        for (int t = 0; t < 3; ++t) {
            const double begin = hours_of(column(line, 3 + 2 * t));
            const double end = hours_of(column(line, 4 + 2 * t));
            EXPECT_GT(begin, begin_before);
            EXPECT_LT(end, end_before);
            begin_before = begin;
            end_before = end;
        }
        EXPECT_LT(begin_before, rise);
        EXPECT_GT(end_before, set);
    }
    EXPECT_EQ(all.back(), "\f");
}

TEST_F(TwilightTest, SunriseAndSunsetAgainstThePublishedTimes) {
    // Local standard times, rounded to the minute (timeanddate.com, from the
    // U.S. Naval Observatory's algorithms): London 2024 June 22 and
    // December 22 in GMT, Sydney 2024 June 22 in AEST (UT + 10).
    const struct {
        Location site;
        int month;
        int day;
        double rise;
        double set;
    } published[] = {
        {GREENWICH, 6, 22, 3 + 43 / 60.0, 20 + 21 / 60.0},
        {GREENWICH, 12, 22, 8 + 4 / 60.0, 15 + 54 / 60.0},
        {SYDNEY, 6, 22, 7 + 0 / 60.0, 16 + 54 / 60.0},
    };
    for (const auto& p : published) {
        report_free(buffer);
        report_twilight(*surface, shell_run_control(), p.site, 2024,
                        static_cast<std::int16_t>(p.month), static_cast<std::int16_t>(p.month),
                        buffer, PHASE_TWILIGHT, false);
        const std::string line = row_of_day(lines(), p.day);
        SCOPED_TRACE(line);
        EXPECT_NEAR(hours_of(column(line, 1)), p.rise, 2.5 / 60.0);
        EXPECT_NEAR(hours_of(column(line, 2)), p.set, 2.5 / 60.0);
    }
}

TEST_F(TwilightTest, EachTwilightEndsWithTheSunAtItsDepressionAllYear) {
    // The Sun's altitude at every printed begin and end, computed apart from
    // the report from the Sun's place and the sidereal time, is the
    // twilight's depression, to the tenth of a degree the Sun moves in the
    // half minute the printed time is rounded to.
    const double depressions[3] = {18.0, 12.0, 6.0};
    int checked = 0;
    for (const Location& site : {GREENWICH, SYDNEY}) {
        report_free(buffer);
        report_twilight(*surface, shell_run_control(), site, 2024, 1, 12, buffer, PHASE_TWILIGHT,
                        false);
        const std::vector<std::string> all = lines();
        ASSERT_EQ(all.size(), 9u + 53u + 1u);
        for (std::size_t k = 9; k + 1 < all.size(); ++k) {
            const std::string& line = all[k];
            const int month = std::stoi(line.substr(0, 2));
            const int day = std::stoi(line.substr(3, 2));
            for (int t = 0; t < 3; ++t) {
                for (int end = 0; end < 2; ++end) {
                    const std::string text = column(line, 3 + 2 * t + end);
                    if (text == "-----") {
                        continue;
                    }
                    const double altitude = sun_altitude(site, day, month, 2024, hours_of(text));
                    EXPECT_NEAR(altitude, -depressions[t], 0.15) << line;
                    ++checked;
                }
            }
        }
    }
    // Greenwich has no astronomical darkness around midsummer; all else is checked.
    EXPECT_GT(checked, 2 * 53 * 6 - 2 * 10);
}

TEST_F(TwilightTest, SummerAtFiftyEightDegreesHasNoAstronomicalDarkness) {
    // 2024 August 1, declination +18: the Sun goes down to -14 degrees at
    // midnight, below the nautical depression but not the astronomical one.
    const Location site = make_site("Gothenburg", 58.0, 12.0, 1.0);
    report_twilight(*surface, shell_run_control(), site, 2024, 8, 8, buffer, PHASE_TWILIGHT, false);
    const std::string line = row_of_day(lines(), 1);
    SCOPED_TRACE(line);
    EXPECT_EQ(column(line, 3), "-----");
    EXPECT_EQ(column(line, 4), "-----");
    for (int k = 5; k <= 8; ++k) {
        EXPECT_EQ(column(line, k)[2], ':');
    }
}

TEST_F(TwilightTest, HighLatitudesAndPolarDayAndNight) {
    // Reykjavik and Tromso, local standard time. On the June solstice the
    // Sun at 64 N goes down to -2.4 degrees, at 69.6 N not below the
    // horizon; on the December solstice at 69.6 N it does not rise, but
    // comes to within 6 degrees of the horizon at noon (PyEphem, as in the
    // crossing tests). The sunset at 64 N falls just after midnight and is
    // not checked.
    const Location reykjavik = make_site("Reykjavik", 64.1333, -21.9333, 0.0);
    const Location tromso = make_site("Tromso", 69.65, 18.9667, 1.0);
    const struct {
        Location site;
        int month;
        int day;
        const char* columns[9];
    } cases[] = {
        {reykjavik,
         6,
         15,
         {"06/15/2024", " 2:57", "*", "-----", "-----", "-----", "-----", "-----", "-----"}},
        {tromso,
         6,
         15,
         {"06/15/2024", "None ", "None ", "-----", "-----", "-----", "-----", "-----", "-----"}},
        {tromso,
         12,
         15,
         {"12/15/2024", "None ", "None ", " 6:24", "16:55", " 7:42", "15:37", " 9:25", "13:53"}},
    };
    for (const auto& c : cases) {
        report_free(buffer);
        report_twilight(*surface, shell_run_control(), c.site, 2024,
                        static_cast<std::int16_t>(c.month), static_cast<std::int16_t>(c.month),
                        buffer, PHASE_TWILIGHT, false);
        const std::string line = row_of_day(lines(), c.day);
        SCOPED_TRACE(line);
        for (int k = 0; k < 9; ++k) {
            const std::string expected = c.columns[k];
            if (expected == "*") {
                continue;
            }
            if (k == 0 || expected.find_first_of("-N") != std::string::npos) {
                EXPECT_EQ(column(line, k), c.columns[k]);
            } else {
                EXPECT_NEAR(hours_of(column(line, k)), hours_of(c.columns[k]), 1.5 / 60.0);
            }
        }
    }
}

TEST_F(TwilightTest, AlmanacFlagMapsProgressIntoTheLastShare) {
    std::vector<std::string> shown;
    set_progress_listener([&](const std::string& text) { shown.push_back(text); });
    report_twilight(*surface, shell_run_control(), GREENWICH, 2023, 1, 1, buffer, PHASE_TWILIGHT,
                    true);
    // Start, five Sundays of January 2023 counted from the 1st, the end.
    ASSERT_EQ(shown.size(), 1u + 5u + 1u);
    EXPECT_EQ(shown.front().substr(19, 7), " 98.90%");
    // The 29th is 28 of the 30 days from the first: 0.989 + 0.011 * 28 / 30.
    EXPECT_EQ(shown[5].substr(19, 7), " 99.93%");
    EXPECT_EQ(shown.back().substr(19, 7), "100.00%");
}

TEST_F(TwilightTest, StopKeepsTheLinesWrittenWithoutPageBreak) {
    at_progress(4, [&] {
        Message stop;
        stop.kind = MessageKind::command;
        stop.wparam = STOP_COMMAND;
        desk.post_message(stop);
    });
    report_twilight(*surface, shell_run_control(), GREENWICH, 2024, 1, 12, buffer, PHASE_TWILIGHT,
                    false);
    // Progress 1 is the start, 2..4 the first three days; the Stop is seen
    // at the poll before the fourth.
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 9u + 3u);
    EXPECT_EQ(column(all.back(), 0), "01/15/2024");
    EXPECT_EQ(page_breaks(), 0);
}

TEST(TwilightDuration, AgainstTheGeometryOfTheSphere) {
    // At the equator at an equinox the Sun rises vertically at 15 degrees
    // an hour, so each twilight lasts its depression / 15 hours (times the
    // sidereal-to-solar factor). A zenith distance of 90 is the horizon
    // itself at any latitude.
    const struct {
        double latitude;
        double declination;
        double zenith;
        double hours;
    } cases[] = {
        {0.0, 0.0, 96.0, 6.0 / 15.0 * 0.9973},
        {0.0, 0.0, 102.0, 12.0 / 15.0 * 0.9973},
        {0.0, 0.0, 108.0, 18.0 / 15.0 * 0.9973},
        {51.5, 23.44, 90.0, 0.0},
        {-33.9, -23.44, 90.0, 0.0},
        {45.0, -10.0, 90.0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(twilight_duration(c.latitude, c.declination, c.zenith), c.hours, 1e-9)
            << c.latitude << " " << c.declination << " " << c.zenith;
    }
    // In the two hemispheres at opposite seasons the days mirror each other.
    EXPECT_NEAR(twilight_duration(40.0, 15.0, 102.0), twilight_duration(-40.0, -15.0, 102.0),
                1e-12);
    EXPECT_GT(twilight_duration(40.0, 15.0, 102.0), twilight_duration(40.0, -15.0, 102.0));
    // Midsummer at 55 N: the Sun never goes 18 degrees down.
    EXPECT_EQ(twilight_duration(55.0, 23.44, 108.0), 100.0);
}

TEST_F(TwilightTest, OnlyTimesOfTheDayArePrinted) {
    const struct {
        double hours;
        const char* text;
    } cases[] = {
        {-0.01, "-----"},  // would begin before local midnight
        {-1.0, "-----"},
        {0.0, " 0:00"},
        {5.5, " 5:30"},
        {23.99, "23:59"},
        {24.0, "-----"},
        {99.0, "-----"},
        {std::numeric_limits<double>::quiet_NaN(), "-----"},
    };
    for (const auto& c : cases) {
        std::string out;
        format_twilight_time(c.hours, out);
        EXPECT_EQ(out, c.text) << c.hours;
    }
}

}  // namespace
}  // namespace obk::testing
