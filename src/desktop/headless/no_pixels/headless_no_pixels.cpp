// The in-memory desktop without pixels, for a program that only writes
// text: no window has a picture (what is drawn on it is logged, as on a
// recording window), no picture can be made or loaded, nothing prints and
// no drawing file is written.  Nothing here touches a graphics library.
#include <cstdlib>

#include "desktop/headless/headless_pixels.h"
#include "desktop/headless/recording.h"

namespace obk {

namespace {

// No picture exists in this program, so an operation on one cannot be
// reached; reaching it anyway is a fault of the program.
[[noreturn]] void no_picture_here() {
    std::abort();
}

}  // namespace

std::unique_ptr<RasterPicture> headless_window_picture(Size, const RasterFont&) {
    return nullptr;
}

std::unique_ptr<DeviceContext> headless_picture_context(RasterPicture&) {
    no_picture_here();
}

void headless_shift_picture(RasterPicture&, int, int) {
    no_picture_here();
}

void headless_fill_picture(RasterPicture&, Rect, Rgb) {
    no_picture_here();
}

void headless_resize_picture(RasterPicture&, Size, Rgb) {
    no_picture_here();
}

std::unique_ptr<Picture> headless_new_picture(int, int, bool, const RasterFont&) {
    return nullptr;
}

std::unique_ptr<Picture> headless_load_picture(const std::string&, const RasterFont&) {
    return nullptr;
}

TextMetrics headless_font_metrics(const RasterFont&) {
    return TextMetrics{RECORDING_CHAR_HEIGHT, 0, RECORDING_CHAR_WIDTH, RECORDING_CHAR_WIDTH};
}

std::optional<PrinterCapabilities> headless_pdf_page() {
    return std::nullopt;
}

std::unique_ptr<PrintJob> headless_pdf_job(const std::string&, const std::string&,
                                           const RasterFont&) {
    return nullptr;
}

std::unique_ptr<PrintJob> headless_page_job(HeadlessDesktop&, const std::string&,
                                            const std::string&) {
    return nullptr;
}

bool headless_write_drawing(const std::string&, int, int, const RasterFont&,
                            const std::function<void(DeviceContext&, Size)>&) {
    return false;
}

}  // namespace obk
