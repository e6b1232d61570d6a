// `orbisk report moon-apsides | meteor-showers | twilight`: the real program
// run as a user runs it, its standard output and exit status.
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
    args.insert(args.begin() + 1, {"--intl", "sShortDate=MM/dd/yyyy"});
    args.insert(args.begin(), "report");
    return obk::testing::run_orbisk(args);
}

std::string centred(const std::string& title) {
    return std::string(static_cast<std::size_t>((80 - static_cast<int>(title.size())) / 2), ' ') +
           title;
}

TEST(MonthsReportCommand, AYearOfEachReportForACityOfTheDatabase) {
    const struct {
        const char* name;
        const char* title;
        std::size_t head;  // lines before the table
        std::size_t rows;
    } cases[] = {
        {"moon-apsides", "Moon Apsides Report for 01/01/2016 to 12/31/2016", 7, 27},
        {"meteor-showers", "Meteor Showers Report for 01/01/2016 to 12/31/2016", 8, 28},
        // Every seventh day from January 1: 53 days of a leap year.
        {"twilight", "Twilight Report for 01/01/2016 to 12/31/2016", 9, 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = run({c.name, "--year", "2016", "--site", "New York City"});
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.lines.size(), c.head + c.rows + 1);
        EXPECT_EQ(r.lines[0].substr(0, 25), "New York City         Lat");
        EXPECT_EQ(r.lines[1], "Local Time = UT -   5.00 hours  Elevation: 10 meters");
        EXPECT_EQ(r.lines[3], centred(c.title));
        EXPECT_EQ(r.lines.back(), "\f");
        for (const std::string& line : r.lines) {
            // 80 characters; the degree sign takes two bytes in UTF-8.
            EXPECT_LE(line.size(), 82u) << line;
        }
    }
}

TEST(MonthsReportCommand, MonthsAndAGivenSite) {
    // 2016 November 14, 11h UT (the nearest perigee since 1948) is 6h in
    // Manhattan; the diameter ends with a degree sign in UTF-8.
    const ProgramRun r =
        run({"moon-apsides", "--year", "2016", "--months", "11-11", "--lat", "40:42:51N", "--lon",
             "74:00:23W", "--tz", "-5", "--name", "Manhattan"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.lines[0].substr(0, 10), "Manhattan ");
    EXPECT_EQ(r.lines[3], centred("Moon Apsides Report for 11/01/2016 to 11/30/2016"));
    const auto perigee = std::find_if(r.lines.begin(), r.lines.end(), [](const std::string& l) {
        return l.rfind("11/14/2016     6      Perigee", 0) == 0;
    });
    ASSERT_NE(perigee, r.lines.end());
    EXPECT_EQ(perigee->substr(perigee->size() - 2), "\xC2\xB0");
}

TEST(MonthsReportCommand, ParametersAreCheckedAsTheDialogsCheckThem) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"moon-apsides", "--year", "999"}, "Year must be between 1000 and 3000"},
        {{"meteor-showers", "--year", "3001"}, "Year must be between 1000 and 3000"},
        {{"twilight", "--year", "2024", "--months", "0-5"}, "Month must be between 1 and 12"},
        {{"moon-apsides", "--year", "2024", "--months", "1-13"}, "Month must be between 1 and 12"},
        {{"meteor-showers", "--year", "2024", "--months", "6-5"},
         "Stop month cannot be less than start month"},
        {{"twilight", "--from", "2024"}, "--from does not apply to this report"},
        {{"moon-apsides", "--year", "2024", "--site", "Atlantis"}, "unknown city \"Atlantis\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args[2]);
        const ProgramRun r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.lines.empty());
    }
    // Sites beyond 60 degrees have their report too, up to the pole.
    for (const char* latitude : {"60:00:00N", "64:08:00N", "89:59:00S"}) {
        const ProgramRun r = run({"twilight", "--year", "2024", "--months", "2-2", "--lat",
                                  latitude, "--lon", "10:45:00E", "--tz", "1"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.lines.size(), 9u + 5u + 1u) << latitude;
    }
}

}  // namespace
