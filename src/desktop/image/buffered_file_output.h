// A file that Qt writes (an SVG, a PDF) kept in memory until it is
// complete, then written and put in its place in one checked replacement
// (base/file_replace.h).  Qt's writers drop a failed write silently (a full
// disk gave a cut-off SVG and success); here every write and the rename
// are checked, a failure leaves no file behind, and the name is used by its
// bytes (a name that is not UTF-8 is the name written).
#pragma once

#include <QBuffer>
#include <QByteArray>

#include <string>

namespace obk {

class BufferedFileOutput {
public:
    explicit BufferedFileOutput(std::string path);

    // The device to write on.
    QIODevice* device() { return &buffer_; }

    // Writes what the device holds to the file; false (with errno set and
    // no file written) when a step fails.
    bool complete();

private:
    std::string path_;
    QByteArray bytes_;
    QBuffer buffer_;
};

}  // namespace obk
