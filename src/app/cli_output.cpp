#include "app/cli_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <unistd.h>

#include "base/file_io.h"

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

int write_standard_output(std::string_view bytes, std::ostream& err, const std::string& prefix) {
    // Whatever the streams hold goes first, so that the bytes stay in order.
    std::cout.flush();
    std::fflush(stdout);
    errno = 0;
    if (write_all(STDOUT_FILENO, bytes)) {
        return 0;
    }
    const int reason = errno;
    err << prefix << "cannot write standard output";
    if (reason != 0) {
        err << ": " << std::strerror(reason);
    }
    err << "\n";
    err.flush();
    return CLI_WRITE_ERROR;
}

}  // namespace obk
