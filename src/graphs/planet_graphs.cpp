/*
 * Draws the planets' curves over a year (right ascension, magnitude, illuminated fraction,
 * diameter, distance) and, over a month, their angle from a chosen body. The year graphs share one
 * path: draw_year_frame sets up the plot and returns its layout and dates, the graph adds its own
 * divisions, and draw_planet_curves samples a quantity for each chosen planet and turns it into a
 * height with the graph's y_of. Divisions and curves must use the same y_of, or the labels would
 * not fit the curves. The month graph has its own frame and loop, because it samples local
 * midnights and reuses the reference body's places.
 */
#include "graphs/planet_graphs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "astro/calendar.h"
#include "astro/coords.h"
#include "astro/planets.h"
#include "astro/sun.h"
#include "base/string_table.h"
#include "drawing/colors.h"
#include "drawing/graph_frame.h"
#include "drawing/label_placement.h"
#include "format/format.h"
#include "format/names.h"

namespace obk {

namespace {

constexpr int STR_DAY_OF_MONTH = 4;
constexpr int STR_ORBIT_TITLE = 5;
constexpr int STR_RA = 6;
constexpr int STR_MONTH = 7;
constexpr int STR_MAGNITUDE_TITLE = 8;
constexpr int STR_MAGNITUDE = 9;
constexpr int STR_ILLUMINATION_TITLE = 10;
constexpr int STR_ILLUMINATED_FRACTION = 11;
constexpr int STR_DIAMETER_TITLE = 12;
constexpr int STR_DIAMETER = 13;
constexpr int STR_SUN_DISTANCE_TITLE = 14;
constexpr int STR_EARTH_DISTANCE_TITLE = 15;
constexpr int STR_DISTANCE = 16;
constexpr int STR_ANGLE_TITLE = 17;
constexpr int STR_ANGLE = 18;

// The Libra mark sits between Virgo's and Scorpius's, so close to the
// latter that its leader points at the middle of its text instead.
constexpr std::size_t LIBRA_ROW = 6;

// The 364 days from 1 January to 31 December of an ordinary year are exactly 52 such steps.
constexpr double YEAR_STEP_DAYS = 7.0;

// The moment of a sample as the astronomy core takes it.
struct SampleTime {
    // From 0 up to but not including 24, as sample_time takes them from the fraction of the day.
    double ut = 0.0;  // hours
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t year = 0;
};

// A date whose day is 12.5 becomes day 12 at 12.0 hours.
SampleTime sample_time(const CalendarDate& date) {
    const double whole = std::floor(date.day);
    return SampleTime{(date.day - whole) * 24.0, static_cast<std::int16_t>(whole), date.month,
                      date.year};
}

// Frame, titles and month axis of a graph over the year.
struct YearFrame {
    GraphLayout layout;
    // 1 January, 0h, the zero point from which scale_to_axis measures every x of the year.
    JulianDay start = 0.0;
    JulianDay end = 0.0;  // 31 December, 0h
    int days = 0;
};

// The numbers in characters and lines are margins and title places in units of the surface's own
// text size, so the frame follows the font. The caller must keep the returned frame: its divisions
// and curves are placed by the same layout, start and day count as the month axis drawn here.
YearFrame draw_year_frame(DrawSurface& surface, const GraphOptions& options, std::int16_t year,
                          int left_chars, int bottom_lines, int title_lines_down,
                          const std::string& title, const std::string& y_title, int y_title_chars) {
    YearFrame frame;
    frame.layout = make_graph_layout(surface, left_chars, bottom_lines);
    frame.start = julian_day(1.0, 1, year);
    frame.end = julian_day(1.0, 1, static_cast<std::int16_t>(year + 1)) - 1.0;
    frame.days = days_in_year(year);
    const GraphLayout& l = frame.layout;
    draw_plot_frame(surface, l);
    draw_graph_title(surface, l, title, title_lines_down);
    draw_x_axis_title(surface, l, load_string(STR_MONTH));
    draw_y_axis_title(surface, l, y_title, y_title_chars);
    draw_month_axis(year, frame.days, l.left, l.width, l.bottom, l.height, frame.start, surface,
                    options);
    return frame;
}

// Divisions at the whole values from `from` to `to` by `step` (negative to
// run downward), each labelled at left - label_chars * char_width with
// `label_of` of its value unless that is empty.
void draw_value_divisions(DrawSurface& surface, const GraphOptions& options, const GraphLayout& l,
                          int from, int to, int step, const std::function<int(int)>& y_of,
                          const std::function<std::string(int)>& label_of, int label_chars) {
    const int cw = char_width(surface);
    // The test turns round with the sign of the step, so 70 to 0 by -10 gives eight divisions,
    // both ends included. A step of 0 would never end the loop. A value with an empty label still
    // gets its tick.
    for (int v = from; step > 0 ? v <= to : v >= to; v += step) {
        const int y = y_of(v);
        draw_tick_horizontal(surface, y, l.left, l.width, options);
        const std::string label = label_of(v);
        if (!label.empty()) {
            draw_division_label(surface, l.left - label_chars * cw, y, label);
        }
    }
}

// The format must take exactly one int. Text longer than 15 characters would be cut, which the
// short axis labels do not reach.
std::string integer_label(const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

using PlanetQuantity = std::function<double(int body, const SampleTime& t)>;

// One curve per body from `first_body` to Pluto in `bodies`, in the body's
// colour, sampled every 7 days over the year, with its name placed above
// the plot where it first reaches its column.  With `wrap_open`, a segment
// spanning half the plot height or more (a wrapped value) is left out.
// False when the drawing was stopped.
bool draw_planet_curves(DrawSurface& surface, RunControl& run, const YearFrame& frame,
                        SmallSet bodies, int first_body, bool include_earth, bool wrap_open,
                        const PlanetQuantity& quantity, const std::function<int(double)>& y_of) {
    const GraphLayout& l = frame.layout;
    // One set of name slots serves all the bodies of the graph. It is laid out before the first
    // curve because label_curve consults it at each point drawn.
    CurveLabelSlots slots;
    place_curve_labels(l.width, l.height, l.left, l.bottom, include_earth, slots, surface);
    for (int body = first_body; body <= BODY_PLUTO; ++body) {
        if (!small_set_has(bodies, body)) {
            continue;
        }
        // The body's number doubles as its pen slot, in the same numbering as SLOT_SUN.
        select_curve_pen(surface, body);
        // Set afresh for each body, so that a curve does not begin with a line from the end of the
        // body before it.
        bool started = false;
        int previous_x = -1;
        int previous_y = -1;
        // The function passed in runs once per sample, in order of date, and keeps the previous
        // point in the variables above. The first sample draws no line and places no name. Time
        // enters twice: jd gives the x on the axis, date gives the moment for the quantity.
        const bool finished = sample_curve(
            run, frame.start, frame.end, 0.0, YEAR_STEP_DAYS,
            [&](JulianDay jd, const CalendarDate& date) {
                const int x = scale_to_axis(l.left, l.width, frame.days, jd, frame.start);
                const int y = y_of(quantity(body, sample_time(date)));
                if (started) {
                    if (wrap_open) {
                        draw_line_unless_wrap(surface, previous_x, previous_y, x, y, l.height);
                    } else {
                        draw_line(surface, previous_x, previous_y, x, y);
                    }
                    label_curve(surface, body, x, y, slots);
                }
                started = true;
                previous_x = x;
                previous_y = y;
            });
        // A stop during one body also drops the bodies after it; the curves already drawn stay.
        if (!finished) {
            return false;
        }
    }
    return true;
}

struct PlanetPlace {
    double ra = 0.0;   // hours
    // A southern declination is held as its positive equivalent, so -10 degrees stands here as
    // 350. Compare or print it only after turning it back.
    double dec = 0.0;  // degrees, [0, 360)
    double illuminated_fraction = 0.0;
};

// With `apparent` false the place is the geometric one. The position routine also fills distance,
// elongation and heliocentric values, which are dropped here; each call does the whole
// computation, so a caller that needs a place again should keep it.
PlanetPlace planet_place(int body, const SampleTime& t, bool apparent) {
    PlanetPlace place;
    double delta = 0.0, elongation = 0.0, helio_lat = 0.0, helio_lon = 0.0, radius = 0.0;
    planet_position(body, t.ut, t.day, t.month, t.year, apparent, place.ra, place.dec, delta,
                    place.illuminated_fraction, elongation, helio_lat, helio_lon, radius);
    return place;
}

// The Sun's geometric right ascension, hours.
double sun_ra(const SampleTime& t) {
    // The routine fills all of these; only the right ascension is wanted.
    double ra = 0.0, dec = 0.0, longitude = 0.0, distance = 0.0, semidiameter = 0.0, anomaly = 0.0;
    sun_position(t.ut, t.day, t.month, t.year, false, &ra, &dec, &longitude, &distance,
                 &semidiameter, &anomaly);
    return ra;
}

// A band three units thick: the segment at y, y + 1 and y - 1.
void draw_thick_unless_wrap(DrawSurface& surface, int x1, int y1, int x2, int y2, int height) {
    // Both ends move by the same offset, so the three lines have the same height difference and a
    // wrapped segment is left out in all three together.
    for (const int offset : {0, 1, -1}) {
        draw_line_unless_wrap(surface, x1, y1 + offset, x2, y2 + offset, height);
    }
}

}  // namespace

// Gives the height of a right ascension (hours) on an axis that starts at ra0 on the bottom edge
// and covers 24 hours. Both values are first brought into [0, 24), so callers may pass 25 or ra +
// 12. With ra0 18.75, ra 6.75, height 2400 and bottom 100, 6.75 becomes 30.75, 12 hours above ra0,
// and the result is 1300. A value just below ra0 lands near the top edge, which is why curves on
// this axis can wrap.
int ra_offset_y(double ra0, double ra, int height, int bottom) {
    double a = normalize_degrees(ra * 15.0) / 15.0;
    const double a0 = normalize_degrees(ra0 * 15.0) / 15.0;
    if (a < a0) {
        a += 24.0;
    }
    return nearest_long(height * (a - a0) / 24.0 + bottom);
}

void graph_planet_orbit(RunControl& run, const GraphOptions& options, std::int16_t year,
                        SmallSet planets, DrawSurface& surface) {
    const YearFrame frame = draw_year_frame(surface, options, year, 7, 5, 1,
                                            format_string(STR_ORBIT_TITLE, static_cast<int>(year)),
                                            load_string(STR_RA), 6);
    const GraphLayout& l = frame.layout;
    const int cw = char_width(surface);
    const int lh = line_height(surface);
    // The Sun's place on 1 January is the bottom edge; geometric, so that the
    // Sun's own curve starts on that edge rather than just below it.
    const double ra0 = sun_ra(SampleTime{0.0, 1, 1, year});

    // The hours are not in order from the bottom: with ra0 at 18.75 the lowest line is 19h, and 0h
    // follows above 23h. Even hours carry a label, odd ones only a tick.
    for (int hour = 0; hour <= 23; ++hour) {
        const int y = ra_offset_y(ra0, hour, l.height, l.bottom);
        draw_tick_horizontal(surface, y, l.left, l.width, options);
        if (is_odd(hour) == 0) {
            draw_division_label(surface, l.left - 3 * cw, y, integer_label("%2dh", hour));
        }
    }

    const int right = l.left + l.width;
    // The names stand right of the plot, within the picture.
    LabelPlacer names(LabelBox{0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT});
    // Reserving the plot's area keeps the names from being moved onto the curves.
    names.reserve(LabelBox{l.left, l.bottom, right, l.bottom + l.height});
    for (std::size_t k = 0; k < ZODIAC_LABELS.size(); ++k) {
        const ZodiacLabel& row = ZODIAC_LABELS[k];
        double ra = 0.0, dec = 0.0;
        // The mark stands for the middle of the row's stretch of the ecliptic, half_width back
        // from its eastern end, at latitude 0. It is turned into a right ascension because the
        // axis is in hours.
        ecliptic_to_equatorial(0.0, 1, 1, year, row.eastern_end - row.half_width, 0.0, false, ra,
                               dec);
        const int y = ra_offset_y(ra0, ra, l.height, l.bottom);
        // Neighbouring rows alternate between 5 and 2 characters from the plot, so that names
        // close in height stand in two columns.
        const int column = (k % 2 == 1 ? 2 : 5) * cw;
        const LabelBox name = place_label(surface, names, right + column + cw / 2, y,
                                          Point{right + column, y}, load_string(row.string_number));
        // A name moved in from the picture's edge shortens its leader.
        const int leader_y = k == LIBRA_ROW ? y - lh / 2 : y;
        // The leader ends half a character before the name. For a name left in its place that is
        // right + column; the limits keep the line from running back into the plot or beyond its
        // column.
        draw_line(surface, right, leader_y, std::clamp(name.left - cw / 2, right, right + column),
                  leader_y);
    }

    // The Sun and the point opposite it: a planet on the first is in
    // conjunction, one on the second at opposition.
    select_curve_pen(surface, SLOT_SUN);
    bool started = false;
    int previous_x = -1;
    int previous_sun = -1;
    int previous_anti = -1;
    const bool finished = sample_curve(
        run, frame.start, frame.end, 0.0, YEAR_STEP_DAYS,
        [&](JulianDay jd, const CalendarDate& date) {
            const double ra = sun_ra(sample_time(date));
            const int x = scale_to_axis(l.left, l.width, frame.days, jd, frame.start);
            const int sun = ra_offset_y(ra0, ra, l.height, l.bottom);
            // Twelve hours further on is half the axis, so the opposite curve starts at mid-height
            // on 1 January. It climbs with the Sun's curve, leaves at the top and comes in again
            // at the bottom; the segment that would join the two edges is not drawn.
            const int anti = ra_offset_y(ra0, ra + 12.0, l.height, l.bottom);
            if (started) {
                draw_thick_unless_wrap(surface, previous_x, previous_sun, x, sun, l.height);
                draw_thick_unless_wrap(surface, previous_x, previous_anti, x, anti, l.height);
            }
            started = true;
            previous_x = x;
            previous_sun = sun;
            previous_anti = anti;
        });
    // Without this test the planets' curves would be started after a stop during the Sun's.
    if (!finished) {
        return;
    }
    // Wrapping is on because a right ascension can pass from the top edge to the bottom between
    // two samples. The places are apparent ones, while the axis and the Sun's curves are
    // geometric.
    draw_planet_curves(
        surface, run, frame, planets, BODY_MERCURY, false, true,
        [](int body, const SampleTime& t) { return planet_place(body, t, true).ra; },
        [&](double ra) { return ra_offset_y(ra0, ra, l.height, l.bottom); });
}

void graph_planet_magnitude(RunControl& run, const GraphOptions& options, std::int16_t year,
                            SmallSet planets, DrawSurface& surface) {
    const YearFrame frame = draw_year_frame(
        surface, options, year, 6, 5, 1, format_string(STR_MAGNITUDE_TITLE, static_cast<int>(year)),
        load_string(STR_MAGNITUDE), 5);
    const GraphLayout& l = frame.layout;
    // Magnitude 20 on the bottom edge, -6 (brightest) on the top.
    auto y_of = [&](double m) {
        // Both differences are negative for a magnitude between the limits, so brighter planets
        // stand higher: magnitude 7 gives -13 / -26, half the height.
        return nearest_long(l.height * (m - 20.0) / (-6.0 - 20.0) + l.bottom);
    };
    // Every whole magnitude has a tick, and the even ones a label as well.
    draw_value_divisions(
        surface, options, l, -6, 20, 1, [&](int m) { return y_of(m); },
        [](int m) { return is_odd(m) == 0 ? integer_label("%2d", m) : std::string(); }, 2);
    draw_planet_curves(
        surface, run, frame, planets, BODY_MERCURY, false, false,
        [](int body, const SampleTime& t) {
            return planet_magnitude(body, t.ut, t.day, t.month, t.year);
        },
        y_of);
}

void graph_planet_illumination(RunControl& run, const GraphOptions& options, std::int16_t year,
                               SmallSet planets, DrawSurface& surface) {
    const YearFrame frame =
        draw_year_frame(surface, options, year, 7, 5, 1,
                        format_string(STR_ILLUMINATION_TITLE, static_cast<int>(year)),
                        load_string(STR_ILLUMINATED_FRACTION), 6);
    const GraphLayout& l = frame.layout;
    auto y_of = [&](double f) { return nearest_long(l.height * f + l.bottom); };
    // Tenths, counted as whole numbers so that 0.0 and 1.0 fall exactly.
    draw_value_divisions(
        surface, options, l, 10, 0, -1, [&](int tenths) { return y_of(tenths / 10.0); },
        [](int tenths) {
            // Labels stand at every second tenth, from 1.0 down to 0.0; the odd tenths return an
            // empty text and keep only their tick.
            return is_odd(tenths) == 0 ? format_fixed(tenths / 10.0, 2, 1) : std::string();
        },
        3);
    // The geometric place is used here, unlike in the right ascension and angle graphs. A fraction
    // cannot wrap, so all its points are joined.
    draw_planet_curves(
        surface, run, frame, planets, BODY_MERCURY, false, false,
        [](int body, const SampleTime& t) {
            return planet_place(body, t, false).illuminated_fraction;
        },
        y_of);
}

void graph_planet_diameter(RunControl& run, const GraphOptions& options, std::int16_t year,
                           SmallSet planets, DrawSurface& surface) {
    const YearFrame frame = draw_year_frame(
        surface, options, year, 7, 6, 2, format_string(STR_DIAMETER_TITLE, static_cast<int>(year)),
        load_string(STR_DIAMETER), 6);
    const GraphLayout& l = frame.layout;
    // The scale is linear from 0 on the bottom edge to 70 on the top, so 35 lies at half the
    // height.
    auto y_of = [&](double d) { return nearest_long(l.height * d / 70.0 + l.bottom); };
    draw_value_divisions(
        surface, options, l, 70, 0, -10, [&](int d) { return y_of(d); },
        [](int d) { return integer_label("%2d", d); }, 2);
    draw_planet_curves(
        surface, run, frame, planets, BODY_MERCURY, false, false,
        [](int body, const SampleTime& t) {
            return planet_angular_diameter(body, t.ut, t.day, t.month, t.year);
        },
        y_of);
}

void graph_planet_distance(RunControl& run, const GraphOptions& options, std::int16_t year,
                           SmallSet planets, bool from_sun, DrawSurface& surface) {
    const int title = from_sun ? STR_SUN_DISTANCE_TITLE : STR_EARTH_DISTANCE_TITLE;
    const YearFrame frame =
        draw_year_frame(surface, options, year, 7, 6, 2,
                        format_string(title, static_cast<int>(year)), load_string(STR_DISTANCE), 6);
    const GraphLayout& l = frame.layout;
    // One linear scale serves near and far planets alike: 30 au lies at half the height, and the
    // Earth, about 1 au from the Sun, only a sixtieth of it above the bottom edge.
    auto y_of = [&](double au) { return nearest_long(l.height * au / 60.0 + l.bottom); };
    draw_value_divisions(
        surface, options, l, 60, 0, -10, [&](int au) { return y_of(au); },
        [](int au) { return integer_label("%2d", au); }, 2);
    // Seen from the Earth its own distance has no meaning, so its curve is dropped even when the
    // caller chose it.
    if (!from_sun) {
        planets = small_set_remove(planets, BODY_EARTH);
    }
    // Selects the distance that planet_quantity returns, in step with the title chosen above: 1
    // from the Sun, 0 from the Earth.
    const int which = from_sun ? 1 : 0;
    draw_planet_curves(
        surface, run, frame, planets, BODY_EARTH, true, false,
        [which](int body, const SampleTime& t) {
            return planet_quantity(body, t.ut, t.day, t.month, t.year, which);
        },
        y_of);
}

void graph_planet_angle(RunControl& run, const GraphOptions& options, std::int16_t year,
                        std::int16_t month, int reference, SmallSet planets, Location site,
                        DrawSurface& surface) {
    const int days = days_in_month(month, year);
    std::string month_name;
    load_month_name(month, month_name);
    remove_blanks(month_name);
    const std::string reference_name = load_body_name(reference);

    const int cw = char_width(surface);
    const int lh = line_height(surface);
    GraphLayout l;
    l.left = static_cast<std::int16_t>(7 * cw);
    l.bottom = static_cast<std::int16_t>(5 * lh);
    // Only the left margin comes off before the columns are shared out.
    const int column = static_cast<int>(
        std::trunc(static_cast<double>(LOGICAL_WIDTH - l.left) / static_cast<double>(days + 1)));
    // The divisor days + 1 leaves at least one column free right of the plot, although no right
    // margin was taken off.
    l.width = static_cast<std::int16_t>(column * days);
    l.height = static_cast<std::int16_t>(LOGICAL_HEIGHT - 2 * l.bottom);
    draw_plot_frame(surface, l);
    draw_graph_title(surface, l,
                     format_string(STR_ANGLE_TITLE, reference_name.c_str(), month_name.c_str(),
                                   static_cast<int>(year)),
                     1);
    draw_x_axis_title(surface, l, load_string(STR_DAY_OF_MONTH));
    draw_y_axis_title(surface, l, load_string(STR_ANGLE), 6);
    draw_day_axis(days, column, l.left, l.bottom, l.height, 1, lh / 2, surface, options);

    auto y_of = [&](double angle) { return l.bottom + nearest_long(l.height * angle / 180.0); };
    // Lines stand every 10 degrees and labels every 20, from 180 at the top to 0 at the bottom.
    draw_value_divisions(
        surface, options, l, 180, 0, -10, [&](int a) { return y_of(a); },
        [](int a) { return a % 20 == 0 ? integer_label("%3d", a) : std::string(); }, 2);

    CurveLabelSlots slots;
    place_curve_labels(l.width, l.height, l.left, l.bottom, false, slots, surface);

    const JulianDay first_day = julian_day(1.0, month, year);
    // The UT moment of the i-th local midnight, counted from 0 for the first of the month. A named
    // zone is asked for each day, so its offset may change during the month; a fixed zone shifts
    // all days alike.
    const auto midnight = [&](int i) {
        return site.zone ? ut_from_local(site, first_day + i)
                         : first_day - site.time_zone / 24.0 + i;
    };
    // The main planet's place at each midnight, found with the first curve.
    std::array<Vec3, 32> reference_places{};
    // The array holds 32 places because a 31-day month has 32 midnights, both ends included. The
    // first chosen planet fills it and later ones only read it, so three planets in a 30-day month
    // cost 31 reference places instead of 93.
    bool reference_known = false;
    for (int body = BODY_MERCURY; body <= BODY_PLUTO; ++body) {
        if (!small_set_has(planets, body)) {
            continue;
        }
        select_curve_pen(surface, body);
        CurveTrace curve{surface};
        for (int i = 0; i <= days; ++i) {
            if (run.poll(true)) {
                return;
            }
            const SampleTime t = sample_time(calendar_from_jd(midnight(i)));
            // A reference to the stored element, not a copy: the assignment below is what keeps
            // the place for the planets that follow.
            Vec3& main = reference_places[static_cast<std::size_t>(i)];
            if (!reference_known) {
                const PlanetPlace place = planet_place(reference, t, true);
                main = radec_to_vector(place.ra, place.dec);
            }
            const PlanetPlace place = planet_place(body, t, true);
            // Comparing directions as vectors gives the true angle on the sky, with no special
            // case where right ascension passes from 24h to 0h.
            const double angle = angle_between(main, radec_to_vector(place.ra, place.dec));
            curve.to(l.left + i * column, y_of(angle));
            // From the second point on there is a segment for the name to belong to.
            if (i > 0) {
                label_curve(surface, body, curve.x, curve.y, slots);
            }
        }
        // Set only after a whole curve, when every midnight of the month has its place. A stop
        // inside the loop leaves the function, so a half-filled array is not used.
        reference_known = true;
    }
}

}  // namespace obk
