/*
 * Shows the chosen planets, Earth to Pluto, about the Sun, either from above on a disc ringed by
 * the zodiac or from the side as a strip of ecliptic longitude against latitude. A tick moves the
 * clock, draws the background for the view, turns each planet's heliocentric place into a point,
 * and then draws bodies and names from that one set of points. Background, points and name
 * placement each work out the layout from the surface's font and width, so these must not change
 * within a frame. One file-wide clock serves both views.
 */
#include "movies/ecliptic_movies.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "astro/coords.h"
#include "astro/planets.h"
#include "astro/sun.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "drawing/colors.h"
#include "drawing/label_placement.h"
#include "format/format.h"
#include "graphs/planet_graphs.h"

namespace obk {

namespace {

constexpr const char* MODULE = "ec_movie";
constexpr int MSG_INTERNAL_ERROR = 690;

// The labels of the zodiac constellations come from the planet orbit
// graph's table (ZODIAC_LABELS).
constexpr int STR_PISCES = 565;
// Pisces spans longitude 0: east of Aquarius's end (351) to 360 it has a
// second label at the middle of that stretch.
constexpr double PISCES_EAST_MIDDLE = (351.0 + 360.0) / 2.0;

// At a view angle of 90 degrees 50 AU reach the edge of the top view.
constexpr double TOP_VIEW_AU = 50.0;
constexpr double NARROWEST_VIEW = 5.0;
// Also the reference for the top view's scale: at this angle the enlargement WIDEST_VIEW /
// view_angle is 1.
constexpr double WIDEST_VIEW = 90.0;
// The side view's edges stand at latitude +-18 degrees.
constexpr double SIDE_VIEW_LATITUDE = 18.0;

constexpr char DEGREE_SIGN = '\xB0';
constexpr char MIDDLE_LINE_MARK = '\xDF';

// Keeps the moment shown from one tick to the next. Both views step this same clock.
struct EclipticMovieState {
    MovieClock clock;
};

EclipticMovieState state;

Rgb window_text_colour() {
    return desktop().system_colour(SystemColour::window_text);
}

// The point at `radius` units from (r, r) in the direction of ecliptic
// longitude `longitude` (0 up, counterclockwise).
Point top_view_point(int r, double radius, double longitude) {
    return Point{r + nearest_long(-radius * sin_deg(longitude)),
                 r + nearest_long(radius * cos_deg(longitude))};
}

// Draws a spoke at each constellation's eastern end, with the name half its width back from there
// and three characters inside the rim. The Sun comes last because all spokes meet at the centre
// and would otherwise run across its disc.
void draw_top_background(DrawSurface& surface, const EclipticGeometry& g) {
    const int r = g.r;
    const int cw = char_width(surface);
    draw_frame(surface, 0, 0, 2 * r, 2 * r, true, window_text_colour());
    select_palette_pen(surface, PEN_WINDOW_TEXT);
    for (const ZodiacLabel& row : ZODIAC_LABELS) {
        Point edge = top_view_point(r, r, row.eastern_end);
        draw_line(surface, r, r, edge.x, edge.y);
        Point label = top_view_point(r, r - 3 * cw, row.eastern_end - row.half_width);
        draw_text_centred(surface, label.x, label.y, load_string(row.string_number));
    }
    draw_circle(surface, r, r, r);
    draw_body(surface, SLOT_SUN, r, r, 2 * cw, false);
}

// Longitude 0 falls on the left edge, 90 a quarter of the way across and 360 on the right edge.
// Borders, names and planets use the same linear scale and so line up.
int side_x(const EclipticGeometry& g, double longitude) {
    return g.plot_left + nearest_long(longitude / 360.0 * g.plot_width);
}

// Draws the frame, the ecliptic as its middle line, the three latitude labels to the right and the
// constellations' borders, with their names upright below the plot.
void draw_side_background(DrawSurface& surface, const EclipticGeometry& g) {
    const int cw = char_width(surface);
    const int lh = line_height(surface);
    const int left = g.plot_left;
    const int right = g.plot_left + g.plot_width;
    const int top = g.plot_top;
    const int bottom = g.plot_top - g.plot_height;
    const int middle = g.plot_top - g.plot_height / 2;
    draw_frame(surface, left, top, right, bottom, false, window_text_colour());
    select_palette_pen(surface, PEN_WINDOW_TEXT);
    draw_line(surface, left, middle, right, middle);

    const int label_x = right + cw;
    // Raised by half a line height so that the text straddles the edge it labels; the two labels
    // below do the same.
    surface.dc.text_out(label_x, top + lh / 2,
                        format_fixed(SIDE_VIEW_LATITUDE, 3, 1) + DEGREE_SIGN);
    surface.dc.text_out(label_x, bottom + lh / 2,
                        format_fixed(-SIDE_VIEW_LATITUDE, 3, 1) + DEGREE_SIGN);
    surface.dc.text_out(label_x, middle + lh / 2,
                        format_fixed(0.0, 3, 1) + DEGREE_SIGN + MIDDLE_LINE_MARK);

    // With the layout of ecliptic_geometry the plot's bottom lies at 4 line heights, so the names
    // are set at 2.
    const int names_y = bottom - 2 * lh;
    for (const ZodiacLabel& row : ZODIAC_LABELS) {
        draw_text_vertical(surface, side_x(g, row.eastern_end - row.half_width), names_y,
                           load_string(row.string_number));
        int edge = side_x(g, row.eastern_end);
        draw_line(surface, edge, top, edge, bottom + 1);
    }
    // The table's loop gives each constellation one name; this adds the second one for Pisces, at
    // longitude 355.5.
    draw_text_vertical(surface, side_x(g, PISCES_EAST_MIDDLE), names_y, load_string(STR_PISCES));
}

// The names keep inside the view and clear of the bodies (the Sun with its
// name in the top view) and of each other.
LabelPlacer ecliptic_label_placer(MovieKind kind, const DrawSurface& surface,
                                  const EclipticPositions& positions, int body_radius) {
    const EclipticGeometry g = ecliptic_geometry(surface);
    // The placer's area is the view itself: the square round the circle from above, the plot frame
    // from the side.
    LabelPlacer placer = kind == ECLIPTIC_TOP
                             ? LabelPlacer(LabelBox{0, 0, 2 * g.r, 2 * g.r})
                             : LabelPlacer(LabelBox{g.plot_left, g.plot_top - g.plot_height,
                                                    g.plot_left + g.plot_width, g.plot_top});
    if (kind == ECLIPTIC_TOP) {
        const std::string sun = slot_name(SLOT_SUN);
        // The radius must match the one draw_top_background gives the Sun, or names could touch
        // its disc.
        placer.reserve(disc_box(g.r, g.r, 2 * char_width(surface)));
        placer.reserve(text_box(surface, g.r - text_width(surface, sun) / 2,
                                g.r + text_height(surface, sun) / 2, sun));
    }
    // All bodies are reserved before the first name is placed; otherwise a name could cover a
    // planet drawn later in the loop.
    for (int body = BODY_EARTH; body <= BODY_PLUTO; ++body) {
        const auto k = static_cast<std::size_t>(body);
        if (positions.shown[k]) {
            placer.reserve(disc_box(positions.at[k].x, positions.at[k].y, body_radius));
        }
    }
    return placer;
}

}  // namespace

// For the Earth the Sun's place seen from here is turned round: the opposite direction, hence the
// 180 degrees, at the same distance, with the latitude left at its initial value. The other bodies
// take longitude, latitude and radius straight from planet_position. `ut` is the hour of the day,
// not a Julian Day.
HelioPlace heliocentric_place(int body, double ut, std::int16_t day, std::int16_t month,
                              std::int16_t year) {
    HelioPlace place;
    if (body == BODY_EARTH) {
        double ra = 0.0;
        double dec = 0.0;
        double longitude = 0.0;
        double distance = 0.0;
        double semidiameter = 0.0;
        double anomaly = 0.0;
        sun_position(ut, day, month, year, false, &ra, &dec, &longitude, &distance, &semidiameter,
                     &anomaly);
        double lon = 0.0;
        double lat = 0.0;
        equatorial_to_ecliptic(ra, dec, ut, day, month, year, lon, lat);
        place.longitude = lon + 180.0;
        place.radius = distance;
        return place;
    }
    double ra = 0.0;
    double dec = 0.0;
    double delta = 0.0;
    double fraction = 0.0;
    double elongation = 0.0;
    planet_position(body, ut, day, month, year, false, ra, dec, delta, fraction, elongation,
                    place.latitude, place.longitude, place.radius);
    return place;
}

// Sizes come from the font: 9 character widths stay free on each side of the side view's plot. Its
// top is 12 line heights below the surface's top and its height 16 less than the surface's, which
// leaves 4 below it.
EclipticGeometry ecliptic_geometry(const DrawSurface& surface) {
    const int cw = char_width(surface);
    const int lh = line_height(surface);
    EclipticGeometry g;
    g.r = scene_width(surface) / 2;
    g.plot_left = 9 * cw;
    g.plot_width = LOGICAL_WIDTH - 18 * cw;
    g.plot_top = LOGICAL_HEIGHT - 12 * lh;
    g.plot_height = LOGICAL_HEIGHT - 16 * lh;
    return g;
}

// Bodies outside `planets` are skipped and keep their initial entries, so `shown` must be tested
// before `at` is used. `view_angle` divides in the top view and must not be zero; the side view
// does not use it.
EclipticPositions ecliptic_positions(MovieKind kind, JulianDay ut, SmallSet planets,
                                     const EclipticGeometry& geometry, double view_angle) {
    CalendarDate date = calendar_from_jd(ut);
    const auto day = static_cast<std::int16_t>(std::floor(date.day));
    const double hours = (date.day - day) * 24.0;
    const double tan_edge = tan_deg(SIDE_VIEW_LATITUDE);
    const int half_height = geometry.plot_height / 2;

    EclipticPositions out;
    for (int body = BODY_EARTH; body <= BODY_PLUTO; ++body) {
        if (!small_set_has(planets, body)) {
            continue;
        }
        HelioPlace place = heliocentric_place(body, hours, day, date.month, date.year);
        Point at;
        if (kind == ECLIPTIC_TOP) {
            // Distance is drawn to a linear scale: 10 AU lies at 0.2 of the circle's radius at 90
            // degrees and at 0.4 at 45 degrees. Small angles can put outer planets beyond the
            // circle.
            double rho = geometry.r * (place.radius / TOP_VIEW_AU) * (WIDEST_VIEW / view_angle);
            double dx = 0.0;
            double dy = 0.0;
            // Longitude 0 becomes an angle of -90, which points down; the negated dy below turns
            // it up. This gives the same directions as top_view_point, so planets stand among the
            // right constellations.
            polar_to_rect(rho, -place.longitude - 90.0, dx, dy);
            at = Point{geometry.r + nearest_long(dx), geometry.r + nearest_long(-dy)};
        } else {
            at.x = nearest_long(geometry.plot_width * place.longitude / 360.0 + geometry.plot_left);
            // Latitude 0 gives half_height, the middle line; +18 gives 0, the top edge, and -18
            // the full height. Between them the scale follows the tangent: latitude 9 stands at
            // 0.49 of the way from the middle to the top, not at one half.
            at.y = geometry.plot_top -
                   nearest_long(tan_deg(-place.latitude) / tan_edge * half_height + half_height);
        }
        out.at[static_cast<std::size_t>(body)] = at;
        out.shown[static_cast<std::size_t>(body)] = true;
    }
    return out;
}

// Takes over the view's fixed parts and the information panel; the panel gets `ut` because it
// changes with each tick.
void draw_ecliptic_background(MovieKind kind, DrawSurface& surface, const Location& location,
                              JulianDay ut) {
    fail_if(kind != ECLIPTIC_TOP && kind != ECLIPTIC_SIDE, MSG_INTERNAL_ERROR, MODULE, __LINE__);
    EclipticGeometry g = ecliptic_geometry(surface);
    if (kind == ECLIPTIC_TOP) {
        draw_top_background(surface, g);
    } else {
        draw_side_background(surface, g);
    }
    draw_info_panel(surface, kind, false, false, location, ut, 0.0, 0.0, 0.0, 0.0, std::string{});
}

// Runs one frame in a fixed order: clock, frame, trails, background, clip, bodies with names, then
// the copy to the window. The background needs the new time, and the bodies must lie over it.
void ecliptic_tick(MovieKind kind, Location location, int day, int month, int year, double hours,
                   SmallSet planets, bool label, DrawSurface& window, int width, int height,
                   std::uint32_t frame_counter, bool trails, double step) {
    fail_if(kind != ECLIPTIC_TOP && kind != ECLIPTIC_SIDE, MSG_INTERNAL_ERROR, MODULE, __LINE__);
    // The ecliptic clock runs by ticks, not by the computer's clock.
    tick_movie_clock(state.clock, kind, location, frame_counter,
                     movie_start_time(day, month, year, hours, location), 0.0, step);

    std::unique_ptr<MovieFrame> frame = begin_movie_frame(window, width, height, kind, trails);
    DrawSurface& surface = frame->surface;
    // Comes first, so that the background and the bodies are drawn over it.
    draw_trails_background(*frame);
    draw_ecliptic_background(kind, surface, location, state.clock.ut);
    if (kind == ECLIPTIC_TOP) {
        // Set only after the background, so the frame and the panel are not cut, while planets
        // that a small view angle pushes past the circle are.
        select_clip_region(surface, frame->clip, MODULE);
    }

    // A record that never passed through a movie dialog (view angle 0) must
    // not divide by zero; every command keeps it within 5..90.
    double view_angle = std::clamp(location.view_angle, NARROWEST_VIEW, WIDEST_VIEW);
    EclipticPositions positions =
        ecliptic_positions(kind, state.clock.ut, planets, ecliptic_geometry(surface), view_angle);
    // The same radius goes to the placer and to draw_body, so the space kept free fits the discs
    // drawn.
    const int r = char_width(surface) / 2;
    LabelPlacer names = ecliptic_label_placer(kind, surface, positions, r);
    for (int body = BODY_EARTH; body <= BODY_PLUTO; ++body) {
        auto k = static_cast<std::size_t>(body);
        if (!positions.shown[k]) {
            continue;
        }
        const Point at = positions.at[k];
        // Drawn for each body before its own name; with `label` off the placer's result goes
        // unused.
        draw_body(surface, body, at.x, at.y, r, false);
        if (label) {
            place_body_label(surface, names, body, at);
        }
    }

    show_movie_frame(window, *frame);
    end_movie_frame(std::move(frame));
}

JulianDay ecliptic_movie_time() {
    return state.clock.ut;
}

// Puts the clock back to its initial value; the next movie sets it again on frame 0.
void reset_ecliptic_movie() {
    state = EclipticMovieState{};
}

}  // namespace obk
