// The help of one sub-command (`orbisk report --help`) and of one command
// (`orbisk report seasons --help`), written from the command registry as
// `orbisk --help` is.
#pragma once

#include <string>
#include <string_view>

#include "shell/command_registry.h"

namespace obk {

// The sub-command of `word` ("report", "graph", "movie"), false for any
// other word.
bool command_kind_of(std::string_view word, CommandKind& kind);

// Every command of the kind with its options, one line each.
std::string sub_command_help(CommandKind kind);

// The usage of one command: its name, the options it accepts (the shared
// options it takes and its own), and what its output is.
std::string command_help(const CommandSpec& command);

}  // namespace obk
