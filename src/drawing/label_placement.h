// Where the labels of a picture go: each label is put at its usual place
// beside its anchor unless that place overlaps a label (or a reserved mark)
// already placed or leaves the drawing area; then a nearby place is taken.
#pragma once

#include <string>
#include <vector>

#include "drawing/surface.h"

namespace obk {

// An axis-aligned box in the surface's units: x in [left, right), y in
// [low, high), whichever way the surface's y axis runs.
struct LabelBox {
    int left = 0;
    int low = 0;
    int right = 0;
    int high = 0;
    friend bool operator==(const LabelBox&, const LabelBox&) = default;
};

// True when the boxes share some area (touching edges do not count).
bool boxes_overlap(const LabelBox& a, const LabelBox& b);
// True when `inner` lies wholly within `outer`.
bool box_inside(const LabelBox& inner, const LabelBox& outer);

// The box of `text` written by text_out at (x, y) on `surface`: its cell
// hangs below y on a MAP_LOGICAL surface (y upward), above it on MAP_PIXELS.
LabelBox text_box(const DrawSurface& surface, int x, int y, const std::string& text);
// The box of a disc of radius r about (x, y).
LabelBox disc_box(int x, int y, int r);

// The places tried for a label whose usual box is `usual`, beside `anchor`:
// the usual box; the usual box mirrored about the anchor left to right, top
// to bottom, and both; then these four stepped away from the anchor, one
// box height at a time, `steps` times.  Mirrors that equal a box already in
// the list are left out.
std::vector<LabelBox> label_candidates(const LabelBox& usual, Point anchor, int steps);

// Moves `box` by whole units so that it lies within `area` (its left and
// low edges win when it is larger than the area).
LabelBox clamp_box(const LabelBox& box, const LabelBox& area);

// The labels of one picture, placed one after another.
class LabelPlacer {
public:
    explicit LabelPlacer(const LabelBox& area, int steps = 3);

    // A mark (a body's disc, a title) that later labels keep clear of.
    void reserve(const LabelBox& box);

    // The box chosen for a label whose usual box is `usual` beside
    // `anchor`: the first candidate, moved into the area, that overlaps
    // nothing placed or reserved; when none is free, the usual box moved
    // into the area.  The chosen box counts as placed from now on.
    LabelBox place(const LabelBox& usual, Point anchor);

    const LabelBox& area() const { return area_; }
    // Every box placed or reserved, in order.
    const std::vector<LabelBox>& taken() const { return taken_; }

private:
    bool is_free(const LabelBox& box) const;

    LabelBox area_;
    int steps_;
    std::vector<LabelBox> taken_;
};

// Writes `text` with text_out so that its cell fills `box` (a box of
// text_box's size) on `surface`.
void draw_label(DrawSurface& surface, const LabelBox& box, const std::string& text);

// Places and writes `text`, whose usual place is text_out at (x, y), beside
// `anchor`; returns the box it took.
LabelBox place_label(DrawSurface& surface, LabelPlacer& placer, int x, int y, Point anchor,
                     const std::string& text);

}  // namespace obk
