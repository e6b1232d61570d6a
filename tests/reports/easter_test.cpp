// The Dates of Easter report and the static text reports, run on the
// in-memory desktop as the shell runs them.
#include <string>
#include <vector>

#include "report_fixture.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

using EasterTest = ReportTest;

// Puts half of the unused width of an 80-column line before the title, rounded down, and nothing
// after it: 31 characters get 24 blanks.
std::string centred(const std::string& title) {
    return std::string(static_cast<std::size_t>((80 - static_cast<int>(title.size())) / 2), ' ') +
           title;
}

TEST_F(EasterTest, SingleYearIsTitleEmptyLineOneDateAndPageBreak) {
    std::vector<std::string> shown;
    set_progress_listener([&](const std::string& text) { shown.push_back(text); });
    report_dates_of_easter(*surface, shell_run_control(), 1991, 1991, buffer, PHASE_EASTER, false);

    // 1991: Easter on 31 March (worked example of the Gregorian rule).
    EXPECT_EQ(lines(), (std::vector<std::string>{centred("Dates of Easter Report for 1991"), "",
                                                 "03/31/1991", "\f"}));
    // The one year is all the work: 0 % before the loop, then 100 %.
    ASSERT_EQ(shown.size(), 2u);
    // "Generating Report: " takes 19 characters, so the percentage with its sign is the 7
    // characters from there.
    EXPECT_EQ(shown[0].substr(19, 7), "  0.00%");
    EXPECT_EQ(shown[1].substr(19, 7), "100.00%");
}

TEST_F(EasterTest, DatesFollowTheJulianRuleUpTo1582AndTheGregorianAfter) {
    report_dates_of_easter(*surface, shell_run_control(), 1000, 3000, buffer, PHASE_EASTER, false);
    // The title, the empty line, one line for each of the 2001 years from 1000 to 3000, and the
    // page break.
    ASSERT_EQ(buffer.line_count, 2 + 2001 + 1);
    EXPECT_EQ(lines()[0], centred("Dates of Easter Report for 1000 to 3000"));
    // (year, date): the Julian rule to 1582, the Gregorian from 1583, as
    // python-dateutil's easter() gives them (EASTER_JULIAN, EASTER_WESTERN).
    const struct {
        int year;
        const char* date;
    } cases[] = {
        {1000, "03/31/1000"}, {1582, "04/15/1582"}, {1583, "04/10/1583"}, {1818, "03/22/1818"},
        {1943, "04/25/1943"}, {2000, "04/23/2000"}, {2285, "03/22/2285"}, {3000, "04/13/3000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(report_line(buffer, 2 + c.year - 1000)), c.date) << c.year;
    }
    EXPECT_TRUE(is_page_break(report_line(buffer, buffer.line_count - 1)));
}

TEST_F(EasterTest, RegionalDateFormatShapesEveryLine) {
    desk.set_profile_string("intl", "sShortDate", "dd.MM.yyyy");
    // The fixture has already reset the format settings before the profile changes, so they are
    // reset again for the new date format to count.
    reset_format_settings();
    report_dates_of_easter(*surface, shell_run_control(), 2000, 2001, buffer, PHASE_EASTER, false);
    EXPECT_EQ(lines()[2], "23.04.2000");
    EXPECT_EQ(lines()[3], "15.04.2001");
}

TEST_F(EasterTest, StopAfterThreeYearsKeepsThemWithoutPageBreak) {
    // Stop keeps the window's picture as the screen image: a painted window.
    open_window(30, 8, 80, false);
    int steps = 0;
    // The first call reports 0 % before any year is done, so the fourth call belongs to the third
    // year. The command is posted, not run at once: it waits in the queue until the generator
    // polls, and by then the date of 2002 is stored. The report then ends without the "\f" of a
    // complete one.
    set_progress_listener([&](const std::string&) {
        // The progress of the third year; Stop waits for the next poll.
        if (++steps == 4) {
            desk.post_message(Message{MessageKind::command, STOP_COMMAND, 0, 0, 0});
        }
    });
    report_dates_of_easter(*surface, shell_run_control(), 2000, 2010, buffer, PHASE_EASTER, false);
    EXPECT_EQ(lines(), (std::vector<std::string>{centred("Dates of Easter Report for 2000 to 2010"),
                                                 "", "04/23/2000", "04/15/2001", "03/31/2002"}));
    EXPECT_EQ(shell().stop_requested, 1);
}

// With the last argument true, the five years and the starting call all show the same percentage,
// so the progress within this section is not visible. With false, as in the single-year test, it
// runs from 0 to 100 %.
TEST_F(EasterTest, AlmanacSectionShowsAConstantShare) {
    std::vector<std::string> shown;
    set_progress_listener([&](const std::string& text) { shown.push_back(text.substr(19, 7)); });
    report_dates_of_easter(*surface, shell_run_control(), 1995, 1999, buffer, PHASE_EASTER, true);
    ASSERT_EQ(shown.size(), 6u);
    for (const std::string& percent : shown) {
        EXPECT_EQ(percent, " 24.10%");
    }
}

TEST_F(EasterTest, EchoedLinesAreTheStoredOnes) {
    report_dates_of_easter(*surface, shell_run_control(), 1991, 1992, buffer, PHASE_EASTER, false);
    std::vector<std::string> echoed;
    for (const DrawCall& call : texts()) {
        // The progress line is drawn on the same window, so texts that begin with "Generating" are
        // left out. What remains is the echo: it includes the empty line as an empty text, but not
        // the page break, which is stored without being drawn.
        if (call.text.rfind("Generating", 0) != 0) {
            echoed.push_back(call.text);
        }
    }
    EXPECT_EQ(echoed, (std::vector<std::string>{centred("Dates of Easter Report for 1991 to 1992"),
                                                "", "03/31/1991", "04/19/1992"}));
}

TEST_F(EasterTest, PlanetDataUsesTheRegionalDecimalSeparator) {
    // The separator must be set before the format settings are reset, or the report would still
    // use the one read earlier.
    desk.set_profile_string("intl", "sDecimal", ",");
    reset_format_settings();
    report_static_text(*surface, shell_run_control(), buffer, 600, 640, PHASE_PLANET_DATA, false);
    const std::vector<std::string> text = lines();
    // The title, the lines of 601..617, the page break; 618..640 are skipped.
    ASSERT_EQ(text.size(), 1u + 17u + 1u);
    EXPECT_EQ(text[0], centred("Planet Data Report"));
    EXPECT_EQ(text[1], "");
    // Line k holds string 600 + k, so this is string 610. The decimal comma appears in both
    // fractional columns, and \xB0 is the degree sign as a single byte.
    EXPECT_EQ(text[10], "Mars          1,52       687    days         1,9\xB0             6794");
    EXPECT_EQ(text[17], "Data current as of 1985.  (?) denotes questionable values.");
    EXPECT_EQ(text[18], "\f");
}

TEST_F(EasterTest, IntroductionHoldsItsTitleAndThirtySixLines) {
    report_static_text(*surface, shell_run_control(), buffer, 700, 799, PHASE_INTRODUCTION, false);
    const std::vector<std::string> text = lines();
    // The range given runs to 799, yet 36 lines follow the title: the upper number is a limit, not
    // a count. With the title at index 0, the last text line is at 36 and the page break at 37.
    ASSERT_EQ(text.size(), 1u + 36u + 1u);
    EXPECT_EQ(text[0], centred("Introduction to Reports Generated by Orbisk"));
    EXPECT_EQ(text[36], "ZHR           Zenithal Hourly Rate");
    EXPECT_EQ(text[37], "\f");
}

}  // namespace
}  // namespace obk::testing
