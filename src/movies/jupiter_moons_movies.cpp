/*
 * Draws Jupiter and its moons as a movie, one complete picture per tick. jupiter_tick moves the
 * clock on, draws off screen in a fixed order (trails, panel, frame, clip, scene) and copies the
 * result onto the window. draw_jupiter_scene takes its moment as an argument and does not touch
 * the clock. The clock is all that is kept here between ticks, so frame 0 has to come first to set
 * it.
 */
#include "movies/jupiter_moons_movies.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "astro/jupiter.h"
#include "astro/planets.h"
#include "base/errors.h"
#include "drawing/colors.h"
#include "drawing/label_placement.h"
#include "format/names.h"

namespace obk {

namespace {

constexpr const char* MODULE = "jm_movie";
constexpr int MSG_INTERNAL_ERROR = 690;
constexpr int SLOT_JUPITER = 6;
// Thirty Jupiter radii from the centre to the edge of the scene.
constexpr double RADII_TO_EDGE = 30.0;

struct JupiterMovieState {
    MovieClock clock;
};

JupiterMovieState state;

}  // namespace

void draw_jupiter_scene(DrawSurface& surface, DrawSurface* trails, JulianDay jd, MovieKind kind,
                        SmallSet moons, bool label) {
    SatellitePlaces sat;
    jupiter_satellites(jd, sat);

    const int cw = char_width(surface);
    const int lh = line_height(surface);
    const int r = scene_width(surface) / 2;
    const double scale = r / RADII_TO_EDGE;
    // Sizes follow the scene: for a width of 670, r is 335, the scale 11.17, Jupiter's radius 11
    // and a moon's 11 / 3 = 3.
    const int jupiter_radius = nearest_long(scale);
    const int moon_radius = jupiter_radius / 3;
    const bool top = kind == JUPITER_TOP;

    // The labels keep inside the scene and clear of the bodies, the
    // Earth's mark and each other.
    LabelPlacer labels(LabelBox{0, 0, 2 * r, 2 * r});
    const std::string earth = load_body_name(BODY_EARTH);
    const int earth_x = r - text_width(surface, earth) / 2;
    const int earth_y = mul_div(static_cast<std::int16_t>(lh), 5, 4);
    if (top) {
        labels.reserve(text_box(surface, earth_x, earth_y, earth));
        surface.dc.text_out(earth_x, earth_y, earth);
    }
    labels.reserve(disc_box(r, r, jupiter_radius));
    draw_disc(surface, r, r, jupiter_radius, slot_color(SLOT_JUPITER), HATCH_SOLID, false);

    std::array<Point, SATELLITE_COUNT> at{};
    std::array<bool, SATELLITE_COUNT> shown{};
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon) {
        const auto k = static_cast<std::size_t>(moon);
        // y grows upward on this surface, so in the top view a moon with z = 10 lies below the
        // centre, towards the Earth's label: with r = 335 its y is 335 - 112 = 223.
        const SatellitePlace& place = sat[k];
        shown[k] = small_set_has(moons, moon) && (top || place.visible != 0);
        // East (positive x) to the left; north, or the Earth's side in the
        // top view, as the y and z of the place say.
        at[k] = Point{nearest_long(r - place.x * scale),
                      r - nearest_long(scale * (top ? place.z : place.y))};
        if (shown[k]) {
            labels.reserve(disc_box(at[k].x, at[k].y, moon_radius));
        }
    }

    // A second pass, because the discs of all shown moons must be reserved before the first label
    // is placed; in one pass moon 1's number could land on moon 4.
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon) {
        const auto k = static_cast<std::size_t>(moon);
        if (!shown[k]) {
            continue;
        }
        const int x = at[k].x;
        const int y = at[k].y;
        const int colour = slot_color(SLOT_IO + moon);
        if (label) {
            // In the top view the number stands between the moon and the
            // line through Jupiter across the scene.
            const int text_top = top && sat[k].z > 0.0 ? y + lh : y - lh;
            place_label(surface, labels, x + cw, text_top, at[k], std::to_string(moon + 1));
        }
        draw_disc(surface, x, y, moon_radius, colour, HATCH_SOLID, false);
        if (trails != nullptr) {
            // The outline shows from the next tick on, because jupiter_tick copies the trails onto
            // the frame before it draws the scene.
            select_palette_pen(*trails, colour);
            draw_circle(*trails, x, y, moon_radius);
        }
    }
}

void jupiter_tick(MovieKind kind, Location location, std::int16_t year, std::int16_t month,
                  std::int16_t day, double hours, SmallSet moons, bool label, DrawSurface& window,
                  int width, int height, std::uint32_t frame_counter, bool trails, double step) {
    fail_if(kind != JUPITER_SIDE && kind != JUPITER_TOP, MSG_INTERNAL_ERROR, MODULE, __LINE__);
    // The start moment is worked out on each tick but used on frame 0 only. The reading is 0.0
    // because the Jupiter kinds advance by time speed alone: speed 30 with step 0.5 adds 15
    // minutes.
    tick_movie_clock(state.clock, kind, location, frame_counter,
                     movie_start_time(day, month, year, hours, location), 0.0, step);
    const JulianDay jd = state.clock.ut;

    std::unique_ptr<MovieFrame> frame = begin_movie_frame(window, width, height, kind, trails);
    DrawSurface& surface = frame->surface;
    // The copy covers the whole frame, so it has to come before the panel and the scene.
    draw_trails_background(*frame);
    draw_info_panel(surface, kind, false, false, location, jd, 0.0, 0.0, 0.0, 0.0, "");

    const int w = scene_width(surface);
    draw_frame(surface, 0, 0, w, w, true, desktop().system_colour(SystemColour::window_text));
    // Selected only now, because the panel stands to the right of the scene and this clip would
    // cut it off.
    select_clip_region(surface, frame->clip, MODULE);
    draw_jupiter_scene(surface, trails ? movie_trails_surface() : nullptr, jd, kind, moons, label);

    show_movie_frame(window, *frame);
    end_movie_frame(std::move(frame));
}

JulianDay jupiter_movie_time() {
    return state.clock.ut;
}

void reset_jupiter_movie() {
    state = JupiterMovieState{};
}

}  // namespace obk
