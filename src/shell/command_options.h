// What every option of the command line means: one table read by
// `orbisk --help`, the help of one command and the manual page, so that
// none of them lists an option the others do not know.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "shell/command_registry.h"

namespace obk {

// The kinds of command an entry applies to.
enum : unsigned {
    FOR_REPORTS = 1,
    FOR_GRAPHS = 2,
    FOR_MOVIES = 4,
    FOR_ALL = FOR_REPORTS | FOR_GRAPHS | FOR_MOVIES,
};

struct OptionHelp {
    // The option words this entry describes, blank-separated ("--from --to").
    const char* options;
    unsigned kinds;
    // How it is typed: "--tz HOURS|ZONE".
    const char* synopsis;
    // What it does, in one sentence for the help.
    const char* summary;
    // More for the manual page; may be empty.
    const char* detail;
};

// Every option, in the order the help lists them.
std::span<const OptionHelp> command_line_options();

// The entries that describe the options `command` takes (its registry
// options, its own, its output options and --intl), in table order.
std::vector<const OptionHelp*> options_of(const CommandSpec& command);

// The entry as the help shows it: the synopsis, then the summary in a
// column of its own, filled to lines of at most 79 characters.
std::string option_help_lines(const OptionHelp& entry);

// The output options of a kind as the synopsis shows them:
// " --out F.png|F.svg|F.pdf|- [--size WxH]" for graphs, say.
std::string output_synopsis(CommandKind kind);

// The blank-separated option words of the registry's `text`, the word
// "site" standing for every site option.
std::vector<std::string> registry_option_words(const char* text);

// Every option word of `command` the command line accepts (the registry's
// words with "site" spelled out, its output options, --intl and --help),
// each once.
std::vector<std::string> accepted_option_words(const CommandSpec& command);

}  // namespace obk
