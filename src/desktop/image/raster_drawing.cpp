/*
 * Keeps a picture as an RGB32 QImage and draws on it with QPainter from logical coordinates. A
 * RasterPicture has a size in picture pixels and an image `pixel_ratio` times as large; a
 * RasterContext maps logical points straight to image pixels, draws with the pen, brush, font and
 * clip of its state and reports the touched area through changed(). Both kinds of copy take their
 * pixels from source_region and hand them to copy_image, which converts between monochrome and
 * colour and applies the raster operation. Monochrome pictures have the same pixel format, and
 * ink() narrows the drawing colours to black and white.
 */
#include "desktop/image/raster_drawing.h"

#include <QBrush>
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "base/file_io.h"
#include "desktop/image/palette_png.h"
#include "desktop/mapping.h"

namespace obk {

namespace {

QColor to_qcolor(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

Rgb to_rgb(QRgb c) {
    return make_rgb(qRed(c), qGreen(c), qBlue(c));
}

Rgb black_or_white(Rgb c) {
    // The weights add up to 1000, so the result stays within 0 to 255. Full green gives 149 and
    // turns white, full red gives 76 and turns black.
    int luminance = (c.red * 299 + c.green * 587 + c.blue * 114) / 1000;
    return luminance >= 128 ? make_rgb(255, 255, 255) : make_rgb(0, 0, 0);
}

QFont make_font(const std::string& family, int pixel_size, bool smooth = false) {
    QFont font(QString::fromStdString(family));
    // Qt takes only positive pixel sizes, so a size that was rounded down to zero becomes one.
    font.setPixelSize(std::max(1, pixel_size));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    // Plain pixels unless asked: text on pictures is inverted and combined
    // exactly.
    font.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);
    return font;
}

TextMetrics metrics_of(const QFont& font) {
    QFontMetrics fm(font);
    TextMetrics m;
    m.height = fm.height();
    m.external_leading = std::max(0, fm.leading());
    int advance = fm.horizontalAdvance(QLatin1Char('M'));
    // A fixed-pitch font answers the advance of 'M' for both widths, the same measure
    // fixed_advance uses to place text, so columns reckoned from the metrics match what is drawn.
    if (QFontInfo(font).fixedPitch()) {
        m.max_char_width = advance;
        m.average_char_width = advance;
    } else {
        m.max_char_width = std::max(advance, fm.maxWidth());
        m.average_char_width = fm.averageCharWidth();
    }
    return m;
}

Qt::BrushStyle hatch_style(int hatch) {
    switch (hatch) {
    case 0:
        return Qt::HorPattern;
    case 1:
        return Qt::VerPattern;
    case 2:
        return Qt::FDiagPattern;  // "\\\\" from top left to bottom right
    case 3:
        return Qt::BDiagPattern;  // "////"
    case 4:
        return Qt::CrossPattern;
    case 5:
        return Qt::DiagCrossPattern;
    case HATCH_HOLLOW:
        return Qt::NoBrush;
    // A number outside the known hatches fills solid.
    default:
        return Qt::SolidPattern;
    }
}

QRect to_qrect(const Rect& r) {
    // Our right and bottom lie just outside the area, while QRect's own right() and bottom() lie
    // inside it, so the size is passed and not the corners.
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

Rect intersect(const Rect& a, const Rect& b) {
    // Areas that do not meet give a rectangle with its edges crossed, which empty() also counts as
    // empty; test the result before use.
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool empty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

int grown(int v, double ratio) {
    // Rounds to the nearest pixel, halves away from zero: 3 at a ratio of 1.5 is 4.5 and becomes
    // 5.
    return static_cast<int>(std::lround(v * ratio));
}

}  // namespace

// ---------------------------------------------------------------- pictures

RasterPicture::RasterPicture(int width, int height, bool monochrome, RasterFont font,
                             int dots_per_inch, std::shared_ptr<const RasterQuality> quality)
    : size_{std::max(0, width), std::max(0, height)}, quality_(std::move(quality)),
      pixel_ratio_(quality_ && quality_->pixel_ratio > 0 ? quality_->pixel_ratio : 1.0),
      monochrome_(monochrome), font_(std::move(font)), dots_per_inch_(dots_per_inch) {
    // A side of zero gives a null QImage, which cannot be painted on; shift, fill_area and
    // text_out test for it first.
    image_ = QImage(grown(size_.width, pixel_ratio_), grown(size_.height, pixel_ratio_),
                    QImage::Format_RGB32);
    image_.fill(Qt::white);
    // Dots per inch to dots per metre, rounded: 96 / 0.0254 is 3779.5 and gives 3780.
    int per_metre = static_cast<int>(dots_per_inch_ / 0.0254 + 0.5);
    image_.setDotsPerMeterX(per_metre);
    image_.setDotsPerMeterY(per_metre);
}

RasterPicture::RasterPicture(const QImage& image, bool monochrome, RasterFont font,
                             int dots_per_inch)
    : image_(image.convertToFormat(QImage::Format_RGB32)), size_{image_.width(), image_.height()},
      monochrome_(monochrome), font_(std::move(font)), dots_per_inch_(dots_per_inch) {
    // The pixels stay 32 bits wide, so a monochrome picture is made two-coloured here once, and
    // copies may then rely on finding black or white.
    if (monochrome_) {
        for (int y = 0; y < image_.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = 0; x < image_.width(); ++x) {
                Rgb c = black_or_white(to_rgb(row[x]));
                row[x] = qRgb(c.red, c.green, c.blue);
            }
        }
    }
}

Size RasterPicture::size() const {
    return size_;
}

Rect RasterPicture::image_rect(Rect area) const {
    // The edges are grown, not the width, so neighbouring areas still share an edge. At a ratio of
    // 1.5 the picture columns 0 to 1 and 1 to 2 become 0 to 2 and 2 to 3, with no gap or overlap.
    return Rect{grown(area.left, pixel_ratio_), grown(area.top, pixel_ratio_),
                grown(area.right, pixel_ratio_), grown(area.bottom, pixel_ratio_)};
}

Rect RasterPicture::picture_rect(Rect image_area) const {
    // Rounds outwards, so that the answer covers each picture pixel the image area touches: at a
    // ratio of 1.5 the image columns 1 to 2 give the picture columns 0 to 2.
    auto down = [this](int v) { return static_cast<int>(std::floor(v / pixel_ratio_)); };
    auto up = [this](int v) { return static_cast<int>(std::ceil(v / pixel_ratio_)); };
    return Rect{down(image_area.left), down(image_area.top), up(image_area.right),
                up(image_area.bottom)};
}

std::unique_ptr<DeviceContext> RasterPicture::context() {
    // The context draws on this picture itself, so the picture must outlive it.
    return std::make_unique<RasterContext>(*this);
}

std::unique_ptr<Picture> RasterPicture::clone() const {
    // QImage shares its pixels between copies until one of them is changed, so a clone costs
    // little before it is drawn on.
    return std::make_unique<RasterPicture>(*this);
}

std::optional<std::string> RasterPicture::png_bytes() const {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (image_.isNull() || !buffer.open(QIODevice::WriteOnly) || !image_.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return std::string(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

// Encoded in memory, then written with every step checked: QImage::save
// reports success when the disk fills up (the file's close is unchecked).
bool RasterPicture::save_png(const std::string& path) const {
    const std::optional<std::string> encoded = png_bytes();
    if (!encoded) {
        // A failed encoding leaves no reason in errno, so one is set for the caller.
        errno = EIO;
        return false;
    }
    // errno holds the reason of a failed write still.
    return !write_output_file(path, *encoded).has_value();
}

bool RasterPicture::save_palette_png(const std::string& path) const {
    // The qualified name reaches the free function; a plain call would find this method instead.
    return obk::save_palette_png(image_, path);
}

void RasterPicture::resize(Size size, Rgb fill) {
    // With an unchanged size nothing is painted, not even `fill`. Otherwise the old picture stays
    // at the top left, cut off or surrounded by the fill colour.
    if (size == this->size()) {
        return;
    }
    size_ = Size{std::max(0, size.width), std::max(0, size.height)};
    QImage fresh(grown(size_.width, pixel_ratio_), grown(size_.height, pixel_ratio_),
                 QImage::Format_RGB32);
    fresh.fill(to_qcolor(fill));
    fresh.setDotsPerMeterX(image_.dotsPerMeterX());
    fresh.setDotsPerMeterY(image_.dotsPerMeterY());
    // No painter can begin on a null image, so a picture that grows from nothing is just the fill
    // colour.
    if (!fresh.isNull() && !image_.isNull()) {
        QPainter painter(&fresh);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, image_);
    }
    image_ = fresh;
}

void RasterPicture::shift(int dx, int dy) {
    if (image_.isNull()) {
        return;
    }
    // A deep copy, because source and target overlap: drawing the image onto itself could read
    // pixels already moved. The strip that the shift uncovers keeps its old pixels; with a dx of
    // 10 these are the ten leftmost picture columns.
    QImage before = image_.copy();
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(grown(dx, pixel_ratio_), grown(dy, pixel_ratio_), before);
}

void RasterPicture::fill_area(Rect area, Rgb colour) {
    if (image_.isNull()) {
        return;
    }
    // Works in picture pixels without a context, so no mapping or clip applies and no change is
    // reported.
    QPainter painter(&image_);
    painter.fillRect(to_qrect(image_rect(area)), to_qcolor(colour));
}

std::unique_ptr<RasterPicture> load_raster_picture(const std::string& path, RasterFont font) {
    QImage image;
    if (!image.load(QString::fromStdString(path))) {
        return nullptr;
    }
    // Asked before the constructor converts the image to 32 bits. Only a file of one bit a pixel
    // counts as monochrome; a black and white picture stored deeper loads as a colour one.
    bool mono = image.depth() == 1;
    return std::make_unique<RasterPicture>(image, mono, std::move(font));
}

TextMetrics raster_font_metrics(const RasterFont& font) {
    // Fonts need the application object, and this may run before any context has made one.
    ensure_gui_application();
    return metrics_of(make_font(font.family, font.pixel_size));
}

// ---------------------------------------------------------------- context

RasterContext::RasterContext(RasterPicture& picture, RasterDefaults defaults,
                             std::function<void(const Rect&)> changed)
    : StatefulContext(DrawingState(defaults.text, defaults.background)), picture_(picture),
      changed_(std::move(changed)) {
    ensure_gui_application();
}

Size RasterContext::device_size() const {
    return picture_.size();
}

namespace {

// The font in image pixels.
QFont font_of(const FontSelection& choice, const RasterPicture& picture) {
    // The system font has its size in pixels already. Points are 72 to the inch and the 36 rounds
    // to the nearest: 10 points at 96 dots per inch are 996 / 72, so 13 pixels, which a pixel
    // ratio of 2 then makes 26.
    const int pixels = choice.system ? picture.font().pixel_size
                                     : (choice.points * picture.dots_per_inch() + 36) / 72;
    return make_font(choice.system ? picture.font().family : choice.face,
                     grown(pixels, picture.pixel_ratio()), picture.smooth());
}

}  // namespace

QFont RasterContext::current_font() const {
    return font_of(state().font(), picture_);
}

Mapping RasterContext::image_mapping() const {
    // The pixel ratio goes into the mapping itself, so a logical point is rounded once on its way
    // to the image and not first to a picture pixel.
    return scaled_mapping(state().mapping(), picture_.pixel_ratio());
}

std::optional<Rect> RasterContext::image_clip() const {
    if (!state().clip()) {
        return std::nullopt;
    }
    // The state holds its clip in picture pixels, while the painter and changed() want image
    // pixels.
    return picture_.image_rect(*state().clip());
}

TextMetrics RasterContext::text_metrics() const {
    // Measured with the font grown to image pixels and taken back through a mapping that holds the
    // same ratio, so the answer is in logical units and does not grow with the ratio.
    TextMetrics m = metrics_of(current_font());
    const Mapping& map = image_mapping();
    m.height = device_to_units_y(map, m.height);
    m.external_leading = device_to_units_y(map, m.external_leading);
    m.max_char_width = device_to_units_x(map, m.max_char_width);
    m.average_char_width = device_to_units_x(map, m.average_char_width);
    return m;
}

namespace {

// The advance of each character of a fixed-pitch font, in whole pixels, so
// that columns of text line up exactly; 0 for a proportional font.
int fixed_advance(const QFont& font) {
    if (!QFontInfo(font).fixedPitch()) {
        return 0;
    }
    return QFontMetrics(font).horizontalAdvance(QLatin1Char('M'));
}

int text_width_pixels(const QFont& font, const std::string& text) {
    int advance = fixed_advance(font);
    if (advance > 0) {
        // The text has one byte for each character, so its size is the number of cells: 10
        // characters with an advance of 8 are 80 pixels.
        return advance * static_cast<int>(text.size());
    }
    return QFontMetrics(font).horizontalAdvance(latin1(text));
}

}  // namespace

Size RasterContext::text_extent(const std::string& text) const {
    QFont font = current_font();
    // The width comes from the function text_out uses for its cell, so both agree. The height is
    // the font's whatever the text, so an empty text is 0 wide and still one line high.
    return Size{device_to_units_x(image_mapping(), text_width_pixels(font, text)),
                device_to_units_y(image_mapping(), QFontMetrics(font).height())};
}

Rgb RasterContext::ink(Rgb colour) const {
    return picture_.monochrome() ? black_or_white(colour) : colour;
}

void RasterContext::changed(const Rect& device) {
    if (changed_) {
        const QImage& image = picture_.image();
        // Callers may pass generous bounds: the area is cut to the image and the clip here, and
        // nothing is reported when nothing is left. The listener gets image pixels, not logical
        // units.
        Rect area = intersect(device, Rect{0, 0, image.width(), image.height()});
        if (const std::optional<Rect> clip = image_clip()) {
            area = intersect(area, *clip);
        }
        if (!empty(area)) {
            changed_(area);
        }
    }
}

namespace {

// A painter on the picture with the context's clip, antialiased only when
// `smooth` (lines, curves and text of a smooth picture).
class Painter {
public:
    Painter(QImage& image, const std::optional<Rect>& clip, bool smooth = false)
        : painter_(&image) {
        // Both hints are set outright, so that without `smooth` edges stay plain pixels whatever
        // Qt's defaults are.
        painter_.setRenderHint(QPainter::Antialiasing, smooth);
        painter_.setRenderHint(QPainter::TextAntialiasing, smooth);
        if (clip) {
            // Set before a caller translates the painter, so the half pixel added for smooth lines
            // does not move the clip.
            painter_.setClipRect(to_qrect(*clip));
        }
    }
    QPainter* operator->() { return &painter_; }
    QPainter& get() { return painter_; }

private:
    QPainter painter_;
};

}  // namespace

void RasterContext::text_out(int x, int y, const std::string& text) {
    if (text.empty() || picture_.image().isNull()) {
        return;
    }
    QFont font = current_font();
    QFontMetrics fm(font);
    Point p = to_image(Point{x, y});
    // The given point is the top left of the text, while Qt draws from the baseline; hence the
    // ascent added to y below.
    Rect cell{p.x, p.y, p.x + text_width_pixels(font, text), p.y + fm.height()};
    Painter painter(picture_.image(), image_clip(), picture_.smooth());
    // An opaque background fills the whole cell before the letters, so that new text replaces old
    // text of the same extent.
    if (!state().background_transparent()) {
        painter->fillRect(to_qrect(cell), to_qcolor(ink(state().background_colour())));
    }
    painter->setFont(font);
    painter->setPen(to_qcolor(ink(state().text_colour())));
    int advance = fixed_advance(font);
    if (advance > 0) {
        // One cell per character, whole pixels wide.
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The cast keeps bytes above 127 from turning negative where char is signed; as ISO
            // 8859-1 codes they are the Unicode values themselves. With an advance of 8 and a
            // start at 20 the third character stands at 36.
            painter->drawText(p.x + advance * static_cast<int>(i), p.y + fm.ascent(),
                              QString(QChar(static_cast<unsigned char>(text[i]))));
        }
    } else {
        painter->drawText(p.x, p.y + fm.ascent(), latin1(text));
    }
    changed(cell);
}

namespace {

QPen qpen_of(const Pen& pen, Rgb colour, double ratio) {
    if (pen.style == PenStyle::none) {
        return QPen(Qt::NoPen);
    }
    QPen q(QColor(colour.red, colour.green, colour.blue));
    // The pixel ratio is left out for thin pens: at a ratio of 2 a pen of width 1 still draws one
    // image pixel, while one of width 3 draws 6.
    if (pen.width <= 1) {
        // Cosmetic: exactly one pixel, and like the desktop the last point
        // of a line is not drawn.
        q.setWidth(0);
        q.setCapStyle(Qt::FlatCap);
    } else {
        q.setWidth(grown(pen.width, ratio));
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    }
    return q;
}

}  // namespace

void RasterContext::polyline(const std::vector<Point>& points) {
    // A line needs two points; an invisible pen also ends here, so that no change is reported for
    // it.
    if (points.size() < 2 || state().pen().style == PenStyle::none) {
        return;
    }
    std::vector<QPoint> device;
    device.reserve(points.size());
    // Starts with the edges crossed so that the first point sets all four. The values leave room
    // for adding the pen width without overflow.
    Rect bounds{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    for (const Point& p : points) {
        Point d = to_image(p);
        device.emplace_back(d.x, d.y);
        bounds = Rect{std::min(bounds.left, d.x), std::min(bounds.top, d.y),
                      std::max(bounds.right, d.x), std::max(bounds.bottom, d.y)};
    }
    Painter painter(picture_.image(), image_clip(), picture_.smooth());
    if (picture_.smooth()) {
        painter->translate(0.5, 0.5);  // antialiased lines on the pixels' centres
    }
    painter->setPen(qpen_of(state().pen(), ink(state().pen().colour), picture_.pixel_ratio()));
    painter->drawPolyline(device.data(), static_cast<int>(device.size()));
    int w = grown(state().pen().width, picture_.pixel_ratio());
    // A wide line reaches past its points, so the bounds grow by the pen width, and by one more at
    // the right and bottom, which lie outside the area. A thin line from 10 to 20 reports 9 to 22.
    changed(Rect{bounds.left - w, bounds.top - w, bounds.right + w + 1, bounds.bottom + w + 1});
}

namespace {

void prepare_brush(QPainter& painter, const Brush& brush, Rgb colour, Rgb background,
                   bool transparent) {
    Qt::BrushStyle style = hatch_style(brush.hatch);
    painter.setBrush(style == Qt::NoBrush
                         ? QBrush(Qt::NoBrush)
                         : QBrush(QColor(colour.red, colour.green, colour.blue), style));
    // In opaque mode the background colour fills the gaps between hatch lines; in transparent mode
    // the picture shows through them.
    painter.setBackgroundMode(transparent ? Qt::TransparentMode : Qt::OpaqueMode);
    painter.setBackground(QColor(background.red, background.green, background.blue));
}

}  // namespace

bool RasterContext::ellipse(Rect box) {
    Rect d = device_rect(image_mapping(), box);
    // A box that covers no whole pixel draws nothing, and the caller learns it from the answer.
    if (d.right - d.left < 1 || d.bottom - d.top < 1) {
        return false;
    }
    Painter painter(picture_.image(), image_clip(), picture_.smooth());
    if (picture_.smooth()) {
        painter->translate(0.5, 0.5);
    }
    prepare_brush(painter.get(), state().brush(), ink(state().brush().colour),
                  ink(state().background_colour()), state().background_transparent());
    painter->setPen(qpen_of(state().pen(), ink(state().pen().colour), picture_.pixel_ratio()));
    // Qt's outline covers one pixel more than the rectangle's width, so the size is one less: a
    // box from 0 to 10 draws on the pixels 0 to 9 and stays inside the area reported.
    painter->drawEllipse(QRect(d.left, d.top, d.right - d.left - 1, d.bottom - d.top - 1));
    changed(d);
    return true;
}

void RasterContext::rectangle(Rect box) {
    Rect d = device_rect(image_mapping(), box);
    if (d.right - d.left < 1 || d.bottom - d.top < 1) {
        return;
    }
    // Never antialiased, even on a smooth picture, so straight edges stay sharp.
    Painter painter(picture_.image(), image_clip());
    if (state().brush().hatch != HATCH_HOLLOW) {
        prepare_brush(painter.get(), state().brush(), ink(state().brush().colour),
                      ink(state().background_colour()), state().background_transparent());
        // Filling and outlining are two steps: without a pen the fill covers the whole box, up to
        // its last row and column, and the outline is then drawn over its edge.
        painter->setPen(Qt::NoPen);
        painter->drawRect(to_qrect(d));
    }
    if (state().pen().style != PenStyle::none) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(qpen_of(state().pen(), ink(state().pen().colour), picture_.pixel_ratio()));
        painter->drawRect(QRect(d.left, d.top, d.right - d.left - 1, d.bottom - d.top - 1));
    }
    changed(d);
}

void RasterContext::set_pixel(int x, int y, Rgb colour) {
    // A dot is one pixel of the picture: a square of image pixels.
    Point d = to_image(Point{x, y});
    // At least one image pixel, so a dot does not vanish at a ratio below one half.
    const int side = std::max(1, grown(1, picture_.pixel_ratio()));
    QImage& image = picture_.image();
    Rect dot = intersect(Rect{d.x, d.y, d.x + side, d.y + side},
                         Rect{0, 0, image.width(), image.height()});
    // The pixels are written without a painter, so the clip has to be applied by hand.
    if (const std::optional<Rect> clip = image_clip()) {
        dot = intersect(dot, *clip);
    }
    if (empty(dot)) {
        return;
    }
    Rgb c = ink(colour);
    for (int row = dot.top; row < dot.bottom; ++row) {
        for (int column = dot.left; column < dot.right; ++column) {
            image.setPixel(column, row, qRgb(c.red, c.green, c.blue));
        }
    }
    changed(dot);
}

Rgb RasterContext::pixel(int x, int y) const {
    Point d = to_image(Point{x, y});
    const QImage& image = picture_.image();
    // A point outside the image answers a default colour. The clip plays no part in reading, and
    // of a dot several image pixels wide the top left one is read.
    if (d.x < 0 || d.y < 0 || d.x >= image.width() || d.y >= image.height()) {
        return Rgb{};
    }
    return to_rgb(image.pixel(d.x, d.y));
}

void RasterContext::fill(Rect box, RasterOp op) {
    Rect d = device_rect(image_mapping(), box);
    if (empty(d)) {
        return;
    }
    Painter painter(picture_.image(), image_clip());
    switch (op) {
    case RasterOp::black:
        painter->fillRect(to_qrect(d), Qt::black);
        break;
    case RasterOp::white:
        painter->fillRect(to_qrect(d), Qt::white);
        break;
    case RasterOp::invert_dest:
        // This mode looks at the target alone, so the white below does not matter. Filling the
        // same area twice brings the first picture back.
        painter->setCompositionMode(QPainter::RasterOp_NotDestination);
        painter->fillRect(to_qrect(d), Qt::white);
        break;
    case RasterOp::pattern:
        // A hollow brush changes nothing, so it leaves before the change is reported.
        if (state().brush().hatch == HATCH_HOLLOW) {
            return;
        }
        prepare_brush(painter.get(), state().brush(), ink(state().brush().colour),
                      ink(state().background_colour()), state().background_transparent());
        painter->setPen(Qt::NoPen);
        painter->drawRect(to_qrect(d));
        break;
    default:
        // Copy operations need a source: they are block copies.
        return;
    }
    changed(d);
}

namespace {

// A point of a source context in the pixels of its picture's image.
Point source_image_point(const DeviceContext& source, Point logical) {
    // The source has its own mapping and its own pixel ratio, which may differ from the target's.
    // A source without a raster picture counts with a ratio of 1 here and is turned away by
    // source_region.
    const auto* picture = dynamic_cast<const RasterPicture*>(source.picture());
    const double ratio = picture != nullptr ? picture->pixel_ratio() : 1.0;
    return map_to_device(scaled_mapping(source.mapping(), ratio), logical);
}

}  // namespace

QImage RasterContext::source_region(const DeviceContext& source, int x, int y, int w, int h,
                                    bool& monochrome, Rgb& background) const {
    const auto* picture = dynamic_cast<const RasterPicture*>(source.picture());
    // The null image tells both copies that the source has no pixels to read, and they answer
    // false.
    if (picture == nullptr) {
        return QImage();
    }
    monochrome = picture->monochrome();
    const auto* raster = dynamic_cast<const RasterContext*>(&source);
    background = raster != nullptr ? raster->background_colour() : make_rgb(255, 255, 255);
    // Outside the source the picture reads as white.
    QImage region(w, h, QImage::Format_RGB32);
    region.fill(Qt::white);
    QPainter painter(&region);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), picture->image(), QRect(x, y, w, h));
    painter.end();
    return region;
}

bool RasterContext::copy_image(Rect target, const QImage& source, bool source_monochrome,
                               Rgb source_background, bool mirror_x, bool mirror_y, RasterOp op) {
    // The assignment shares the pixels with `source`; the first scanLine below detaches `image`,
    // so the caller's copy stays as it was.
    QImage image = (mirror_x || mirror_y) ? source.mirrored(mirror_x, mirror_y) : source;
    bool target_monochrome = picture_.monochrome();
    if (source_monochrome != target_monochrome) {
        // Monochrome to colour: black takes the text colour, white the
        // background colour; colour to monochrome: the source's background
        // colour becomes white, everything else black.
        const Rgb text_colour = state().text_colour();
        const Rgb back_colour = state().background_colour();
        QRgb text = qRgb(text_colour.red, text_colour.green, text_colour.blue);
        QRgb back = qRgb(back_colour.red, back_colour.green, back_colour.blue);
        QRgb source_back =
            qRgb(source_background.red, source_background.green, source_background.blue);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (source_monochrome) {
                    // The mask drops the top byte, which holds no colour in RGB32. Exact black
                    // takes the text colour and any other value the background colour.
                    row[x] = (row[x] & 0xFFFFFF) == 0 ? text : back;
                } else {
                    row[x] = (row[x] & 0xFFFFFF) == (source_back & 0xFFFFFF) ? qRgb(255, 255, 255)
                                                                             : qRgb(0, 0, 0);
                }
            }
        }
    }
    Painter painter(picture_.image(), image_clip());
    switch (op) {
    case RasterOp::copy:
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        break;
    case RasterOp::xor_source:
        painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case RasterOp::invert_source:
        painter->setCompositionMode(QPainter::RasterOp_NotSource);
        break;
    // Operations that are not copies are refused before a pixel of the picture has changed.
    default:
        return false;
    }
    painter->drawImage(QPoint(target.left, target.top), image);
    // The painter has to let go of the image before its rows are written directly below.
    painter.get().end();
    // A plain copy needs no such pass, as its source is two-coloured by now: either it was
    // monochrome or the loop above made it so.
    if (picture_.monochrome() && op != RasterOp::copy) {
        // Keep the picture two-coloured (the raster operations leave alpha
        // and colours of both inputs combined).
        QImage& img = picture_.image();
        // The target may stick out of the picture, and scanLine takes only rows that exist.
        Rect area = intersect(target, Rect{0, 0, img.width(), img.height()});
        for (int y = area.top; y < area.bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = area.left; x < area.right; ++x) {
                Rgb c = black_or_white(to_rgb(row[x]));
                row[x] = qRgb(c.red, c.green, c.blue);
            }
        }
    }
    changed(target);
    return true;
}

