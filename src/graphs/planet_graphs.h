// The planet graphs: right ascension against the Sun's, magnitude,
// illuminated fraction, angular diameter and distance of the chosen planets
// over a calendar year (a sample every 7 days at 0h UT), and their angular
// distance from one main planet over a month (a sample at each local
// midnight), one curve per planet in its colour with its name above the plot.
// MAP_LOGICAL surfaces; each stops when its run control says so.  Years 1000-3000.
#pragma once

#include <array>
#include <cstdint>

#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/graph_frame.h"
#include "drawing/surface.h"

namespace obk {

// Every function takes the year, a SmallSet of bodies by BodyId (bodies
// outside the graph's own range are ignored) and draws on `surface`, which
// map_surface has put in MAP_LOGICAL with the default colours.

// Right ascension (hours, upward from the Sun's at 0h UT of 1 January and
// wrapping after 24) of the Sun, the anti-Sun and planets 3-10 of `planets`,
// with the zodiac constellations marked on the right.
void graph_planet_orbit(RunControl& run, const GraphOptions& options, std::int16_t year,
                        SmallSet planets, DrawSurface& surface);
// Visual magnitude, 20 at the bottom to -6 at the top, of planets 3-10.
void graph_planet_magnitude(RunControl& run, const GraphOptions& options, std::int16_t year,
                            SmallSet planets, DrawSurface& surface);
// Illuminated fraction, 0 to 1, of planets 3-10.
void graph_planet_illumination(RunControl& run, const GraphOptions& options, std::int16_t year,
                               SmallSet planets, DrawSurface& surface);
// Apparent diameter, 0 to 70 arcseconds, of planets 3-10.
void graph_planet_diameter(RunControl& run, const GraphOptions& options, std::int16_t year,
                           SmallSet planets, DrawSurface& surface);
// Distance, 0 to 60 AU, from the Sun (`from_sun`) or the Earth, of bodies
// 2-10 of `planets` (the Earth only from the Sun).
void graph_planet_distance(RunControl& run, const GraphOptions& options, std::int16_t year,
                           SmallSet planets, bool from_sun, DrawSurface& surface);
// Angle (degrees, 0 to 180) between the apparent places of `reference`
// (3-10) and of each planet 3-10 of `planets`, at local midnight of every
// day of `month` (1-12) and of the first day of the next; `site` gives only
// its time zone (hours, local = UT + zone).
void graph_planet_angle(RunControl& run, const GraphOptions& options, std::int16_t year,
                        std::int16_t month, int reference, SmallSet planets, Location site,
                        DrawSurface& surface);

// The height (logical units) of right ascension `ra` on an axis of `height`
// from `bottom` that starts at `ra0` and wraps after 24 hours; both in hours,
// any value (folded into [0, 24) first).
int ra_offset_y(double ra0, double ra, int height, int bottom);

// One zodiac constellation marked on the Planet Orbit graph: its
// abbreviation's string number, the eastern end of its stretch of the
// ecliptic and half that stretch's width (degrees of ecliptic longitude).
struct ZodiacLabel {
    int string_number;
    double eastern_end;
    double half_width;
};

// West to east from Aries; the mark stands at eastern_end - half_width.
inline constexpr std::array<ZodiacLabel, 13> ZODIAC_LABELS = {{
    {506, 52.0, 12.0},   // Ari
    {577, 89.0, 18.0},   // Tau
    {537, 117.0, 14.0},  // Gem
    {511, 137.0, 10.0},  // Cnc
    {545, 173.0, 18.0},  // Leo
    {585, 217.0, 22.0},  // Vir
    {548, 240.0, 11.0},  // Lib
    {572, 247.0, 3.0},   // Sco
    {558, 266.0, 9.0},   // Oph
    {571, 299.0, 16.0},  // Sgr
    {515, 327.0, 14.0},  // Cap
    {503, 351.0, 12.0},  // Aqr
    {565, 28.0, 18.0},   // Psc
}};
static_assert(ZODIAC_LABELS.size() == 13);

}  // namespace obk
