/*
 * Turns each drawing call into an entry of a log instead of marks on a surface. A drawing method
 * takes a DrawCall from start(), which copies the current drawing state, adds its own arguments
 * and appends it to the log. The log may be shared, so calls from several contexts then stand in
 * one sequence. Pixels set are also remembered per context, so they can be read back, and
 * describe() turns an entry into a line of text for comparison.
 */
#include "desktop/headless/recording.h"

#include <cstdio>

#include "desktop/mapping.h"

namespace obk {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a DrawOp is added. The final return serves values outside the enumeration.
const char* op_name(DrawOp op) {
    switch (op) {
    case DrawOp::polyline:
        return "polyline";
    case DrawOp::ellipse:
        return "ellipse";
    case DrawOp::rectangle:
        return "rectangle";
    case DrawOp::text_out:
        return "text_out";
    case DrawOp::set_pixel:
        return "set_pixel";
    case DrawOp::fill:
        return "fill";
    case DrawOp::block_copy:
        return "block_copy";
    case DrawOp::stretch_copy:
        return "stretch_copy";
    case DrawOp::set_clip:
        return "set_clip";
    case DrawOp::clear_clip:
        return "clear_clip";
    }
    return "?";
}

std::string hex(Rgb c) {
    // Room for the hash sign, six digits and the terminating zero: 255, 128, 0 gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

}  // namespace

// Writes the name, then the points, then what matters for that kind of call. Background,
// transparency, mapping and stretch mode are left out, so calls that differ only in those give the
// same line; compare the DrawCall fields for them.
std::string describe(const DrawCall& call) {
    std::string text = op_name(call.op);
    for (const Point& p : call.points) {
        text += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    }
    switch (call.op) {
    case DrawOp::text_out:
        text += " \"" + call.text + "\" " + hex(call.colour);
        break;
    case DrawOp::set_pixel:
        text += " " + hex(call.colour);
        break;
    case DrawOp::polyline:
        text += " pen " + std::to_string(call.pen.width) + " " + hex(call.pen.colour);
        break;
    case DrawOp::ellipse:
    case DrawOp::rectangle:
        // A pen of style none keeps its width and colour in the line, as in "pen none 1 #000000".
        text += " pen " + std::string(call.pen.style == PenStyle::none ? "none " : "") +
                std::to_string(call.pen.width) + " " + hex(call.pen.colour) + " brush " +
                std::to_string(call.brush.hatch) + " " + hex(call.brush.colour);
        break;
    case DrawOp::fill:
    case DrawOp::block_copy:
    case DrawOp::stretch_copy:
        text += " op " + std::to_string(static_cast<int>(call.raster_op));
        break;
    default:
        break;
    }
    return text;
}

// A null log is replaced by a new one, so log_ can be dereferenced everywhere without a test.
RecordingContext::RecordingContext(Size device_size, std::shared_ptr<DrawLog> log)
    : size_(device_size), log_(log ? std::move(log) : std::make_shared<DrawLog>()) {}

// Returns copies, which later drawing does not change. With a shared log they include the calls of
// the other contexts.
std::vector<DrawCall> RecordingContext::calls_of(DrawOp op) const {
    std::vector<DrawCall> found;
    for (const DrawCall& call : *log_) {
        if (call.op == op) {
            found.push_back(call);
        }
    }
    return found;
}

TextMetrics RecordingContext::text_metrics() const {
    TextMetrics m;
    m.height = device_to_units_y(state().mapping(), RECORDING_CHAR_HEIGHT);
    m.external_leading = 0;
    m.max_char_width = device_to_units_x(state().mapping(), RECORDING_CHAR_WIDTH);
    m.average_char_width = m.max_char_width;
    return m;
}

// Counts one cell per byte, so "abc" is 24 by 16 device pixels before conversion. The whole width
// is converted at once, so rounding does not add up over the characters.
Size RecordingContext::text_extent(const std::string& text) const {
    return Size{
        device_to_units_x(state().mapping(), RECORDING_CHAR_WIDTH * static_cast<int>(text.size())),
        device_to_units_y(state().mapping(), RECORDING_CHAR_HEIGHT)};
}

// The state is copied by value, so changing the pen or mapping later leaves logged calls as they
// were. Points, text, colour and copy modes keep their defaults until the caller fills them in.
DrawCall RecordingContext::start(DrawOp op) const {
    DrawCall call;
    call.op = op;
    call.pen = state().pen();
    call.brush = state().brush();
    call.background = state().background_colour();
    call.transparent = state().background_transparent();
    call.mapping = state().mapping();
    return call;
}

void RecordingContext::text_out(int x, int y, const std::string& text) {
    DrawCall call = start(DrawOp::text_out);
    call.points = {Point{x, y}};
    call.text = text;
    call.colour = state().text_colour();
    log_->push_back(std::move(call));
}

void RecordingContext::polyline(const std::vector<Point>& points) {
    DrawCall call = start(DrawOp::polyline);
    call.points = points;
    log_->push_back(std::move(call));
}

// The size is tested in device pixels, after the mapping. A box less than one pixel wide or high
// returns false and leaves no entry, whereas rectangle() logs any box.
bool RecordingContext::ellipse(Rect box) {
    Rect d = device_rect(state().mapping(), box);
    if (d.right - d.left < 1 || d.bottom - d.top < 1) {
        return false;
    }
    DrawCall call = start(DrawOp::ellipse);
    call.points = {Point{box.left, box.top}, Point{box.right, box.bottom}};
    log_->push_back(std::move(call));
    return true;
}

void RecordingContext::rectangle(Rect box) {
    DrawCall call = start(DrawOp::rectangle);
    call.points = {Point{box.left, box.top}, Point{box.right, box.bottom}};
    log_->push_back(std::move(call));
}

void RecordingContext::set_pixel(int x, int y, Rgb colour) {
    DrawCall call = start(DrawOp::set_pixel);
    call.points = {Point{x, y}};
    call.colour = colour;
    log_->push_back(std::move(call));
    Point d = to_device(Point{x, y});
    // The log keeps the coordinates as given, but this map is keyed by device pixel, so pixel()
    // finds the same spot even after the mapping has changed.
    pixels_[{d.x, d.y}] = colour;
}

// Sees only what set_pixel() stored in this context; fills, shapes and copies do not alter the
// answer.
Rgb RecordingContext::pixel(int x, int y) const {
    Point d = to_device(Point{x, y});
    auto found = pixels_.find({d.x, d.y});
    return found == pixels_.end() ? make_rgb(255, 255, 255) : found->second;
}

void RecordingContext::fill(Rect box, RasterOp op) {
    DrawCall call = start(DrawOp::fill);
    call.points = {Point{box.left, box.top}, Point{box.right, box.bottom}};
    call.raster_op = op;
    log_->push_back(std::move(call));
}

// The source context is not looked at: only the geometry and the operation are logged, and the
// copy always succeeds.
bool RecordingContext::block_copy(Rect target, const DeviceContext&, Point source_origin,
                                  RasterOp op) {
    DrawCall call = start(DrawOp::block_copy);
    call.points = {Point{target.left, target.top}, Point{target.right, target.bottom},
                   source_origin};
    call.raster_op = op;
    log_->push_back(std::move(call));
    return true;
}

bool RecordingContext::stretch_copy(Rect target, const DeviceContext&, Rect source_rect,
                                    StretchMode mode, RasterOp op) {
    DrawCall call = start(DrawOp::stretch_copy);
    call.points = {Point{target.left, target.top}, Point{target.right, target.bottom},
                   Point{source_rect.left, source_rect.top},
                   Point{source_rect.right, source_rect.bottom}};
    call.stretch_mode = mode;
    call.raster_op = op;
    log_->push_back(std::move(call));
    return true;
}

// Logged before the base class applies it, so the entry is there whatever the base class returns.
bool RecordingContext::set_clip(Rect box) {
    DrawCall call = start(DrawOp::set_clip);
    call.points = {Point{box.left, box.top}, Point{box.right, box.bottom}};
    log_->push_back(std::move(call));
    return StatefulContext::set_clip(box);
}

bool RecordingContext::clear_clip() {
    log_->push_back(start(DrawOp::clear_clip));
    return StatefulContext::clear_clip();
}

}  // namespace obk
