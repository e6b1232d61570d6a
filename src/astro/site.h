// The observing site record that every computation depending on the observer
// receives, together with the movies' view state. Plain data; the location
// module fills it from the city database, the movie commands change the view.
#pragma once

#include <cstdint>

#include "astro/clock_time.h"

namespace obk {

inline constexpr std::uint8_t LAT_NORTH = 0;
inline constexpr std::uint8_t LAT_SOUTH = 1;
inline constexpr std::uint8_t LON_WEST = 2;
inline constexpr std::uint8_t LON_EAST = 3;

struct Location {
    char name[21] = {};               // at most 20 characters used
    std::uint8_t lat_hemisphere = 0;  // LAT_NORTH or LAT_SOUTH
    std::uint8_t lon_hemisphere = 0;  // LON_WEST or LON_EAST
    double latitude = 0.0;            // degrees, not negative
    double longitude = 0.0;           // degrees, not negative
    double view_altitude = 0.0;       // planetarium view, degrees
    double view_azimuth = 0.0;        // planetarium view, degrees
    double view_angle = 0.0;          // movie field of view, 5-90 degrees
    double time_zone = 0.0;           // hours; local standard = UT + zone
    std::int16_t time_speed = 0;      // -64..64
    std::int16_t elevation = 0;       // metres above sea level
    std::int16_t speed_step = 0;      // Day/Night step 0..4
    std::int16_t turbo = 0;           // planetarium turbo flag
    // The named zone in force, or null for the fixed offset `time_zone`.
    // With a zone, `time_zone` holds its standard offset.  The rule belongs
    // to the zone database, which outlives every site; the record stays
    // plain data.
    const UtcOffsetRule* zone = nullptr;
};

// Local clock time minus UT, hours, at the instant `ut`: the zone's offset
// at that instant, else exactly the fixed `time_zone`.
inline double utc_offset_at(const Location& location, JulianDay ut) {
    return location.zone ? location.zone->offset_hours(ut) : location.time_zone;
}

// The local clock reading (as a Julian day) of the instant `ut`.
inline JulianDay local_from_ut(const Location& location, JulianDay ut) {
    return ut + utc_offset_at(location, ut) / 24.0;
}

// The site with its clock on UT: no named zone, a fixed offset of 0.
inline Location on_ut_clock(Location location) {
    location.zone = nullptr;
    location.time_zone = 0.0;
    return location;
}

// The instant (UT) whose local clock reading is `local`.  With a zone, a
// reading that a change skips is taken with the offset before the change,
// one that occurs twice gives the earlier instant.
JulianDay ut_from_local(const Location& location, JulianDay local);

}  // namespace obk
