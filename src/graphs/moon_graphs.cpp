/*
 * Draws two curves of the Moon, its daily motion over a year and its illuminated fraction over a
 * month. Both turn civil days into the UT moment of local midnight with local_midnight and ask
 * moon_at for the Moon at that moment. The speed graph takes the difference of successive
 * longitudes, so its samples must come in order of date and each depends on the one before. The
 * illumination graph plots every sample by itself, in day columns of equal width.
 */
#include "graphs/moon_graphs.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "astro/moon.h"
#include "base/string_table.h"
#include "drawing/colors.h"
#include "drawing/graph_frame.h"
#include "format/format.h"
#include "format/names.h"

namespace obk {

namespace {

constexpr int STR_DAY_OF_MONTH = 4;
constexpr int STR_MONTH = 7;
constexpr int STR_SPEED_TITLE = 29;
constexpr int STR_DEGREES_PER_DAY = 30;
constexpr int STR_ILLUMINATION_TITLE = 31;
constexpr int STR_ILLUMINATED_FRACTION = 32;

constexpr double SLOWEST = 11.0;  // degrees per day at the bottom edge
constexpr double FASTEST = 16.0;  // and at the top edge

}  // namespace

// At zone +1 local midnight comes at 23:00 UT of the day before, 1/24 day earlier than date_jd.
JulianDay local_midnight(JulianDay date_jd, double time_zone) {
    return date_jd - time_zone / 24.0;
}

JulianDay local_midnight(JulianDay date_jd, const Location& site) {
    return site.zone ? ut_from_local(site, date_jd) : local_midnight(date_jd, site.time_zone);
}

// The position routine takes the day and the UT hours apart, so a day of 19.75 goes in as day 19
// and 18.0 hours. It also fills values not needed here; only the longitude, brought into [0, 360),
// and the fraction are passed on.
MoonSample moon_at(JulianDay jd) {
    const CalendarDate date = calendar_from_jd(jd);
    const double whole = std::floor(date.day);
    double lon = 0.0, lat = 0.0, parallax = 0.0, semidiameter = 0.0, fraction = 0.0, shadow = 0.0,
           ra = 0.0, dec = 0.0;
    moon_position((date.day - whole) * 24.0, static_cast<std::int16_t>(whole), date.month,
                  date.year, lon, lat, parallax, semidiameter, fraction, shadow, ra, dec);
    return MoonSample{normalize_degrees(lon), fraction};
}

void graph_moon_speed(RunControl& run, const GraphOptions& options, std::int16_t year,
                      Location site, DrawSurface& surface) {
    const GraphLayout l = make_graph_layout(surface, 7, 4);
    const int cw = char_width(surface);
    const int lh = line_height(surface);
    draw_frame(surface, l.left, LOGICAL_HEIGHT - 4 * lh, LOGICAL_WIDTH - l.left, 4 * lh, false,
               desktop().system_colour(SystemColour::window_text));
    draw_graph_title(surface, l, format_string(STR_SPEED_TITLE, static_cast<int>(year)), 1);
    draw_x_axis_title(surface, l, load_string(STR_MONTH));
    draw_y_axis_title(surface, l, load_string(STR_DEGREES_PER_DAY), 5);

    // A speed of 13.5, midway between the two limits, lands at half the plot height.
    auto y_of = [&](double speed) {
        return l.bottom + nearest_long((speed - SLOWEST) / (FASTEST - SLOWEST) * l.height);
    };
    for (int v = 11; v <= 16; ++v) {
        const int y = y_of(v);
        draw_tick_horizontal(surface, y, l.left, l.width, options);
        char label[8];
        std::snprintf(label, sizeof label, "%2d", v);
        draw_division_label(surface, l.left - 2 * cw, y, label);
    }
    const JulianDay start = julian_day(1.0, 1, year);
    const int days = days_in_year(year);
    draw_month_axis(year, days, l.left, l.width, l.bottom, l.height, start, surface, options);

    select_curve_pen(surface, SLOT_MOON);
    const JulianDay end = julian_day(1.0, 1, static_cast<std::int16_t>(year + 1)) - 1.0;
    double previous_longitude = 0.0;
    int previous_x = -1;
    int previous_y = -1;
    // The two days before 1 January only prime the previous longitude, so
    // the first point is a real day's motion.
    sample_curve(run, start - 2.0, end, 0.0, 1.0, [&](JulianDay jd, const CalendarDate&) {
        const double longitude = moon_at(local_midnight(jd, site)).longitude;
        // The longitude starts again at 0 after 360, so a day from 355 to 8 degrees first gives
        // 347, and its distance from 360 is the true motion of 13.
        double speed = std::fabs(longitude - previous_longitude);
        if (speed > 180.0) {
            speed = std::fabs(speed - 360.0);
        }
        const int x = scale_to_axis(l.left, l.width, days, jd, start);
        const int y = y_of(speed);
        // The first segment runs from the point of 1 January to that of 2 January. Earlier points
        // belong to days before the axis, and the very first speed is meaningless because it is
        // measured from a longitude of 0.
        if (jd >= start + 1.0) {
            draw_line(surface, previous_x, previous_y, x, y);
        }
        previous_longitude = longitude;
        previous_x = x;
        previous_y = y;
    });
}

void graph_moon_illumination(RunControl& run, const GraphOptions& options, std::int16_t year,
                             std::int16_t month, Location site, DrawSurface& surface) {
    const int days = days_in_month(month, year);
    std::string month_name;
    load_month_name(month, month_name);
    remove_blanks(month_name);

    const int cw = char_width(surface);
    const int lh = line_height(surface);
    GraphLayout l;
    l.left = static_cast<std::int16_t>(7 * cw);
    l.bottom = static_cast<std::int16_t>(4 * lh);
    // Sharing the space among days + 1 columns but using only days of them leaves at least one
    // column free beyond the right margin.
    const int column = static_cast<int>(std::trunc(static_cast<double>(LOGICAL_WIDTH - 2 * l.left) /
                                                   static_cast<double>(days + 1)));
    l.width = static_cast<std::int16_t>(column * days);
    l.height = static_cast<std::int16_t>(LOGICAL_HEIGHT - 2 * l.bottom);
    draw_plot_frame(surface, l);
    draw_graph_title(
        surface, l,
        format_string(STR_ILLUMINATION_TITLE, month_name.c_str(), static_cast<int>(year)), 2);
    draw_x_axis_title(surface, l, load_string(STR_DAY_OF_MONTH));
    draw_y_axis_title(surface, l, load_string(STR_ILLUMINATED_FRACTION), 6);
    draw_day_axis(days, column, l.left, l.bottom, l.height, 1, lh / 2, surface, options);

    auto y_of = [&](double fraction) { return l.bottom + nearest_long(l.height * fraction); };
    // Counting fifths as whole numbers makes the last division exactly 1.0, with no rounding error
    // built up on the way.
    for (int k = 0; k <= 5; ++k) {
        const double fraction = k / 5.0;
        const int y = y_of(fraction);
        draw_division_label(surface, l.left - 3 * cw, y, format_fixed(fraction, 2, 1));
        draw_tick_horizontal(surface, y, l.left, l.width, options);
    }

    select_curve_pen(surface, SLOT_MOON);
    const JulianDay first_day = julian_day(1.0, month, year);
    CurveTrace curve{surface};
    // The loop runs to days inclusive: the last point is the midnight that ends the month and
    // falls on the right edge, left + column * days. Each midnight is converted on its own, so a
    // named zone's change of offset within the month is followed.
    for (int i = 0; i <= days; ++i) {
        if (run.poll(true)) {
            return;
        }
        const double fraction = moon_at(local_midnight(first_day + i, site)).illuminated_fraction;
        curve.to(l.left + i * column, y_of(fraction));
    }
}

}  // namespace obk
