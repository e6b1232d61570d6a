// The table of the command line's options describes every option each
// command accepts, and each entry is one the command line knows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "shell/command_options.h"
#include "shell/command_registry.h"

namespace obk::testing {
namespace {

// Splits at white space. The set drops repeated words and sorts the rest, so its first element is
// the lowest in character order, which need not be the one written first.
std::set<std::string> words_of(const char* text) {
    std::istringstream in(text);
    std::set<std::string> words;
    for (std::string word; in >> word;) {
        words.insert(word);
    }
    return words;
}

TEST(CommandOptions, EveryAcceptedOptionIsDescribed) {
    std::size_t commands = 0;
    for (const CommandSpec& command : command_registry()) {
        // An entry without a command-line name cannot be typed as a command, so it is neither
        // checked nor counted.
        if (command.command_line.name == nullptr) {
            continue;
        }
        ++commands;
        std::set<std::string> described;
        for (const OptionHelp* entry : options_of(command)) {
            const std::set<std::string> words = words_of(entry->options);
            described.insert(words.begin(), words.end());
        }
        for (const std::string& word : accepted_option_words(command)) {
            if (word != "--help") {
                EXPECT_TRUE(described.count(word) == 1)
                    << command.command_line.name << " takes " << word << " but its help omits it";
            }
        }
    }
    // Keeps the test from passing with nothing checked, as it would if the registry came back
    // empty.
    EXPECT_GT(commands, 30u);
}

TEST(CommandOptions, EachEntryIsTakenBySomeCommandOfItsKinds) {
    for (const OptionHelp& entry : command_line_options()) {
        // Looks for one word of the entry, the lowest in order: "-y --year" would be checked by
        // "--year". The entry must name at least one word, or begin() could not be dereferenced.
        EXPECT_NE(std::string(entry.synopsis).find(*words_of(entry.options).begin()),
                  std::string::npos)
            << entry.synopsis;
        bool taken = false;
        for (const CommandSpec& command : command_registry()) {
            if (command.command_line.name != nullptr) {
                const auto listed = options_of(command);
                // Entries are compared by address, so both loops must refer to the table's own
                // elements; a copied entry would never be found.
                taken = taken || std::find(listed.begin(), listed.end(), &entry) != listed.end();
            }
        }
        EXPECT_TRUE(taken) << entry.synopsis << " is taken by no command";
    }
}

TEST(CommandOptions, HelpLinesFitEightyColumns) {
    for (const OptionHelp& entry : command_line_options()) {
        std::istringstream lines(option_help_lines(entry));
        for (std::string line; std::getline(lines, line);) {
            // std::getline has removed the newline, so a line may hold at most 79 characters.
            EXPECT_LT(line.size(), 80u) << line;
        }
    }
}

}  // namespace
}  // namespace obk::testing
