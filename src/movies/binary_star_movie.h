// The Binary Star movie: the apparent orbit of the companion of one of ten
// visual binaries about its main star, year by year, north up and east to
// the left.  Classical orbital elements (Kepler's equation through
// solve_kepler); years -4000 to 32000.
#pragma once

#include <array>
#include <cstdint>

#include "astro/site.h"
#include "drawing/surface.h"

namespace obk {

// The elements of one visual binary.
struct BinaryOrbit {
    double period;       // P, years
    double periastron;   // T, epoch of periastron, year
    double omega;        // argument of periastron, degrees
    double e;            // eccentricity
    double a;            // semi-major axis, arc seconds
    double inclination;  // i, degrees
    double node;         // position angle of the ascending node, degrees
    std::int16_t name;   // string number of the name
};

// The ten orbits in the order of the dialog's list (strings 94-103).
// Units: years, years, degrees, -, arc seconds, degrees, degrees.
inline constexpr std::array<BinaryOrbit, 10> BINARY_STARS = {{
    {41.623, 1934.008, 219.907, 0.2763, 0.907, 59.025, 23.717, 94},  // eta Coronae Bor.
    {171.37, 1836.433, 252.88, 0.8808, 3.746, 146.05, 31.78, 95},    // gamma Virginis
    {480.0, 1889.6, 268.59, 0.497, 11.9939, 34.76, 278.42, 96},      // eta Cassiopeiae
    {1508.6, 2070.6, 47.3, 0.07, 2.728, 72.0, 155.5, 97},            // zeta Orionis
    {50.09, 1894.13, 147.27, 0.5923, 7.5, 136.53, 44.57, 98},        // Sirius
    {1200.0, 1437.0, 57.19, 0.11, 6.9753, 63.28, 18.38, 99},         // delta Geminorum
    {420.07, 1965.3, 261.43, 0.33, 6.295, 115.94, 40.47, 100},       // Castor
    {40.65, 1927.6, 269.8, 0.4, 4.548, 35.7, 284.3, 101},            // Procyon
    {79.92, 1955.56, 231.56, 0.516, 17.583, 79.24, 204.868, 102},    // alpha Centauri
    {900.0, 1889.0, 0.0, 0.0, 3.21, 86.3, 273.0, 103},               // Antares
}};
static_assert(BINARY_STARS.size() == 10);

inline constexpr std::int16_t FIRST_BINARY_YEAR = -4000;
inline constexpr std::int16_t LAST_BINARY_YEAR = 32000;

// The year after one tick at `speed` years per tick: year + speed while
// strictly inside -4000..32000, else 32000 (from a positive year) or -4000.
std::int16_t next_binary_year(std::int16_t year, std::int16_t speed);
// The same in fractional years: `year` + `years` with the same limits.
double advance_binary_year(double year, double years);

// The companion's apparent place relative to the main star.
struct BinaryPlace {
    double theta;  // position angle, degrees [0, 360), north 0, east 90
    double rho;    // separation, arc seconds
};

// The place in `year` (a year number; the element epochs are years too).
BinaryPlace binary_position(double year, const BinaryOrbit& orbit);

// One tick of the movie for star `star` (0..9): on frame 0 the clock starts
// at `starting_year`, later ticks advance it by the time speed of
// `location` times `step` (MovieOptions::step), in fractional years; the frame is drawn off screen
// and copied onto `window` (MAP_LOGICAL over `width` x `height` pixels).  With `trails` the
// companion's positions build up in the trails picture.
void binary_tick(Location location, int star, std::int16_t starting_year, DrawSurface& window,
                 int width, int height, std::uint32_t frame_counter, bool trails,
                 double step = 1.0);

// The scene of one place: cross, circle, compass letters, main star and
// companion on `surface` (its clip already selected), and the companion's
// outline on `trails` when given.  `view_angle` in degrees.
void draw_binary_scene(DrawSurface& surface, DrawSurface* trails, BinaryPlace place,
                       double view_angle);

// The movie's clock: the year of the last frame drawn (its whole part).
std::int16_t binary_movie_year();

// Back to the state before any tick (tests).
void reset_binary_movie();

}  // namespace obk
