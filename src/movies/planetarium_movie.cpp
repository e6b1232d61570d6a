/*
 * Draws a moving sky view one tick at a time from a single file-level state that holds the clock,
 * the body slots and a working copy of the star catalogue. planetarium_tick moves the clock,
 * prepares the state on frame 0 and hands an off-screen frame to draw_planetarium. That settles
 * the view direction first, then refreshes the directions that are due, projects them and paints
 * from back to front. Bodies that are not due keep the direction of an earlier tick, so a run has
 * to begin with frame 0, where every shown body is computed.
 */
#include "movies/planetarium_movie.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "astro/coords.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/sun.h"
#include "drawing/colors.h"
#include "movies/stars.h"

namespace obk {

namespace {

constexpr const char* MODULE = "pl_movie";

constexpr int SUN = 0;
constexpr int MOON = 1;
constexpr int MERCURY = 3;
constexpr int VENUS = 4;
constexpr int PLUTO = 10;

constexpr double NARROWEST_VIEW = 5.0;
constexpr double WIDEST_VIEW = 90.0;
// Sun and Moon are drawn this many character widths in radius, except at
// the narrowest view, where they take their true size.
constexpr int SUN_MOON_WIDTHS = 3;
constexpr std::int16_t STAR_EPOCH = 2000;

// The light time from the Sun, days: the shadow points away from where the
// Sun was when its light set out.
constexpr double SUN_LIGHT_TIME = 0.005775599728083529;
constexpr double SHOWN_SHADOW_PHASE = 0.75;
// Radii of the Earth's penumbra and umbra at the Moon in Earth radii are
// 1.2847 + u and 0.7404 - u; km of the Earth's and the Moon's radii.
constexpr double PENUMBRA_TERM = 1.2847;
constexpr double UMBRA_TERM = 0.7404;
constexpr double EARTH_RADIUS_KM = 6378.14;
constexpr double MOON_RADIUS_KM = 1738.0;
// A planet in front of the Sun shows less than half of its lit side.
constexpr double TRANSIT_PHASE = 0.5;

struct PlanetariumState {
    MovieClock clock;
    JulianDay start = 0.0;
    TrackingState tracking = FREE_VIEW_FIRST;
    std::array<BodySlot, PL_SLOT_COUNT> slots{};
    std::vector<StarInView> stars;
    const StarCatalogue* catalogue = nullptr;
    // Set by star_vector when it computes an apparent place and cleared at the start of
    // draw_planetarium, which limits that work to one star a frame.
    bool star_budget_spent = false;
};

PlanetariumState state;

// The date and UT hour of a moment, as the body theories take them.
struct UtDate {
    double hours = 0.0;
    std::int16_t day = 1;
    std::int16_t month = 1;
    std::int16_t year = 2000;
};

UtDate ut_date(JulianDay jd) {
    const CalendarDate date = calendar_from_jd(jd);
    // The fraction of the day carries the time: day 12.75 gives day 12 and 18.0 hours.
    const double day = std::floor(date.day);
    return UtDate{(date.day - day) * 24.0, static_cast<std::int16_t>(day), date.month, date.year};
}

// The run-time copy of the catalogue, made again when another catalogue
// was installed; the vectors keep their apparent places from one movie to
// the next until recomputed.
void take_catalogue() {
    const StarCatalogue* catalogue = star_catalogue();
    const std::size_t count = catalogue != nullptr ? catalogue->stars.size() : 0;
    if (catalogue == state.catalogue && state.stars.size() == count) {
        return;
    }
    state.catalogue = catalogue;
    // The fresh entries are out of view and not computed. On frame 0 the caller then marks them in
    // view; after a change in mid-run they come in group by group through refresh_stars.
    state.stars.assign(count, StarInView{});
    for (std::size_t k = 0; k < count; ++k) {
        state.stars[k].vector = catalogue->stars[k].vector;
    }
}

int star_count() {
    return static_cast<int>(state.stars.size());
}

// The direction of star k, its apparent place computed first when not yet
// done and the tick's one computation is unspent.
Vec3 star_vector(int k, JulianDay jd) {
    // While the budget is spent, a star without an apparent place still gets a usable direction:
    // the catalogue's, or the one left from the previous movie. Callers therefore need not tell
    // the two cases apart.
    StarInView& star = state.stars[static_cast<std::size_t>(k)];
    if (star.computed == 0 && !state.star_budget_spent) {
        const StarRecord& record = state.catalogue->stars[static_cast<std::size_t>(k)];
        double ra = 0.0;
        double dec = 0.0;
        star_apparent_place(STAR_EPOCH, record.right_ascension, record.declination, jd, ra, dec);
        star.vector = radec_to_vector(ra, dec);
        star.computed = 1;
        state.star_budget_spent = true;
    }
    return star.vector;
}

void project_slot(BodySlot& slot, const ViewRotation& rotation, const SceneConstants& k) {
    const SceneProjection p = project_to_scene(slot.vector, rotation, k);
    slot.x = p.x;
    slot.y = p.y;
    slot.in_view = p.in_view ? 1 : 0;
}

double distance_between(const BodySlot& a, const BodySlot& b) {
    return distance_2d(a.x, a.y, b.x, b.y);
}

// The Earth's shadow at the Moon's distance: the antisolar point of the
// light-time-shifted Sun, seen from the site with the Moon's parallax, in
// slot 15 (umbra) and slot 14 (penumbra), in view only where they touch the
// Moon.
void place_earth_shadow(JulianDay jd, const Location& site, const ViewRotation& rotation,
                        const SceneConstants& k) {
    BodySlot& penumbra = state.slots[PL_PENUMBRA];
    BodySlot& umbra = state.slots[PL_UMBRA];
    // Both flags are cleared before the early returns, so a shadow from an earlier tick can't stay
    // visible.
    penumbra.in_view = 0;
    umbra.in_view = 0;
    const BodySlot& moon = state.slots[MOON];
    // The shadow can reach the Moon only near full phase, so the Sun's position is not computed
    // for the rest of the month.
    if (moon.illuminated <= SHOWN_SHADOW_PHASE) {
        return;
    }
    const UtDate then = ut_date(jd - SUN_LIGHT_TIME);
    double ra = 0.0;
    double dec = 0.0;
    double longitude = 0.0;
    double distance = 0.0;
    double semidiameter = 0.0;
    double anomaly = 0.0;
    sun_position(then.hours, then.day, then.month, then.year, true, &ra, &dec, &longitude,
                 &distance, &semidiameter, &anomaly);
    // Right ascension is in hours and the half turn in degrees: 20 h becomes 300 + 180 = 480,
    // normalized 120, which is 8 h. The declination only changes sign.
    double shadow_ra = normalize_degrees(ra * 15.0 + 180.0) / 15.0;
    double shadow_dec = normalize_degrees(-fold_to_latitude(dec));
    const UtDate now = ut_date(jd);
    // The shadow is shifted with the Moon's own parallax, because it is wanted at the Moon's
    // distance; otherwise the two would be displaced against each other. The Moon's slot must
    // already hold its parallax from body_direction.
    topocentric_correction(site, MOON, 0.0, moon.parallax, now.hours, now.day, now.month, now.year,
                           shadow_ra, shadow_dec);
    umbra.vector = radec_to_vector(shadow_ra, shadow_dec);
    project_slot(umbra, rotation, k);
    if (umbra.in_view == 0) {
        return;
    }
    // Converts Earth radii to Moon radii, about 3.67, so that the shadow scales with the Moon as
    // drawn. With u = 0 and a Moon radius of 24, the penumbra gets 24 * 1.2847 * 3.67, about 113,
    // and the umbra about 65.
    const double moon_radii = EARTH_RADIUS_KM / MOON_RADIUS_KM;
    const double penumbra_ratio = std::fabs(moon.shadow_u + PENUMBRA_TERM) * moon_radii;
    const double umbra_ratio = std::fabs(UMBRA_TERM - moon.shadow_u) * moon_radii;
    // The circles share a centre, so direction and position are copied and only the radii differ.
    // The copy has to follow the projection of the umbra.
    penumbra = umbra;
    penumbra.radius = moon.radius * penumbra_ratio;
    penumbra.r = static_cast<std::int16_t>(nearest_long(penumbra.radius));
    umbra.radius = moon.radius * umbra_ratio;
    umbra.r = static_cast<std::int16_t>(nearest_long(umbra.radius));
    // The larger circle decides for both: the Moon touches the penumbra when the centres are no
    // farther apart than the two radii together.
    const bool touches = distance_between(moon, umbra) <= moon.r + penumbra.r;
    penumbra.in_view = touches ? 1 : 0;
    umbra.in_view = touches ? 1 : 0;
}

bool is_planet(int o) {
    return o >= MERCURY && o <= PLUTO;
}

// Whether object o is recomputed on this tick.
bool due_now(int o, std::uint32_t frame, bool turbo) {
    // Frame 0 fills every slot asked for; later frames take the one body whose turn it is. Turbo
    // adds half of the planets by parity: an odd frame takes 3, 5, 7 and 9, an even one 4, 6, 8
    // and 10.
    return frame == 0 || o == body_due(frame) ||
           (turbo && is_planet(o) && static_cast<std::uint32_t>(o % 2) == frame % 2);
}

void draw_stars(DrawSurface& surface, DrawSurface* trails) {
    for (std::size_t k = 0; k < state.stars.size(); ++k) {
        const StarInView& star = state.stars[k];
        if (star.in_view == 0) {
            continue;
        }
        // The dot radius is read from the catalogue under the same index, so state.stars and the
        // catalogue must match in length and order; take_catalogue sees to that.
        const int r = state.catalogue->stars[k].radius;
        draw_star_dot(surface, star.x, star.y, r);
        if (trails != nullptr) {
            draw_star_dot(*trails, star.x, star.y, r);
        }
    }
}

void draw_slot(DrawSurface& surface, int o, bool label) {
    const BodySlot& slot = state.slots[static_cast<std::size_t>(o)];
    draw_body(surface, o, slot.x, slot.y, slot.r, label);
}

}  // namespace

void body_direction(int o, JulianDay jd, const Location& site, int star, BodySlot& slot, int r,
                    const DrawSurface& surface) {
    if (o == PL_STAR) {
        // An index outside the catalogue, or a missing catalogue, only hides the slot; its old
        // direction and radius stay as they were.
        if (star < 0 || star >= star_count()) {
            slot.in_view = 0;
            return;
        }
        slot.vector = star_vector(star, jd);
        slot.radius = state.catalogue->stars[static_cast<std::size_t>(star)].radius;
        slot.r = static_cast<std::int16_t>(nearest_long(slot.radius));
        return;
    }
    const UtDate at = ut_date(jd);
    const int cw = char_width(surface);
    double ra = 0.0;
    double dec = 0.0;
    double semidiameter = 0.0;
    if (o == SUN) {
        double longitude = 0.0;
        double distance = 0.0;
        double anomaly = 0.0;
        sun_position(at.hours, at.day, at.month, at.year, true, &ra, &dec, &longitude, &distance,
                     &semidiameter, &anomaly);
        topocentric_correction(site, SUN, distance, 0.0, at.hours, at.day, at.month, at.year, ra,
                               dec);
    } else if (o == MOON) {
        double longitude = 0.0;
        double latitude = 0.0;
        // Parallax, phase and shadow term go straight into the slot, where place_earth_shadow
        // reads them on later ticks too, when the Moon itself is not due.
        moon_position(at.hours, at.day, at.month, at.year, longitude, latitude, slot.parallax,
                      semidiameter, slot.illuminated, slot.shadow_u, ra, dec);
        topocentric_correction(site, MOON, 0.0, slot.parallax, at.hours, at.day, at.month, at.year,
                               ra, dec);
    } else {
        double delta = 0.0;
        double elongation = 0.0;
        double helio_lat = 0.0;
        double helio_lon = 0.0;
        double radius = 0.0;
        planet_position(o, at.hours, at.day, at.month, at.year, true, ra, dec, delta,
                        slot.illuminated, elongation, helio_lat, helio_lon, radius);
        topocentric_correction(site, o, delta, 0.0, at.hours, at.day, at.month, at.year, ra, dec);
    }
    slot.vector = radec_to_vector(ra, dec);
    if (o == SUN || o == MOON) {
        const double half_view = NARROWEST_VIEW / 2.0;
        // The exact comparison works because draw_planetarium clamps the angle to this same
        // constant. The factor sqrt(2) * r is half the diagonal of the scene, which matches half
        // the view angle: with r = 300 and a semidiameter of 0.25 degrees the radius is about 42.
        slot.radius = site.view_angle == NARROWEST_VIEW
                          ? std::sqrt(2.0) * r * tan_deg(semidiameter) / tan_deg(half_view)
                          : SUN_MOON_WIDTHS * cw;
    } else {
        // This is an integer division: a character width of 7 gives a radius of 3.
        slot.radius = cw / 2;
    }
    slot.r = static_cast<std::int16_t>(nearest_long(slot.radius));
}

void refresh_stars(std::uint32_t frame, JulianDay jd, const ViewRotation& rotation,
                   const SceneConstants& constants, int w) {
    const StarGroup group = star_group(star_count(), frame);
    for (int k = 0; k < star_count(); ++k) {
        StarInView& star = state.stars[static_cast<std::size_t>(k)];
        // Stars in view are projected again on every tick so that they move smoothly; the others
        // wait for their group, which is how they are found when they enter the scene.
        if (star.in_view == 0 && (k < group.first || k > group.last)) {
            continue;
        }
        // The loop runs in index order, so the tick's one computation goes to the first star
        // visited that still lacks its apparent place, unless the aimed star has already used it.
        const SceneProjection p = project_to_scene(star_vector(k, jd), rotation, constants);
        star.x = p.x;
        star.y = p.y;
        const bool inside = p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= w;
        star.in_view = p.in_view && inside ? 1 : 0;
    }
}

void draw_planetarium(DrawSurface& surface, const Rect& clip, Location& location, JulianDay jd0,
                      JulianDay jd, TrackingState tracking, const PlanetariumParams& params,
                      std::uint32_t frame_counter, DrawSurface* trails) {
    // All changes are made on a copy, so the caller's stored azimuth is still available at the end
    // of the frame.
    Location settings = location;
    settings.view_angle = std::clamp(settings.view_angle, NARROWEST_VIEW, WIDEST_VIEW);
    const int w = scene_width(surface);
    const int r = w / 2;
    const SceneConstants constants = scene_constants(settings.view_angle, r);
    const bool turbo = settings.turbo != 0;
    state.star_budget_spent = false;

    int aimed = -1;
    ViewAngles view{settings.view_azimuth, settings.view_altitude};
    // FREE_VIEW_FIRST also aims at the chosen body, which gives a free view its starting
    // direction.
    if (tracking != FREE_VIEW) {
        aimed = params.body;
        BodySlot& slot = state.slots[static_cast<std::size_t>(aimed)];
        body_direction(aimed, jd, settings, params.star, slot, r, surface);
        if (aimed == PL_STAR && params.star >= 0 && params.star < star_count()) {
            // Marks the aimed star as in view so that refresh_stars projects it on this tick even
            // when its group is not due.
            state.stars[static_cast<std::size_t>(params.star)].in_view = 1;
        }
        view = aim_at(slot.vector);
    } else {
        // The Earth's turn is counted from the start of the movie and not from the last frame, so
        // it must be applied to the stored azimuth, which stays unturned.
        view.azimuth -= earth_rotation_degrees(jd - jd0);
    }
    const ViewRotation rotation = view_rotation(view);

    for (int o = SUN; o <= PLUTO; ++o) {
        // The aimed body was computed above. The chosen body is kept up to date even when it is
        // not in the view set.
        if (o == aimed || (o != params.body && !small_set_has(params.view, o))) {
            continue;
        }
        if (o != 2 && due_now(o, frame_counter, turbo)) {
            body_direction(o, jd, settings, params.star, state.slots[static_cast<std::size_t>(o)],
                           r, surface);
        }
    }
    // Projection runs for every shown body on each tick, due or not, because the view may have
    // turned since its direction was computed.
    for (int o = SUN; o <= PLUTO; ++o) {
        if (o != 2 && small_set_has(params.view, o)) {
            project_slot(state.slots[static_cast<std::size_t>(o)], rotation, constants);
        }
    }
    const bool stars = small_set_has(params.view, PL_STAR) && state.catalogue != nullptr;
    if (stars) {
        refresh_stars(frame_counter, jd, rotation, constants, w);
    }
    // Without the Moon in the view set place_earth_shadow is not called, and flags from an earlier
    // tick would remain.
    state.slots[PL_PENUMBRA].in_view = 0;
    state.slots[PL_UMBRA].in_view = 0;
    if (small_set_has(params.view, MOON)) {
        // Has to follow the projection loop, since the contact test uses the Moon's scene position
        // of this frame.
        place_earth_shadow(jd, settings, rotation, constants);
    }

    // The panel shows the angles in settings, so they are replaced by those of this frame before
    // it is drawn.
    settings.view_azimuth = view.azimuth;
    settings.view_altitude = view.altitude;
    draw_info_panel(surface, PLANETARIUM, tracking == TRACKING, turbo, settings, jd,
                    view_centre_ra(view), view_centre_dec(view), 0.0, 0.0, std::string{});
    draw_frame(surface, 0, 0, w, w, true, desktop().system_colour(SystemColour::window_text));
    // Selected after the panel and the frame, so that the clip limits only the scene drawn from
    // here on.
    select_clip_region(surface, clip, MODULE);
    if (trails != nullptr) {
        select_palette_pen(*trails, slot_color(SLOT_STARS));
    }

    if (stars) {
        draw_stars(surface, trails);
    }
    const auto shown = [&](int o) {
        return small_set_has(params.view, o) &&
               state.slots[static_cast<std::size_t>(o)].in_view != 0;
    };
    // The order of painting decides what covers what: stars, planets from the outermost inward,
    // the Sun, then the Moon.
    for (int o = PLUTO; o >= MERCURY; --o) {
        if (shown(o)) {
            draw_slot(surface, o, params.label);
        }
    }
    if (shown(SUN)) {
        draw_slot(surface, SUN, false);
        const BodySlot& sun = state.slots[SUN];
        // The Sun has just covered planets near it. Mercury or Venus is drawn again on top when it
        // lies within two Sun radii and is less than half lit, so on the near side; one behind the
        // Sun is nearly fully lit and stays covered.
        for (int o : {MERCURY, VENUS}) {
            const BodySlot& planet = state.slots[static_cast<std::size_t>(o)];
            if (shown(o) && distance_between(sun, planet) <= 2.0 * sun.r &&
                planet.illuminated < TRANSIT_PHASE) {
                draw_slot(surface, o, params.label);
            }
        }
    }
    if (shown(MOON)) {
        draw_slot(surface, MOON, false);
        // The shadow slots are not part of the view set, so only their flags are tested. The umbra
        // comes second because the wider penumbra would otherwise be drawn over it.
        for (int o : {PL_PENUMBRA, PL_UMBRA}) {
            if (state.slots[static_cast<std::size_t>(o)].in_view != 0) {
                draw_slot(surface, o, false);
            }
        }
    }

    if (tracking == FREE_VIEW) {
        // Puts back the unturned azimuth; storing the turned one would add the whole turn since
        // the start again on every frame.
        settings.view_azimuth = location.view_azimuth;
    }
    location = settings;
}

void planetarium_tick(Location& location, const PlanetariumParams& params, DrawSurface& window,
                      int width, int height, std::uint32_t frame_counter, bool trails,
                      JulianDay now) {
    const JulianDay start =
        movie_start_time(params.day, params.month, params.year, params.hours, location);
    tick_movie_clock(state.clock, PLANETARIUM, location, frame_counter, start, now);
    // The choice between tracking and free view is read here only, so a change in params.tracking
    // takes effect at the next frame 0.
    if (frame_counter == 0) {
        state.start = state.clock.ut;
        state.tracking = params.tracking ? TRACKING : FREE_VIEW_FIRST;
        take_catalogue();
        for (StarInView& star : state.stars) {
            // Marking all stars as in view makes the first refresh project the whole catalogue at
            // once, and clearing `computed` has the apparent places worked out again for the new
            // date.
            star.in_view = 1;
            star.computed = 0;
        }
    } else if (state.tracking == FREE_VIEW_FIRST) {
        state.tracking = FREE_VIEW;
    }
    // Must come before drawing, which indexes the catalogue and the star copy together.
    if (state.catalogue != star_catalogue()) {
        // The catalogue went away or changed under a running movie.
        take_catalogue();
    }

    std::unique_ptr<MovieFrame> frame =
        begin_movie_frame(window, width, height, PLANETARIUM, trails);
    draw_trails_background(*frame);
    draw_planetarium(frame->surface, frame->clip, location, state.start, state.clock.ut,
                     state.tracking, params, frame_counter,
                     trails ? movie_trails_surface() : nullptr);
    show_movie_frame(window, *frame);
    end_movie_frame(std::move(frame));
}

ScrollTimer scroll_planetarium(ScrollBar bar, int action, int thumb, Location& settings) {
    // The step shrinks with the view, so a scroll moves the picture by a similar amount at any
    // zoom: 11.25 degrees at 90, 0.625 at 5. While tracking, the next frame replaces the scrolled
    // angles with the aim.
    const double step = settings.view_angle / 8.0;
    const bool horizontal = bar == ScrollBar::horizontal;
    // The horizontal bar turns the azimuth one way, the vertical bar the
    // altitude the other: left and up are the low ends of the bars.
    double& angle = horizontal ? settings.view_azimuth : settings.view_altitude;
    const double toward_low = horizontal ? -1.0 : 1.0;
    switch (action) {
    case SCROLL_LINE_UP:
        angle += toward_low * step;
        return ScrollTimer::unchanged;
    case SCROLL_LINE_DOWN:
        angle -= toward_low * step;
        return ScrollTimer::unchanged;
    case SCROLL_PAGE_UP:
        angle += toward_low * 2.0 * step;
        return ScrollTimer::unchanged;
    case SCROLL_PAGE_DOWN:
        angle -= toward_low * 2.0 * step;
        return ScrollTimer::unchanged;
    case SCROLL_THUMB_POSITION:
        // The thumb rests at 180, so its distance from there is the turn: released at 150, it
        // takes 30 degrees off the azimuth or adds 30 to the altitude.
        angle += toward_low * (180 - thumb);
        return ScrollTimer::restart;
    case SCROLL_THUMB_TRACK:
        return ScrollTimer::stop;
    default:
        return ScrollTimer::unchanged;
    }
}

const BodySlot& planetarium_slot(int o) {
    // An index outside the slots is moved to the nearest valid one, while planetarium_star throws
    // std::out_of_range instead.
    return state.slots[static_cast<std::size_t>(std::clamp(o, 0, PL_SLOT_COUNT - 1))];
}

const StarInView& planetarium_star(int k) {
    // The reference ends when the star vector is filled again or the movie is reset.
    return state.stars.at(static_cast<std::size_t>(k));
}

JulianDay planetarium_time() {
    return state.clock.ut;
}

TrackingState planetarium_tracking() {
    return state.tracking;
}

void reset_planetarium_movie() {
    // This also forgets the catalogue, so the next tick copies an installed one afresh.
    state = PlanetariumState{};
}

}  // namespace obk
