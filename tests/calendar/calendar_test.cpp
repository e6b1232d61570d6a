// The Calendar report and its day-cell helpers, run on the in-memory
// desktop as the shell runs them.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../eclipses/generator_fixture.h"
#include "astro/calendar.h"
#include "astro/riseset.h"
#include "reports/calendar_report.h"
#include "reports/eclipse_search.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

class CalendarTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        reset_calendar_state();
    }

    // The grid of one month: its lines from the weekday heading to the page
    // break, both excluded.
    std::vector<std::string> sheet(int index) const {
        const std::vector<std::string> all = lines();
        std::vector<std::string> out;
        int seen = -1;
        bool inside = false;
        for (const std::string& line : all) {
            if (line == " Sunday    Monday    Tuesday   Wednesday Thursday  Friday    Saturday") {
                inside = ++seen == index;
                continue;
            }
            if (line == "\f") {
                inside = false;
            }
            if (inside) {
                out.push_back(line);
            }
        }
        return out;
    }

    // Row `row` (1..8) of the cell in column `weekday` of week `week` (1..6).
    std::string cell(const std::vector<std::string>& grid, int week, int row, int weekday) const {
        const std::string& line = grid.at(1 + 9 * (week - 1) + (row - 1));
        return line.substr(static_cast<std::size_t>(10 * weekday), 10);
    }

    const Location new_york = make_site("New York", 40.7142, -74.0064, -5.0);
    const std::string rule =
        "+---------+---------+---------+---------+---------+---------+---------+";
};

int weeks_of(const std::vector<std::string>& grid) {
    // A rule, then eight rows and a rule per week.
    return static_cast<int>((grid.size() - 1) / 9);
}

