/*
 * Each select or set call that can refuse checks its argument first, so a refused mapping, font,
 * pen or brush leaves the old one in force. Saving pushes a copy of all the current values, clip
 * and mapping included, and restoring takes back the latest copy, so pairs nest. Conversions use
 * whichever mapping is current when they are called.
 */
#include "desktop/drawing_state.h"

#include "desktop/mapping.h"

namespace obk {

DrawingState::DrawingState(Rgb text, Rgb background) {
    current_.text = text;
    current_.background = background;
}

bool DrawingState::set_mapping(const Mapping& mapping) {
    std::optional<Mapping> effective = effective_mapping(mapping);
    if (!effective) {
        return false;
    }
    current_.mapping = *effective;
    return true;
}

Point DrawingState::to_device(Point logical) const {
    return map_to_device(current_.mapping, logical);
}

Point DrawingState::to_logical(Point device) const {
    return map_to_logical(current_.mapping, device);
}

void DrawingState::save() {
    saved_.push_back(current_);
}

bool DrawingState::restore() {
    if (saved_.empty()) {
        return false;
    }
    current_ = saved_.back();
    saved_.pop_back();
    return true;
}

void DrawingState::select_system_font() {
    current_.font = FontSelection{};
}

bool DrawingState::select_font(const std::string& face, int height_points) {
    if (face.empty() || height_points <= 0) {
        return false;
    }
    current_.font = FontSelection{false, face, height_points};
    return true;
}

bool DrawingState::select_pen(const Pen& pen) {
    if (pen.width < 0) {
        return false;
    }
    current_.pen = pen;
    return true;
}

bool DrawingState::select_brush(const Brush& brush) {
    if (brush.hatch < HATCH_HOLLOW || brush.hatch > 5) {
        return false;
    }
    current_.brush = brush;
    return true;
}

void DrawingState::set_clip(Rect logical) {
    // The rectangle is converted once, here, so a later set_mapping leaves the clip on the same
    // device pixels.
    current_.clip = device_rect(current_.mapping, logical);
}

}  // namespace obk
