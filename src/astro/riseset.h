// Rising and setting of the Sun, the Moon and the planets on a civil date at
// the observing site: positions at three local midnights, interpolated and
// corrected until the altitude meets the body's standard altitude. 1000-3000.
#pragma once

#include <cstdint>

#include "astro/site.h"

namespace obk {

// The local times of rising and setting of `body` (0 Sun, 1 Moon, 3-10 the
// planets) on the civil date day/month/year of the site's zone, in hours
// after local midnight (local standard time = UT + time zone, 0-24). Either
// is -1.0 when it does not happen on that date: the body stays above or
// below its standard altitude all day, the event falls on the day before or
// after, or the corrections did not settle within 100 rounds. Any other
// body number (the Earth, 2, included) has neither event: -1.0 for both.
// Reads the site's signed latitude, its longitude and its time zone; a
// latitude of exactly 90 is taken as 89.999. A moment the corrections
// settle on is kept only when the body is there at its standard altitude;
// otherwise the day is searched for the crossing itself.
void rise_set(int body, std::int16_t day, std::int16_t month, std::int16_t year, double* rise,
              double* set, Location location);

// The same for the body's centre passing `altitude` degrees upwards (rise)
// and downwards (set), without refraction or semi-diameter: the Sun at -18,
// -12 or -6 degrees begins and ends each twilight.
void altitude_crossings(int body, std::int16_t day, std::int16_t month, std::int16_t year,
                        double altitude, double* rise, double* set, Location location);

// One event of a local date: its clock time as above (-1.0 when there is
// none) and, when there is one, its instant.  At a site with a named zone
// the date runs from its midnight to the next as the zone gives them (23 or
// 25 hours on the day of a change) and `hours` is read with the offset in
// force at the instant; in the hour a change repeats, only the instant
// tells the two readings apart.
struct DayEvent {
    double hours = -1.0;
    JulianDay ut = 0.0;
};

// rise_set and altitude_crossings with the instants.
void rise_set_events(int body, std::int16_t day, std::int16_t month, std::int16_t year,
                     DayEvent& rise, DayEvent& set, const Location& location);
void altitude_crossing_events(int body, std::int16_t day, std::int16_t month, std::int16_t year,
                              double altitude, DayEvent& rise, DayEvent& set,
                              const Location& location);

}  // namespace obk
