// `orbisk report`: the real program run as a user runs it, its standard
// output, standard error and exit status.
#include <gtest/gtest.h>

#include "../support/program_run.h"

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using obk::testing::ProgramRun;

// Puts "report" in front of the arguments and runs the real program, so the tests here list only
// what follows the subcommand. The list is taken by value and the insertion changes that copy
// alone. An empty list is allowed and runs a bare `orbisk report`, which the last row of the
// refusals below relies on.
ProgramRun run(std::vector<std::string> args) {
    args.insert(args.begin(), "report");
    return obk::testing::run_orbisk(args);
}

TEST(ReportCli, EasterForTheWholeRangeWithDefaultRegionalSettings) {
    const ProgramRun r = run({"easter", "--from", "1000", "--to", "3000"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Two lines of heading, 3000 - 1000 + 1 = 2001 dates since both ends are included, and the
    // closing form feed. The count is asserted because the loop below indexes into the lines
    // without checking again.
    ASSERT_EQ(r.lines.size(), 2u + 2001u + 1u);
    EXPECT_EQ(r.lines[0], std::string(20, ' ') + "Dates of Easter Report for 1000 to 3000");
    EXPECT_EQ(r.lines[1], "");
    // Day and month in the order and with the separator the regional
    // settings give; the year always in four digits at the end.
    const std::regex date(R"([ 0-9]\d([/.-])[ 0-9]\d\1(\d{4}))");
    // Year 1000 stands at index 2 and year 3000 at index 2002, so reading the year back from each
    // line also shows that none is missing, repeated or out of order.
    for (int year = 1000; year <= 3000; ++year) {
        std::smatch m;
        const std::string& line = r.lines[static_cast<std::size_t>(2 + year - 1000)];
        // The match must cover the whole line, so stray blanks at either end fail it, and the
        // back-reference wants the same separator twice. The match results point into the string,
        // which is why `line` refers to the element kept in `r` and not to a temporary.
        ASSERT_TRUE(std::regex_match(line, m, date)) << line;
        ASSERT_EQ(std::stoi(m[2]), year);
    }
    EXPECT_EQ(r.lines.back(), "\f");
}

TEST(ReportCli, RegionalSettingsComeFromIntlOptions) {
    // Worked values: Easter 2000 fell on 23 April, 1818 on 22 March.
    const struct {
        const char* year;
        const char* setting;
        // The expected date line, which comes third, after the title and the blank line.
        const char* line;
    } cases[] = {
        {"2000", "sshortdate=MM/dd/yyyy", "04/23/2000"},
        {"2000", "sShortDate=dd.MM.yyyy", "23.04.2000"},
        {"1818", "sshortdate=yyyy-M-d", "1818- 3-22"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run({"easter", "--year", c.year, "--intl", c.setting});
        ASSERT_EQ(r.status, 0) << r.err;
        // Title, blank line, one date and the form feed.
        ASSERT_EQ(r.lines.size(), 4u);
        // The rows also show that the key is accepted in either case, and that a single-letter M
        // keeps its two columns: March in yyyy-M-d is written with a blank before the 3.
        EXPECT_EQ(r.lines[2], c.line) << c.setting;
    }

    // Only the decimal sign is set here; it has to reach each fractional column, so 1.52 is shown
    // as 1,52 and 1.9 as 1,9.
    const ProgramRun data = run({"planet-data", "--intl", "sDecimal=,"});
    ASSERT_EQ(data.status, 0) << data.err;
    ASSERT_GT(data.lines.size(), 10u);
    // The degree sign leaves as UTF-8.
    EXPECT_EQ(data.lines[10],
              "Mars          1,52       687    days         1,9\xC2\xB0             6794");
}

// Every row is one bad command line. Values are checked before it is asked whether an option
// applies: easter takes no site, yet a latitude of 95 degrees is reported as out of range, and
// only the row with three good site values is told that --lat does not apply.
TEST(ReportCli, BadParametersGiveTheDialogsMessagesAndStatusTwo) {
    // (arguments, message expected on standard error)
    const struct {
        std::vector<std::string> args;
        // Looked for as a part of the error line, so a row need give only the words that tell its
        // refusal from the others.
        std::string message;
    } cases[] = {
        {{"easter", "--from", "999", "--to", "1000"}, "Year must be between 1000 and 3000"},
        {{"easter", "--from", "2000", "--to", "3001"}, "Year must be between 1000 and 3000"},
        {{"easter", "--from", "2000", "--to", "1999"}, "Stop year cannot be less than start year"},
        {{"easter", "--from", "20x0"}, "Invalid number"},
        {{"easter", "--from"}, "--from needs a value"},
        {{"easter", "--month", "3"}, "--month does not apply"},
        {{"easter", "--intl", "sshortdate"}, "KEY=VALUE"},
        {{"easter", "--lat", "95:00:00N", "--lon", "1E", "--tz", "0"},
         "Latitude must be between 0\xC2\xB0 and 90\xC2\xB0"},
        {{"easter", "--lat", "40:61N", "--lon", "1E", "--tz", "0"},
         "Minutes must be between 0 and 59"},
        {{"easter", "--lat", "40N", "--lon", "181W", "--tz", "0"}, "Longitude must be between"},
        {{"easter", "--lat", "40N", "--lon", "74W", "--tz", "-13"}, "Time zone must be between"},
        {{"easter", "--lat", "40N", "--lon", "74W"}, "--lat, --lon and --tz together"},
        {{"easter", "--lat", "40:42:51N", "--lon", "74:00:23W", "--tz", "-5"},
         "--lat does not apply"},
        {{"easter", "--planets", "mars,Vulcan"}, "no body named \"Vulcan\""},
        // A sign and a hemisphere letter at once, hexadecimal, infinity.
        {{"easter", "--lat", "-40N", "--lon", "74W", "--tz", "0"}, "--lat: Invalid number"},
        {{"easter", "--lat", "+40S", "--lon", "74W", "--tz", "0"}, "--lat: Invalid number"},
        {{"easter", "--lat", "40N", "--lon", "-74E", "--tz", "0"}, "--lon: Invalid number"},
        {{"easter", "--lat", "-40:30S", "--lon", "74W", "--tz", "0"}, "--lat: Invalid number"},
        {{"easter", "--lat", "--40", "--lon", "74W", "--tz", "0"}, "--lat: Invalid number"},
        {{"easter", "--lat", "0x28", "--lon", "74W", "--tz", "0"}, "--lat: Invalid number"},
        {{"easter", "--lat", "40N", "--lon", "inf", "--tz", "0"}, "--lon: Invalid number"},
        {{"easter", "--lat", "40N", "--lon", "74W", "--tz", " 1"}, "--tz: Invalid number"},
        {{"easter", "--lat", "40N", "--lon", "74W", "--tz", "0x1"}, "--tz: Invalid number"},
        {{"easter", "--lat", "40N", "--lon", "74W", "--tz", "1e300"}, "Time zone must be between"},
        // Control bytes typed are refused in a name and never echoed raw.
        {{"easter", "--lat", "40N", "--lon", "74W", "--tz", "0", "--name", "A\x1B[31m"},
         "--name: a site name cannot hold control characters"},
        {{"east\x1B[2Jer"}, "unknown report \"east\\x1B[2Jer\""},
        {{"easter", "--fr\rom", "2000"}, "unknown option --fr\\x0Dom"},
        {{"calendar", "--site", "Dakar\x06\x1B"}, "unknown city \"Dakar\\x06\\x1B\""},
        {{"eastre"}, "unknown report"},
        {{}, "name a report"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Masking with 0xE0 gives zero just for the bytes 0x00 to 0x1F, so a raw escape (0x1B) is
        // caught while the newline is excused. The degree sign's bytes 0xC2 and 0xB0 have high
        // bits set and pass, even where char is signed.
        EXPECT_TRUE(std::none_of(r.err.begin(), r.err.end(), [](char ch) {
            return ch != '\n' && (ch & 0xE0) == 0;
        })) << r.err;
        // A refusal comes before any of the report, so a reader of standard output gets nothing
        // rather than half a report.
        EXPECT_TRUE(r.lines.empty()) << c.message;
    }
}

TEST(ReportCli, ASignedOrLetteredLatitudeGivesItsHemisphere) {
    const struct {
        const char* lat;
        const char* lon;
        // The expected text is split after each degree sign because a hexadecimal escape takes in
        // every hex digit that follows: written in one piece, the zeros of the minutes would
        // become part of the escape.
        const char* shown;
    } cases[] = {
        {"-40", "74W",
         "Latitude:  40\xC2\xB0"
         "00'00\" S  Longitude:  74\xC2\xB0"
         "00'00\" W"},
        {"40S", "-74",
         "Latitude:  40\xC2\xB0"
         "00'00\" S  Longitude:  74\xC2\xB0"
         "00'00\" W"},
        {"+40.5", "+74.25",
         "Latitude:  40\xC2\xB0"
         "30'00\" N  Longitude:  74\xC2\xB0"
         "15'00\" E"},
        {"40:30N", "1e1E",
         "Latitude:  40\xC2\xB0"
         "30'00\" N  Longitude:  10\xC2\xB0"
         "00'00\" E"},
    };
    for (const auto& c : cases) {
        // The twilight report takes a site and names it in its first line; one month keeps the run
        // short. In the last row "1e1E" is read as the number 1e1 followed by the letter E, giving
        // 10 degrees east.
        const ProgramRun r = run({"twilight", "--year", "2024", "--months", "1-1", "--lat", c.lat,
                                  "--lon", c.lon, "--tz", "0"});
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_FALSE(r.lines.empty());
        EXPECT_NE(r.lines[0].find(c.shown), std::string::npos) << c.lat << " " << r.lines[0];
    }
}

}  // namespace

// Checks the order by walking the lines once, forward only. It stands outside the unnamed
// namespace but can still use the helper `run` above.
TEST(ReportCli, AlmanacHoldsTheThirteenSectionsInOrder) {
    const ProgramRun r =
        run({"almanac", "--year", "2024", "--months", "1-1", "--lat", "40:42:51N", "--lon",
             "74:00:23W", "--tz", "-5", "--intl", "sshortdate=MM/dd/yyyy"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Each section keeps its own title; the year-range sections cover the
    // whole year even though only January is asked for.
    const std::vector<std::string> titles = {
        "Introduction to Reports",
        "Calendar Report for",
        "Seasons Report for 2024",
        "Dates of Easter Report for 2024",
        "Lunar Eclipse Report for 2024",
        "Solar Eclipse Report for 2024",
        "Planet View Info Report for",
        "Planet Apsides Report for 2024",
        "Planet Conjunction/Opposition Report for",
        "Planet Data Report",
        "Moon Apsides Report for",
        "Meteor Showers Report for",
        "Twilight Report for",
    };
    // Kept from one title to the next and never set back, so a section that came too early is not
    // found again and its title runs to the end of the lines.
    std::size_t at = 0;
    for (const std::string& title : titles) {
        while (at < r.lines.size() && r.lines[at].find(title) == std::string::npos) {
            ++at;
        }
        // Reaching the end means the title was not found from the previous one onwards. The test
        // stops at once, since every later title would fail for the same reason.
        ASSERT_LT(at, r.lines.size()) << "missing or out of order: " << title;
    }
    // The total solar eclipse of 2024 April 8 is in, though it is not in January.
    bool april_eclipse = false;
    // Searches all the lines, whatever the section. The date is spelt month first because of the
    // --intl setting given above; another short date format would need another text here.
    for (const std::string& line : r.lines) {
        april_eclipse = april_eclipse || line.find("04/08/2024") != std::string::npos;
    }
    EXPECT_TRUE(april_eclipse);
    EXPECT_EQ(r.lines.back(), "\f");
}
