/*
 * Replaces a file by writing a new one beside it and renaming it into place. Links are resolved
 * first, then the contents are written, flushed and closed before the rename, so a failure up to
 * that point leaves the old file untouched. Each failed step is returned with its errno.
 */
#include "base/file_replace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_io.h"

namespace obk {

namespace {

// The file a path names: the end of its chain of symbolic links, so that
// replacing a linked file updates the file linked to and keeps the link.
std::string final_target(const std::string& path) {
    std::string current = path;
    // The bound ends a cycle of links; the path reached by then is returned.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        // Some links, such as those under /proc, report size 0, so a fixed length is used for
        // them.
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096), '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) {
            return current;
        }
        link.resize(static_cast<std::size_t>(length));
        // A relative link counts from the folder of the link itself: /a/b pointing to c becomes
        // /a/c.
        if (link.empty() || link[0] != '/') {
            const std::size_t slash = current.rfind('/');
            link =
                (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + link;
        }
        current = link;
    }
    return current;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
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
    FileCalls& calls = file_calls();
    // A link is followed: its target is replaced, beside itself.
    const std::string target = final_target(path);
    // The caller's temporary is used only when no link was followed, because the target may be on
    // another file system, where rename cannot reach.
    const std::string fresh = temporary.empty() || target != path ? target + ".new" : temporary;
    // The new file gets the old one's permissions (a private 0600 stays so).
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const int fd = calls.open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                              existed ? (old.st_mode & 07777) : 0666);
    if (fd < 0)
        return FileReplaceError{FileReplaceError::Step::open, errno};
    // Callers pass the error in as a value, since unlink may change errno.
    const auto give_up = [&](FileReplaceError::Step step, int error) {
        ::unlink(fresh.c_str());
        return FileReplaceError{step, error};
    };
    // The umask cuts the mode given to open, and a leftover temporary keeps its own mode, so the
    // permissions are set again exactly.
    if (existed && ::fchmod(fd, old.st_mode & 07777) != 0) {
        const int error = errno;
        calls.close(fd);
        return give_up(FileReplaceError::Step::write, error);
    }
    // The flush must come before the rename, or a power loss could leave the name on a file whose
    // contents never reached the disk.
    if (!write_all(fd, contents) || calls.fsync(fd) != 0) {
        const int error = errno;
        calls.close(fd);
        return give_up(FileReplaceError::Step::write, error);
    }
    if (calls.close(fd) != 0)
        return give_up(FileReplaceError::Step::close, errno);
    if (calls.rename(fresh.c_str(), target.c_str()) != 0)
        return give_up(FileReplaceError::Step::rename, errno);
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failures here are not reported: the replacement has already happened.
    if (folder >= 0) {
        calls.fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

}  // namespace obk
