// The one place where the command line checks that what it wrote reached
// its destination: standard output on a full disk, /dev/full or a closed
// pipe fails only when the buffered text is flushed, and a command that
// did not notice would end with status 0 and a truncated result.
#pragma once

#include <ostream>
#include <string>

namespace obk {

// A result the program could not write out.
inline constexpr int CLI_WRITE_ERROR = 1;

// Flushes `out` (and the C stream under std::cout) and, when a write on it
// failed, writes "orbisk WHO: cannot write DESTINATION: REASON" on `err`
// and returns CLI_WRITE_ERROR; otherwise returns `status`.
int finish_output(std::ostream& out, std::ostream& err, const std::string& who,
                  const std::string& destination, int status);

}  // namespace obk
