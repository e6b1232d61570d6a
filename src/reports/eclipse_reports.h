// The Lunar Eclipses and Solar Eclipses reports: every eclipse of a kind
// over a range of years at the site, found by the eclipse search.
#pragma once

#include <cstdint>

#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

// The Lunar Eclipses (lunar true, phase 5) or Solar Eclipses (phase 6)
// report for the years first_year..last_year (1000..3000).
void report_eclipses(DrawSurface& surface, RunControl& run, Location location, bool lunar,
                     std::int16_t first_year, std::int16_t last_year, ReportBuffer& buffer,
                     int phase, bool almanac);

}  // namespace obk