bool RasterContext::block_copy(Rect target, const DeviceContext& source, Point source_origin,
                               RasterOp op) {
    Point t0 = to_image(Point{target.left, target.top});
    Point t1 = to_image(Point{target.right, target.bottom});
    // A span holds the first pixel, the number of pixels and whether the axis runs backwards, so a
    // mapping that points up or left needs no case of its own.
    DeviceSpan tx = device_span(target.left, target.right, t0.x, t1.x);
    DeviceSpan ty = device_span(target.top, target.bottom, t0.y, t1.y);
    Point s1_logical{source_origin.x + (target.right - target.left),
                     source_origin.y + (target.bottom - target.top)};
    Point s0 = source_image_point(source, source_origin);
    Point s1 = source_image_point(source, s1_logical);
    DeviceSpan sx = device_span(source_origin.x, s1_logical.x, s0.x, s1.x);
    DeviceSpan sy = device_span(source_origin.y, s1_logical.y, s0.y, s1.y);
    // A target of no pixels is a success with nothing to do, not a failure.
    if (tx.count == 0 || ty.count == 0) {
        return true;
    }
    // Equal logical sizes can still differ in pixels: 100 units onto a picture of ratio 2 from one
    // of ratio 1 are 200 pixels against 100. One pixel then has to serve for two.
    if (sx.count != tx.count || sy.count != ty.count) {
        // Different scales on the two sides: the desktop stretches.
        return stretch_copy(target, source,
                            Rect{source_origin.x, source_origin.y, s1_logical.x, s1_logical.y},
                            StretchMode::delete_scans, op);
    }
    bool monochrome = false;
    Rgb background{};
    QImage region =
        source_region(source, sx.first, sy.first, sx.count, sy.count, monochrome, background);
    if (region.isNull()) {
        return false;
    }
    // An axis is mirrored only when one side runs backwards and the other does not; two reversed
    // sides cancel out.
    return copy_image(Rect{tx.first, ty.first, tx.first + tx.count, ty.first + ty.count}, region,
                      monochrome, background, sx.reversed != tx.reversed,
                      sy.reversed != ty.reversed, op);
}

