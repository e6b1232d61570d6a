#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace obk {

namespace {

int system_open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

constexpr FileCalls SYSTEM_CALLS{system_open, ::write, ::fsync, ::close, ::rename};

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
        if (wrote == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

std::optional<std::string> write_output_file(const std::string& path, std::string_view bytes) {
    const int fd = calls.open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        return system_reason(error);
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    int error = 0;
    if (!write_all(fd, bytes)) {
        error = errno;
    }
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
    errno = error;
    return system_reason(error);
}

}  // namespace obk
