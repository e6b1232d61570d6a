/*
 * Stands in for a real drawing surface: nothing is painted, and each drawing call that is accepted
 * appends one entry to drawn, in call order. The setters change only state, and record copies that
 * state into the entry, so later changes do not alter what is already logged. Points are logged as
 * the caller gave them, in the units of the current mapping, not in device pixels. Text measures
 * and the ellipse check do depend on the mapping, so it has to be set before them.
 */
#include "recording.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace obk::testing {

// The smaller ratio wins, so the whole logical extent fits both ways: 1000 x 750 on 640 x 600
// gives min(0.64, 0.8) = 0.64. The signs of the device extent only give directions and are dropped
// here. The logical extent is the divisor and must not be zero.
double RecordingContext::scale() const {
    const Mapping& m = state.mapping;
    if (m.kind == MappingKind::pixels) {
        return 1.0;
    }
    return std::min(std::abs(m.device_extent.width) / static_cast<double>(m.extent.width),
                    std::abs(m.device_extent.height) / static_cast<double>(m.extent.height));
}

// Rounds to the nearest unit: 16 pixels at scale 0.8 are 20 units.
int RecordingContext::to_units(int pixels) const {
    return static_cast<int>(std::lround(pixels / scale()));
}

bool RecordingContext::set_mapping(const Mapping& mapping) {
    state.mapping = mapping;
    return true;
}

// A negative device extent turns its axis round. With origin (0, 600), scale 0.8 and a negative
// height, (1000, 750) lands on (800, 0).
Point RecordingContext::to_device(Point p) const {
    const Mapping& m = state.mapping;
    if (m.kind == MappingKind::pixels) {
        return p;
    }
    const double s = scale();
    const int sx = m.device_extent.width < 0 ? -1 : 1;
    const int sy = m.device_extent.height < 0 ? -1 : 1;
    return {m.device_origin.x + static_cast<int>(std::lround(p.x * s * sx)),
            m.device_origin.y + static_cast<int>(std::lround(p.y * s * sy))};
}

// Undoes to_device only up to rounding: in the same mapping row 599 is 1.25 units up and reads
// back as 1.
Point RecordingContext::to_logical(Point d) const {
    const Mapping& m = state.mapping;
    if (m.kind == MappingKind::pixels) {
        return d;
    }
    const double s = scale();
    const int sx = m.device_extent.width < 0 ? -1 : 1;
    const int sy = m.device_extent.height < 0 ? -1 : 1;
    return {static_cast<int>(std::lround((d.x - m.device_origin.x) / s * sx)),
            static_cast<int>(std::lround((d.y - m.device_origin.y) / s * sy))};
}

bool RecordingContext::save_state() {
    saved_.push_back(state);
    return true;
}

// Without a matching save the state stays as it is and the answer is false. The saved copy
// includes the mapping, so a restore also brings back the old units.
bool RecordingContext::restore_state() {
    if (saved_.empty()) {
        return false;
    }
    state = saved_.back();
    saved_.pop_back();
    return true;
}

bool RecordingContext::select_system_font() {
    state.system_font = true;
    return true;
}

TextMetrics RecordingContext::text_metrics() const {
    TextMetrics metrics;
    metrics.height = to_units(font_.height);
    metrics.external_leading = to_units(font_.external_leading);
    metrics.max_char_width = to_units(font_.max_char_width);
    metrics.average_char_width = metrics.max_char_width;
    return metrics;
}

// The width is summed in pixels and rounded once: at scale 0.64 two characters of 8 pixels are 25
// units, not twice 13.
Size RecordingContext::text_extent(const std::string& text) const {
    return {to_units(font_.max_char_width * static_cast<int>(text.size())),
            to_units(font_.height)};
}

Drawn RecordingContext::record(const std::string& kind) const {
    Drawn d;
    d.kind = kind;
    d.pen = state.pen;
    d.brush = state.brush;
    d.colour = state.text_colour;
    d.background = state.background;
    d.transparent = state.transparent;
    return d;
}

void RecordingContext::text_out(int x, int y, const std::string& text) {
    Drawn d = record("text");
    d.points = {{x, y}};
    d.text = text;
    drawn.push_back(d);
}

bool RecordingContext::select_pen(const Pen& pen) {
    state.pen = pen;
    return true;
}

bool RecordingContext::select_brush(const Brush& brush) {
    state.brush = brush;
    return true;
}

void RecordingContext::polyline(const std::vector<Point>& points) {
    Drawn d = record("polyline");
    d.points = points;
    drawn.push_back(d);
}

bool RecordingContext::ellipse(Rect box) {
    const Point a = to_device({box.left, box.top});
    const Point b = to_device({box.right, box.bottom});
    // Compared in device pixels, because a box with a size in units can still shrink to nothing:
    // at scale 0.4 the edges 0 and 1 both round to pixel 0. A refused ellipse leaves no entry in
    // the log.
    if (refuse_ellipse_always || a.x == b.x || a.y == b.y) {
        return false;
    }
    Drawn d = record("ellipse");
    d.points = {{box.left, box.top}, {box.right, box.bottom}};
    drawn.push_back(d);
    return true;
}

void RecordingContext::rectangle(Rect box) {
    Drawn d = record("rectangle");
    d.points = {{box.left, box.top}, {box.right, box.bottom}};
    drawn.push_back(d);
}

void RecordingContext::set_pixel(int x, int y, Rgb colour) {
    Drawn d = record("pixel");
    d.points = {{x, y}};
    // Replaces the text colour that record has put in this field.
    d.colour = colour;
    drawn.push_back(d);
}

}  // namespace obk::testing
