// The Twilight report: every seventh day of a range of months, local sunrise,
// sunset and the moments the Sun's centre passes each twilight's depression.
// Years 1000 to 3000, at any latitude: where the Sun does not reach a
// depression on a date (midnight sun, polar night) that column has no time.
#pragma once

#include <cstdint>
#include <string>

#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

// Zenith distances of the Sun, degrees, at the edge of each twilight: 90
// plus a depression of 18, 12 and 6 degrees.
inline constexpr double ZENITH_ASTRONOMICAL = 108.0;
inline constexpr double ZENITH_NAUTICAL = 102.0;
inline constexpr double ZENITH_CIVIL = 96.0;

// Hours (solar time) from the geometric sunrise back to the Sun at
// `zenith_distance`, the same as from the geometric sunset on: latitude (signed, north positive),
// declination (signed) and zenith distance in degrees. 100 when the Sun never reaches that zenith
// distance on the day.
double twilight_duration(double latitude, double declination, double zenith_distance);

// "-----" when `hours` is not a time of the day (below 0, 24 or more, or
// not a number), else the hours and minutes in the regional format.
void format_twilight_time(double hours, std::string& out);

// The report for the months first_month..last_month (1..12) of `year`
// (phase 13). Uses the site's latitude and hemisphere, longitude and time
// zone.
void report_twilight(DrawSurface& surface, RunControl& run, Location location, std::int16_t year,
                     std::int16_t first_month, std::int16_t last_month, ReportBuffer& buffer,
                     int phase, bool almanac);

}  // namespace obk
