// The observing site record that every computation depending on the observer
// receives, together with the movies' view state. Plain data; the location
// module fills it from the city database, the movie commands change the view.
#pragma once

#include <cstdint>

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
};

}  // namespace obk
