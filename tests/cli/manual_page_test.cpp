// The manual page the build writes against the program's own --help: every
// report, graph, movie and option the program lists is described.
#include <gtest/gtest.h>

#include "../support/program_run.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string manual_page() {
    std::ifstream in(std::string(ORBISK_DIST_DIR) + "/orbisk.1");
    std::ostringstream text;
    text << in.rdbuf();
    // roff writes a minus as "\-"; read the page as it prints.
    return std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
}

TEST(ManualPage, DescribesEveryNameAndOptionOfTheHelp) {
    const std::string page = manual_page();
    ASSERT_NE(page.find(".TH ORBISK 1"), std::string::npos);
    EXPECT_EQ(page.find('@'), std::string::npos) << "a variable left unfilled";
    const obk::testing::ProgramRun help = obk::testing::run_orbisk({"--help"});
    ASSERT_EQ(help.status, 0);
    std::string text;
    for (const std::string& line : help.lines) {
        text += line + "\n";
    }
    // Options, and the names listed after "Reports:", "Graphs:" and "Movies:".
    std::set<std::string> words;
    const std::regex option(R"(--[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
        words.insert(it->str());
    }
    const std::regex name(R"((?:^|\s)([a-z]+(?:-[a-z]+)+|[a-z]{4,})(?=[\s,]|$))");
    const std::size_t names_start = text.find("Reports:");
    const std::size_t names_end = text.find("Options:");
    ASSERT_NE(names_start, std::string::npos);
    const std::string names = text.substr(names_start, names_end - names_start);
    for (const char* expected : {"almanac", "jupiter-moons", "day-night", "binary-star"}) {
        EXPECT_NE(names.find(expected), std::string::npos) << expected;
    }
    for (auto it = std::sregex_iterator(names.begin(), names.end(), name);
         it != std::sregex_iterator(); ++it) {
        words.insert((*it)[1]);
    }
    EXPECT_GT(words.size(), 40u);
    for (const std::string& word : words) {
        EXPECT_NE(page.find(word), std::string::npos) << word << " is not in the manual page";
    }
}

}  // namespace
