/*
 * Joins an in-memory Qt device to one replacement of the target file: callers write to the open
 * device, then complete() closes it and passes its bytes on.
 */
#include "desktop/image/buffered_file_output.h"

#include <cerrno>
#include <optional>
#include <string_view>
#include <utility>

#include "base/file_replace.h"

namespace obk {

// buffer_ points at bytes_, so bytes_ must stay declared before it.
BufferedFileOutput::BufferedFileOutput(std::string path)
    : path_(std::move(path)), buffer_(&bytes_) {
    buffer_.open(QIODevice::WriteOnly);
}

bool BufferedFileOutput::complete() {
    buffer_.close();
    // Beside its name until it is whole.
    const std::optional<FileReplaceError> failed = replace_file(
        path_, std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size())),
        path_ + ".part");
    if (failed) {
        errno = failed->error_number;
        return false;
    }
    return true;
}

}  // namespace obk
