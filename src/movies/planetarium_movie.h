// The Planetarium movie: a square window on the sky seen from the site, with
// the stars of the catalogue, the Sun, the Moon and the planets at their
// topocentric apparent places, following a body (tracking) or fixed to the
// ground while the sky turns through it.  The work of a frame is spread over
// ticks: one star's apparent place per tick, the Moon every other tick, each
// other body every 18th.  Years 1000-3000, as the body theories.
#pragma once

#include <array>
#include <cstdint>

#include "astro/calendar.h"
#include "astro/site.h"
#include "desktop/desktop.h"
#include "drawing/surface.h"
#include "movies/movie_engine.h"
#include "movies/sky_projection.h"

namespace obk {

// 0 tracking; 1 not tracking, first frame; 2 not tracking, later frames.
enum TrackingState : std::int16_t {
    TRACKING = 0,
    FREE_VIEW_FIRST = 1,
    FREE_VIEW = 2,
};

// Objects of the movie (index of the BodySlot): 0 Sun, 1 Moon, 3-10
// Mercury to Pluto, 11 the tracked star, 14 Penumbra, 15 Umbra.
inline constexpr int PL_STAR = 11;
inline constexpr int PL_PENUMBRA = 14;
inline constexpr int PL_UMBRA = 15;
inline constexpr int PL_SLOT_COUNT = 16;

// What the movie keeps of an object between ticks.
struct BodySlot {
    double radius = 0.0;       // drawing radius, logical units
    double illuminated = 0.0;  // illuminated fraction 0-1
    double shadow_u = 0.0;     // the Moon's shadow term u, Earth radii
    double parallax = 0.0;     // the Moon's horizontal parallax, degrees
    std::int16_t x = 0;        // scene position
    std::int16_t y = 0;
    std::int16_t r = 0;  // radius rounded
    std::int16_t in_view = 0;
    Vec3 vector;  // topocentric apparent direction
};

// What a star of the catalogue holds while the movie runs.
struct StarInView {
    Vec3 vector;  // the file's J2000 direction until the apparent place is computed
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t in_view = 0;
    std::uint8_t computed = 0;
};

// The movie's choices from its dialog: the local date and time of day to
// start from (minutes as a fraction of `hours`); tracking; the aimed body
// (0 Sun, 1 Moon, 3-10 a planet, 11 the star `star`, a catalogue index);
// the view set (bits 0, 1, 3-10, 11 for the stars); planet names shown.
struct PlanetariumParams {
    int year = 2000;
    int month = 1;
    int day = 1;
    double hours = 0.0;
    bool tracking = false;
    int body = 0;
    int star = 0;
    SmallSet view = 0;
    bool label = true;
};

// One tick.  The clock (Julian Day, UT) starts on frame 0 at the local date
// and time less the site's time zone, and then moves by the time speed x
// the progress of `now` (the computer clock, now_julian_day) since the last
// tick, x 1000 under turbo.  The view angles of `location` are those of the
// frame afterwards (the aim when tracking or on the first frame; kept fixed
// to the ground otherwise).  The frame is drawn off screen and copied onto
// `window` (MAP_LOGICAL over `width` x `height` pixels); with `trails` the
// bodies' outlines and the stars build up in the trails picture.  Without a
// star catalogue the stars are simply absent.
void planetarium_tick(Location& location, const PlanetariumParams& params, DrawSurface& window,
                      int width, int height, std::uint32_t frame_counter, bool trails,
                      JulianDay now);

// The frame's work and drawing on `surface` (its panel, frame and clipped
// scene) for the clock `jd` with the movie started at `jd0` (both Julian
// Day, UT).  `location` supplies the site, the view angle, the speed and
// turbo and receives the view angles of this frame (kept as stored in
// state FREE_VIEW).  `trails` is the trails surface or null.
void draw_planetarium(DrawSurface& surface, const Rect& clip, Location& location, JulianDay jd0,
                      JulianDay jd, TrackingState tracking, const PlanetariumParams& params,
                      std::uint32_t frame_counter, DrawSurface* trails);

// The object `o` (0-11; 11 the star `star`) at the clock `jd` (Julian Day,
// UT) from `site`: its topocentric apparent direction, drawing radius and,
// for the Moon, phase, shadow term and parallax, into `slot`.  The Sun and
// the Moon are 3 character widths in radius, or at their true angular size
// when the view angle is exactly 5 degrees; the planets are half a character
// width; a star has its dot radius.  A star's apparent place is computed
// only when not yet done and this tick's budget of one is unspent.
void body_direction(int o, JulianDay jd, const Location& site, int star, BodySlot& slot, int r,
                    const DrawSurface& surface);

// The stars due on tick `frame`: those in view and the tick's group
// (star_group) are re-projected; a star found in view stays so only within
// the scene square 0..w.
void refresh_stars(std::uint32_t frame, JulianDay jd, const ViewRotation& rotation,
                   const SceneConstants& constants, int w);

// What the shell does after a scroll action: the timer as it was, stopped
// (the thumb is being dragged) or started again (it was released).
enum class ScrollTimer { unchanged, stop, restart };

// Pans the free view by a scroll action (the desktop's scroll codes 0-5) of
// the horizontal (view azimuth) or vertical (view altitude) bar; step
// view angle / 8, a page two steps, the thumb released at `thumb` 180 -
// thumb degrees.  The caller puts the thumb back at 180.
ScrollTimer scroll_planetarium(ScrollBar bar, int action, int thumb, Location& settings);

// The movie's state for tests: the body slots, the stars, the clock of the
// last frame (Julian Day, UT) and the tracking state.
const BodySlot& planetarium_slot(int o);
const StarInView& planetarium_star(int k);
JulianDay planetarium_time();
TrackingState planetarium_tracking();

// Back to the state before any tick (tests, and a new catalogue).
void reset_planetarium_movie();

}  // namespace obk
