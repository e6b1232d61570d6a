#include "movies/binary_star_movie.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "astro/sun.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "drawing/colors.h"
#include "movies/movie_engine.h"

namespace obk {

namespace {

constexpr const char* MODULE = "bs_movie";
constexpr int MSG_INTERNAL_ERROR = 690;
// A separation of 2 arc seconds reaches the circle at a view angle of 5
// degrees: the radius spans 2.5 / view angle arc seconds per unit of R.
constexpr double SCALE_ARCSEC = 2.5;
// The panel shows a fraction of a year as that share of a Julian year.
constexpr double DAYS_PER_YEAR = 365.25;

struct BinaryMovieState {
    double year = 0.0;
};

BinaryMovieState state;

// Compass letters by direction_letter's index.
constexpr int NORTH = 0;
constexpr int SOUTH = 1;
constexpr int WEST = 2;
constexpr int EAST = 3;

void draw_letter(DrawSurface& surface, int x, int y, int index) {
    surface.dc.text_out(x, y, std::string(1, direction_letter(index)));
}

}  // namespace

std::int16_t next_binary_year(std::int16_t year, std::int16_t speed) {
    return static_cast<std::int16_t>(advance_binary_year(year, speed));
}

double advance_binary_year(double year, double years) {
    const double next = year + years;
    if (next > FIRST_BINARY_YEAR && next < LAST_BINARY_YEAR) {
        return next;
    }
    return year > 0 ? LAST_BINARY_YEAR : FIRST_BINARY_YEAR;
}

BinaryPlace binary_position(double year, const BinaryOrbit& orbit) {
    double mean = normalize_degrees((year - orbit.periastron) * 360.0 / orbit.period);
    double ecc = solve_kepler(mean, orbit.e);
    double v = 0.0;
    if (ecc > 179.5 && ecc < 180.5) {
        // tan(E / 2) runs away at E = 180; the true anomaly is 180 there.
        v = 180.0;
    } else {
        v = 2.0 * atan_deg(std::sqrt((1.0 + orbit.e) / (1.0 - orbit.e)) * tan_deg(ecc / 2.0));
    }
    double u = orbit.omega + v;
    double cos_u = cos_deg(u);
    double sin_u_cos_i = sin_deg(u) * cos_deg(orbit.inclination);
    double theta = normalize_degrees(atan2_deg(cos_u, sin_u_cos_i) + orbit.node);
    double r = orbit.a * (1.0 - orbit.e * cos_deg(ecc));
    // r cos u / cos(theta - node) is this same length, but it turns into 0 / 0
    // where the companion crosses the line of nodes' perpendicular (u = 90 or
    // 270); the projected radius is taken directly instead.
    double rho = r * std::hypot(cos_u, sin_u_cos_i);
    return BinaryPlace{theta, rho};
}

void draw_binary_scene(DrawSurface& surface, DrawSurface* trails, BinaryPlace place,
                       double view_angle) {
    int cw = char_width(surface);
    int lh = line_height(surface);
    int r = scene_width(surface) / 2;

    select_palette_pen(surface, PEN_WINDOW_TEXT);
    draw_line(surface, r, 0, r, 2 * r);
    draw_line(surface, 0, r, 2 * r, r);
    draw_circle(surface, r, r, r);

    draw_letter(surface, r - cw / 2, r + r - lh / 2, NORTH);
    draw_letter(surface, r - cw / 2, r + 3 * lh / 2 - r, SOUTH);
    draw_letter(surface, r + cw / 2 - r, r + lh / 2, EAST);
    draw_letter(surface, r + r - 3 * cw / 2, r + lh / 2, WEST);

    draw_disc(surface, r, r, cw, slot_color(SLOT_MAIN_STAR), HATCH_SOLID, false);

    // Every command that sets the view angle keeps it within 5..90; a record
    // that never passed through one (0) must not divide by zero.
    double angle = std::clamp(view_angle, 5.0, 90.0);
    double d = r * place.rho * SCALE_ARCSEC / angle;
    double dx = 0.0;
    double dy = 0.0;
    // Position angle 0 is north (up), 90 east (to the left).
    polar_to_rect(d, place.theta - 90.0, dx, dy);
    int x = r - static_cast<int>(std::trunc(dx));
    int y = r - static_cast<int>(std::trunc(dy));
    draw_disc(surface, x, y, cw, slot_color(SLOT_COMPANION), HATCH_SOLID, false);
    if (trails != nullptr) {
        select_palette_pen(*trails, slot_color(SLOT_COMPANION));
        draw_circle(*trails, x, y, cw);
    }
}

void binary_tick(Location location, int star, std::int16_t starting_year, DrawSurface& window,
                 int width, int height, std::uint32_t frame_counter, bool trails, double step) {
    fail_if(star < 0 || star >= static_cast<int>(BINARY_STARS.size()), MSG_INTERNAL_ERROR, MODULE,
            __LINE__);
    const BinaryOrbit& orbit = BINARY_STARS[static_cast<std::size_t>(star)];
    state.year = frame_counter == 0 ? starting_year
                                    : advance_binary_year(state.year, location.time_speed * step);
    BinaryPlace place = binary_position(state.year, orbit);
    // 1 January of the whole year, and the fraction of a year after it.
    const double whole_year = std::floor(state.year);
    JulianDay shown = julian_day(1.0, 1, static_cast<std::int16_t>(whole_year)) +
                      (state.year - whole_year) * DAYS_PER_YEAR;

    std::unique_ptr<MovieFrame> frame =
        begin_movie_frame(window, width, height, BINARY_STAR, trails);
    DrawSurface& surface = frame->surface;
    draw_trails_background(*frame);

    // The years are shown as 1 January, 0h, whatever the site's zone.
    const Location panel_site = on_ut_clock(location);
    draw_info_panel(surface, BINARY_STAR, false, false, panel_site, shown, 0.0, 0.0, place.theta,
                    place.rho, load_string(orbit.name));

    int w = scene_width(surface);
    draw_frame(surface, 0, 0, w, w, true, desktop().system_colour(SystemColour::window_text));
    select_clip_region(surface, frame->clip, MODULE);
    draw_binary_scene(surface, trails ? movie_trails_surface() : nullptr, place,
                      location.view_angle);

    show_movie_frame(window, *frame);
    end_movie_frame(std::move(frame));
}

std::int16_t binary_movie_year() {
    return static_cast<std::int16_t>(std::floor(state.year));
}

void reset_binary_movie() {
    state = BinaryMovieState{};
}

}  // namespace obk
