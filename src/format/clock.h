// The desktop's clock as the calculations use it: a Julian day.
#pragma once

#include "astro/calendar.h"

namespace obk {

// The desktop clock's local date and time as read, no time zone applied.
JulianDay now_julian_day();

}  // namespace obk
