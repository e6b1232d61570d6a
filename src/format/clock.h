// The desktop's clock as the calculations use it: a Julian day.
#pragma once

#include "astro/calendar.h"

namespace obk {

// The desktop clock's local date and time as read, no time zone applied.
JulianDay now_julian_day();

// The desktop's clock for measuring real time as it passes: in UT when the
// desktop can tell, else its local reading.  Only differences of it mean
// anything; on UT a change of the computer's own daylight saving does not
// make a running movie jump by an hour.
JulianDay elapsed_clock_day();

}  // namespace obk
