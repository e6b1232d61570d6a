/*
 * Shifts an instant by its zone offset before splitting it into date and time, so the date follows
 * local midnight: 2h UT at zone -5 becomes 21h of the previous day.
 */
#include "reports/report_time.h"

#include <cmath>

namespace obk {

LocalMoment local_moment(JulianDay jd, double time_zone) {
    double day = 0.0;
    LocalMoment m;
    calendar_from_jd(jd + time_zone / 24.0, day, m.month, m.year);
    const double whole = std::floor(day);
    m.day = static_cast<std::int16_t>(whole);
    // The day carries the time as its fraction: 14.75 gives day 14 and 18 hours.
    m.hours = (day - whole) * 24.0;
    return m;
}

LocalMoment local_moment(JulianDay jd, const Location& location) {
    return local_moment(jd, utc_offset_at(location, jd));
}

JulianDay day_after_months(std::int16_t last_month, std::int16_t year) {
    return last_month >= 12 ? julian_day(1.0, 1, static_cast<std::int16_t>(year + 1))
                            : julian_day(1.0, static_cast<std::int16_t>(last_month + 1), year);
}

}  // namespace obk
