// The logical-to-device mapping of drawing contexts, in exact integer
// arithmetic: uniform scale (the larger device extent is shrunk so that one
// logical unit has the same size in x and y), rounding half away from zero.
// Valid for extents and coordinates within +-2^31 / 2^16 of each other.
#pragma once

#include <cstdint>

#include "desktop/desktop.h"

namespace obk {

// a * b / c rounded half away from zero; 0 when c is 0.
std::int32_t mul_div_round(std::int64_t a, std::int64_t b, std::int64_t c);

// The mapping as it takes effect: for `logical` the device extent is made
// uniform; nullopt when an extent is zero.
std::optional<Mapping> effective_mapping(const Mapping& requested);

// The mapping onto a picture with `ratio` device pixels for each pixel of
// `mapping`'s device (a high-resolution screen): the device side grows by
// the ratio, the logical side stays.  A ratio of 1 gives `mapping` itself.
Mapping scaled_mapping(const Mapping& mapping, double ratio);

// Logical point (mapping units) -> device pixels, and back.
Point map_to_device(const Mapping& mapping, Point logical);
Point map_to_logical(const Mapping& mapping, Point device);

// A device length in pixels expressed in mapping units along x or y
// (always positive for a positive length).
int device_to_units_x(const Mapping& mapping, int pixels);
int device_to_units_y(const Mapping& mapping, int pixels);

// The device pixels one axis of a rectangle covers: [first, first + count),
// `reversed` when the rectangle runs against the device axis.  A rectangle
// given in reverse by the caller (its logical end before its start) starts
// at the pixel of its start: from row h - 1 with extent -h covers rows 0 to
// h - 1.  One that is reversed only by the mapping (y upward) covers the
// pixels between its two device edges.
struct DeviceSpan {
    int first = 0;
    int count = 0;
    bool reversed = false;
};
DeviceSpan device_span(int logical_start, int logical_end, int device_start, int device_end);

// The device rectangle [left, right) x [top, bottom) a logical box covers,
// with both edges ordered.
Rect device_rect(const Mapping& mapping, Rect logical);

}  // namespace obk
