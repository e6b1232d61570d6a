// Planet Conjunction/Opposition report: conjunctions of each chosen planet
// with the Sun (superior or inferior for Mercury and Venus, with a transit
// or occultation of the Sun's disc) and oppositions, in a range of months.
// A daily search for minima of the gap in apparent ecliptic longitude,
// refined to the hour; good to an hour or two over the years 1000-3000.
#pragma once

#include <cstdint>

#include "astro/calendar.h"
#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

// The apparent place of the Sun (body 0) or a planet (3-10) at a moment.
struct BodyPlace {
    double ra = 0.0;                    // hours
    double dec = 0.0;                   // degrees as an angle in [0, 360), south -d as 360 - d
    double longitude = 0.0;             // ecliptic, degrees in (-180, 180], mean obliquity of date
    double semidiameter = 0.0;          // the Sun's, degrees; 0 for a planet
    double illuminated_fraction = 0.0;  // a planet's, 0-1; 0 for the Sun
};

// The place of `body` at the UT moment `jd` (Julian Day).
BodyPlace body_place(JulianDay jd, int body);

// The angle between two directions a and b on a circle, degrees in
// [0, 180], for any a and b whose difference is below 540 degrees.
double angle_gap(double a, double b);

// The report for months `first_month`..`last_month` (1-12) of `year` and
// the planets of `planets` (BodyId bits; Mercury 3 to Pluto 10 are listed,
// in that order); events are dated in `location`'s local standard time,
// with the hour.  Per planet: its conjunctions, then its oppositions (none
// for Mercury and Venus), or "No Event"; one page break at the end.
// Generator convention of the report engine (returns at once when stopped).
void report_planet_conj_opp(DrawSurface& surface, RunControl& run, std::int16_t year,
                            std::int16_t first_month, std::int16_t last_month, Location location,
                            SmallSet planets, ReportBuffer& buffer, int phase, bool almanac);

}  // namespace obk
