// The Seasons report: for each year of a range, the local date and time of
// the equinoxes and solstices with the length of each season, from the
// Sun theory's instants and the site's time zone. Years 1000 to 3000.
#pragma once

#include <cstdint>

#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

// The report for the years first_year..last_year (phase 3). Only the
// site's time zone enters the times; the site lines name the site.
void report_seasons(DrawSurface& surface, RunControl& run, std::int16_t first_year,
                    std::int16_t last_year, Location location, ReportBuffer& buffer, int phase,
                    bool almanac);

}  // namespace obk
