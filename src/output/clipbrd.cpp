/*
 * Sends the report's lines to the desktop clipboard, or a picture of the window if there are none.
 */
#include "output/clipbrd.h"

#include "output/bitmaps.h"
#include "shell/errors.h"

namespace obk {

namespace {
constexpr const char* MODULE = "clipbrd";
constexpr int MSG_CLIPBOARD_ERROR = 697;
constexpr int MSG_NO_IMAGE_MEMORY = 852;
}  // namespace

void copy_to_clipboard(ReportBuffer buffer) {
    if (buffer.line_count > 0) {
        std::string text;
        text.reserve(static_cast<std::size_t>(buffer.line_count) * 82 + 1);
        for (std::int32_t k = 0; k < buffer.line_count; ++k) {
            text += report_line(buffer, k);
            text += "\r\n";
        }
        fail_if(!desktop().set_clipboard_text(text), MSG_CLIPBOARD_ERROR, MODULE, __LINE__);
        return;
    }
    capture_screen_image();
    std::unique_ptr<Picture> image = take_screen_image();
    // capture_screen_image returns nothing, so a failed capture shows only here, as a null
    // picture.
    fail_if(image == nullptr, MSG_NO_IMAGE_MEMORY, MODULE, __LINE__);
    discard_screen_image();
    // Taking the picture moved it out of the store, so the window needs a second capture.
    capture_screen_image();
    fail_if(!desktop().set_clipboard_picture(*image), MSG_CLIPBOARD_ERROR, MODULE, __LINE__);
}

}  // namespace obk
