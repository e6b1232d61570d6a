// The command line's --site as people type city names: case and accents
// ignored, a unique start accepted, several matches listed.
#include <gtest/gtest.h>

#include <string>

#include "../support/program_run.h"

namespace {

using obk::testing::ProgramRun;
using obk::testing::run_orbisk;

TEST(SiteOption, FindsCitiesAsTyped) {
    struct Case {
        const char* typed;
        const char* city;   // the report's first line starts with it; empty: refused
        const char* error;  // a part of the one line of the refusal
    };
    const Case cases[] = {
        {"sao paulo", "São Paulo", ""},
        {"SÃO PAULO", "São Paulo", ""},
        {"munchen", "München", ""},
        {"new york", "New York City", ""},
        {"new york city", "New York City", ""},
        {"New", "", "\"New\" names several cities: New Delhi, New York City; give more"},
        {"atlantis", "", "unknown city \"atlantis\""},
    };
    for (const Case& c : cases) {
        const ProgramRun run =
            run_orbisk({"report", "twilight", "--site", c.typed, "--year", "2024", "--month", "3"});
        if (*c.city != '\0') {
            EXPECT_EQ(run.status, 0) << c.typed << ": " << run.err;
            ASSERT_FALSE(run.lines.empty()) << c.typed;
            EXPECT_EQ(run.lines[0].rfind(std::string(c.city) + " ", 0), 0u)
                << c.typed << ": " << run.lines[0];
        } else {
            EXPECT_EQ(run.status, 2) << c.typed;
            EXPECT_TRUE(run.lines.empty()) << c.typed;
            EXPECT_NE(run.err.find(c.error), std::string::npos) << c.typed << ": " << run.err;
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        }
    }
}

}  // namespace
