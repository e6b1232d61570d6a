// The usage text of the command line (`orbisk --help`), written from the
// command registry: the grammar, then every report, graph and movie by its
// command-line name with its options, then the shared options.
#pragma once

#include <string>

namespace obk {

// Lines of at most this many characters.
inline constexpr std::size_t USAGE_WIDTH = 80;

std::string command_line_usage();

}  // namespace obk
