// The command line: `orbisk` alone opens the workbench; `orbisk --help`,
// `orbisk --version`; and the sub-commands (report, graph, movie), each a
// function in its own file, found here by name.  Errors of
// the command line print one line on standard error and end with status 2.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/headless/headless.h"

namespace obk {

constexpr int EXIT_USAGE = 2;

// A sub-command: its arguments after the name; returns the exit status.
using SubCommand = int (*)(const std::vector<std::string>& arguments);

// The sub-command registered under `name`, or null.
SubCommand find_sub_command(const std::string& name);

enum class CommandLineAction { workbench, done };

// Handles everything but the workbench: sets `status` and returns `done`,
// or returns `workbench` when the window is asked for and a display exists.
CommandLineAction run_command_line(int argc, char** argv, int& status);

// True when a window can be shown: DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM is set.
bool display_available();

// The usage text (the command-line grammar and every command of the
// registry with its options).
std::string usage_text();

// A desktop for sub-commands: in memory, on the offscreen platform, with
// its files (data, OBK.INI) in the program's directory and every message
// box printed on standard error as one line.
std::unique_ptr<HeadlessDesktop> make_command_line_desktop();

}  // namespace obk
