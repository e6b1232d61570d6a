// The one place where the command line checks that what it wrote reached
// its destination: standard output on a full disk, /dev/full or a closed
// pipe fails only when the buffered text is flushed, and a command that
// did not notice would end with status 0 and a truncated result.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace obk {

// A result the program could not write out.
inline constexpr int CLI_WRITE_ERROR = 1;

// Flushes `out` (and the C stream under std::cout) and, when a write on it
// failed, writes "orbisk WHO: cannot write DESTINATION: REASON" on `err`
// and returns CLI_WRITE_ERROR; otherwise returns `status`.
int finish_output(std::ostream& out, std::ostream& err, const std::string& who,
                  const std::string& destination, int status);

// The name that, given to --out, stands for standard output.
inline constexpr std::string_view CLI_STANDARD_OUTPUT = "-";

// Writes `bytes` (a picture: binary, no line-end translation) straight to
// the standard output's file, every write checked; on failure writes
// PREFIX "cannot write standard output: REASON" on `err` (the prefix
// being "orbisk graph NAME: ", say) and returns CLI_WRITE_ERROR, else 0.
int write_standard_output(std::string_view bytes, std::ostream& err, const std::string& prefix);

}  // namespace obk
