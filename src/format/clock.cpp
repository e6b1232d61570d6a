/*
 * Turns the desktop's clock readings into Julian days, the time of day becoming a fraction of the
 * day.
 */
#include "format/clock.h"

#include <optional>

#include "desktop/desktop.h"

namespace obk {

namespace {

JulianDay julian_day_of(const LocalDateTime& reading) {
    // 06:00 gives h = 6, which adds 0.25 to the day number.
    const double h = reading.hour + reading.minute / 60.0 + reading.second / 3600.0;
    return julian_day(reading.day + h / 24.0, static_cast<std::int16_t>(reading.month),
                      static_cast<std::int16_t>(reading.year));
}

}  // namespace

JulianDay now_julian_day() {
    return julian_day_of(desktop().local_time());
}

JulianDay elapsed_clock_day() {
    const std::optional<LocalDateTime> utc = desktop().utc_time();
    return julian_day_of(utc ? *utc : desktop().local_time());
}

}  // namespace obk
