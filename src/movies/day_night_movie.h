// The Day/Night movie: the world map with the sunlit half inverted, stepped
// by real time, an hour, a day, a week or a month; the terminator from the
// Sun's apparent place and Greenwich sidereal time, for the years 1000-3000.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "astro/calendar.h"
#include "astro/site.h"
#include "drawing/surface.h"

namespace obk {

// The map image in the program's directory: 640 x 350 pixels, one bit per
// pixel, coastlines white on black, longitude -180 to 180 from left to right
// and latitude 90 to -90 from top to bottom.
inline constexpr const char* WORLDMAP_FILE = "WORLDMAP.pbm";

// The map's path in the desktop's program directory.
std::string world_map_path();

// The lit band is computed on a grid of 321 columns over 360 degrees of
// longitude (column 0 at 180 degrees west) and drawn with 320 columns to
// the 1000 logical units; rows 1..175 run from south to north, row a at
// y = a * 750 / 175.
inline constexpr int MAP_GRID_COLUMNS = 321;
inline constexpr int MAP_DRAWN_COLUMNS = 320;
inline constexpr int MAP_ROWS = 175;
// A half-width of a whole-width band (polar day).
inline constexpr std::int16_t FULL_BAND = 160;

// Entry i is row 175 - i: -1 where the row has no lit band, else the band's
// half-width in columns (at least 1).
using LitTable = std::array<std::int16_t, MAP_ROWS>;

// The steps of the clock by index (Location::speed_step).
inline constexpr int STEP_REAL_TIME = 0;
inline constexpr int STEP_HOUR = 1;
inline constexpr int STEP_DAY = 2;
inline constexpr int STEP_WEEK = 3;
inline constexpr int STEP_MONTH = 4;

// The next moment (Julian Day, UT) after `jd` by step `index`: real time
// adds the computer clock's progress `now` - `previous` (both from
// now_julian_day); 1 hour, 1 day, 7 days; one calendar month keeps the day
// of the month and the time of day (a day the next month lacks runs over
// into the month after, as julian_day counts it).  Any other index leaves
// jd as it is.  A `step` below 1 (MovieOptions::step) takes that share of
// the hour, day, week or month; real time needs none.
JulianDay day_night_step(JulianDay jd, JulianDay previous, JulianDay now, int index,
                         double step = 1.0);

// The half-widths of the lit band row by row for the Sun at declination
// `declination` (degrees; [0, 360) as the Sun's theory gives it, or
// signed): the terminator traced at 101 points, rows between two points
// filled in by a straight line.  A point that falls on row 0 (within about
// a degree of a pole) has no row of the table and is left out.
void lit_half_widths(double declination, LitTable& table);

// Lights the rows round the pole the Sun shines on (the north one for a
// declination of 0 or more) across the whole width: from that pole's end of
// the table every row without a band, and the three rows after them.
void fill_polar_day(LitTable& table, double declination);

// The subsolar point's column of the 321-column grid (0 at 180 degrees
// west, fractional), and the Sun's declination (degrees, [0, 360)), at
// `ut` (Julian Day, UT).
double subsolar_column(JulianDay ut, double* declination);

// Fills the lit bands of `table` about column `subsolar` in the window
// text colour onto `surface` (MAP_LOGICAL); a band that runs past the right
// edge goes on at the left.
void draw_lit_bands(const LitTable& table, double subsolar, DrawSurface& surface);

// The title and, below it, the date line in the bottom left corner of
// `surface` (MAP_LOGICAL), on a box of the window colour laid over the map
// already drawn, so that no coast line runs through the letters; both stay
// inside the picture and clear of each other.
void draw_caption(DrawSurface& surface, const std::string& title, const std::string& date_line);

// One tick of the movie: on frame 0 the clock starts at the local date and
// time (`hours` with the minutes as a fraction) less the site's time zone,
// later frames step it by `step` (0..4) times `share` (MovieOptions::step).  The scaled map is made
// in image slot 1 when there is none (or it has another size), the frame is drawn off screen and
// copied inverted onto `window` (MAP_LOGICAL over `width` x `height` pixels).  A missing or
// unreadable map is fatal (693).
void day_night_tick(const Location& location, int day, int month, int year, double hours, int step,
                    DrawSurface& window, int width, int height, std::uint32_t frame_counter,
                    double share = 1.0);

// The clock of the last frame drawn (Julian Day, UT).
JulianDay day_night_time();

// Back to the state before any tick (tests); the scaled map lives in the
// image store and goes with discard_screen_image.
void reset_day_night_movie();

}  // namespace obk
