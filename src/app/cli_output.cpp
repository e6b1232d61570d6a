#include "app/cli_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace obk {

int finish_output(std::ostream& out, std::ostream& err, const std::string& who,
                  const std::string& destination, int status) {
    // A stream that failed already failed on an earlier write, whose
    // errno (ENOSPC for a full disk) is the reason to give.
    const int earlier = !out ? errno : 0;
    errno = 0;
    out.flush();
    bool failed = !out;
    if (&out == &std::cout) {
        failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || failed;
    }
    if (!failed) {
        return status;
    }
    const int reason = errno != 0 ? errno : earlier;
    err << "orbisk " << who << ": cannot write " << destination;
    if (reason != 0) {
        err << ": " << std::strerror(reason);
    }
    err << "\n";
    err.flush();
    return CLI_WRITE_ERROR;
}

}  // namespace obk
