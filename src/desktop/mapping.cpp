/*
 * Converts points, distances and rectangles between logical and device coordinates with integer
 * arithmetic. Conversions go through one rounding helper, so both directions treat halves and
 * signs alike. A requested mapping is first made usable by equalising its two scales, and may then
 * be enlarged for a finer device; pixel mappings skip the ratio and only shift by the origin.
 */
#include "desktop/mapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace obk {

// Rounds halves away from zero by working on magnitudes: 5*1/2 gives (5+1)/2 = 3, and -5*1/2 gives
// -3. A zero divisor gives 0. The product must fit 64 bits and the result 32.
std::int32_t mul_div_round(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c == 0) {
        return 0;
    }
    std::int64_t product = a * b;
    bool negative = (product < 0) != (c < 0);
    std::int64_t p = product < 0 ? -product : product;
    std::int64_t d = c < 0 ? -c : c;
    std::int64_t q = (p + d / 2) / d;
    return static_cast<std::int32_t>(negative ? -q : q);
}

std::optional<Mapping> effective_mapping(const Mapping& requested) {
    Mapping m = requested;
    if (m.kind == MappingKind::pixels) {
        m.extent = Size{1, 1};
        m.device_extent = Size{1, 1};
        return m;
    }
    if (m.extent.width == 0 || m.extent.height == 0 || m.device_extent.width == 0 ||
        m.device_extent.height == 0) {
        return std::nullopt;
    }
    std::int64_t ex = std::llabs(m.extent.width);
    std::int64_t ey = std::llabs(m.extent.height);
    std::int64_t dx = std::llabs(m.device_extent.width);
    std::int64_t dy = std::llabs(m.device_extent.height);
    int sign_x = m.device_extent.width < 0 ? -1 : 1;
    int sign_y = m.device_extent.height < 0 ? -1 : 1;
    // Compares the two scales by cross-multiplying and shrinks the axis with the larger one.
    // Extent 100x100 on device 200x100 gives 20000 > 10000, so the width becomes 100. The signs
    // are put back so flipped axes stay flipped.
    if (dx * ey > dy * ex) {
        m.device_extent.width = sign_x * mul_div_round(dy, ex, ey);
    } else if (dx * ey < dy * ex) {
        m.device_extent.height = sign_y * mul_div_round(dx, ey, ex);
    }
    // Shrinking can round to nothing: extent 1x1000 on device 100x100 gives a width of 100*1/1000
    // = 0.
    if (m.device_extent.width == 0 || m.device_extent.height == 0) {
        return std::nullopt;
    }
    return m;
}

Mapping scaled_mapping(const Mapping& m, double ratio) {
    if (ratio == 1.0 || ratio <= 0) {
        return m;
    }
    // Pixels become a fine-grained logical mapping so that a fractional
    // ratio still lands on whole device pixels.
    constexpr int PIXEL_UNITS = 64;
    auto grow = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    Mapping s = m;
    if (m.kind == MappingKind::pixels) {
        s.kind = MappingKind::logical;
        s.extent = Size{PIXEL_UNITS, PIXEL_UNITS};
        // A ratio of 1.5 gives 96 device pixels per 64 units, so pixel 3 maps to 288/64 = 4.5,
        // rounded to 5.
        s.device_extent = Size{grow(PIXEL_UNITS), grow(PIXEL_UNITS)};
    } else {
        s.device_extent = Size{grow(m.device_extent.width), grow(m.device_extent.height)};
    }
    s.device_origin = Point{grow(m.device_origin.x), grow(m.device_origin.y)};
    return s;
}

Point map_to_device(const Mapping& m, Point p) {
    if (m.kind == MappingKind::pixels) {
        return Point{p.x + m.device_origin.x, p.y + m.device_origin.y};
    }
    return Point{m.device_origin.x + mul_div_round(p.x, m.device_extent.width, m.extent.width),
                 m.device_origin.y + mul_div_round(p.y, m.device_extent.height, m.extent.height)};
}

Point map_to_logical(const Mapping& m, Point p) {
    if (m.kind == MappingKind::pixels) {
        return Point{p.x - m.device_origin.x, p.y - m.device_origin.y};
    }
    return Point{mul_div_round(p.x - m.device_origin.x, m.extent.width, m.device_extent.width),
                 mul_div_round(p.y - m.device_origin.y, m.extent.height, m.device_extent.height)};
}

int device_to_units_x(const Mapping& m, int pixels) {
    if (m.kind == MappingKind::pixels) {
        return pixels;
    }
    // A distance, so the origin plays no part and a flipped axis still gives a positive result.
    return std::abs(mul_div_round(pixels, m.extent.width, m.device_extent.width));
}

int device_to_units_y(const Mapping& m, int pixels) {
    if (m.kind == MappingKind::pixels) {
        return pixels;
    }
    return std::abs(mul_div_round(pixels, m.extent.height, m.device_extent.height));
}

DeviceSpan device_span(int logical_start, int logical_end, int device_start, int device_end) {
    DeviceSpan span;
    if (device_end >= device_start) {
        span.first = device_start;
        span.count = device_end - device_start;
        span.reversed = false;
    } else if (logical_end < logical_start) {
        // Both run downwards, so the start pixel is kept and the end left out: 10 to 5 covers 6 to
        // 10.
        span.first = device_end + 1;
        span.count = device_start - device_end;
        span.reversed = true;
    } else {
        // Only the device runs downwards, a flipped axis: 10 to 5 covers 5 to 9.
        span.first = device_end;
        span.count = device_start - device_end;
        span.reversed = true;
    }
    return span;
}

Rect device_rect(const Mapping& m, Rect box) {
    Point a = map_to_device(m, Point{box.left, box.top});
    Point b = map_to_device(m, Point{box.right, box.bottom});
    // A flipped axis swaps the corners, so they are sorted again.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace obk
