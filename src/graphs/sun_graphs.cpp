/*
 * Plots five curves of the Sun over one calendar year and works out two of the quantities behind
 * them, the noon shadow and the azimuth of sunrise. The graphs draw their fixed parts first, then
 * select the curve pen and let sample_curve call a lambda with a Julian Day and its calendar date;
 * the lambda computes a value and passes the scaled point to a CurveTrace. Three graphs share a
 * YearFrame, so that their curve and month axis use the same start and day count, while the other
 * two scale for themselves. Logical y grows upward throughout, and nothing is kept between calls.
 */
#include "graphs/sun_graphs.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/coords.h"
#include "astro/riseset.h"
#include "astro/sun.h"
#include "base/string_table.h"
#include "drawing/colors.h"
#include "drawing/graph_frame.h"
#include "format/format.h"

namespace obk {

namespace {

// Numbers in the string table. The equation title and the four site titles are format strings, so
// their placeholders must agree in order and type with the arguments passed here.
constexpr int STR_MONTH = 7;
constexpr int STR_EQUATION_TITLE = 19;
constexpr int STR_MINUTES = 20;
constexpr int STR_DAY_LENGTH_TITLE = 21;
constexpr int STR_HOURS = 22;
constexpr int STR_SUN_ANGLE_TITLE = 23;
constexpr int STR_ANGLE_AT_TRANSIT = 24;
constexpr int STR_SUN_SHADOW_TITLE = 25;
constexpr int STR_SHADOW_AXIS = 26;
constexpr int STR_SUNRISE_TITLE = 27;
constexpr int STR_SUNRISE_AXIS = 28;

constexpr int BODY_SUN = 0;
// One Latin-1 byte, so that a single %c can write it and it takes one place in the small label
// buffers.
constexpr char DEGREE_SIGN = '\xB0';

// Day Length, Sun Angle and Sun Shadow: at longitude 0 and zone 0 the UT
// hour 12 is local mean noon, so the graph depends on latitude and date only.
Location at_greenwich(Location site) {
    // On the zero meridian both hemispheres mean the same place; a fixed one keeps the result
    // independent of the hemisphere the site came with.
    site.longitude = 0.0;
    site.lon_hemisphere = LON_WEST;
    return on_ut_clock(site);
}

// "... Graph for %d (%s %c)": the year, the latitude and its hemisphere.
std::string site_title(int number, std::int16_t year, const Location& site) {
    // The temporary string from format_dms lives until the whole call has returned, so its c_str()
    // stays valid while the title is formatted.
    return format_string(number, static_cast<int>(year), format_dms(site.latitude, true).c_str(),
                         direction_letter(site.lat_hemisphere));
}

// The day of a CalendarDate carries the time as a fraction, which the cast cuts off: 14.75 becomes
// 14. The hour has to be passed separately wherever it matters.
std::int16_t whole_day(const CalendarDate& date) {
    return static_cast<std::int16_t>(date.day);
}

// The Sun's altitude (degrees, folded into [0, 360)) at `ut` hours of a UT date.
double sun_altitude(double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                    const Location& site) {
    double ra = 0.0, dec = 0.0, longitude = 0.0, distance = 0.0, semidiameter = 0.0, anomaly = 0.0;
    sun_position(ut, day, month, year, true, &ra, &dec, &longitude, &distance, &semidiameter,
                 &anomaly);
    double azimuth = 0.0, altitude = 0.0;
    equatorial_to_horizontal(ut, ra, dec, day, month, year, azimuth, altitude, site);
    // An altitude below the horizon comes back large, -5 as 355, so callers must test for more
    // than 90 and not for less than 0.
    return normalize_degrees(altitude);
}

// Frame, titles and the year axis of the three graphs with months across.
struct YearFrame {
    GraphLayout layout;
    // 0h UT of 1 January, the zero point of the date axis.
    JulianDay start = 0.0;
    int days = 0;
};

// Draws only what does not depend on the value scale. The caller adds its own horizontal divisions
// and then calls draw_year_axis with the frame returned here.
YearFrame draw_year_frame(DrawSurface& surface, std::int16_t year, const std::string& title,
                          const std::string& y_title) {
    YearFrame frame;
    frame.layout = make_graph_layout(surface, 7, 4);
    frame.start = julian_day(1.0, 1, year);
    frame.days = days_in_year(year);
    draw_plot_frame(surface, frame.layout);
    draw_graph_title(surface, frame.layout, title, 1);
    draw_x_axis_title(surface, frame.layout, load_string(STR_MONTH));
    draw_y_axis_title(surface, frame.layout, y_title, 6);
    return frame;
}

void draw_year_axis(DrawSurface& surface, std::int16_t year, const YearFrame& frame,
                    const Location& site, const GraphOptions& options) {
    const GraphLayout& l = frame.layout;
    draw_month_axis(year, frame.days, l.left, l.width, l.bottom, l.height, frame.start, surface,
                    options);
    draw_season_lines(year, l.left, l.width, l.bottom, l.height, frame.days, frame.start, site,
                      surface);
}

// 0h UT of 31 December, found by stepping back one day from the next 1 January, so leap years need
// no case of their own.
JulianDay last_day_of(std::int16_t year) {
    return julian_day(1.0, 1, static_cast<std::int16_t>(year + 1)) - 1.0;
}

}  // namespace

void graph_equation_of_time(RunControl& run, const GraphOptions& options, std::int16_t year,
                            Location site, DrawSurface& surface) {
    const YearFrame frame =
        draw_year_frame(surface, year, format_string(STR_EQUATION_TITLE, static_cast<int>(year)),
                        load_string(STR_MINUTES));
    const GraphLayout& l = frame.layout;
    const int cw = char_width(surface);
    const int lh = line_height(surface);
    const int half = l.height / 2;
    // Zero minutes lies at mid-height and 20 minutes is one half of the plot: with a height of
    // 400, +10 gives 200 + 100 = 300 above the bottom and -20 gives the bottom itself.
    auto y_of = [&](double minutes) {
        return l.bottom + nearest_long(half + half * minutes / 20.0);
    };
    for (int v = -20; v <= 20; v += 5) {
        const int y = y_of(v);
        draw_tick_horizontal(surface, y, l.left, l.width, options);
        char label[8];
        std::snprintf(label, sizeof label, "%3d", v);
        surface.dc.text_out(l.left - 4 * cw, y + lh / 2, label);
    }
    draw_year_axis(surface, year, frame, site, options);

    select_curve_pen(surface, SLOT_SUN);
    CurveTrace curve{surface};
    sample_curve(
        run, frame.start, last_day_of(year), 3.0, 3.0, [&](JulianDay jd, const CalendarDate& date) {
            // equation_of_time answers in hours, the axis is in minutes: 0.25 becomes 15.
            const double minutes = equation_of_time(whole_day(date), date.month, date.year) * 60.0;
            curve.to(scale_to_axis(l.left, l.width, frame.days, jd, frame.start), y_of(minutes));
        });
}

void graph_day_length(RunControl& run, const GraphOptions& options, std::int16_t year,
                      Location site, DrawSurface& surface) {
    // Must come before the title and the sampling, since rise_set and sun_altitude below both rely
    // on 12h UT being local mean noon.
    site = at_greenwich(site);
    const YearFrame frame = draw_year_frame(
        surface, year, site_title(STR_DAY_LENGTH_TITLE, year, site), load_string(STR_HOURS));
    const GraphLayout& l = frame.layout;
    const int cw = char_width(surface);
    auto y_of = [&](double hours) { return l.bottom + nearest_long(l.height * hours / 24.0); };
    for (int v = 0; v <= 24; v += 2) {
        const int y = y_of(v);
        draw_tick_horizontal(surface, y, l.left, l.width, options);
        char label[8];
        std::snprintf(label, sizeof label, "%2d", v);
        draw_division_label(surface, l.left - 2 * cw, y, label);
    }
    draw_year_axis(surface, year, frame, site, options);

    select_curve_pen(surface, SLOT_SUN);
    CurveTrace curve{surface};
    sample_curve(
        run, frame.start, last_day_of(year), 0.0, 7.0, [&](JulianDay jd, const CalendarDate& date) {
            const std::int16_t day = whole_day(date);
            double rise = 0.0, set = 0.0;
            // A value of exactly -1.0 means that the event does not occur on this date, so it has
            // to be sorted out before the two hours are subtracted.
            rise_set(BODY_SUN, day, date.month, date.year, &rise, &set, site);
            double hours = 0.0;
            if (rise == -1.0 || set == -1.0) {
                // No rising or setting: polar day or polar night by the
                // noon altitude (a negative one folds to above 270).
                hours = sun_altitude(12.0, day, date.month, date.year, site) > 90.0 ? 0.0 : 24.0;
            } else {
                hours = std::fabs(set - rise);
            }
            curve.to(scale_to_axis(l.left, l.width, frame.days, jd, frame.start), y_of(hours));
        });
}

void graph_sun_angle(RunControl& run, const GraphOptions& options, std::int16_t year, Location site,
                     DrawSurface& surface) {
    site = at_greenwich(site);
    const YearFrame frame =
        draw_year_frame(surface, year, site_title(STR_SUN_ANGLE_TITLE, year, site),
                        load_string(STR_ANGLE_AT_TRANSIT));
    const GraphLayout& l = frame.layout;
    const int cw = char_width(surface);
    auto y_of = [&](double degrees) { return l.bottom + nearest_long(l.height * degrees / 90.0); };
    for (int v = 0; v <= 90; v += 10) {
        const int y = y_of(v);
        draw_tick_horizontal(surface, y, l.left, l.width, options);
        char label[8];
        std::snprintf(label, sizeof label, "%2d%c", v, DEGREE_SIGN);
        draw_division_label(surface, l.left - 2 * cw, y, label);
    }
    draw_year_axis(surface, year, frame, site, options);

    select_curve_pen(surface, SLOT_SUN);
    CurveTrace curve{surface};
    sample_curve(
        run, frame.start, last_day_of(year), 0.0, 5.0, [&](JulianDay jd, const CalendarDate& date) {
            // Hours of apparent minus mean time: when positive, the Sun crosses the meridian
            // before mean noon.
            const double e = equation_of_time(whole_day(date), date.month, date.year);
            // With e = 0.25 the transit falls at 12 - 0.25 = 11.75h UT. The Julian Day is at 0h,
            // so half a day is added for noon and the equation, turned into days, is taken off.
            const CalendarDate transit = calendar_from_jd(jd + 0.5 - e / 24.0);
            const double day = std::floor(transit.day);
            // The fraction of the day goes back to hours for sun_altitude, which wants whole day
            // and hour apart: day 5.489583 gives day 5 and about 11.75h.
            double altitude =
                sun_altitude((transit.day - day) * 24.0, static_cast<std::int16_t>(day),
                             transit.month, transit.year, site);
            // More than 90 is a folded negative altitude, a Sun below the horizon even at transit;
            // it is drawn on the bottom line.
            if (altitude > 90.0) {
                altitude = 0.0;
            }
            curve.to(scale_to_axis(l.left, l.width, frame.days, jd, frame.start), y_of(altitude));
        });
}

// Only the date of `jd` counts, as the hour is fixed at 12. The Sun should be above the horizon
// then: at altitude 45 the length is 1, at 30 about 1.73, and towards 0 it grows without limit.
// Latitudes up to 60 keep the noon Sun at roughly 6.5 degrees or more.
Shadow shadow_at_noon(JulianDay jd, Location site) {
    const CalendarDate date = calendar_from_jd(jd);
    const std::int16_t day = whole_day(date);
    double ra = 0.0, dec = 0.0, longitude = 0.0, distance = 0.0, semidiameter = 0.0, anomaly = 0.0;
    sun_position(12.0, day, date.month, date.year, true, &ra, &dec, &longitude, &distance,
                 &semidiameter, &anomaly);
    double azimuth = 0.0, altitude = 0.0;
    equatorial_to_horizontal(12.0, ra, dec, day, date.month, date.year, azimuth, altitude, site);
    Shadow shadow;
    // The shadow points away from the Sun: a Sun due south at 180 gives 360, folded to 0, north.
    shadow.direction = normalize_degrees(azimuth + 180.0);
    shadow.length = altitude >= 89.999 ? 0.0 : 1.0 / tan_deg(altitude);
    return shadow;
}

// The scale comes from the data, not from fixed limits, so the two reference shadows must be
// computed before the curve is sampled.
void graph_sun_shadow(RunControl& run, const GraphOptions&, std::int16_t year, Location site,
                      DrawSurface& surface) {
    site = at_greenwich(site);
    const GraphLayout l = make_graph_layout(surface, 4, 4);
    const int cw = char_width(surface);
    const int lh = line_height(surface);
    draw_frame(surface, l.left - cw, l.bottom + l.height + lh, l.left + l.width + cw, l.bottom - lh,
               false, desktop().system_colour(SystemColour::window_text));
    const int middle = l.bottom + l.height / 2;
    draw_line(surface, l.left - cw, middle, l.left + l.width + cw, middle);
    draw_graph_title(surface, l, site_title(STR_SUN_SHADOW_TITLE, year, site), 1);
    draw_x_axis_title(surface, l, load_string(STR_SHADOW_AXIS));

    // North component (X) and east component (Y) of the shadow's tip.
    auto tip = [&](JulianDay jd, double& x, double& y) {
        const Shadow shadow = shadow_at_noon(jd, site);
        polar_to_rect(shadow.length, shadow.direction, x, y);
    };
    double x_june = 0.0, x_december = 0.0, unused = 0.0;
    // Dates near the solstices, where the northward reach of the tip is close to its extremes.
    // Only the north component sets the scale.
    tip(julian_day(14.0, 6, year), x_june, unused);
    tip(julian_day(25.0, 12, year), x_december, unused);
    // Which date gives the smaller value depends on the latitude. At 50 north June gives about 0.5
    // and December about 3.4; at 50 south both are negative and June is the smaller, so the order
    // is not assumed.
    const double x_lo = std::fmin(x_june, x_december);
    const double d = std::fmax(x_june, x_december) - x_lo;

    // The month numbers are written on top of the curve and must not blank out a box around
    // themselves.
    surface.dc.set_background_transparent(true);
    select_curve_pen(surface, SLOT_SUN);
    CurveTrace curve{surface};
    // Runs on to the next 1 January, unlike the other graphs, so that the path covers the full
    // year.
    sample_curve(run, julian_day(1.0, 1, year),
                 julian_day(1.0, 1, static_cast<std::int16_t>(year + 1)), 0.0, 2.0,
                 [&](JulianDay jd, const CalendarDate& date) {
                     double north = 0.0, east = 0.0;
                     tip(jd, north, east);
                     const int x = nearest_long(l.width * (north - x_lo) / d + l.left);
                     // Scaled by the width as well, not the height, so that one pole height
                     // measures the same both ways; subtracting puts east below the middle line.
                     const int y = nearest_long(middle - l.width * east / d);
                     curve.to(x, y);
                     // Samples lie days apart and can miss the 1st, so the 2nd counts too. The
                     // year test keeps the closing 1 January from writing a second 1.
                     if (date.day <= 2.0 && date.year == year) {
                         surface.dc.text_out(x, y, std::to_string(date.month));
                     }
                 });
}

double sunrise_azimuth(std::int16_t day, std::int16_t month, std::int16_t year, Location site) {
    // Puts the rising hour on UT, the clock that sun_position and the given date use.
    site = on_ut_clock(site);
    double rise = 0.0, set = 0.0;
    rise_set(BODY_SUN, day, month, year, &rise, &set, site);
    // Passed on as the answer: a real azimuth is folded into [0, 360), so a negative value cannot
    // be mistaken for one.
    if (rise == -1.0) {
        return -1.0;
    }
    double ra = 0.0, dec = 0.0, longitude = 0.0, distance = 0.0, semidiameter = 0.0, anomaly = 0.0;
    sun_position(rise, day, month, year, true, &ra, &dec, &longitude, &distance, &semidiameter,
                 &anomaly);
    double azimuth = 0.0, altitude = 0.0;
    equatorial_to_horizontal(rise, ra, dec, day, month, year, azimuth, altitude, site);
    return normalize_degrees(azimuth);
}

void graph_sunrise(RunControl& run, const GraphOptions& options, std::int16_t year, Location site,
                   DrawSurface& surface) {
    site = on_ut_clock(site);
    const GraphLayout l = make_graph_layout(surface, 7, 4);
    const int cw = char_width(surface);
    const int lh = line_height(surface);
    draw_plot_frame(surface, l);
    draw_graph_title(surface, l, site_title(STR_SUNRISE_TITLE, year, site), 1);
    draw_x_axis_title(surface, l, load_string(STR_SUNRISE_AXIS));
    draw_y_axis_title(surface, l, load_string(STR_MONTH), 6);

    // The 120 degrees from 30 to 150 fill the width, with due east (90) in the middle: for a width
    // of 600, azimuth 60 lies 150 from the left. Latitudes up to 60 keep sunrise within this
    // range.
    auto x_of = [&](double azimuth) {
        return l.left + nearest_long(l.width * (azimuth - 30.0) / 120.0);
    };
    for (int azimuth = 30; azimuth <= 150; azimuth += 30) {
        char label[8];
        std::snprintf(label, sizeof label, "%d%c", azimuth, DEGREE_SIGN);
        draw_text_centred(surface, x_of(azimuth), l.bottom - lh / 2, label);
        // 30 and 150 are the frame's own edges.
        if (azimuth > 30 && azimuth < 150) {
            draw_tick_vertical(surface, x_of(azimuth), l.bottom, l.height, options);
        }
    }
    const JulianDay start = julian_day(1.0, 1, year);
    const JulianDay end = last_day_of(year);
    // The + 1.0 makes the divisor the number of days in the year, so 1 January sits on the bottom
    // edge and 31 December one day short of the top.
    auto y_of = [&](JulianDay jd) {
        return nearest_long(l.height * (jd - start) / (end - start + 1.0) + l.bottom);
    };
    for (int month = 1; month <= 12; ++month) {
        const int y = y_of(julian_day(1.0, static_cast<std::int16_t>(month), year));
        char label[8];
        std::snprintf(label, sizeof label, "%2d", month);
        draw_division_label(surface, l.left - 2 * cw, y, label);
        draw_tick_horizontal(surface, y, l.left, l.width, options);
    }

    select_curve_pen(surface, SLOT_SUN);
    CurveTrace curve{surface};
    sample_curve(run, start, end, 5.0, 5.0, [&](JulianDay jd, const CalendarDate& date) {
        // The date scale covers this year alone; a sample from another would land outside the
        // plot.
        if (date.year != year) {
            return;
        }
        const double azimuth = sunrise_azimuth(whole_day(date), date.month, date.year, site);
        // A rising that falls just outside the UT date has no azimuth to plot.
        if (azimuth < 0.0) {
            return;
        }
        curve.to(x_of(azimuth), y_of(jd));
    });
}

}  // namespace obk
