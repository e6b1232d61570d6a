// The file system calls behind the files the program writes, through one
// table, so that a test can make one of them fail (a full disk, a failed
// close or rename) and see what the program does, without a mock of its
// logic.  And the writing of a whole output file with every step checked.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace obk {

struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* data, size_t size);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The calls in use: the system's until a test replaces some.
FileCalls& file_calls();
// The system's calls again.
void reset_file_calls();

// The system's reason for the error number: "No space left on device".
std::string system_reason(int error_number);

// Writes `bytes` to `path` (created with mode 0666 less the umask, or
// truncated), every write and the close checked.  On failure returns the
// system's reason, and a regular file this call wrote part of is removed:
// no cut-off output stays behind; errno is left at the error.  Nothing
// (nullopt) when all went well.
std::optional<std::string> write_output_file(const std::string& path, std::string_view bytes);

// The whole of a regular file, read through file_calls(), at most `limit`
// bytes.  A FIFO, a device or a folder is refused without being read (it
// could block or never end), as is a larger file; on failure the system's
// reason (or what is wrong with the file) comes back and `bytes` holds what
// was read.  Nothing (nullopt) when the whole file was read.
std::optional<std::string> read_regular_file(const std::string& path, std::string& bytes,
                                             std::size_t limit);

// Writes all of `bytes` to `fd` through file_calls(), again after a short
// write or an interruption; false with errno set on failure.
bool write_all(int fd, std::string_view bytes);

}  // namespace obk
