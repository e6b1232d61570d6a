/*
 * Collects repaint requests into one bounding rectangle and works out which strips a scroll leaves
 * to repaint. Clipping comes before merging, so the pending area stays within the client sizes
 * passed in.
 */
#include "desktop/invalid_area.h"

#include <algorithm>

namespace obk {

Rect unite(const Rect& a, const Rect& b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

void add_invalid_area(InvalidArea& pending, Rect area, Size client, bool erase) {
    area = Rect{std::max(0, area.left), std::max(0, area.top), std::min(client.width, area.right),
                std::min(client.height, area.bottom)};
    if (area.right <= area.left || area.bottom <= area.top) {
        return;
    }
    // While nothing is pending the old rectangle is stale, and uniting with it would enlarge the
    // area.
    pending.area = pending.invalid ? unite(pending.area, area) : area;
    pending.invalid = true;
    pending.erase = pending.erase || erase;
}

std::vector<Rect> scroll_uncovered_strips(int dx, int dy, Size client) {
    std::vector<Rect> strips;
    if (dx > 0) {
        strips.push_back(Rect{0, 0, dx, client.height});
    } else if (dx < 0) {
        // With width 100 and dx -10 this is 90 to 100.
        strips.push_back(Rect{client.width + dx, 0, client.width, client.height});
    }
    if (dy > 0) {
        strips.push_back(Rect{0, 0, client.width, dy});
    } else if (dy < 0) {
        strips.push_back(Rect{0, client.height + dy, client.width, client.height});
    }
    return strips;
}

}  // namespace obk
