// Planet View Info report: for each chosen planet, every seventh day of a
// range of months, the local rising and setting times at the site and the
// apparent place, elongation, phase and distance at 0h UT.  Years 1000-3000.
#pragma once

#include <cstdint>

#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

// The report for months `first_month`..`last_month` (1-12) of `year`, for
// the planets of `planets` (BodyId bits; only Mercury 3 to Pluto 10 are
// listed, in that order) at `location`.  One section per planet: its name,
// the column heads, a line for days 1, 8, 15, ... of the range (date; rise
// and set in local standard time; right ascension and declination of date;
// elongation in degrees; illuminated fraction; distance from the Earth in
// AU), then a page break.  Generator convention of the report engine:
// returns at once, without page break, when the user stops it.
void report_planet_view_info(DrawSurface& surface, RunControl& run, std::int16_t year,
                             std::int16_t first_month, std::int16_t last_month, Location location,
                             SmallSet planets, ReportBuffer& buffer, int phase, bool almanac);

}  // namespace obk
