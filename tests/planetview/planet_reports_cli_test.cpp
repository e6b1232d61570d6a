// `orbisk report planet-view | planet-apsides | conj-opp`: the real program
// run as a user runs it, its standard output, standard error and status.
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

// Takes the list by value, so putting "report" in front changes only this copy. Callers therefore
// start their lists with the report's own name, as in {"conj-opp", "--year", "2024"}.
ProgramRun run(std::vector<std::string> args) {
    args.insert(args.begin(), "report");
    return obk::testing::run_orbisk(args);
}

// The dates in a known order, whatever the system's locale says.
const std::vector<std::string> GREENWICH = {
    "--lat", "51:28:38N", "--lon",     "0:00:00E", "--tz",
    "0",     "--name",    "Greenwich", "--intl",   "sShortDate=MM/dd/yyyy"};

// Appends to its own copy of args, so the shared GREENWICH list stays the same for each call that
// passes it.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Counts lines that hold the text anywhere; a line holding it twice still counts once.
int count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

TEST(PlanetReportsCli, EachReportForAWholeYear) {
    const ProgramRun view =
        run(with({"planet-view", "--year", "2024", "--planets", "mars,10"}, GREENWICH));
    // ASSERT rather than EXPECT: a failed run ends the test here and shows its standard error,
    // before lines are read by index.
    ASSERT_EQ(view.status, 0) << view.err;
    EXPECT_EQ(view.lines[0].substr(0, 9), "Greenwich");
    EXPECT_NE(view.lines[3].find("Planet View Info Report for 01/01/2024 to 12/31/2024"),
              std::string::npos);
    // Two planets of 53 rows each (days 1, 8, ... 365 of the leap year), the
    // degree sign leaving as UTF-8.
    EXPECT_EQ(std::count_if(view.lines.begin(), view.lines.end(),
                            [](const std::string& l) {
                                // The length check comes first because compare() throws when its
                                // start lies past the end of the string. In "01/08/2024 " the
                                // first slash is at index 2 and "2024 " starts at index 6.
                                return l.size() > 10 && l.compare(2, 1, "/") == 0 &&
                                       l.compare(6, 5, "2024 ") == 0;
                            }),
              2 * 53);
    // A row shows the sign in both its declination and its elongation but counts once, giving 106
    // for the rows; the 1 is a single line outside them.
    EXPECT_EQ(count(view.lines, "\xC2\xB0"), 1 + 2 * 53);
    // One page break closes each planet's section, so two planets give two.
    EXPECT_EQ(count(view.lines, "\f"), 2);

    const ProgramRun apsides = run(with({"planet-apsides", "--year", "2024"}, GREENWICH));
    ASSERT_EQ(apsides.status, 0) << apsides.err;
    for (const char* name : {"Earth", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"}) {
        // std::count compares whole lines, so a name that is indented or has other text on its
        // line would not match, unlike with count() above.
        EXPECT_EQ(std::count(apsides.lines.begin(), apsides.lines.end(), name), 1) << name;
    }
    EXPECT_EQ(count(apsides.lines, "  No Apsis"), 2);
    EXPECT_EQ(apsides.lines.back(), "\f");

    // 2024 (USNO): Jupiter in conjunction May 18, at opposition December 7.
    const ProgramRun events =
        run(with({"conj-opp", "--year", "2024", "--planets", "jupiter"}, GREENWICH));
    ASSERT_EQ(events.status, 0) << events.err;
    // The site's time zone is 0, so the hour column reads in UT. The spaces are part of the match
    // and fix the column layout too.
    EXPECT_EQ(count(events.lines, "  05/18/2024  18     Conjunction"), 1);
    EXPECT_EQ(count(events.lines, "  12/07/2024  21     Opposition"), 1);
    EXPECT_EQ(events.lines.back(), "\f");
}

// The hour expected in New York is five behind UT even in April, so no daylight saving time is
// applied.
TEST(PlanetReportsCli, MonthsAndTheCurrentCity) {
    // The current city of CITIES.DAT when no site is given; March to April.
    const ProgramRun r =
        run({"conj-opp", "--year", "2024", "--months", "3-4", "--intl", "sShortDate=MM/dd/yyyy"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines[0].substr(0, 13), "New York City");
    EXPECT_NE(r.lines[3].find("for 03/01/2024 to 04/30/2024"), std::string::npos);
    // Mercury: inferior conjunction on April 11, 23h UT, 18h in New York.
    EXPECT_EQ(count(r.lines, "  04/11/2024  18     Inferior Conjunction"), 1);
}

// Two cases carry two faults to fix the order of the checks: year 3001 is reported before months
// 5-3, and the reversed years before the lack of a usable planet. A known body that the report
// does not list counts as no choice, while an unknown name gets its own message.
TEST(PlanetReportsCli, BadParametersGiveTheDialogsMessagesAndStatusTwo) {
    // (arguments, message expected on standard error)
    const struct {
        std::vector<std::string> args;
        // Matched as a part of the error text, so a case may give only the words that matter.
        std::string message;
    } cases[] = {
        {{"planet-view", "--year", "999"}, "Year must be between 1000 and 3000"},
        {{"planet-view", "--months", "0-3"}, "Month must be between 1 and 12"},
        {{"conj-opp", "--months", "3-13"}, "Month must be between 1 and 12"},
        {{"conj-opp", "--months", "5-3"}, "Stop month cannot be less than start month"},
        {{"planet-view", "--year", "3001", "--months", "5-3"}, "Year must be between"},
        {{"planet-view", "--planets", "earth"}, "Select at least one planet"},
        {{"conj-opp", "--planets", "sun,moon"}, "Select at least one planet"},
        {{"planet-apsides", "--planets", "uranus,pluto"}, "Select at least one planet"},
        {{"planet-apsides", "--from", "2001", "--to", "2000"},
         "Stop year cannot be less than start year"},
        {{"planet-apsides", "--from", "2001", "--to", "2000", "--planets", "pluto"},
         "Stop year cannot be less than start year"},
        {{"planet-apsides", "--months", "1-2"}, "--months does not apply"},
        {{"conj-opp", "--from", "2000"}, "--from does not apply"},
        {{"planet-view", "--planets", "mars,Vulcan"}, "no body named \"Vulcan\""},
        {{"planet-view", "--site", "Atlantis"}, "Atlantis"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Exactly one newline means one message: a second fault in the same arguments must not add
        // its own line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // The refusal must come before any report line reaches standard output.
        EXPECT_TRUE(r.lines.empty()) << c.message;
    }
}

}  // namespace
