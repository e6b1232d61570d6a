// The movie engine: timer-driven frames over a simulated clock whose speed,
// direction and zoom the user changes while the movie runs.  Each tick draws
// a whole frame off screen and shows it with one block copy; jet trails
// accumulate in a picture kept between ticks.  Speeds -64..64, view angles
// 5..90 degrees, logical units of the 1000 x 750 surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "astro/calendar.h"
#include "astro/site.h"
#include "desktop/desktop.h"
#include "drawing/surface.h"

namespace obk {

// The numbering of the panel and of the frame set-up.
enum MovieKind {
    PLANETARIUM = 0,
    ECLIPTIC_TOP = 1,
    ECLIPTIC_SIDE = 2,
    JUPITER_SIDE = 3,
    JUPITER_TOP = 4,
    DAY_NIGHT = 5,
    BINARY_STAR = 6,
};

// The kind of movie command 61..67; -1 for any other number.
int movie_kind_of(int command);

// ------------------------------------------------------------ speed and zoom

// One step faster (`up`) or slower: 0 becomes 1 or -1; a change toward 0
// halves (truncating toward 0), one away from 0 doubles; limited to -64..64.
std::int16_t step_time_speed(std::int16_t speed, bool up);

// The Day/Night step index 0..4 one up or down, kept within 0..4.
std::int16_t step_day_night_speed(std::int16_t index, bool up);

// Degrees: zoomed in, angle / 1.5 but not below 5; out, angle * 1.5 but not
// above 90.
double zoom_view_angle(double angle, bool in);

// ---------------------------------------------------------------- the clock

// The simulated clock of the date-driven movies: the moment shown (Julian
// Day, UT) and the computer clock's reading at the last tick.
// What the program that runs a movie hands each tick besides the dialog's
// values: the ticks since the movie started, the Jet Trails choice and the
// tick's share of a 250 ms tick's step (MOVIE_STEP_MS), which every movie's
// time speed is made for: 1 at 4 frames per second, less at a faster rate,
// so that the simulated clock runs at the same speed per second of wall time.
struct MovieOptions {
    std::uint32_t frame_counter = 0;
    bool trails = false;
    double step = 1.0;
};

// The tick whose step a time speed names, ms.
inline constexpr unsigned MOVIE_STEP_MS = 250;

// The share of MOVIE_STEP_MS a tick every `interval_ms` makes: interval / 250.
double movie_step_share(unsigned interval_ms);

struct MovieClock {
    JulianDay ut = 0.0;
    JulianDay reading = 0.0;
};

// The first frame's moment, UT: the dialog's local date and time of day
// (hours, minutes / 60 included) less the site's time zone (hours).
JulianDay movie_start_time(int day, int month, int year, double hours, double time_zone);
// The same on the site's clock (its named zone when it has one).
JulianDay movie_start_time(int day, int month, int year, double hours, const Location& location);

// One tick of the clock of `kind`.  Frame 0 starts it at `start`; later
// frames advance it by the time speed of `location`: the planetarium by
// speed x the computer clock's progress since the last tick (x 1000 with
// turbo), the ecliptic views by speed days, the Jupiter moons views by
// speed minutes, each times `step` (MovieOptions::step; the planetarium
// follows the computer clock and needs none).  `now` is the computer
// clock's reading (now_julian_day), kept for the next tick.  Day/Night and
// the binary star step their own clocks (day_night_step, advance_binary_year)
// and are left unchanged.
void tick_movie_clock(MovieClock& clock, MovieKind kind, const Location& location,
                      std::uint32_t frame, JulianDay start, JulianDay now, double step = 1.0);

// ---------------------------------------------------------- scene geometry
// All in logical units of a MAP_LOGICAL surface; cw = char_width,
// lh = line_height.

// The side W of the square scene at the left: min(750, 1000 - 22 cw); the
// 22 character widths at the right hold the panel.
int scene_width(const DrawSurface& surface);

// The scene square inset by one unit: (1, W - 1) to (W - 1, 1), logical.
Rect scene_clip_region(const DrawSurface& surface);

// Selects `region` (logical) as the clip of `surface`; a refusal is fatal
// (693, reported as `module`).
void select_clip_region(DrawSurface& surface, const Rect& region, const char* module);

// The top of panel line 1: W, or 750 - lh for the Ecliptic Side view.
int panel_top(const DrawSurface& surface, MovieKind kind);

// The top of panel line n (from 1): y0 - lh (n - 1).
int panel_line_y(const DrawSurface& surface, int y0, int n);

// -------------------------------------------------------------- the frame

// One tick's frame: a fresh picture of the window's drawing size, its
// surface (MAP_LOGICAL, default colours, cleared to the window colour) and
// the scene clip region.  It lives within one tick.
struct MovieFrame {
    // Both must exist: the surface draws through the context.
    MovieFrame(std::unique_ptr<Picture> frame_picture,
               std::unique_ptr<DeviceContext> frame_context);
    MovieFrame(const MovieFrame&) = delete;
    MovieFrame& operator=(const MovieFrame&) = delete;

    std::unique_ptr<Picture> picture;
    std::unique_ptr<DeviceContext> context;
    DrawSurface surface;
    Rect clip{};
};

// Starts a frame for `kind` on a window drawn over `width` x `height`
// pixels.  With `trails` on, the trails picture is created when there is
// none (fatal 866 when it cannot be) and registered with the drawing layer;
// with trails off any trails picture is released.  Failures of pictures
// and surfaces are fatal (693).
std::unique_ptr<MovieFrame> begin_movie_frame(DrawSurface& window, int width, int height,
                                              MovieKind kind, bool trails);

// Copies the whole trails picture onto the frame as its background; nothing
// when there is no trails picture.
void draw_trails_background(MovieFrame& frame);

// Shows the frame: one plain block copy of (0, 0)-(1000, 750) onto the
// window surface (fatal 693 when refused).
void show_movie_frame(DrawSurface& window, MovieFrame& frame);

// Deletes the frame's surface, then its picture.
void end_movie_frame(std::unique_ptr<MovieFrame> frame);

// The trails surface while a trails picture exists, else null.  Its clip is
// the scene (except for the Ecliptic Side view); moving bodies are drawn on
// it a second time as outlines.
DrawSurface* movie_trails_surface();

// Releases the trails picture (discard_screen_image does it through the
// image store); for tests.
void reset_movie_engine();

// -------------------------------------------------------- the information panel

// The panel beside the scene, at x = W + cw, line n at panel_line_y(n), in
// the window text colour; texts from the string table.  `ut` is the clock
// (Julian Day, UT); the date and time shown are local (UT + the site's time
// zone).  `ra` (hours) and `dec` (degrees, [0, 360) as the astronomy core
// gives it) are the planetarium's view centre, `theta` (degrees) and `rho`
// (arc seconds) the binary star's position and `star_name` its name; each is
// used only by the kinds that show it.
void draw_info_panel(DrawSurface& surface, MovieKind kind, bool tracking, bool turbo,
                     const Location& location, JulianDay ut, double ra, double dec, double theta,
                     double rho, const std::string& star_name);

}  // namespace obk
