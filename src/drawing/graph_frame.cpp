/*
 * Supplies the pieces graphs are assembled from: plot placement, axis divisions, labels, curve
 * segments and the loop that samples a time series. A caller makes a layout from character sizes,
 * draws frame and axes from it, then feeds points computed by its sample function into the line
 * helpers. Nothing is kept between calls here; progress along a curve lives in the caller's
 * CurveTrace and CurveLabelSlots. Most lines use whatever pen is current, so the pen has to be
 * selected first, and place_curve_labels must fill the slots before label_curve reads them.
 */
#include "drawing/graph_frame.h"

#include <cstdio>
#include <cstdlib>

#include "astro/sun.h"
#include "drawing/colors.h"

namespace obk {

GraphLayout make_graph_layout(const DrawSurface& surface, int left_chars, int bottom_lines) {
    GraphLayout layout;
    layout.left = static_cast<std::int16_t>(left_chars * char_width(surface));
    layout.bottom = static_cast<std::int16_t>(bottom_lines * line_height(surface));
    // The margin is taken off both sides: 8 characters of width 10 give left = 80 and width = 1000
    // - 160 = 840. Large margins on a wide font can eat up the whole plot.
    layout.width = static_cast<std::int16_t>(LOGICAL_WIDTH - 2 * layout.left);
    layout.height = static_cast<std::int16_t>(LOGICAL_HEIGHT - 2 * layout.bottom);
    return layout;
}

void draw_tick_vertical(DrawSurface& surface, int x, int y0, int length,
                        const GraphOptions& options) {
    if (options.tick_marks) {
        const int cw = char_width(surface);
        draw_line(surface, x, y0, x, y0 + cw);
        // The second mark is measured back from the far end, so both point into the plot and
        // neither crosses its edge.
        draw_line(surface, x, y0 + length - cw, x, y0 + length);
    } else {
        draw_line(surface, x, y0, x, y0 + length);
    }
}

void draw_tick_horizontal(DrawSurface& surface, int y, int x0, int length,
                          const GraphOptions& options) {
    if (options.tick_marks) {
        const int cw = char_width(surface);
        draw_line(surface, x0, y, x0 + cw, y);
        draw_line(surface, x0 + length - cw, y, x0 + length, y);
    } else {
        draw_line(surface, x0, y, x0 + length, y);
    }
}

int scale_to_axis(int base, int length, double range, double value, double origin) {
    // Day 31 of a 365-day range on an axis 840 long from base 80 gives 31 / 365 * 840 = 71.3, so
    // 80 + 71 = 151. The range must not be zero, and values outside it land beyond the axis rather
    // than being clipped.
    return base + nearest_long((value - origin) / range * length);
}

int days_in_year(std::int16_t year) {
    const JulianDay start = julian_day(1.0, 1, year);
    const auto next = static_cast<std::int16_t>(year + 1);
    // Counts from 1 January to 31 December and adds one to include both: 364 + 1 in a common year.
    // Taking the difference of Julian Days lets the calendar conversion settle leap years.
    return nearest_long(julian_day(1.0, 1, next) - 1.0 - start) + 1;
}

void draw_month_axis(std::int16_t year, int days, int left, int width, int bottom, int height,
                     JulianDay start, DrawSurface& surface, const GraphOptions& options) {
    const int lh = line_height(surface);
    for (int month = 1; month <= 12; ++month) {
        // Since start is 1 January, month 1 falls exactly on the left edge, and the spacing
        // follows the real month lengths.
        const int x = scale_to_axis(left, width, days,
                                    julian_day(1.0, static_cast<std::int16_t>(month), year), start);
        draw_tick_vertical(surface, x, bottom, height, options);
        draw_text_centred(surface, x, bottom - lh / 2, std::to_string(month));
    }
}

void draw_season_lines(std::int16_t year, int left, int width, int bottom, int height, int days,
                       JulianDay start, const Location& site, DrawSurface& surface) {
    std::array<JulianDay, 4> instants{};
    equinoxes_solstices(year, instants);
    const int lh = line_height(surface);
    // One and a half line heights above the plot: 30 units for a line height of 20.
    const int label_top = bottom + height + mul_div(static_cast<std::int16_t>(lh), 3, 2);
    for (int i = 0; i < 4; ++i) {
        const int x = scale_to_axis(
            left, width, days, local_from_ut(site, instants[static_cast<std::size_t>(i)]), start);
        draw_line(surface, x, bottom, x, bottom + height);
        draw_text_centred(surface, x, label_top, season_abbrev(i));
    }
}

void draw_day_axis(int days, int column_width, int left, int bottom, int height, int first_division,
                   int label_drop, DrawSurface& surface, const GraphOptions& options) {
    for (int i = first_division; i <= days - 1; ++i) {
        draw_tick_vertical(surface, left + i * column_width, bottom, height, options);
    }
    const int cw = char_width(surface);
    int x = left;
    // Label v stands at the left edge of day v's column. After 30 days v = 31 is odd and is
    // written as "1", one character further right; after 31 days v = 32 is even, so no closing
    // label appears.
    for (int v = 1; v <= days + 1; ++v) {
        // The closing label is the first day of the next month.
        const bool closing = v == days + 1;
        if (closing) {
            x += cw;
        }
        if (is_odd(v) != 0) {
            draw_text_centred(surface, x, bottom - label_drop, std::to_string(closing ? 1 : v));
        }
        x += column_width;
    }
}

void place_curve_labels(int width, int height, int left, int bottom, bool include_earth,
                        CurveLabelSlots& label_slots, DrawSurface& surface) {
    const int lh = line_height(surface);
    // Without the Earth the columns start at planet 3 and slot 0 is not written, so it keeps its
    // earlier contents.
    const int first = include_earth ? 2 : 3;
    // Divides the width by the number of planets, 9 or 8. A width of 840 without the Earth gives
    // step = 105, so Mercury's name is centred at left + 52 and the next at left + 157.
    const int step = width / (11 - first);
    for (int planet = first; planet <= 10; ++planet) {
        CurveLabelSlot& slot = label_slots[static_cast<std::size_t>(planet - 2)];
        slot.x = static_cast<std::int16_t>(left + step / 2 + step * (planet - first));
        int y = bottom + height + lh;
        // Every second planet goes one line higher, which keeps long neighbouring names from
        // running into each other.
        if (is_odd(planet - 2) != 0) {
            y += lh;
        }
        slot.y = static_cast<std::int16_t>(y);
        slot.drawn = false;
    }
}

void label_curve(DrawSurface& surface, int planet, int x, int y, CurveLabelSlots& label_slots) {
    if (planet < 2 || planet > 10) {
        return;
    }
    CurveLabelSlot& slot = label_slots[static_cast<std::size_t>(planet - 2)];
    // Fires at the first point at or past the column, so it suits curves drawn from left to right.
    // The leader uses the curve's own x, which may lie a little right of the slot; drawn then
    // stops later points from repeating it.
    if (x >= slot.x && !slot.drawn) {
        draw_line(surface, x, y, x, slot.y);
        draw_body_label(surface, planet, x, slot.y);
        slot.drawn = true;
    }
}

void draw_line_unless_wrap(DrawSurface& surface, int x1, int y1, int x2, int y2, int height) {
    // For a height of 500 a jump of 249 is still drawn and one of 250 is not, so a curve leaving
    // at the top and returning at the bottom gets no line across the plot.
    if (std::abs(y2 - y1) < height / 2) {
        draw_line(surface, x1, y1, x2, y2);
    }
}

void draw_plot_frame(DrawSurface& surface, const GraphLayout& layout) {
    draw_frame(surface, layout.left, layout.bottom, layout.left + layout.width,
               layout.bottom + layout.height, false,
               desktop().system_colour(SystemColour::window_text));
}

void draw_graph_title(DrawSurface& surface, const GraphLayout& layout, const std::string& title,
                      int lines_down) {
    draw_text_centred(surface, layout.left + layout.width / 2,
                      LOGICAL_HEIGHT - lines_down * line_height(surface), title);
}

void draw_x_axis_title(DrawSurface& surface, const GraphLayout& layout, const std::string& title) {
    draw_text_centred(surface, layout.left + layout.width / 2, 2 * line_height(surface), title);
}

void draw_y_axis_title(DrawSurface& surface, const GraphLayout& layout, const std::string& title,
                       int chars_left) {
    draw_text_vertical(surface, layout.left - chars_left * char_width(surface),
                       layout.bottom + layout.height / 2, title);
}

void draw_division_label(DrawSurface& surface, int x, int y, const std::string& text) {
    draw_text_centred(surface, x, y + line_height(surface) / 2, text);
}

// The first point is only remembered. Setting started back to false lifts the pen and begins a new
// piece of curve.
void CurveTrace::to(int next_x, int next_y) {
    if (started) {
        draw_line(surface, x, y, next_x, next_y);
    }
    started = true;
    x = next_x;
    y = next_y;
}

// The start is sampled even when it is not before end. With start 0, end 10, step 4 and skip 0 the
// samples fall on 0, 4, 8 and 10. Skip and step together must move jd forward, or the loop runs
// until the poll stops it.
bool sample_curve(RunControl& run, JulianDay start, JulianDay end, double skip, double step,
                  const CurveSample& sample) {
    JulianDay jd = start;
    for (;;) {
        if (run.poll(true)) {
            return false;
        }
        sample(jd, calendar_from_jd(jd));
        jd += skip;
        // Tested after skip is added, so a skip that itself reaches end finishes the run without
        // another sample.
        if (jd >= end) {
            return true;
        }
        jd = min_of(jd + step, end);
    }
}

void select_curve_pen(DrawSurface& surface, int slot) {
    // Works because shared pens 0 to 15 are numbered like the palette; build_pens must have run.
    select_palette_pen(surface, slot_color(slot));
}

}  // namespace obk
