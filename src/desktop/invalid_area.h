// The part of a window's client area that waits for its next paint, kept
// the same way by both desktops: one rectangle covering every invalidation
// since the last paint, and whether the background is erased first.
// Pixels of the client area, origin top left.
#pragma once

#include <vector>

#include "desktop/desktop.h"

namespace obk {

struct InvalidArea {
    bool invalid = false;
    bool erase = false;  // some invalidation asked for the background
    Rect area{};         // valid only while `invalid`
};

// The smallest rectangle covering both.
Rect unite(const Rect& a, const Rect& b);

// Adds `area`, clipped to a client of size `client`; an area that is empty
// once clipped adds nothing (and does not ask for erasing either).
void add_invalid_area(InvalidArea& pending, Rect area, Size client, bool erase);

// The strips of the client a scroll of its contents by (dx, dy) pixels
// uncovers: the one left by the horizontal move, then the vertical one.
std::vector<Rect> scroll_uncovered_strips(int dx, int dy, Size client);

}  // namespace obk
