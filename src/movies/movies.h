// The movie engine: timer-driven frames over a simulated clock whose speed,
// direction and zoom the user changes while the movie runs.  Speeds are
// -64..64, view angles 5..90 degrees.
#pragma once

#include <cstdint>

namespace obk {

enum MovieKind {
    PLANETARIUM = 0,
    ECLIPTIC_TOP = 1,
    ECLIPTIC_SIDE = 2,
    JUPITER_SIDE = 3,
    JUPITER_TOP = 4,
    DAY_NIGHT = 5,
    BINARY_STAR = 6,
};

// One step faster (`up`) or slower: 0 becomes 1 or -1; a change toward 0
// halves (truncating toward 0), one away from 0 doubles; limited to -64..64.
std::int16_t step_time_speed(std::int16_t speed, bool up);

// The Day/Night step index 0..4 one up or down, kept within 0..4.
std::int16_t step_day_night_speed(std::int16_t index, bool up);

// Degrees: zoomed in, angle / 1.5 but not below 5; out, angle * 1.5 but not
// above 90.
double zoom_view_angle(double angle, bool in);

}  // namespace obk
