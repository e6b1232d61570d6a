/*
 * Builds the text of a report and hands it to the desktop, or hands over a capture of the window
 * when the report has no lines. copy_to_clipboard asks the desktop which line ending
 * clipboard_text is to use, and failures go to fail_if with a message number.
 */
#include "output/clipboard.h"

#include <new>

#include "base/errors.h"
#include "drawing/image_store.h"

namespace obk {

namespace {
constexpr const char* MODULE = "clipbrd";
constexpr int MSG_CLIPBOARD_ERROR = 697;
constexpr int MSG_NO_TEXT_MEMORY = 851;
constexpr int MSG_NO_IMAGE_MEMORY = 852;
// A line of at most 80 characters with its carriage return and line feed.
constexpr std::size_t BYTES_PER_LINE = 82;
}  // namespace

std::string clipboard_text(const ReportBuffer& buffer, bool crlf) {
    std::string text;
    // Only a first estimate of the size; longer lines make the string grow.
    text.reserve(static_cast<std::size_t>(buffer.line_count) * BYTES_PER_LINE + 1);
    for (std::int32_t k = 0; k < buffer.line_count; ++k) {
        const char* line = report_line(buffer, k);
        if (crlf) {
            text += line;
            text += "\r\n";
        } else {
            // A page mark becomes the empty line it looks like on the window.
            if (!is_page_break(line)) {
                text += line;
            }
            text += '\n';
        }
    }
    return text;
}

void copy_to_clipboard(const ReportBuffer& buffer) {
    if (buffer.line_count > 0) {
        std::string text;
        bool built = true;
        try {
            text = clipboard_text(buffer, desktop().crlf_text());
        } catch (const std::bad_alloc&) {
            built = false;
        }
        fail_if(!built, MSG_NO_TEXT_MEMORY, MODULE, __LINE__);
        fail_if(!desktop().set_clipboard_text(text), MSG_CLIPBOARD_ERROR, MODULE, __LINE__);
        return;
    }
    capture_screen_image();
    std::unique_ptr<Picture> image = take_screen_image();
    fail_if(image == nullptr, MSG_NO_IMAGE_MEMORY, MODULE, __LINE__);
    // The picture is owned here by now, so emptying the store cannot destroy it; the second
    // capture is for the window itself.
    discard_screen_image();
    capture_screen_image();
    fail_if(!desktop().set_clipboard_picture(*image), MSG_CLIPBOARD_ERROR, MODULE, __LINE__);
}

}  // namespace obk
