// The Dates of Easter report: Easter Sunday of each year of a range, one
// date a line.  Years 1000 to 3000.
#pragma once

#include <cstdint>

#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

// The date of Easter Sunday of each year from `first_year` to `last_year`
// (1000..3000; Julian rule up to 1582, Gregorian from 1583) on the window
// surface (pixel mapping, fixed font) into `buffer`; `phase` and `almanac`
// place its progress.  Returns at once, without the closing page break,
// when the user stops it.
void report_dates_of_easter(DrawSurface& surface, RunControl& run, std::int16_t first_year,
                            std::int16_t last_year, ReportBuffer& buffer, int phase, bool almanac);

}  // namespace obk
