// What the in-memory desktop needs of a pixel library: the window's raster
// picture, new and loaded pictures, its font's metrics, print jobs and
// drawing files.  The desktop itself keeps only state; a program links one
// of two builds of these functions:
//   desktop/headless/pixels/     draws with the QImage drawing of
//                                desktop/image (the tests, the workbench's
//                                program, graphs, movies, PDF);
//   desktop/headless/no_pixels/  has no pictures at all, so that a program
//                                that only writes text (the command line's
//                                text reports) loads no graphics library.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/desktop.h"
#include "desktop/headless/headless_printing.h"

namespace obk {

class HeadlessDesktop;

// The picture behind a window's client area; null when there are no
// pictures (the window then logs what is drawn, as a recording window).
std::unique_ptr<RasterPicture> headless_window_picture(Size client, const RasterFont& font);
// The operations on that picture (only ever called with one made above).
std::unique_ptr<DeviceContext> headless_picture_context(RasterPicture& picture);
void headless_shift_picture(RasterPicture& picture, int dx, int dy);
void headless_fill_picture(RasterPicture& picture, Rect area, Rgb colour);
void headless_resize_picture(RasterPicture& picture, Size size, Rgb fill);

// Desktop::create_picture and load_picture; null when there are no pictures.
std::unique_ptr<Picture> headless_new_picture(int width, int height, bool monochrome,
                                              const RasterFont& font);
std::unique_ptr<Picture> headless_load_picture(const std::string& path, const RasterFont& font);
// The metrics of the desktop's font (without pictures: the recording
// window's fixed cells).
TextMetrics headless_font_metrics(const RasterFont& font);

// The page of a printer that writes PDF files; nullopt without PDF.
std::optional<PrinterCapabilities> headless_pdf_page();
// A job writing `path` as a PDF file (beside it until complete); null
// when it cannot start.
std::unique_ptr<PrintJob> headless_pdf_job(const std::string& path, const std::string& document,
                                           const RasterFont& font);
// A job printing raster pages that the desktop keeps when it ends.
std::unique_ptr<PrintJob> headless_page_job(HeadlessDesktop& desktop, const std::string& printer,
                                            const std::string& document);
// Desktop::write_drawing_file: SVG or PDF; false when it cannot.
bool headless_write_drawing(const std::string& path, int width, int height, const RasterFont& font,
                            const std::function<void(DeviceContext&, Size)>& draw);

}  // namespace obk
