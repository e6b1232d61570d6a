#include "format/clock.h"

#include "desktop/desktop.h"

namespace obk {

JulianDay now_julian_day() {
    const LocalDateTime now = desktop().local_time();
    const double h = now.hour + now.minute / 60.0 + now.second / 3600.0;
    return julian_day(now.day + h / 24.0, static_cast<std::int16_t>(now.month),
                      static_cast<std::int16_t>(now.year));
}

}  // namespace obk
