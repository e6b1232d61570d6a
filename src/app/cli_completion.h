// Shell completion for the command line, written from the command registry:
// the sub-commands, the report, graph and movie names, and each command's
// options.  The build writes the scripts with `orbisk --completion bash|zsh`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command_registry.h"

namespace obk {

// Every option word `orbisk KIND NAME` accepts: its shared options (the
// site spelled out), its own, its output's and --intl and --help.
std::vector<std::string> command_option_words(const CommandSpec& command);

// The completion script for `shell` ("bash" or "zsh"), or nothing for
// another shell.
std::optional<std::string> completion_script(std::string_view shell);

}  // namespace obk
