/*
 * Reads and writes whole files through a replaceable table of system calls, turning a failure into
 * a readable reason. Opening, reading, writing and closing go through the table, while fstat and
 * unlink are called directly. write_all reports through errno, which write_output_file saves
 * before any later call can change it.
 */
#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace obk {

namespace {

// The system's open takes variable arguments, so its address does not fit the table's
// three-argument pointer.
int system_open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

constexpr FileCalls SYSTEM_CALLS{system_open, ::read, ::write, ::fsync, ::close, ::rename};

FileCalls calls = SYSTEM_CALLS;

}  // namespace

FileCalls& file_calls() {
    return calls;
}

void reset_file_calls() {
    calls = SYSTEM_CALLS;
}

std::string system_reason(int error_number) {
    return std::strerror(error_number);
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = calls.write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write that accepts nothing would repeat for ever and sets no errno, so one is supplied
        // for callers that read it.
        if (wrote == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

std::optional<std::string> read_regular_file(const std::string& path, std::string& bytes,
                                             std::size_t limit) {
    bytes.clear();
    // Not blocking: a FIFO opens at once and is then refused.
    const int fd = calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) {
        const int error = errno;
        return system_reason(error);
    }
    struct stat info {};
    std::optional<std::string> failed;
    if (::fstat(fd, &info) != 0) {
        failed = system_reason(errno);
    } else if (!S_ISREG(info.st_mode)) {
        failed = S_ISDIR(info.st_mode) ? system_reason(EISDIR) : "not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        failed = "larger than " + std::to_string(limit) + " bytes";
    }
    char chunk[4096];
    // The limit is checked again for each chunk because the file can grow after fstat. A chunk
    // that would pass it is not appended, so bytes never exceeds the limit.
    while (!failed) {
        const ssize_t got = calls.read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno != EINTR) {
                failed = system_reason(errno);
            }
        } else if (got == 0) {
            break;
        } else if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            failed = "larger than " + std::to_string(limit) + " bytes";
        } else {
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
    }
    calls.close(fd);
    return failed;
}

std::optional<std::string> write_output_file(const std::string& path, std::string_view bytes) {
    const int fd = calls.open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        return system_reason(error);
    }
    struct stat info {};
    // Settled while the descriptor is open; if fstat fails, the path counts as not regular and is
    // left in place on error.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    int error = 0;
    if (!write_all(fd, bytes)) {
        error = errno;
    }
    // The close runs even after a failed write, but the first error is the one reported.
    if (calls.close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0) {
        return std::nullopt;
    }
    // A device (/dev/full) or a pipe is not ours to remove.
    if (regular) {
        ::unlink(path.c_str());
    }
    // unlink may have changed errno, so the original error is put back for the caller.
    errno = error;
    return system_reason(error);
}

}  // namespace obk
