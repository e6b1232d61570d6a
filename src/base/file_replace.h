// Replacing a file's contents so that the file is never seen half written:
// the new contents go to a file beside it, are flushed to the disk and
// closed, and one rename puts them in the file's place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace obk {

struct FileReplaceError {
    enum class Step { open, write, close, rename };
    Step step;
    int error_number;  // errno of the failed call

    // "cannot write /x/y.new: No space left on device" and the like.
    std::string reason(const std::string& path) const;
};

// Writes `contents` to `temporary` (empty: `path` + ".new", which must be
// in the same folder as `path`), flushes it to the disk, closes it, and
// renames it over `path`, and flushes the folder.  When `path` is a
// symbolic link, the file it leads to is replaced (the temporary is then
// that file's name + ".new") and the link stays; the new file keeps the old
// one's permissions.  On failure the temporary file is removed, `path` is
// left as it was, and the failed step comes back with the system's reason.
// The system calls go through file_calls() (base/file_io.h).
std::optional<FileReplaceError> replace_file(const std::string& path, std::string_view contents,
                                             const std::string& temporary = {});

}  // namespace obk
