// PNG files of pictures with few colours: a picture of at most 256
// colours is written with a colour table, one byte a pixel, which is
// smaller and quicker to compress; the pixels read back are the same.
#pragma once

#include <QImage>

#include <string>

namespace obk {

// The picture as an 8-bit picture of its own colours, or a null image
// when it has more than 256 colours.
QImage palette_image(const QImage& image);

// Writes `image` as a PNG: with a colour table when palette_image allows,
// else as it is.  False when the file cannot be written.
bool save_palette_png(const QImage& image, const std::string& path);

}  // namespace obk
