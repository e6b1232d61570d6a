// The Moon Apsides report: the Moon's apogees and perigees in a range of
// months, extrema of its distance sampled daily at 0h UT and refined hour by
// hour, with local date and hour, distance and diameter. Years 1000 to 3000.
#pragma once

#include <cstdint>

#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

inline constexpr int APSIS_APOGEE = 0;
inline constexpr int APSIS_PERIGEE = 1;
// Kilometres times arcseconds: the Moon's apparent radius in arcseconds at
// a distance in kilometres is this over the distance.
inline constexpr double MOON_RADIUS_KM_ARCSEC = 358482800.0;

// The Moon's apparent diameter, degrees, at `distance_km` from the Earth's
// centre.
double moon_apparent_diameter(double distance_km);

// The report for the months first_month..last_month (1..12) of `year`
// (phase 11); the site's time zone gives the local date and hour.
void report_moon_apsides(DrawSurface& surface, RunControl& run, Location location,
                         std::int16_t year, std::int16_t first_month, std::int16_t last_month,
                         ReportBuffer& buffer, int phase, bool almanac);

}  // namespace obk
