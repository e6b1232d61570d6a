// The five Sun graphs of one calendar year at the observing site: equation
// of time, day length, the Sun's altitude at transit, the path of a noon
// shadow's tip and the azimuth of sunrise.  Each is sampled every few days
// on a MAP_LOGICAL surface and stops when its run control says so.  Years
// 1000-3000; Sun Shadow and Sunrise expect latitudes up to 60 degrees.
#pragma once

#include <cstdint>

#include "astro/calendar.h"
#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/graph_frame.h"
#include "drawing/surface.h"

namespace obk {

// Each draws the graph of `year` for `site` (a copy) on `surface`, which
// map_surface has put in MAP_LOGICAL with the default colours.

// Minutes of apparent minus mean solar time, -20 to +20, over the months.
void graph_equation_of_time(RunControl& run, const GraphOptions& options, std::int16_t year,
                            Location site, DrawSurface& surface);
// Hours from sunrise to sunset, 0 to 24 (depends on latitude and date only).
void graph_day_length(RunControl& run, const GraphOptions& options, std::int16_t year,
                      Location site, DrawSurface& surface);
// The Sun's altitude at its transit, 0 to 90 degrees (latitude and date only).
void graph_sun_angle(RunControl& run, const GraphOptions& options, std::int16_t year, Location site,
                     DrawSurface& surface);
// The tip of the noon shadow of a vertical pole (no axis divisions, so the
// options change nothing): north to the right, east
// downward, one scale on both axes (latitude and date only).
void graph_sun_shadow(RunControl& run, const GraphOptions& options, std::int16_t year,
                      Location site, DrawSurface& surface);
// The Sun's azimuth at rising (30 to 150 degrees) against the date running up.
void graph_sunrise(RunControl& run, const GraphOptions& options, std::int16_t year, Location site,
                   DrawSurface& surface);

// The shadow of a vertical pole of height 1 at hour 12.0 UT of a date.
struct Shadow {
    double direction = 0.0;  // degrees from north through east, [0, 360)
    double length = 0.0;     // pole heights; 0 with the Sun within 0.001 degree of the zenith
};

// The shadow at 12h UT of the date of `jd` (a Julian Day at 0h UT) seen
// from `site`; at longitude 0 that is local mean noon.
Shadow shadow_at_noon(JulianDay jd, Location site);

// The azimuth (degrees from north through east, [0, 360)) of the Sun at its
// rising on the UT date day/month/year at the site's longitude and latitude;
// -1.0 when the Sun has no rising on that UT date.
double sunrise_azimuth(std::int16_t day, std::int16_t month, std::int16_t year, Location site);

}  // namespace obk
