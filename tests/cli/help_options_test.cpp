// The help of the program and of each command, and the manual page, name
// the options a command takes and no others: the site's --dst and --tz
// ZONE, a report's --pdf, a picture's kinds and standard output.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../support/program_run.h"

namespace {

std::string help_of(const std::vector<std::string>& args) {
    const obk::testing::ProgramRun run = obk::testing::run_orbisk(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.bytes;
}

TEST(HelpOptions, EachHelpNamesTheOptionsItsCommandTakes) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> has;
        std::vector<std::string> lacks;
    } cases[] = {
        {{"--help"},
         {"--dst", "--tz HOURS | --tz ZONE", "--pdf F.pdf", "--out F.png|F.svg|F.pdf|-",
          "--frames N --out DIR|-", "- writes a PNG on standard"},
         {}},
        {{"report", "seasons", "--help"},
         {"--dst", "--tz HOURS | --tz ZONE", "--elev", "--pdf F.pdf", "--format text|csv|json|ics"},
         {"--out", "--months", "--frames"}},
        {{"report", "easter", "--help"}, {"--from Y --to Y", "--pdf"}, {"--dst", "--tz"}},
        {{"graph", "sunrise", "--help"},
         {"--out F.png|F.svg|F.pdf|-", "--dst", "--tz HOURS | --tz ZONE", "--size WxH",
          "within 60 degrees"},
         {"--pdf", "--format", "--frames"}},
        {{"movie", "day-night", "--help"},
         {"--frames N --out DIR|-", "--step 0-4", "--dst", "--date YYYY-MM-DD"},
         {"--format", "--pdf", "--trails"}},
        {{"movie", "binary-star", "--help"}, {"--star NAME|INDEX", "--trails"}, {"--dst", "--tz"}},
    };
    for (const auto& c : cases) {
        const std::string help = help_of(c.args);
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        for (const std::string& word : c.has) {
            EXPECT_NE(help.find(word), std::string::npos) << word << "\n" << help;
        }
        for (const std::string& word : c.lacks) {
            EXPECT_EQ(help.find(word), std::string::npos) << word << "\n" << help;
        }
    }
}

TEST(HelpOptions, TheManualPageDescribesTheSameOptions) {
    std::ifstream in(std::string(ORBISK_DIST_DIR) + "/orbisk.1");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string page = std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
    for (const char* words : {"--dst", "--tz HOURS | --tz ZONE", "--pdf F.pdf",
                              "--out F.png|F.svg|F.pdf|-", "--frames N --out DIR|-", "--out -"}) {
        EXPECT_NE(page.find(words), std::string::npos) << words;
    }
}

}  // namespace
