// The Jupiter Moons movies: Jupiter with Io, Europa, Ganymede and Callisto
// seen from the Earth (side view: north up, east to the left, moons behind
// the disk hidden) and from above Jupiter's north pole with the Earth below
// the scene (top view).  The clock runs by the time speed in minutes per
// tick; places from jupiter_satellites, years 1000-3000.
#pragma once

#include <cstdint>

#include "astro/calendar.h"
#include "astro/site.h"
#include "drawing/surface.h"
#include "movies/movie_engine.h"

namespace obk {

// One tick of the movie of `kind` (JUPITER_SIDE or JUPITER_TOP).  On frame 0
// the clock starts at the local `day`.`month`.`year` at `hours` (local time of
// day, minutes / 60 included) less the site's time zone; later ticks add the
// time speed of `location` in minutes times `step` (MovieOptions::step).
// `moons` holds 0 Io .. 3 Callisto;
// `label` writes each moon's number beside it.  The frame is drawn off
// screen and copied onto `window` (MAP_LOGICAL over `width` x `height`
// pixels); with `trails` the moons' outlines build up in the trails picture.
void jupiter_tick(MovieKind kind, Location location, std::int16_t year, std::int16_t month,
                  std::int16_t day, double hours, SmallSet moons, bool label, DrawSurface& window,
                  int width, int height, std::uint32_t frame_counter, bool trails,
                  double step = 1.0);

// The scene at `jd` (Julian Day, UT) on `surface`, whose clip the caller has
// selected: Jupiter's disc at the centre of the square scene, 30 Jupiter
// radii from the centre to its edge, and the selected moons about it (in
// the side view only those not hidden behind the disk); the top view also
// writes "Earth" near its bottom edge.  Moon outlines go onto `trails` when
// it is given.
void draw_jupiter_scene(DrawSurface& surface, DrawSurface* trails, JulianDay jd, MovieKind kind,
                        SmallSet moons, bool label);

// The moment of the last frame drawn (Julian Day, UT).
JulianDay jupiter_movie_time();

// Back to the state before any tick (tests).
void reset_jupiter_movie();

}  // namespace obk