bool RasterContext::stretch_copy(Rect target, const DeviceContext& source, Rect source_rect,
                                 StretchMode mode, RasterOp op) {
    Point t0 = to_image(Point{target.left, target.top});
    Point t1 = to_image(Point{target.right, target.bottom});
    DeviceSpan tx = device_span(target.left, target.right, t0.x, t1.x);
    DeviceSpan ty = device_span(target.top, target.bottom, t0.y, t1.y);
    Point s0 = source_image_point(source, Point{source_rect.left, source_rect.top});
    Point s1 = source_image_point(source, Point{source_rect.right, source_rect.bottom});
    DeviceSpan sx = device_span(source_rect.left, source_rect.right, s0.x, s1.x);
    DeviceSpan sy = device_span(source_rect.top, source_rect.bottom, s0.y, s1.y);
    // Checked before the division by the target count in first_of, which must not be zero.
    if (tx.count == 0 || ty.count == 0 || sx.count == 0 || sy.count == 0) {
        return true;
    }
    bool monochrome = false;
    Rgb background{};
    QImage region =
        source_region(source, sx.first, sy.first, sx.count, sy.count, monochrome, background);
    if (region.isNull()) {
        return false;
    }
    QImage scaled(tx.count, ty.count, QImage::Format_RGB32);
    if (scaled.isNull()) {
        return false;
    }
    // Each target pixel combines the source pixels that fall onto it: the
    // first of them, or all of them ORed (white survives) or ANDed (black
    // survives).
    auto first_of = [](int t, int source_count, int target_count) {
        // Ten source pixels on four target pixels start at 0, 2, 5 and 7, so they fall into groups
        // of 2, 3, 2 and 3 with none left out. The product is formed in 64 bits because two large
        // counts can overflow an int.
        return static_cast<int>(static_cast<long long>(t) * source_count / target_count);
    };
    for (int y = 0; y < ty.count; ++y) {
        int y0 = first_of(y, sy.count, ty.count);
        // When enlarging, neighbouring target rows can start at the same source row; the maximum
        // still gives each of them one row to read. Two rows on four read 0, 0, 1 and 1.
        int y1 = std::max(y0 + 1, first_of(y + 1, sy.count, ty.count));
        // This mode takes the first row of the group and drops the others.
        if (mode == StretchMode::delete_scans) {
            y1 = y0 + 1;
        }
        auto* out = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < tx.count; ++x) {
            int x0 = first_of(x, sx.count, tx.count);
            int x1 = std::max(x0 + 1, first_of(x + 1, sx.count, tx.count));
            if (mode == StretchMode::delete_scans) {
                x1 = x0 + 1;
            }
            // The start value leaves the first pixel unchanged: all ones for AND, black for OR.
            // With delete_scans the OR sees a single pixel and so just copies it.
            QRgb value = mode == StretchMode::keep_black ? 0xFFFFFFFFu : 0xFF000000u;
            for (int yy = y0; yy < y1; ++yy) {
                const auto* in = reinterpret_cast<const QRgb*>(region.constScanLine(yy));
                for (int xx = x0; xx < x1; ++xx) {
                    if (mode == StretchMode::keep_black) {
                        value &= in[xx];
                    } else {
                        value |= in[xx];
                    }
                }
            }
            out[x] = value | 0xFF000000u;
        }
    }
    // The image has the target's pixel size now, so copy_image draws it without scaling. Mirroring
    // and the change between monochrome and colour come after the stretch, so the pixels are
    // combined in the source's own colours.
    return copy_image(Rect{tx.first, ty.first, tx.first + tx.count, ty.first + ty.count}, scaled,
                      monochrome, background, sx.reversed != tx.reversed,
                      sy.reversed != ty.reversed, op);
}

}  // namespace obk
