// The bash completion the build writes, run by bash itself: the words it
// offers after `orbisk`, after a sub-command and after a command's name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/command_registry.h"

namespace {

const std::string BASH_SCRIPT = std::string(ORBISK_DIST_DIR) + "/orbisk.bash";

struct Completion {
    int status = -1;
    std::string registered;          // what `complete -p orbisk` says
    std::vector<std::string> words;  // the words offered
};

// Completes the last of `line` (the words typed, the last one possibly
// empty) as bash does on a Tab.
Completion complete(const std::vector<std::string>& line) {
    // The script's path becomes $0, which leaves "$@" holding just the typed words. COMP_CWORD is
    // the index of the last one: for orbisk and rep, $# is 2 and the index 1. The && chain turns a
    // script that fails to load or registers nothing into a non-zero status, and the two options
    // keep the user's own start-up files out.
    std::string command = "bash --norc --noprofile -c 'source \"$0\" && complete -p orbisk && "
                          "COMP_WORDS=(\"$@\") && COMP_CWORD=$(($# - 1)) && _orbisk && "
                          "printf \"%s\\n\" \"${COMPREPLY[@]}\"' '" +
                          BASH_SCRIPT + "'";
    for (const std::string& word : line) {
        // The quotes carry an empty last word through as an argument of its own. A word must not
        // contain a single quote itself.
        command += " '" + word + "'";
    }
    Completion result;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string out;
    char chunk[4096];
    // The failed expectation above does not stop the function, so the null pipe is tested before
    // each read.
    for (std::size_t n = 0;
         pipe != nullptr && (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        out.append(chunk, n);
    }
    // Read to the end first, then close: pclose waits for bash and returns a wait status, which
    // the macros unpack. An abnormal end becomes -1.
    const int raw = pipe != nullptr ? pclose(pipe) : -1;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    std::getline(lines, result.registered);
    for (std::string word; std::getline(lines, word);) {
        // With no offers, printf still prints one empty line, which must not count as a word.
        if (!word.empty()) {
            result.words.push_back(word);
        }
    }
    return result;
}

bool offers(const Completion& completion, const std::string& word) {
    for (const std::string& w : completion.words) {
        if (w == word) {
            return true;
        }
    }
    return false;
}

TEST(BashCompletion, IsRegisteredForTheProgram) {
    ASSERT_TRUE(std::ifstream(BASH_SCRIPT).good()) << BASH_SCRIPT;
    // The empty last word stands for a Tab pressed after a space, when nothing of the next word is
    // typed.
    const Completion completion = complete({"orbisk", ""});
    ASSERT_EQ(completion.status, 0);
    EXPECT_EQ(completion.registered, "complete -F _orbisk orbisk");
    EXPECT_EQ(completion.words,
              (std::vector<std::string>{"report", "graph", "movie", "--help", "--version"}));
}

TEST(BashCompletion, OffersTheRegistryNamesOfEachKind) {
    for (const auto& [kind, word] : {std::pair{obk::CommandKind::report, "report"},
                                     std::pair{obk::CommandKind::graph, "graph"},
                                     std::pair{obk::CommandKind::movie, "movie"}}) {
        std::vector<std::string> expected = obk::command_line_names(kind);
        expected.emplace_back("--help");
        // Keeps the comparison from passing on two nearly empty lists; with --help counted, at
        // least five names are needed.
        EXPECT_GT(expected.size(), 5u);
        EXPECT_EQ(complete({"orbisk", word, ""}).words, expected) << word;
    }
}

TEST(BashCompletion, CompletesPrefixesAndOptions) {
    struct Case {
        std::vector<std::string> line;
        std::vector<std::string> offered;  // exactly these, in this order
    };
    // Offers keep the order of the script, not the alphabet: planet-view comes before
    // planet-apsides. An unknown report gets no options, not even --help.
    const Case cases[] = {
        {{"orbisk", "rep"}, {"report"}},
        {{"orbisk", "report", "alm"}, {"almanac"}},
        {{"orbisk", "report", "planet-"}, {"planet-view", "planet-apsides", "planet-data"}},
        {{"orbisk", "graph", "jupiter-moons", "--no"}, {"--no-numbers"}},
        {{"orbisk", "movie", "day-night", "--st"}, {"--step"}},
        {{"orbisk", "report", "introduction", "--"}, {"--format", "--pdf", "--intl", "--help"}},
        {{"orbisk", "report", "no-such", "--"}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(complete(c.line).words, c.offered) << c.line.back();
    }
    // The Almanac's options: its year, months and site, and the output's.
    const Completion almanac = complete({"orbisk", "report", "almanac", "--"});
    for (const char* word : {"--year", "--months", "--site", "--lat", "--format", "--help"}) {
        EXPECT_TRUE(offers(almanac, word)) << word;
    }
    // Options of other commands must stay out, which a check for the wanted ones alone would not
    // show.
    for (const char* word : {"--from", "--planets", "--out", "--frames"}) {
        EXPECT_FALSE(offers(almanac, word)) << word;
    }
    const Completion graph = complete({"orbisk", "graph", "planet-distance", "--"});
    for (const char* word : {"--year", "--planets", "--from-sun", "--out", "--size"}) {
        EXPECT_TRUE(offers(graph, word)) << word;
    }
}

TEST(ZshCompletion, ListsTheSameCommands) {
    std::ifstream in(std::string(ORBISK_DIST_DIR) + "/orbisk.zsh");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    // zsh recognises a completion file by this tag on its first line, so nothing may precede it.
    EXPECT_EQ(script.rfind("#compdef orbisk\n", 0), 0u);
    for (const obk::CommandSpec& command : obk::command_registry()) {
        // The null test also protects the string built from the name below.
        if (command.kind != obk::CommandKind::action && command.command_line.name != nullptr) {
            // The space before and the quote and bracket after the name delimit it, so a longer
            // name that merely contains it does not count.
            EXPECT_NE(script.find(std::string(" ") + command.command_line.name + "\")"),
                      std::string::npos)
                << command.command_line.name;
        }
    }
}

}  // namespace