TEST_F(CalendarTest, WeeksCountedFromTheSundayCells) {
    // 2015 February: 28 days from a Sunday. 2025 March: 31 days from a
    // Saturday. 2024 February: 29 days from a Thursday.
    const struct {
        int year, month, weeks;
        const char* first_cell;  // row 1 of the first week's Sunday
        const char* last_cell;   // row 1 of the last week's Monday
    } cases[] = {
        {2015, 2, 4, "|  1      ", "| 23      "},
        {2025, 3, 6, "|         ", "| 31      "},
        {2024, 2, 5, "|         ", "| 26      "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        report_free(buffer);
        report_calendar(*surface, shell_run_control(), static_cast<std::int16_t>(c.year),
                        static_cast<std::int16_t>(c.month), static_cast<std::int16_t>(c.month),
                        new_york, buffer, PHASE_CALENDAR, false);
        const std::vector<std::string> grid = sheet(0);
        ASSERT_EQ(weeks_of(grid), c.weeks);
        EXPECT_EQ(grid[0], rule);
        for (int w = 1; w <= c.weeks; ++w) {
            EXPECT_EQ(grid[static_cast<std::size_t>(9 * w)], rule);
        }
        for (const std::string& line : grid) {
            EXPECT_EQ(line.size(), 71u);
        }
        EXPECT_EQ(cell(grid, 1, 1, 0), c.first_cell);
        EXPECT_EQ(cell(grid, c.weeks, 1, 1), c.last_cell);
        EXPECT_EQ(cell(grid, c.weeks, 1, 6),
                  c.month == 2 && c.year == 2015 ? "| 28      " : "|         ");
    }
}

TEST_F(CalendarTest, LayoutOfTheReportAndOfAMonth) {
    report_calendar(*surface, shell_run_control(), 2024, 1, 12, new_york, buffer, PHASE_CALENDAR,
                    false);
    const std::vector<std::string> all = lines();
    EXPECT_EQ(all[0].substr(0, 22), "New York              ");
    EXPECT_EQ(all[2], "");
    EXPECT_EQ(all[3], centred("Calendar Report for 01/01/2024 to 12/31/2024"));
    // Two empty lines between the titles: the report title's and the month's.
    EXPECT_EQ(all[4], "");
    EXPECT_EQ(all[5], "");
    EXPECT_EQ(all[6], centred("January        2024"));
    EXPECT_EQ(all[7], "");
    EXPECT_EQ(page_breaks(), 12);
    EXPECT_EQ(all.back(), "\f");

    // 2024 February 1 (Thursday) in New York: sunrise 7:06, sunset 17:13
    // EST (timeanddate.com: 7:06 and 17:13); the Moon rose at 23:5x on
    // January 31 and next at 0:0x on February 2, so no moonrise that day.
    const std::vector<std::string> february = sheet(1);
    EXPECT_EQ(cell(february, 1, 1, 4), "|  1      ");
    EXPECT_EQ(cell(february, 1, 2, 4), "|SR:  7:06");
    EXPECT_EQ(cell(february, 1, 3, 4), "|SS: 17:13");
    EXPECT_EQ(cell(february, 1, 4, 4), "|MR: None ");
    EXPECT_EQ(cell(february, 5, 1, 4), "| 29      ");
    // Full moon 2024 February 24, 12:30 UT (USNO): 7:30 in New York.
    EXPECT_EQ(cell(february, 4, 6, 6).substr(0, 7), "|FM:  7");
    // March equinox 2024 March 20, 3:06 UT (USNO): the evening of the 19th.
    EXPECT_EQ(cell(sheet(2), 4, 8, 2).substr(0, 7), "|MEQ:22");
    // Total solar eclipse 2024 April 8, greatest at 18:17 UT: 13:1x-13:2x.
    EXPECT_EQ(cell(sheet(3), 2, 7, 1).substr(0, 7), "|SE: 13");
}

TEST_F(CalendarTest, SetTimesAreKeptPerWeekdayColumn) {
    const JulianDay monday = julian_day(5, 2, 2024);
    const JulianDay tuesday = monday + 1.0;
    const std::array<JulianDay, 4> seasons{};
    const MoonPhaseList phases;
    const EclipseMarkList eclipses;
    // The rows of two columns in the order the grid builds them.
    std::string rows[4];
    for (int row = 2; row <= 5; ++row) {
        calendar_cell_text(monday, row, 1, new_york, rows[row - 2], seasons, phases, eclipses);
        calendar_cell_text(tuesday, row, 2, new_york, rows[row - 2], seasons, phases, eclipses);
    }
    // New York, 2024 February 5 and 6 (EST): sunset 17:18 and 17:19
    // (timeanddate.com); each moonset is its own day's.
    EXPECT_EQ(rows[1], "|SS: 17:18|SS: 17:19");
    double rise = 0.0;
    double set_monday = 0.0;
    double set_tuesday = 0.0;
    rise_set(1, 5, 2, 2024, &rise, &set_monday, new_york);
    rise_set(1, 6, 2, 2024, &rise, &set_tuesday, new_york);
    ASSERT_NE(format_hours_minutes(set_monday), format_hours_minutes(set_tuesday));
    EXPECT_EQ(rows[3], "|MS: " + format_hours_minutes(set_monday) +
                           "|MS: " + format_hours_minutes(set_tuesday));
}

TEST_F(CalendarTest, EventsFallOnTheLocalDate) {
    // 23:50 UT on June 15 is 0:50 on June 16 at a site one hour east.
    const Location paris = make_site("Paris", 48.85, 2.35, 1.0);
    const JulianDay late = julian_day(15.0 + (23.0 + 50.0 / 60.0) / 24.0, 6, 2024);
    MoonPhaseList phases;
    phases.count = 2;
    phases.events[0].phase = PHASE_FIRST_QUARTER;
    phases.events[0].true_time = late - 0.5;
    phases.events[1].phase = PHASE_FULL_MOON;
    phases.events[1].true_time = late;
    EclipseMarkList eclipses;
    eclipses.count = 2;
    eclipses.marks[0] = EclipseMark{ECLIPSE_SOLAR, late - 0.01};
    eclipses.marks[1] = EclipseMark{ECLIPSE_LUNAR, late};
    const std::array<JulianDay, 4> seasons{julian_day(20, 3, 2024), late, julian_day(22, 9, 2024),
                                           julian_day(21, 12, 2024)};

    int phase = -1;
    double hours = 0.0;
    // The first quarter at 12:50 on the 15th is in the list before the full
    // moon of the 16th; on the 16th the full moon is the only one.
    ASSERT_TRUE(phase_on_day(16, 6, 2024, phases, paris, phase, hours));
    EXPECT_EQ(phase, PHASE_FULL_MOON);
    EXPECT_NEAR(hours, 50.0 / 60.0, 1e-6);
    EXPECT_FALSE(phase_on_day(16, 6, 2023, phases, paris, phase, hours));
    ASSERT_TRUE(phase_on_day(15, 6, 2024, phases, paris, phase, hours));
    EXPECT_EQ(phase, PHASE_FIRST_QUARTER);

    // Two eclipses on one local date: the last in the list wins.
    EXPECT_EQ(eclipse_on_day(16, 6, 2024, eclipses, paris, hours), ECLIPSE_LUNAR);
    EXPECT_NEAR(hours, 50.0 / 60.0, 1e-6);
    EXPECT_EQ(eclipse_on_day(15, 6, 2024, eclipses, paris, hours), ECLIPSE_NONE);
    EXPECT_EQ(season_on_day(16, 6, seasons, paris, hours), 1);
    EXPECT_NEAR(hours, 50.0 / 60.0, 1e-6);
    EXPECT_EQ(season_on_day(15, 6, seasons, paris, hours), 4);

    std::string line;
    const JulianDay june16 = julian_day(16, 6, 2024);
    for (int row = 6; row <= 8; ++row) {
        calendar_cell_text(june16, row, 0, paris, line, seasons, phases, eclipses);
    }
    EXPECT_EQ(line, "|FM:  0:50|LE:  0:50|JSO: 0:50");
    line.clear();
    for (int row = 6; row <= 8; ++row) {
        calendar_cell_text(june16 + 2.0, row, 0, paris, line, seasons, phases, eclipses);
    }
    EXPECT_EQ(line, "|         |         |         ");
}

TEST_F(CalendarTest, StopEndsTheReportWithoutThePageBreak) {
    // Stop during the grid of the second month: January stays whole.
    int calls = 0;
    set_progress_listener([&](const std::string&) {
        if (++calls == 200 + 60) {
            Message stop;
            stop.kind = MessageKind::command;
            stop.wparam = STOP_COMMAND;
            desk.post_message(stop);
        }
    });
    report_calendar(*surface, shell_run_control(), 2024, 1, 3, new_york, buffer, PHASE_CALENDAR,
                    false);
    EXPECT_EQ(page_breaks(), 1);
    EXPECT_FALSE(is_page_break(lines().back().c_str()));
    EXPECT_FALSE(sheet(1).empty());
    EXPECT_TRUE(sheet(2).empty());

    // Esc during the phase search: the site lines and the title only.
    report_free(buffer);
    set_progress_listener(nullptr);
    desk.run_pending();
    reset_shell_state();
    at_progress(3, [&] { desk.press_key(KEY_ESCAPE); });
    report_calendar(*surface, shell_run_control(), 2024, 1, 3, new_york, buffer, PHASE_CALENDAR,
                    false);
    EXPECT_EQ(buffer.line_count, 5);
}

TEST_F(CalendarTest, ProgressSplitsBetweenSearchAndGrid) {
    std::vector<std::string> shown;
    set_progress_listener([&](const std::string& text) { shown.push_back(text); });
    report_calendar(*surface, shell_run_control(), 2015, 2, 2, new_york, buffer, PHASE_CALENDAR,
                    false);
    // 200 steps of the search up to 10 %, then 4 weeks x 8 rows to 100 %.
    ASSERT_EQ(shown.size(), 200u + 32u);
    EXPECT_EQ(shown[0].substr(19, 7), "  0.00%");
    EXPECT_EQ(shown[199].substr(19, 7), " 10.00%");
    EXPECT_EQ(shown[200].substr(19, 7), " 10.00%");
    EXPECT_EQ(shown.back().substr(19, 7), "100.00%");
}

}  // namespace
}  // namespace obk::testing
