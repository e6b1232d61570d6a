#include "base/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace obk {

namespace {

bool write_all(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::string FileReplaceError::reason(const std::string& path) const {
    const char* what = "cannot create";
    switch (step) {
    case Step::open:
        break;
    case Step::write:
        what = "cannot write";
        break;
    case Step::close:
        what = "cannot close";
        break;
    case Step::rename:
        what = "cannot replace";
        break;
    }
    return std::string(what) + " " + path + ": " + std::strerror(error_number);
}

std::optional<FileReplaceError> replace_file(const std::string& path, std::string_view contents,
                                             const std::string& temporary) {
    const std::string fresh = temporary.empty() ? path + ".new" : temporary;
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return FileReplaceError{FileReplaceError::Step::open, errno};
    const auto give_up = [&](FileReplaceError::Step step, int error) {
        std::remove(fresh.c_str());
        return FileReplaceError{step, error};
    };
    if (!write_all(fd, contents) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return give_up(FileReplaceError::Step::write, error);
    }
    if (::close(fd) != 0)
        return give_up(FileReplaceError::Step::close, errno);
    if (std::rename(fresh.c_str(), path.c_str()) != 0)
        return give_up(FileReplaceError::Step::rename, errno);
    return std::nullopt;
}

}  // namespace obk
