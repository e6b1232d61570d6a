/*
 * Draws a context's primitives through a QPainter on a device where one window pixel may cover
 * several device pixels. Coordinates pass through the mapping to device pixels, while pen widths,
 * font sizes and single pixels grow by scale_. A primitive first rejects input that would draw
 * nothing, then calls begin_drawing(), which applies the clip and reports the change, and only
 * then sets pen and brush and paints. The painter is borrowed, so it must outlive the context.
 * Both copy methods meet in draw_source(), which needs a source backed by a raster picture.
 */
#include "desktop/image/painter_drawing.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "desktop/mapping.h"

namespace obk {

namespace {

QColor to_qcolor(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

QRectF to_qrectf(const Rect& r) {
    return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// HATCH_HOLLOW means no filling at all; values not listed here fill solid.
Qt::BrushStyle hatch_style(int hatch) {
    switch (hatch) {
    case 0:
        return Qt::HorPattern;
    case 1:
        return Qt::VerPattern;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::BDiagPattern;
    case 4:
        return Qt::CrossPattern;
    case 5:
        return Qt::DiagCrossPattern;
    case HATCH_HOLLOW:
        return Qt::NoBrush;
    default:
        return Qt::SolidPattern;
    }
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int round_to_int(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

// A scale or resolution that is not positive falls back to 1 or 96, so later sizes stay positive.
PainterContext::PainterContext(QPainter& painter, Size size, double scale, RasterFont font,
                               int window_dpi, std::function<void()> changed)
    : painter_(painter), size_(size), scale_(scale > 0 ? scale : 1.0), font_(std::move(font)),
      window_dpi_(window_dpi > 0 ? window_dpi : 96), changed_(std::move(changed)) {
    ensure_gui_application();
}

// The font in device pixels: the window's font grown by the scale.  A
// fractional pixel size keeps the text's proportions on any device.
QFont PainterContext::current_font() const {
    const FontSelection& choice = state().font();
    // The system font already has a pixel size; a chosen font is given in points of 1/72 inch. At
    // 96 dots per inch, 9 points are 12 window pixels, and with a scale of 12.5 the font is 150
    // device pixels high.
    double window_pixels = choice.system ? static_cast<double>(font_.pixel_size)
                                         : static_cast<double>(choice.points) * window_dpi_ / 72.0;
    QFont font(QString::fromStdString(choice.system ? font_.family : choice.face));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Pixel sizes are whole numbers in Qt: the device's resolution is
    // fine enough that the rounding does not show.
    font.setPixelSize(std::max(1, round_to_int(window_pixels * scale_)));
    return font;
}

TextMetrics PainterContext::text_metrics() const {
    QFontMetricsF fm(current_font(), painter_.device());
    TextMetrics m;
    m.height = round_to_int(fm.height());
    m.external_leading = std::max(0, round_to_int(fm.leading()));
    int advance = round_to_int(fm.horizontalAdvance(QLatin1Char('M')));
    // QFontInfo describes the font Qt really found, which need not be fixed-pitch although
    // current_font() asks for one. Only a fixed-pitch font may take both widths from one letter.
    if (QFontInfo(current_font()).fixedPitch()) {
        m.max_char_width = advance;
        m.average_char_width = advance;
    } else {
        m.max_char_width = std::max(advance, round_to_int(fm.maxWidth()));
        m.average_char_width = round_to_int(fm.averageCharWidth());
    }
    const Mapping& map = state().mapping();
    // All values are measured in device pixels first and turned into the context's units here, so
    // callers can lay out text under any mapping.
    m.height = device_to_units_y(map, m.height);
    m.external_leading = device_to_units_y(map, m.external_leading);
    m.max_char_width = device_to_units_x(map, m.max_char_width);
    m.average_char_width = device_to_units_x(map, m.average_char_width);
    return m;
}

// Measures with the same font and device as text_out(), so layout and drawing agree. Empty text
// still has the height of a line.
Size PainterContext::text_extent(const std::string& text) const {
    QFontMetricsF fm(current_font(), painter_.device());
    return Size{
        device_to_units_x(state().mapping(), round_to_int(fm.horizontalAdvance(latin1(text)))),
        device_to_units_y(state().mapping(), round_to_int(fm.height()))};
}

// Called by each primitive once it is certain to draw, so changed_ is not told of calls that leave
// the surface alone. Hints and clip are set again each time because the state may have changed in
// between. The clip goes to the painter without a mapping, so it is already in device pixels.
void PainterContext::begin_drawing() {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (state().clip()) {
        painter_.setClipRect(to_qrectf(*state().clip()));
    } else {
        painter_.setClipping(false);
    }
    if (changed_) {
        changed_();
    }
}

void PainterContext::text_out(int x, int y, const std::string& text) {
    if (text.empty()) {
        return;
    }
    QFont font = current_font();
    QFontMetricsF fm(font, painter_.device());
    Point p = to_device(Point{x, y});
    const QString line = latin1(text);
    begin_drawing();
    // The background covers just the advance width and line height of the text, and has to be
    // painted first or it would hide the letters.
    if (!state().background_transparent()) {
        painter_.fillRect(QRectF(p.x, p.y, fm.horizontalAdvance(line), fm.height()),
                          to_qcolor(state().background_colour()));
    }
    painter_.setFont(font);
    painter_.setPen(to_qcolor(state().text_colour()));
    // Qt places text by its baseline while y is the top of the line, hence the added ascent.
    painter_.drawText(QPointF(p.x, p.y + fm.ascent()), line);
}

// A pen of the window's width in window pixels, grown by the scale; a
// one-pixel pen is one window pixel wide, never a hairline.
QPen PainterContext::pen_of(const Pen& pen) const {
    if (pen.style == PenStyle::none) {
        return QPen(Qt::NoPen);
    }
    QPen q(to_qcolor(pen.colour));
    // Widths below 1 count as 1. With a scale of 12.5, pens of width 0 and 1 are both 12.5 device
    // pixels wide and one of width 3 is 37.5.
    q.setWidthF(std::max(1, pen.width) * scale_);
    // Flat caps end a thin line at its end points; round caps reach beyond them by half the width.
    q.setCapStyle(pen.width <= 1 ? Qt::FlatCap : Qt::RoundCap);
    q.setJoinStyle(Qt::RoundJoin);
    return q;
}

void PainterContext::polyline(const std::vector<Point>& points) {
    // One point makes no line, and without a pen nothing would show, so neither case reports a
    // change.
    if (points.size() < 2 || state().pen().style == PenStyle::none) {
        return;
    }
    std::vector<QPointF> device;
    device.reserve(points.size());
    for (const Point& p : points) {
        Point d = to_device(p);
        device.emplace_back(d.x, d.y);
    }
    begin_drawing();
    painter_.setPen(pen_of(state().pen()));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(device.data(), static_cast<int>(device.size()));
}

namespace {

// The background matters for hatched brushes: in opaque mode the gaps between the lines get the
// background colour, in transparent mode what lies below shows through.
void prepare_brush(QPainter& painter, const Brush& brush, Rgb background, bool transparent) {
    Qt::BrushStyle style = hatch_style(brush.hatch);
    painter.setBrush(style == Qt::NoBrush ? QBrush(Qt::NoBrush)
                                          : QBrush(to_qcolor(brush.colour), style));
    painter.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
    painter.setBackground(to_qcolor(background));
}

}  // namespace

bool PainterContext::ellipse(Rect box) {
    Rect d = device_rect(state().mapping(), box);
    // Tested after the mapping, since a box that is not empty in units can still shrink to less
    // than one device pixel. The caller learns of it through false; rectangle() skips such a box
    // silently.
    if (d.right - d.left < 1 || d.bottom - d.top < 1) {
        return false;
    }
    begin_drawing();
    prepare_brush(painter_, state().brush(), state().background_colour(),
                  state().background_transparent());
    painter_.setPen(pen_of(state().pen()));
    painter_.drawEllipse(to_qrectf(d));
    return true;
}

void PainterContext::rectangle(Rect box) {
    Rect d = device_rect(state().mapping(), box);
    if (d.right - d.left < 1 || d.bottom - d.top < 1) {
        return;
    }
    begin_drawing();
    prepare_brush(painter_, state().brush(), state().background_colour(),
                  state().background_transparent());
    painter_.setPen(pen_of(state().pen()));
    painter_.drawRect(to_qrectf(d));
}

void PainterContext::set_pixel(int x, int y, Rgb colour) {
    Point d = to_device(Point{x, y});
    begin_drawing();
    // One window pixel becomes a square of scale_ device pixels a side, so it stays visible on a
    // fine device.
    painter_.fillRect(QRectF(d.x, d.y, scale_, scale_), to_qcolor(colour));
}

// Nothing is read back from the painter, so the answer is white whatever has been drawn.
Rgb PainterContext::pixel(int, int) const {
    return make_rgb(255, 255, 255);
}

void PainterContext::fill(Rect box, RasterOp op) {
    Rect d = device_rect(state().mapping(), box);
    if (d.right <= d.left || d.bottom <= d.top) {
        return;
    }
    switch (op) {
    case RasterOp::black:
        begin_drawing();
        painter_.fillRect(to_qrectf(d), Qt::black);
        break;
    case RasterOp::white:
        begin_drawing();
        painter_.fillRect(to_qrectf(d), Qt::white);
        break;
    case RasterOp::pattern:
        // A hollow brush leaves the area alone, so it returns before a change is reported.
        if (state().brush().hatch == HATCH_HOLLOW) {
            return;
        }
        begin_drawing();
        prepare_brush(painter_, state().brush(), state().background_colour(),
                      state().background_transparent());
        // Without this the outline of the last pen used would be drawn around the area.
        painter_.setPen(Qt::NoPen);
        painter_.drawRect(to_qrectf(d));
        break;
    default:
        // Inverting what is drawn needs a device that can be read.
        return;
    }
}

// Returns false only when the source has no raster picture behind it, as with a RecordingContext.
// An empty source or target area counts as done and draws nothing.
bool PainterContext::draw_source(Rect target, const DeviceContext& source, Rect source_rect,
                                 RasterOp op) {
    const auto* picture = dynamic_cast<const RasterPicture*>(source.picture());
    if (picture == nullptr) {
        return false;
    }
    // The source's pixels as its picture holds them (more than one image
    // pixel for each of its own on a high-resolution screen).
    const Mapping source_mapping = scaled_mapping(source.mapping(), picture->pixel_ratio());
    Point s0 = map_to_device(source_mapping, Point{source_rect.left, source_rect.top});
    Point s1 = map_to_device(source_mapping, Point{source_rect.right, source_rect.bottom});
    Point t0 = to_device(Point{target.left, target.top});
    Point t1 = to_device(Point{target.right, target.bottom});
    if (s0.x == s1.x || s0.y == s1.y || t0.x == t1.x || t0.y == t1.y) {
        return true;
    }
    QImage part = picture->image().copy(QRect(std::min(s0.x, s1.x), std::min(s0.y, s1.y),
                                              std::abs(s1.x - s0.x), std::abs(s1.y - s0.y)));
    // Corners may run backwards on either side. The image is flipped along an axis only when
    // exactly one side does: source 10 to 0 onto target 0 to 10 is mirrored, while two reversed
    // sides cancel out.
    part = part.mirrored((s1.x < s0.x) != (t1.x < t0.x), (s1.y < s0.y) != (t1.y < t0.y));
    if (op == RasterOp::invert_source) {
        // Works on the part copied out above, so the source picture keeps its colours. Any other
        // operation copies the pixels as they are.
        part.invertPixels();
    }
    begin_drawing();
    // Pixels stay pixels: a map is not smoothed when it grows.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_.drawImage(QRectF(std::min(t0.x, t1.x), std::min(t0.y, t1.y), std::abs(t1.x - t0.x),
                              std::abs(t1.y - t0.y)),
                       part);
    return true;
}

bool PainterContext::block_copy(Rect target, const DeviceContext& source, Point source_origin,
                                RasterOp op) {
    // Gives the source the target's size in units: target (10,20) to (40,60) with origin (5,5)
    // reads (5,5) to (35,45). The image is still scaled if the two contexts map units to pixels
    // differently.
    Rect source_rect{source_origin.x, source_origin.y,
                     source_origin.x + (target.right - target.left),
                     source_origin.y + (target.bottom - target.top)};
    return draw_source(target, source, source_rect, op);
}

// The stretch mode has no effect here; pixels are scaled the same way for all modes.
bool PainterContext::stretch_copy(Rect target, const DeviceContext& source, Rect source_rect,
                                  StretchMode, RasterOp op) {
    return draw_source(target, source, source_rect, op);
}

}  // namespace obk
