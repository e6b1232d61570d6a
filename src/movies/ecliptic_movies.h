// The Ecliptic Top and Side movies: the planets Earth to Pluto round the Sun,
// seen from above the ecliptic or as heliocentric longitude against latitude,
// from the planet theory's heliocentric places (about 0.01 degree, 1000-3000).
#pragma once

#include <array>
#include <cstdint>

#include "astro/calendar.h"
#include "astro/site.h"
#include "drawing/surface.h"
#include "movies/movie_engine.h"

namespace obk {

// A planet's heliocentric place: ecliptic longitude and latitude (degrees,
// equinox of the date) and distance from the Sun (AU).
struct HelioPlace {
    double longitude = 0.0;
    double latitude = 0.0;
    double radius = 0.0;
};

// The place of body 2 (Earth) to 10 (Pluto) at `ut` hours UT of the civil
// date.  The Earth's is opposite the Sun's geocentric place: longitude the
// Sun's (from its right ascension and declination) + 180, latitude 0,
// radius the Sun's distance.
HelioPlace heliocentric_place(int body, double ut, std::int16_t day, std::int16_t month,
                              std::int16_t year);

// Where the views draw, logical units of the frame surface (cw =
// char_width, lh = line_height).  Top view: the scene square of the movie
// engine, radius r = scene_width / 2 about (r, r).  Side view: the plot
// from (plot_left, plot_top) to (plot_left + plot_width, plot_top -
// plot_height): left 9cw, width 1000 - 18cw, top 750 - 12lh, height
// 750 - 16lh.
struct EclipticGeometry {
    int r = 0;
    int plot_left = 0;
    int plot_width = 0;
    int plot_top = 0;
    int plot_height = 0;
};

EclipticGeometry ecliptic_geometry(const DrawSurface& surface);

// The drawn position of each body (index = BodyId, 2..10); `shown` is false
// for bodies not in the set.
struct EclipticPositions {
    std::array<Point, 11> at{};
    std::array<bool, 11> shown{};
};

// Positions of the bodies of `planets` (bits 2..10) at `ut` (Julian Day,
// UT) in view `kind` (ECLIPTIC_TOP or ECLIPTIC_SIDE).  Top view: longitude
// 0 up, longitudes counterclockwise, a distance of d AU at
// r (d / 50) (90 / view_angle) units from the centre.  Side view: x by
// longitude across the plot (0 at its left edge, 360 at its right), y by
// tan(latitude) / tan(18 degrees) from the middle line to the edges.
EclipticPositions ecliptic_positions(MovieKind kind, JulianDay ut, SmallSet planets,
                                     const EclipticGeometry& geometry, double view_angle);

// The still part of a frame of `kind`: the top view's frame, constellation
// boundaries and labels, circle and Sun; or the side view's plot frame,
// middle line, latitude labels, constellation labels and boundaries; then
// the information panel for `location` and the clock `ut` (Julian Day, UT).
void draw_ecliptic_background(MovieKind kind, DrawSurface& surface, const Location& location,
                              JulianDay ut);

// One tick of the movie `kind` (ECLIPTIC_TOP or ECLIPTIC_SIDE): on frame 0
// the clock starts at the local date and time (`hours` with the minutes as
// a fraction) less the site's time zone, later frames add the time speed of
// `location` in days times `step` (MovieOptions::step); the frame is drawn off screen and copied
// onto `window` (MAP_LOGICAL over `width` x `height` pixels).  Each planet of `planets` is a disc
// of radius cw / 2, named when `label`; with `trails` their outlines build up in the trails
// picture.
void ecliptic_tick(MovieKind kind, Location location, int day, int month, int year, double hours,
                   SmallSet planets, bool label, DrawSurface& window, int width, int height,
                   std::uint32_t frame_counter, bool trails, double step = 1.0);

// The clock of the last frame drawn (Julian Day, UT).
JulianDay ecliptic_movie_time();

// Back to the state before any tick (tests).
void reset_ecliptic_movie();

}  // namespace obk
