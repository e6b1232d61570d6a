/*
 * Labels are placed greedily, in the order they are asked for, and never moved afterwards. The
 * text is measured into a box, the box is mirrored and stepped around its anchor to make
 * candidates, and the first one that is free after being moved into the area is recorded as taken
 * and drawn. Reserved marks must be entered before the labels that should avoid them.
 */
#include "drawing/label_placement.h"

#include <algorithm>

namespace obk {

namespace {

LabelBox mirrored_across_x(const LabelBox& box, int x) {
    // A mirrored edge is 2 * x minus the old one, and the edges swap so that left stays below
    // right: 10 to 30 about 8 becomes -14 to 6.
    return LabelBox{2 * x - box.right, box.low, 2 * x - box.left, box.high};
}

LabelBox mirrored_across_y(const LabelBox& box, int y) {
    return LabelBox{box.left, 2 * y - box.high, box.right, 2 * y - box.low};
}

LabelBox shifted(const LabelBox& box, int dx, int dy) {
    return LabelBox{box.left + dx, box.low + dy, box.right + dx, box.high + dy};
}

// 0 when the box is already inside [low, high) on that axis.
int shift_into(int box_low, int box_high, int area_low, int area_high) {
    if (box_low < area_low) {
        return area_low - box_low;
    }
    if (box_high > area_high) {
        // Both terms are zero or negative, and the smaller move wins so that the low edge never
        // leaves the area. In an area of 0 to 100, a box 90 to 120 moves by -20 to 70 to 100,
        // while 10 to 150 moves by only -10 and still sticks out at the high end.
        return std::max(area_high - box_high, area_low - box_low);
    }
    return 0;
}

}  // namespace

bool boxes_overlap(const LabelBox& a, const LabelBox& b) {
    return a.left < b.right && b.left < a.right && a.low < b.high && b.low < a.high;
}

bool box_inside(const LabelBox& inner, const LabelBox& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.low >= outer.low &&
           inner.high <= outer.high;
}

LabelBox text_box(const DrawSurface& surface, int x, int y, const std::string& text) {
    const Size extent = surface.dc.text_extent(text);
    if (surface.kind == MAP_LOGICAL) {
        return LabelBox{x, y - extent.height, x + extent.width, y};
    }
    return LabelBox{x, y, x + extent.width, y + extent.height};
}

LabelBox disc_box(int x, int y, int r) {
    // The extra 1 is there because high edges are exclusive: radius 0 still covers one unit.
    return LabelBox{x - r, y - r, x + r + 1, y + r + 1};
}

std::vector<LabelBox> label_candidates(const LabelBox& usual, Point anchor, int steps) {
    const LabelBox across = mirrored_across_x(usual, anchor.x);
    const std::vector<LabelBox> sides{usual, across, mirrored_across_y(usual, anchor.y),
                                      mirrored_across_y(across, anchor.y)};
    std::vector<LabelBox> out;
    auto add = [&out](const LabelBox& box) {
        // A box centred on the anchor equals its own mirror and would otherwise be tried twice.
        // The search keeps the order, which is the order of preference.
        if (std::find(out.begin(), out.end(), box) == out.end()) {
            out.push_back(box);
        }
    };
    for (const LabelBox& box : sides) {
        add(box);
    }
    const int height = usual.high - usual.low;
    for (int step = 1; step <= steps; ++step) {
        for (const LabelBox& box : sides) {
            // Away from the anchor: up for a box whose middle is at or above
            // it, down for one below.
            const int direction = box.low + box.high >= 2 * anchor.y ? 1 : -1;
            // All the sides are tried at one distance before the next: a height of 16 and three
            // steps give moves of 16, 32 and 48.
            add(shifted(box, 0, direction * step * height));
        }
    }
    return out;
}

LabelBox clamp_box(const LabelBox& box, const LabelBox& area) {
    return shifted(box, shift_into(box.left, box.right, area.left, area.right),
                   shift_into(box.low, box.high, area.low, area.high));
}

LabelPlacer::LabelPlacer(const LabelBox& area, int steps) : area_(area), steps_(steps) {}

void LabelPlacer::reserve(const LabelBox& box) {
    taken_.push_back(box);
}

bool LabelPlacer::is_free(const LabelBox& box) const {
    return std::none_of(taken_.begin(), taken_.end(),
                        [&box](const LabelBox& other) { return boxes_overlap(box, other); });
}

LabelBox LabelPlacer::place(const LabelBox& usual, Point anchor) {
    LabelBox chosen = clamp_box(usual, area_);
    for (const LabelBox& candidate : label_candidates(usual, anchor, steps_)) {
        // Clamping comes before the test because moving a box into the area can push it onto one
        // already taken.
        const LabelBox inside = clamp_box(candidate, area_);
        if (is_free(inside)) {
            chosen = inside;
            break;
        }
    }
    // The fallback is recorded too, even where it overlaps, so later labels still try to avoid it.
    taken_.push_back(chosen);
    return chosen;
}

void draw_label(DrawSurface& surface, const LabelBox& box, const std::string& text) {
    // This undoes text_box: text_out wants the top of the cell, which is the high edge where y
    // runs upward and the low edge where it runs downward.
    surface.dc.text_out(box.left, surface.kind == MAP_LOGICAL ? box.high : box.low, text);
}

LabelBox place_label(DrawSurface& surface, LabelPlacer& placer, int x, int y, Point anchor,
                     const std::string& text) {
    // The text is measured in the current font and mapping, so map_surface must have run, and the
    // placer's area must be in the same units.
    const LabelBox box = placer.place(text_box(surface, x, y, text), anchor);
    draw_label(surface, box, text);
    return box;
}

}  // namespace obk
