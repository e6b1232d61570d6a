// `orbisk report seasons | calendar | lunar-eclipses | solar-eclipses`: the
// real program run as a user runs it, its standard output and exit status.
#include <gtest/gtest.h>

#include "../support/program_run.h"

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using obk::testing::ProgramRun;

// The dates pinned to month/day/year, so that the output does not depend
// on the machine.
ProgramRun run(std::vector<std::string> args) {
    // The order of the two inserts matters: the date format goes in after the report's name, then
    // "report" goes in front, so {"seasons", "--from", "1991"} becomes report seasons --intl
    // sShortDate=MM/dd/yyyy --from 1991. The list must hold at least the report's name, as begin()
    // + 1 is past the end of an empty one. It is taken by value, so a caller's own list stays as
    // it was.
    args.insert(args.begin() + 1, {"--intl", "sShortDate=MM/dd/yyyy"});
    args.insert(args.begin(), "report");
    return obk::testing::run_orbisk(args);
}

// Pads on the left only, so a match also means that no blanks follow the title. An odd remainder
// rounds down: the 31 characters of "Seasons Report for 1991 to 1995" get (80 - 31) / 2 = 24
// blanks. The title must fit in 80 columns, since a negative count would turn into a huge
// std::size_t.
std::string centred(const std::string& title) {
    return std::string(static_cast<std::size_t>((80 - static_cast<int>(title.size())) / 2), ' ') +
           title;
}

TEST(SeasonsCommand, FiveYearsForACityOfTheDatabase) {
    const ProgramRun r =
        run({"seasons", "--from", "1991", "--to", "1995", "--site", "New York City"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Six heading lines, then four events and a blank line for each of the five years, then the
    // form feed: 32 lines. It is an ASSERT because the fixed indices below would run off a shorter
    // output.
    ASSERT_EQ(r.lines.size(), 6u + 5u * 5u + 1u);
    // The degree sign arrives as UTF-8.
    EXPECT_EQ(r.lines[0], "New York City         Latitude:  40\xC2\xB0"
                          "42'51\" N  "
                          "Longitude:  74\xC2\xB0"
                          "00'21\" W");
    EXPECT_EQ(r.lines[1], "Local Time = UT -   5.00 hours  Elevation: 10 meters");
    EXPECT_EQ(r.lines[2], "");
    EXPECT_EQ(r.lines[3], "");
    EXPECT_EQ(r.lines[4], centred("Seasons Report for 1991 to 1995"));
    EXPECT_EQ(r.lines[5], "");
    const char* events[4] = {"MEQ", "JSO", "SEQ", "DSO"};
    for (int y = 0; y < 5; ++y) {
        for (int k = 0; k < 4; ++k) {
            const std::string& line = r.lines[static_cast<std::size_t>(6 + 5 * y + k)];
            EXPECT_EQ(line.substr(0, 3), events[k]) << line;
            EXPECT_EQ(line.substr(11, 4), std::to_string(1991 + y)) << line;
            EXPECT_EQ(line.size(), 54u) << line;
        }
        EXPECT_EQ(r.lines[static_cast<std::size_t>(6 + 5 * y + 4)], "");
    }
    // 1991 March 21, 3:02 UT (USNO) is the evening of the 20th in New York.
    EXPECT_EQ(r.lines[6].substr(0, 20), "MEQ: 03/20/1991 22:0");
    EXPECT_EQ(r.lines.back(), "\f");
}

TEST(SeasonsCommand, CalendarAndEclipsesForAGivenSite) {
    // Shared by the three runs below and appended after each report's own options, so the same
    // site is described to all of them.
    const std::vector<std::string> site = {"--lat", "40:42:51N", "--lon",  "74:00:23W",
                                           "--tz",  "-5",        "--name", "Manhattan"};
    std::vector<std::string> args = {"calendar", "--year", "2024", "--months", "1-12"};
    args.insert(args.end(), site.begin(), site.end());
    ProgramRun r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines[0].substr(0, 10), "Manhattan ");
    EXPECT_EQ(r.lines[3], centred("Calendar Report for 01/01/2024 to 12/31/2024"));
    // Twelve months give twelve form feeds, each on a line of its own.
    EXPECT_EQ(std::count(r.lines.begin(), r.lines.end(), "\f"), 12);
    for (const std::string& line : r.lines) {
        EXPECT_LE(line.size(), 80u) << line;
    }

    args = {"lunar-eclipses", "--from", "2000", "--to", "2001"};
    args.insert(args.end(), site.begin(), site.end());
    r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines[3], centred("Lunar Eclipse Report for 2000 to 2001"));
    // 2000 January 21, 4:44 UT: the evening of the 20th in New York.
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), "Lunar eclipse on 01/20/2000"),
              r.lines.end());
    EXPECT_EQ(r.lines.back(), "\f");

    args = {"solar-eclipses", "--year", "2017"};
    args.insert(args.end(), site.begin(), site.end());
    r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // The iterator is kept so that the eclipse's kind can be read at a fixed distance, four lines
    // below its date; the ASSERT has to come before that dereference.
    const auto august = std::find(r.lines.begin(), r.lines.end(), "Solar eclipse on 08/21/2017");
    ASSERT_NE(august, r.lines.end());
    EXPECT_EQ(*(august + 4), "Eclipse is total");
}

// A refused command exits with status 2, explains itself on standard error and prints no part of a
// report. The years 999 and 3001 lie just outside the two ends of the accepted range, and month 0
// just below its own.
TEST(SeasonsCommand, ParametersAreCheckedAsTheDialogsCheckThem) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"seasons", "--from", "1995", "--to", "1991"}, "Stop year cannot be less than start year"},
        {{"lunar-eclipses", "--from", "999", "--to", "1991"}, "Year must be between 1000 and 3000"},
        {{"calendar", "--year", "2024", "--months", "3-2"},
         "Stop month cannot be less than start month"},
        {{"calendar", "--year", "2024", "--months", "0-12"}, "Month must be between 1 and 12"},
        {{"calendar", "--year", "3001"}, "Year must be between 1000 and 3000"},
        {{"solar-eclipses", "--months", "1-2"}, "--months does not apply to this report"},
        {{"seasons", "--year", "2000", "--site", "Atlantis"}, "unknown city \"Atlantis\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const ProgramRun r = run(c.args);
        EXPECT_EQ(r.status, 2);
        // Matched as a part of the error text, so other words may stand around the message.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.lines.empty());
    }
}

}  // namespace
