// Jupiter's four large satellites, Io, Europa, Ganymede and Callisto, as seen
// from the Earth: the classic low-precision theory (mean anomalies with
// equations of the centre for the Earth and Jupiter, circular satellite orbits
// with light time and one periodic term each), good to about 0.1 Jupiter
// radii rms (0.4 at most) over the years 1000 to 3000.
#pragma once

#include <array>
#include <cstdint>

#include "astro/calendar.h"

namespace obk {

// The satellites' numbers, in the order of every table and record array.
inline constexpr int IO = 0;
inline constexpr int EUROPA = 1;
inline constexpr int GANYMEDE = 2;
inline constexpr int CALLISTO = 3;
inline constexpr int SATELLITE_COUNT = 4;

// One satellite's circular orbit: its mean daily motion (degrees per day)
// and its mean argument at the epoch 1900 January 0.5 ET (degrees).
struct SatelliteOrbit {
    double motion;
    double epoch;
};

// Io, Europa, Ganymede, Callisto.  Units: degrees per day, degrees.
inline constexpr std::array<SatelliteOrbit, SATELLITE_COUNT> SATELLITE_ORBITS = {{
    {203.405863, 84.5506},
    {101.2916323, 41.5015},
    {50.2345169, 109.977},
    {21.4879802, 176.3586},
}};
static_assert(SATELLITE_ORBITS.size() == 4);

// A satellite's apparent place relative to Jupiter's centre, in Jupiter
// equatorial radii.  x is positive to the east of the planet on the sky,
// y positive to the south (Jupiter's north up), z positive towards the Earth
// (negative when the satellite is beyond the planet).  `visible` is 0 while
// the satellite is hidden behind the disk, else 1.
struct SatellitePlace {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::int16_t visible = 1;
};

using SatellitePlaces = std::array<SatellitePlace, SATELLITE_COUNT>;

// Fills `sat` with the places of Io, Europa, Ganymede and Callisto at `jd`
// (Julian Day, UT; delta T is added here).
void jupiter_satellites(JulianDay jd, SatellitePlaces& sat);

}  // namespace obk
