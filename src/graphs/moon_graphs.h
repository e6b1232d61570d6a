// The two Moon graphs: its daily motion in ecliptic longitude over a calendar
// year and its illuminated fraction over one month, both sampled at local
// midnight of the site on a MAP_LOGICAL surface; they stop when
// their run control says so.  Years 1000-3000.
#pragma once

#include <cstdint>

#include "astro/calendar.h"
#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/graph_frame.h"
#include "drawing/surface.h"

namespace obk {

// Degrees per day (11 to 16) that the Moon's geocentric ecliptic longitude
// moves from one local midnight to the next, one point per day of `year`;
// `site` gives only its time zone (hours, local = UT + zone).
void graph_moon_speed(RunControl& run, const GraphOptions& options, std::int16_t year,
                      Location site, DrawSurface& surface);

// The Moon's illuminated fraction (0 to 1) at local midnight of each day of
// `month` (1-12) of `year` and of the first day of the next month.
void graph_moon_illumination(RunControl& run, const GraphOptions& options, std::int16_t year,
                             std::int16_t month, Location site, DrawSurface& surface);

// The Moon's geocentric ecliptic longitude (degrees, of date, [0, 360)) and
// illuminated fraction (0-1) at the moment `jd` (Julian Day, UT).
struct MoonSample {
    double longitude = 0.0;
    double illuminated_fraction = 0.0;
};
MoonSample moon_at(JulianDay jd);

// Local midnight (Julian Day, UT) that begins the civil day whose 0h is
// `date_jd`, for a site `time_zone` hours ahead of UT.
JulianDay local_midnight(JulianDay date_jd, double time_zone);

// The same on the site's clock: its named zone's midnight, else the above.
JulianDay local_midnight(JulianDay date_jd, const Location& site);

}  // namespace obk
