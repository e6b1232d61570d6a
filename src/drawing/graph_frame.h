// The frame every graph of the Graphs menu shares: a plot rectangle placed by
// margins in character widths and line heights, titles, axis divisions as
// tick marks or grid lines, month and day axes, planet curve labels, and the
// sampling loop that polls its run control before every point.
// Logical units of a MAP_LOGICAL surface (1000 x 750, y upward).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "astro/calendar.h"
#include "astro/site.h"
#include "base/run_control.h"
#include "base/string_table.h"
#include "base/text_format.h"
#include "drawing/surface.h"

namespace obk {

// The Display menu items that choose how axis divisions are drawn.
inline constexpr int COMMAND_TICK_MARKS = 121;
inline constexpr int COMMAND_GRID_LINES = 122;

// Plot placement, logical units: the plot runs from (left, bottom) to
// (left + width, bottom + height); left is also the right margin.
struct GraphLayout {
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
};

// left = left_chars * char_width, bottom = bottom_lines * line_height,
// width = 1000 - 2 left, height = 750 - 2 bottom.
GraphLayout make_graph_layout(const DrawSurface& surface, int left_chars, int bottom_lines);

// Where one planet's name goes above a planet graph; one per planet from
// Earth (2) to Pluto (10), indexed by planet - 2.
struct CurveLabelSlot {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool drawn = false;
};
using CurveLabelSlots = std::array<CurveLabelSlot, 9>;

// How a graph draws what the program's Display menu chooses.
struct GraphOptions {
    bool tick_marks = true;  // axis divisions as tick marks; false: grid lines
};

// A division at x from y0 up to y0 + length: with tick marks one char_width
// at each end, with grid lines the whole segment.  Current pen.
void draw_tick_vertical(DrawSurface& surface, int x, int y0, int length,
                        const GraphOptions& options);
// A division at y from x0 right to x0 + length, as draw_tick_vertical.
void draw_tick_horizontal(DrawSurface& surface, int y, int x0, int length,
                          const GraphOptions& options);

// base + nearest_long((value - origin) / range * length): a value on an axis
// of `length` logical units that spans `range` from `origin`.
int scale_to_axis(int base, int length, double range, double value, double origin);

// Days in the calendar year, 365 or 366 (1582 has its own count).
int days_in_year(std::int16_t year);

// Month divisions of a year axis with the month numbers below the plot;
// `days` from days_in_year, `start` the Julian Day of 1 January 0h.
void draw_month_axis(std::int16_t year, int days, int left, int width, int bottom, int height,
                     JulianDay start, DrawSurface& surface, const GraphOptions& options);

// The year's equinoxes and solstices as full-height lines in the current pen,
// labelled above the plot, each at its instant's reading on the site's
// clock (the plotted time scale).
void draw_season_lines(std::int16_t year, int left, int width, int bottom, int height, int days,
                       JulianDay start, const Location& site, DrawSurface& surface);

// Day divisions of a one-month axis with columns `column_width` wide from
// `first_division` to days - 1, and the odd day numbers (and the next
// month's "1" when it is odd) `label_drop` below the plot.
void draw_day_axis(int days, int column_width, int left, int bottom, int height, int first_division,
                   int label_drop, DrawSurface& surface, const GraphOptions& options);

// Two staggered rows of name places above the plot, one evenly spaced
// column per planet from Earth (with `include_earth`) or Mercury to Pluto.
void place_curve_labels(int width, int height, int left, int bottom, bool include_earth,
                        CurveLabelSlots& label_slots, DrawSurface& surface);
// Once the curve of `planet` (2-10) reaches its column at (x, y): a leader
// straight up to the name's row and the name there.  Call after each segment.
void label_curve(DrawSurface& surface, int planet, int x, int y, CurveLabelSlots& label_slots);

// The segment, unless its ends lie half the plot height or more apart (a
// quantity that wrapped around its range).
void draw_line_unless_wrap(DrawSurface& surface, int x1, int y1, int x2, int y2, int height);

// The plot frame in the window-text colour.
void draw_plot_frame(DrawSurface& surface, const GraphLayout& layout);
// The title centred above the plot with its top `lines_down` line heights
// below the top edge (1, or 2 to leave room for planet names).
void draw_graph_title(DrawSurface& surface, const GraphLayout& layout, const std::string& title,
                      int lines_down);
// The x-axis title centred under the plot with its top at 2 line heights.
void draw_x_axis_title(DrawSurface& surface, const GraphLayout& layout, const std::string& title);
// The y-axis title written downward at left - chars_left * char_width.
void draw_y_axis_title(DrawSurface& surface, const GraphLayout& layout, const std::string& title,
                       int chars_left);

// A y-axis label at x centred on the division at y: its top half a line
// above y.
void draw_division_label(DrawSurface& surface, int x, int y, const std::string& text);

// String `number` of the string table used as the printf format of `values`
// (a title or a label; at most 160 characters).
template <typename... Values>
std::string format_string(int number, const Values&... values) {
    std::string text = fill_string(number, values...);
    if (text.size() > 160)
        text.resize(160);
    return text;
}

// The end of a curve drawn so far: each new point is joined to it by a
// line in the current pen.
struct CurveTrace {
    DrawSurface& surface;
    bool started = false;
    int x = -1;
    int y = -1;

    void to(int next_x, int next_y);
};

// One sample of a time series: its Julian Day and that moment's date.
using CurveSample = std::function<void(JulianDay jd, const CalendarDate& date)>;

// Samples from `start` to `end` (Julian Days): run.poll(true) before each
// sample, then `sample`; afterwards jd += skip, the run ends when jd >= end,
// else jd = min(jd + step, end), so the last sample falls on `end`.  skip is
// 0 for the standard advance.  False when the poll asked to stop.
bool sample_curve(RunControl& run, JulianDay start, JulianDay end, double skip, double step,
                  const CurveSample& sample);

// Selects the shared pen of the palette colour assigned to `slot`.
void select_curve_pen(DrawSurface& surface, int slot);

}  // namespace obk
