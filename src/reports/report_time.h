// Local dates and times of the reports: an instant (Julian day, UT) as the
// date and time of day at a site's zone, and the days a span of months of
// one year covers.  Gregorian/Julian calendar as astro/calendar.h reads it.
#pragma once

#include <cstdint>

#include "astro/calendar.h"
#include "astro/site.h"

namespace obk {

// Local date (whole day) and time of day (hours) of an instant.
struct LocalMoment {
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    double hours = 0.0;
};

// `jd` (UT) at the zone `time_zone` (hours, local standard = UT + zone).
LocalMoment local_moment(JulianDay jd, double time_zone);

// `jd` (UT) on the site's clock: its named zone's offset at that instant,
// else its fixed offset (the same as the line above).
LocalMoment local_moment(JulianDay jd, const Location& location);

// 0h of the first day of the month after `last_month` of `year` (January of
// the next year after December): one day past the end of a span of months.
JulianDay day_after_months(std::int16_t last_month, std::int16_t year);

}  // namespace obk
