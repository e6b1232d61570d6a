// Pictures written to files in the kind their name asks for: PNG pixels,
// or SVG and PDF whose lines and text stay vectors, drawn again through
// the same drawing code on a page of the picture's size.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "desktop/desktop.h"
#include "desktop/image/raster_drawing.h"

namespace obk {

enum class PictureFileKind { png, svg, pdf };

// The kind the file name's extension names (letters of any case); none
// for another extension.
std::optional<PictureFileKind> picture_file_kind(const std::string& path);

// Draws a `width` x `height` window picture with `draw` on an SVG or PDF
// page and writes it to `path`.  `draw` gets a context in the pixel
// mapping whose device is the page (a PDF page has 1200 dots per inch, an
// SVG one pixel for a window pixel) and the page's size in its pixels.
// `font` and `window_dpi` are the window's.  False when the file cannot be
// written.
bool write_vector_picture(const std::string& path, PictureFileKind kind, int width, int height,
                          const RasterFont& font, int window_dpi,
                          const std::function<void(DeviceContext&, Size)>& draw);

}  // namespace obk
