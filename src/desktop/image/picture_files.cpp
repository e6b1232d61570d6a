/*
 * Tells a picture's file kind from its extension and writes the vector kinds by running the
 * caller's drawing code on an SVG or PDF device. write_vector_picture sets up the page, draw_on
 * puts a painter and a context round the call of `draw`, and the output goes through a
 * BufferedFileOutput that is completed only when the drawing went well.
 */
#include "desktop/image/picture_files.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "desktop/image/buffered_file_output.h"
#include "desktop/image/painter_drawing.h"

namespace obk {

namespace {

constexpr int PDF_DOTS_PER_INCH = 1200;

std::string lower_extension(const std::string& path) {
    // The extension keeps its dot, so "a/Plan.PDF" gives ".pdf"; a file called just ".png" has
    // none.
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return ext;
}

bool draw_on(QPaintDevice& device, Size size, double scale, const RasterFont& font, int window_dpi,
             const std::function<void(DeviceContext&, Size)>& draw) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    PainterContext context(painter, size, scale, font, window_dpi);
    draw(context, size);
    return painter.end();
}

}  // namespace

std::optional<PictureFileKind> picture_file_kind(const std::string& path) {
    const std::string ext = lower_extension(path);
    if (ext == ".png") {
        return PictureFileKind::png;
    }
    if (ext == ".svg") {
        return PictureFileKind::svg;
    }
    if (ext == ".pdf") {
        return PictureFileKind::pdf;
    }
    return std::nullopt;
}

bool write_vector_picture(const std::string& path, PictureFileKind kind, int width, int height,
                          const RasterFont& font, int window_dpi,
                          const std::function<void(DeviceContext&, Size)>& draw) {
    ensure_gui_application();
    if (width <= 0 || height <= 0 || window_dpi <= 0) {
        return false;
    }
    BufferedFileOutput part(path);
    // Stays false for the PNG kind, which has no branch here, so such a call fails without
    // completing the file.
    bool ok = false;
    if (kind == PictureFileKind::svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(part.device());
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setResolution(window_dpi);
        svg.setTitle(QStringLiteral("Orbisk"));
        ok = draw_on(svg, Size{width, height}, 1.0, font, window_dpi, draw);
    } else if (kind == PictureFileKind::pdf) {
        QPdfWriter pdf(part.device());
        pdf.setResolution(PDF_DOTS_PER_INCH);
        pdf.setCreator(QStringLiteral("Orbisk"));
        // The page is the picture: its size in points at the window's resolution.
        const QSizeF points(width * 72.0 / window_dpi, height * 72.0 / window_dpi);
        pdf.setPageLayout(
            QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        const double scale = static_cast<double>(PDF_DOTS_PER_INCH) / window_dpi;
        // The page's pixels are read after the layout is set, since the layout decides them.
        ok = draw_on(pdf, Size{pdf.width(), pdf.height()}, scale, font, window_dpi, draw);
    }
    return ok && part.complete();
}

}  // namespace obk
