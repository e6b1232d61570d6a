/*
 * Turns an image into an 8-bit one with a table of its own colours and writes it as a PNG.
 * palette_image looks colours up in a small hash that gives their table index, and gives up with a
 * null image at the 257th. save_palette_png then encodes the image as it came, and the path is
 * touched only after the encoding in memory has succeeded.
 */
#include "desktop/image/palette_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <QString>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/file_io.h"

namespace obk {

QImage palette_image(const QImage& image) {
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) {
        return QImage();
    }
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    if (indexed.isNull()) {
        return QImage();
    }
    indexed.setDotsPerMeterX(rgb.dotsPerMeterX());
    indexed.setDotsPerMeterY(rgb.dotsPerMeterY());
    // An open hash of the colours met so far: 1024 slots for at most 256.
    constexpr std::size_t SLOTS = 1024;
    std::array<QRgb, SLOTS> keys{};
    std::array<std::int16_t, SLOTS> index{};
    // Minus one marks a free slot, as the indices themselves run from 0 to 255.
    index.fill(-1);
    QVector<QRgb> table;
    table.reserve(256);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        QRgb last = 0;
        uchar last_index = 0;
        bool have_last = false;
        for (int x = 0; x < rgb.width(); ++x) {
            // The top byte of an RGB32 pixel carries no colour, so it is set to one value before
            // colours are compared.
            const QRgb colour = in[x] | 0xFF000000u;
            if (have_last && colour == last) {
                out[x] = last_index;
                continue;
            }
            // The product wraps at 32 bits and the shift keeps its top ten, a slot from 0 to 1023.
            std::size_t slot = ((colour * 2654435761u) >> 22) & (SLOTS - 1);
            // The search ends because at most 256 of the 1024 slots are ever taken.
            while (index[slot] >= 0 && keys[slot] != colour) {
                slot = (slot + 1) & (SLOTS - 1);
            }
            if (index[slot] < 0) {
                if (table.size() == 256) {
                    return QImage();
                }
                keys[slot] = colour;
                index[slot] = static_cast<std::int16_t>(table.size());
                table.push_back(colour);
            }
            last = colour;
            last_index = static_cast<uchar>(index[slot]);
            have_last = true;
            out[x] = last_index;
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

bool save_palette_png(const QImage& image, const std::string& path) {
    if (image.isNull()) {
        return false;
    }
    const QImage indexed = palette_image(image);
    // Encoded in memory, then written with every write checked: a frame cut
    // off by a full disk is removed, and errno says why.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) ||
        !QImageWriter(&buffer, "PNG").write(indexed.isNull() ? image : indexed)) {
        // The encoder sets no errno, so a general input/output error stands in for the reason.
        errno = EIO;
        return false;
    }
    return !write_output_file(path, std::string_view(encoded.constData(),
                                                     static_cast<std::size_t>(encoded.size())))
                .has_value();
}

}  // namespace obk
