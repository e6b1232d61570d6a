/*
 * Works out the value that follows one user step in speed, Day/Night index or view angle, as
 * functions without state.
 */
#include "movies/movies.h"

#include <algorithm>

namespace obk {

namespace {
constexpr int SPEED_LIMIT = 64;
constexpr int LAST_STEP = 4;
constexpr double ZOOM_FACTOR = 1.5;
constexpr double NARROWEST_VIEW = 5.0;
constexpr double WIDEST_VIEW = 90.0;
}  // namespace

std::int16_t step_time_speed(std::int16_t speed, bool up) {
    if (speed == 0) {
        return up ? 1 : -1;
    }
    bool toward_zero = up ? speed < 0 : speed > 0;
    // Halving truncates, so 1 and -1 both step to 0, from where the next step can change
    // direction. Away from zero, 48 doubles to 96 and is cut to 64 below.
    int next = toward_zero ? speed / 2 : speed * 2;
    return static_cast<std::int16_t>(std::clamp(next, -SPEED_LIMIT, SPEED_LIMIT));
}

std::int16_t step_day_night_speed(std::int16_t index, bool up) {
    if (up) {
        return static_cast<std::int16_t>(index < LAST_STEP ? index + 1 : index);
    }
    return static_cast<std::int16_t>(index > 0 ? index - 1 : index);
}

double zoom_view_angle(double angle, bool in) {
    return in ? std::max(NARROWEST_VIEW, angle / ZOOM_FACTOR)
              : std::min(WIDEST_VIEW, angle * ZOOM_FACTOR);
}

}  // namespace obk
