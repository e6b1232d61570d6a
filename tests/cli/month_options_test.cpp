// The month options of the command line: --month M and --months M1-M2
// both, for the reports of months and the graphs of one month.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/program_run.h"
#include "../support/user_folders.h"

namespace {

using obk::testing::ProgramRun;
using obk::testing::run_orbisk;

std::string joined(const ProgramRun& run) {
    std::string text;
    for (const std::string& line : run.lines) {
        text += line + "\n";
    }
    return text;
}

TEST(MonthOptions, ReportsTakeEitherSpelling) {
    struct Case {
        std::vector<std::string> one;    // with --month
        std::vector<std::string> range;  // the same months with --months
    };
    const Case cases[] = {
        {{"report", "calendar", "--month", "7"}, {"report", "calendar", "--months", "7-7"}},
        {{"report", "twilight", "--month", "2"}, {"report", "twilight", "--months", "2-2"}},
        {{"report", "conj-opp", "--month", "11"}, {"report", "conj-opp", "--months", "11-11"}},
        {{"report", "meteor-showers", "--month", "8"},
         {"report", "meteor-showers", "--months", "8"}},
    };
    for (Case c : cases) {
        for (auto* words : {&c.one, &c.range}) {
            words->insert(words->end(), {"--year", "2024", "--lat", "40:42:51N", "--lon",
                                         "74:00:23W", "--tz", "-5"});
        }
        const ProgramRun one = run_orbisk(c.one);
        const ProgramRun range = run_orbisk(c.range);
        EXPECT_EQ(one.status, 0) << c.one[1] << ": " << one.err;
        EXPECT_GT(one.lines.size(), 5u) << c.one[1];
        EXPECT_EQ(joined(one), joined(range)) << c.one[1];
    }
    // One range of months: July only, not the year.
    const ProgramRun july = run_orbisk({"report", "calendar", "--year", "2024", "--month", "7",
                                        "--lat", "0:0:0N", "--lon", "0:0:0E", "--tz", "0"});
    const std::string text = joined(july);
    EXPECT_NE(text.find("2024"), std::string::npos);
    EXPECT_EQ(text, joined(run_orbisk({"report", "calendar", "--year", "2024", "--months", "7-7",
                                       "--lat", "0:0:0N", "--lon", "0:0:0E", "--tz", "0"})));
    EXPECT_NE(text, joined(run_orbisk({"report", "calendar", "--year", "2024", "--months", "7-8",
                                       "--lat", "0:0:0N", "--lon", "0:0:0E", "--tz", "0"})));
}

TEST(MonthOptions, RefusesAsTheOtherSpellingDoes) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> same_refusal;  // empty: the message below
        const char* message;
    };
    const Case cases[] = {
        {{"report", "calendar", "--month", "13"}, {"report", "calendar", "--months", "13-13"}, ""},
        {{"report", "almanac", "--month", "0"}, {"report", "almanac", "--months", "0-0"}, ""},
        {{"graph", "moon-illumination", "--months", "13-13"},
         {"graph", "moon-illumination", "--month", "13"},
         ""},
        {{"report", "calendar", "--month", "3", "--months", "3-4"}, {}, "give one of them"},
        {{"graph", "jupiter-moons", "--months", "3-5"}, {}, "this graph shows one month"},
    };
    obk::testing::UserFolders folders;
    const std::string out = (folders.root() / "g.png").string();
    for (Case c : cases) {
        for (auto* words : {&c.words, &c.same_refusal}) {
            if (!words->empty() && (*words)[0] == "graph") {
                words->insert(words->end(), {"--out", out});
            }
        }
        const ProgramRun run = run_orbisk(c.words);
        EXPECT_EQ(run.status, 2) << c.words[1];
        EXPECT_TRUE(run.lines.empty());
        EXPECT_FALSE(std::filesystem::exists(out)) << c.words[1];
        if (c.same_refusal.empty()) {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        } else {
            EXPECT_FALSE(run.err.empty());
            EXPECT_EQ(run.err, run_orbisk(c.same_refusal).err) << c.words[1];
        }
    }
    // A graph of one month takes --months M-M as --month M: the same picture.
    const std::string by_month = (folders.root() / "month.png").string();
    const std::string by_range = (folders.root() / "range.png").string();
    ASSERT_EQ(run_orbisk({"graph", "moon-illumination", "--year", "2024", "--month", "5", "--out",
                          by_month})
                  .status,
              0);
    ASSERT_EQ(run_orbisk({"graph", "moon-illumination", "--year", "2024", "--months", "5-5",
                          "--out", by_range})
                  .status,
              0);
    const auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_GT(bytes(by_month).size(), 1000u);
    EXPECT_EQ(bytes(by_month), bytes(by_range));
}

}  // namespace
