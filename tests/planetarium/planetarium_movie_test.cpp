// The Planetarium movie on recording pictures (cw 8: scene 750 wide, centre
// R = 375): tracking, the view fixed to the ground, true-size Sun and Moon
// in an eclipse, the Earth's shadow, the drawing order, the star groups and
// the one apparent place per tick, and panning by the scroll bars.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../movies/movie_fixture.h"
#include "astro/calendar.h"
#include "astro/coords.h"
#include "astro/planets.h"
#include "movies/planetarium_movie.h"
#include "movies/sky_projection.h"
#include "movies/stars.h"

namespace obk {
namespace {

using testing::movie_site;
using testing::MovieTest;

constexpr int R = 375;
constexpr int CW = 8;
constexpr int JUPITER = 6;
constexpr SmallSet SUN_MOON = 0x3u;
constexpr SmallSet EVERYTHING = 0xFFBu;
constexpr SmallSet STARS_ONLY = 0x800u;
constexpr double MINUTE = 1.0 / 1440.0;
// The computer clock's reading at the first tick; the simulated clock does
// not depend on it, only on its progress.
constexpr JulianDay CLOCK = 2460000.5;

Location site_at(double latitude, bool north, double longitude, bool west, std::int16_t speed,
                 double view_angle) {
    Location l = movie_site(speed, view_angle);
    l.latitude = latitude;
    l.lat_hemisphere = north ? LAT_NORTH : LAT_SOUTH;
    l.longitude = longitude;
    l.lon_hemisphere = west ? LON_WEST : LON_EAST;
    return l;
}

PlanetariumParams starting(int year, int month, int day, double hours, bool tracking, int body,
                           SmallSet view) {
    PlanetariumParams p;
    p.year = year;
    p.month = month;
    p.day = day;
    p.hours = hours;
    p.tracking = tracking;
    p.body = body;
    p.view = view;
    return p;
}

bool same_direction(Vec3 a, Vec3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

Point centre_of(const DrawCall& ellipse) {
    return Point{(ellipse.points[0].x + ellipse.points[1].x) / 2,
                 (ellipse.points[0].y + ellipse.points[1].y) / 2};
}

int radius_of(const DrawCall& ellipse) {
    return (ellipse.points[1].x - ellipse.points[0].x) / 2;
}

Rgb colour_of_slot(int slot) {
    return PALETTE[static_cast<std::size_t>(slot_color(slot))];
}

// The positions in `log` of the ellipses brushed in `hatch` and the colour
// of `slot`.
std::vector<std::size_t> discs_of(const DrawLog& log, int slot, int hatch) {
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k < log.size(); ++k) {
        if (log[k].op == DrawOp::ellipse && log[k].brush == Brush{hatch, colour_of_slot(slot)}) {
            at.push_back(k);
        }
    }
    return at;
}

std::optional<DrawCall> text_of(const DrawLog& log, const std::string& text) {
    for (const DrawCall& call : log) {
        if (call.op == DrawOp::text_out && call.text == text) {
            return call;
        }
    }
    return std::nullopt;
}

// The topocentric apparent place of a planet at the moment `jd` (UT).
void planet_place(int body, JulianDay jd, const Location& site, double& ra, double& dec) {
    const CalendarDate date = calendar_from_jd(jd);
    const auto day = static_cast<std::int16_t>(std::floor(date.day));
    const double hours = (date.day - day) * 24.0;
    double delta = 0.0, fraction = 0.0, elongation = 0.0, lat = 0.0, lon = 0.0, radius = 0.0;
    planet_position(body, hours, day, date.month, date.year, true, ra, dec, delta, fraction,
                    elongation, lat, lon, radius);
    topocentric_correction(site, body, delta, 0.0, hours, day, date.month, date.year, ra, dec);
    ra = normalize_degrees(ra * 15.0) / 15.0;
}

class PlanetariumTest : public MovieTest {
protected:
    void SetUp() override {
        MovieTest::SetUp();
        free_star_catalogue();
        reset_planetarium_movie();
        desk.record_pictures = true;
        map_surface(window, MAP_LOGICAL, 1000, 750, true);
    }
    void TearDown() override {
        reset_planetarium_movie();
        free_star_catalogue();
        MovieTest::TearDown();
    }

    // One tick at computer-clock reading `now`; the log of its frame.
    const DrawLog& tick(Location& site, const PlanetariumParams& params, std::uint32_t frame,
                        JulianDay now, bool trails = false) {
        const std::size_t before = desk.recorded.size();
        planetarium_tick(site, params, window, 1000, 750, frame, trails, now);
        EXPECT_GT(desk.recorded.size(), before);
        return desk.recorded[before]->log();
    }

    RecordingContext window_context{Size{1000, 750}};
    DrawSurface window{window_context};
};

// A catalogue of stars at the given places (hours, degrees), dot radius 2.
StarCatalogue catalogue_of(const std::vector<std::pair<double, double>>& places) {
    StarCatalogue c;
    for (const auto& [ra, dec] : places) {
        StarRecord s;
        s.right_ascension = static_cast<float>(ra);
        s.declination = static_cast<float>(dec);
        s.vector = radec_to_vector(ra, dec);
        s.radius = 2;
        c.stars.push_back(s);
    }
    return c;
}

TEST_F(PlanetariumTest, TrackingJupiterKeepsItAtTheCentreWithItsPlaceInThePanel) {
    // New York, 2026 January 10, 03:00 UT, 64 minutes of the sky per minute
    // of the computer clock, view angle 5.
    Location site = site_at(40.7128, true, 74.0060, true, 64, 5.0);
    const PlanetariumParams params = starting(2026, 1, 10, 3.0, true, JUPITER, EVERYTHING);
    for (std::uint32_t frame = 0; frame < 6; ++frame) {
        const DrawLog& log = tick(site, params, frame, CLOCK + frame * MINUTE);
        EXPECT_NEAR(planetarium_time(), julian_day(10.125, 1, 2026) + frame * 64.0 * MINUTE, 1e-6);
        const BodySlot& jupiter = planetarium_slot(JUPITER);
        EXPECT_EQ(jupiter.in_view, 1);
        EXPECT_EQ(jupiter.x, R) << frame;
        EXPECT_EQ(jupiter.y, R) << frame;
        const std::vector<std::size_t> discs = discs_of(log, JUPITER, HATCH_SOLID);
        ASSERT_EQ(discs.size(), 1u) << frame;
        EXPECT_EQ(centre_of(log[discs[0]]), (Point{R, R}));
        EXPECT_EQ(radius_of(log[discs[0]]), CW / 2);

        double ra = 0.0;
        double dec = 0.0;
        planet_place(JUPITER, planetarium_time(), site, ra, dec);
        EXPECT_NEAR(view_centre_ra(ViewAngles{site.view_azimuth, site.view_altitude}), ra, 1e-5);
        EXPECT_NEAR(view_centre_dec(ViewAngles{site.view_azimuth, site.view_altitude}), dec, 1e-4);
        const auto ra_line = text_of(log, "RA:  " + format_dms(ra, false));
        ASSERT_TRUE(ra_line) << frame << " " << format_dms(ra, false);
        EXPECT_EQ(ra_line->points[0], (Point{758, 750 - 16 * 8}));
        const auto dec_line = text_of(log, "DEC: " + format_dms(dec, true));
        ASSERT_TRUE(dec_line) << frame << " " << format_dms(dec, true);
        EXPECT_EQ(dec_line->points[0], (Point{758, 750 - 16 * 9}));
        EXPECT_TRUE(text_of(log, "Tracking is On"));
        EXPECT_TRUE(text_of(log, "Planetarium"));
    }
    EXPECT_EQ(planetarium_tracking(), TRACKING);
}

TEST_F(PlanetariumTest, FreeViewStaysWithTheGroundWhileABodyDriftsWest) {
    // One simulated hour per tick: speed 64 over 1/64 hour of the clock.
    Location site = site_at(40.7128, true, 74.0060, true, 64, 90.0);
    const PlanetariumParams params = starting(2026, 1, 10, 3.0, false, JUPITER, EVERYTHING);
    const double hour_of_clock = 1.0 / 24.0 / 64.0;

    tick(site, params, 0, CLOCK);
    EXPECT_EQ(planetarium_tracking(), FREE_VIEW_FIRST);
    EXPECT_EQ(planetarium_slot(JUPITER).x, R);
    EXPECT_EQ(planetarium_slot(JUPITER).y, R);
    const double azimuth = site.view_azimuth;
    const double altitude = site.view_altitude;
    double ra0 = 0.0;
    double dec0 = 0.0;
    planet_place(JUPITER, planetarium_time(), site, ra0, dec0);

    const DrawLog& log = tick(site, params, 1, CLOCK + hour_of_clock);
    EXPECT_EQ(planetarium_tracking(), FREE_VIEW);
    EXPECT_NEAR(planetarium_time() - julian_day(10.125, 1, 2026), 1.0 / 24.0, 1e-7);
    // The stored view is the first frame's; the frame turned with the Earth.
    EXPECT_DOUBLE_EQ(site.view_azimuth, azimuth);
    EXPECT_DOUBLE_EQ(site.view_altitude, altitude);
    EXPECT_TRUE(text_of(log, "Tracking is Off"));

    // Jupiter now stands 15.04 degrees of hour angle west of the view
    // centre (its own motion is a few arc seconds an hour): to the right.
    const BodySlot& jupiter = planetarium_slot(JUPITER);
    ASSERT_EQ(jupiter.in_view, 1);
    EXPECT_GT(jupiter.x, R + 150);
    EXPECT_NEAR(jupiter.y, R, 40);
    const SceneConstants k = scene_constants(90.0, R);
    const double seen = asin_deg(std::hypot(jupiter.x - R, jupiter.y - R) / k.f);
    const double turned = earth_rotation_degrees(1.0 / 24.0);
    const double expected =
        acos_deg(square(sin_deg(dec0)) + square(cos_deg(dec0)) * cos_deg(turned));
    EXPECT_NEAR(seen, expected, 0.1);
    EXPECT_NEAR(turned, 15.04, 0.01);

    // In a view 20 degrees across the hour takes it out of view.
    reset_planetarium_movie();
    Location narrow = site_at(40.7128, true, 74.0060, true, 64, 20.0);
    tick(narrow, params, 0, CLOCK);
    EXPECT_EQ(planetarium_slot(JUPITER).in_view, 1);
    const DrawLog& later = tick(narrow, params, 1, CLOCK + hour_of_clock);
    EXPECT_EQ(planetarium_slot(JUPITER).in_view, 0);
    EXPECT_TRUE(discs_of(later, JUPITER, HATCH_SOLID).empty());
}

TEST_F(PlanetariumTest, AtViewAngleFiveTheMoonCoversTheSunInTheEclipseOf2017) {
    // Near Hopkinsville, Kentucky: totality about 18:24:40 UT to 18:27:20.
    const Location site = site_at(36.97, true, 87.67, true, 0, 5.0);
    bool covered = false;
    for (int minute = 20; minute <= 30 && !covered; ++minute) {
        reset_planetarium_movie();
        Location l = site;
        const DrawLog& log =
            tick(l, starting(2017, 8, 21, 18.0 + minute / 60.0, true, 0, SUN_MOON), 0, CLOCK);
        const BodySlot& sun = planetarium_slot(0);
        const BodySlot& moon = planetarium_slot(1);
        // True size: about 0.26 degree, over 50 units at this scale.
        EXPECT_GT(sun.r, 50);
        EXPECT_LT(sun.r, 62);
        EXPECT_NEAR(moon.r, sun.r, 4);
        const double apart = std::hypot(sun.x - moon.x, sun.y - moon.y);
        if (apart + sun.r <= moon.r) {
            covered = true;
            // The Moon is drawn after the Sun, over it.
            const auto suns = discs_of(log, 0, HATCH_DIAGONAL_CROSS);
            const auto moons = discs_of(log, 1, HATCH_CROSS);
            ASSERT_EQ(suns.size(), 1u);
            ASSERT_EQ(moons.size(), 1u);
            EXPECT_LT(suns[0], moons[0]);
            EXPECT_EQ(centre_of(log[suns[0]]), (Point{R, R}));
            EXPECT_EQ(radius_of(log[moons[0]]), moon.r);
        }
    }
    EXPECT_TRUE(covered);

    // Off the narrowest view both are three character widths in radius.
    reset_planetarium_movie();
    Location wider = site_at(36.97, true, 87.67, true, 0, 5.0001);
    const DrawLog& log = tick(wider, starting(2017, 8, 21, 18.41, true, 0, SUN_MOON), 0, CLOCK);
    EXPECT_EQ(planetarium_slot(0).r, 3 * CW);
    EXPECT_EQ(planetarium_slot(1).r, 3 * CW);
    ASSERT_EQ(discs_of(log, 0, HATCH_DIAGONAL_CROSS).size(), 1u);
    EXPECT_EQ(radius_of(log[discs_of(log, 0, HATCH_DIAGONAL_CROSS)[0]]), 3 * CW);
    EXPECT_EQ(radius_of(log[discs_of(log, 1, HATCH_CROSS)[0]]), 3 * CW);
}

TEST_F(PlanetariumTest, TheEarthsShadowCoversTheMoonInTheLunarEclipseOf2000) {
    // 2000 January 21, greatest eclipse 04:44 UT, umbral magnitude 1.33,
    // seen from New York.
    Location site = site_at(40.7128, true, 74.0060, true, 0, 5.0);
    const DrawLog& log =
        tick(site, starting(2000, 1, 21, 4.0 + 44.0 / 60.0, true, 1, SUN_MOON), 0, CLOCK);
    const BodySlot& moon = planetarium_slot(1);
    const BodySlot& penumbra = planetarium_slot(PL_PENUMBRA);
    const BodySlot& umbra = planetarium_slot(PL_UMBRA);
    EXPECT_GT(moon.illuminated, 0.75);
    ASSERT_EQ(umbra.in_view, 1);
    ASSERT_EQ(penumbra.in_view, 1);
    EXPECT_EQ(penumbra.x, umbra.x);
    EXPECT_EQ(penumbra.y, umbra.y);
    // Umbra about 2.6 and penumbra about 4.6 Moon radii; the Moon lies
    // wholly inside the umbra.
    EXPECT_NEAR(umbra.radius / moon.radius, 2.6, 0.15);
    EXPECT_NEAR(penumbra.radius / moon.radius, 4.6, 0.15);
    EXPECT_LE(std::hypot(umbra.x - moon.x, umbra.y - moon.y) + moon.r, umbra.r);

    // Drawn after the Moon: the penumbra hatched across, the umbra upright.
    const auto moons = discs_of(log, 1, HATCH_CROSS);
    const auto penumbras = discs_of(log, PL_PENUMBRA, HATCH_HORIZONTAL);
    const auto umbras = discs_of(log, PL_UMBRA, HATCH_VERTICAL);
    ASSERT_EQ(moons.size(), 1u);
    ASSERT_EQ(penumbras.size(), 1u);
    ASSERT_EQ(umbras.size(), 1u);
    EXPECT_LT(moons[0], penumbras[0]);
    EXPECT_LT(penumbras[0], umbras[0]);
    EXPECT_EQ(radius_of(log[umbras[0]]), umbra.r);
    EXPECT_EQ(centre_of(log[penumbras[0]]), (Point{penumbra.x, penumbra.y}));

    // A week earlier, at first quarter, no shadow at all.
    reset_planetarium_movie();
    const DrawLog& quarter = tick(site, starting(2000, 1, 14, 12.0, true, 1, SUN_MOON), 0, CLOCK);
    EXPECT_LE(planetarium_slot(1).illuminated, 0.75);
    EXPECT_EQ(planetarium_slot(PL_UMBRA).in_view, 0);
    EXPECT_EQ(planetarium_slot(PL_PENUMBRA).in_view, 0);
    EXPECT_TRUE(discs_of(quarter, PL_PENUMBRA, HATCH_HORIZONTAL).empty());
    EXPECT_TRUE(discs_of(quarter, PL_UMBRA, HATCH_VERTICAL).empty());

    // Full Moon of 2000 February 19, no eclipse: the shadow misses the Moon.
    reset_planetarium_movie();
    tick(site, starting(2000, 2, 19, 16.0, true, 1, SUN_MOON), 0, CLOCK);
    EXPECT_GT(planetarium_slot(1).illuminated, 0.75);
    EXPECT_EQ(planetarium_slot(PL_UMBRA).in_view, 0);
}

TEST_F(PlanetariumTest, MercuryCrossingTheSunIsDrawnOverIt) {
    // Transit of Mercury, 2016 May 9, mid-transit about 14:57 UT.
    Location site = site_at(51.48, true, 0.0, true, 0, 5.0);
    const DrawLog& log = tick(site, starting(2016, 5, 9, 14.95, true, 0, EVERYTHING), 0, CLOCK);
    const auto mercury = discs_of(log, 3, HATCH_SOLID);
    const auto sun = discs_of(log, 0, HATCH_DIAGONAL_CROSS);
    ASSERT_EQ(sun.size(), 1u);
    ASSERT_EQ(mercury.size(), 2u);
    EXPECT_LT(mercury[0], sun[0]);
    EXPECT_GT(mercury[1], sun[0]);
    EXPECT_LE(std::hypot(planetarium_slot(3).x - R, planetarium_slot(3).y - R),
              planetarium_slot(0).r);

    // Planets are drawn from Pluto down to Mercury, before the Sun.
    std::vector<std::size_t> order;
    for (int planet = 10; planet >= 3; --planet) {
        const auto discs = discs_of(log, planet, HATCH_SOLID);
        if (!discs.empty()) {
            order.push_back(discs[0]);
        }
    }
    for (std::size_t k = 1; k < order.size(); ++k) {
        EXPECT_LT(order[k - 1], order[k]);
    }
}

TEST_F(PlanetariumTest, StarsAreReprojectedAQuarterPerTickAndPlacedOnePerTick) {
    // 1100 stars about 12h 0 degrees, opposite the Sun of the March equinox
    // on which the first frame is aimed.
    std::vector<std::pair<double, double>> places;
    for (int k = 0; k < 1100; ++k) {
        places.emplace_back(12.0 + (k % 33 - 16) * 0.008, (k / 33 - 16) * 0.12);
    }
    install_star_catalogue(catalogue_of(places));
    Location site = site_at(0.0, true, 0.0, true, 0, 20.0);
    const PlanetariumParams params = starting(2020, 3, 20, 4.0, false, 0, SUN_MOON | STARS_ONLY);

    tick(site, params, 0, CLOCK);
    for (int k = 0; k < 1100; ++k) {
        ASSERT_EQ(planetarium_star(k).in_view, 0) << k;
    }
    // Turn the stored view onto the stars; the clock stands still.
    const ViewAngles onto = aim_at(radec_to_vector(12.0, 0.0));
    site.view_azimuth = onto.azimuth;
    site.view_altitude = onto.altitude;

    struct Step {
        std::uint32_t frame;
        int first;
        int last;  // inclusive: the stars in view after this tick
    };
    // Group size 1100 / 4 + 1 = 276.
    const std::vector<Step> steps = {{1, 276, 551}, {2, 276, 827}, {3, 276, 1099}, {4, 0, 1099}};
    for (const Step& s : steps) {
        tick(site, params, s.frame, CLOCK);
        for (int k = 0; k < 1100; ++k) {
            const bool expected = k >= s.first && k <= s.last;
            ASSERT_EQ(planetarium_star(k).in_view != 0, expected)
                << "frame " << s.frame << " " << k;
        }
    }
    // Five ticks, five apparent places; the rest still the file's J2000.
    int computed = 0;
    for (int k = 0; k < 1100; ++k) {
        computed += planetarium_star(k).computed;
    }
    EXPECT_EQ(computed, 5);
    EXPECT_EQ(planetarium_star(0).computed, 1);
    // Twenty years of precession move a star near the equator about 0.28
    // degree.
    const double moved =
        angle_between(planetarium_star(0).vector, star_catalogue()->stars[0].vector);
    EXPECT_NEAR(moved, 0.28, 0.05);
    EXPECT_EQ(planetarium_star(2).computed, 0);
    EXPECT_TRUE(same_direction(planetarium_star(2).vector, star_catalogue()->stars[2].vector));
}

TEST_F(PlanetariumTest, StarsOutsideTheSquareAreNotDrawn) {
    // The view's circle reaches past the square's sides: a star 9 degrees
    // east of the centre of a 20-degree view is within half the angle but
    // beyond the left edge.
    install_star_catalogue(catalogue_of({{12.0, 0.0}, {12.0 + 9.0 / 15.0, 0.0}, {12.0, 4.0}}));
    Location site = site_at(0.0, true, 0.0, true, 0, 20.0);
    PlanetariumParams params = starting(2020, 3, 20, 4.0, true, PL_STAR, STARS_ONLY);
    params.star = 0;
    const DrawLog& log = tick(site, params, 0, CLOCK);
    EXPECT_EQ(planetarium_star(0).in_view, 1);
    EXPECT_EQ(planetarium_star(1).in_view, 0);
    EXPECT_EQ(planetarium_star(2).in_view, 1);
    const auto dots = discs_of(log, SLOT_STARS, HATCH_SOLID);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(centre_of(log[dots[0]]), (Point{R, R}));
    EXPECT_EQ(radius_of(log[dots[0]]), 2);
    EXPECT_GT(centre_of(log[dots[1]]).y, R + 150);
}

TEST_F(PlanetariumTest, ScrollBarsPanTheFreeView) {
    struct Case {
        ScrollBar bar;
        int action;
        int thumb;
        double azimuth;  // change, in steps of view angle / 8 = 5 degrees
        double altitude;
        ScrollTimer timer;
    };
    const ScrollBar H = ScrollBar::horizontal;
    const ScrollBar V = ScrollBar::vertical;
    const Case cases[] = {
        {H, SCROLL_LINE_UP, 0, -5, 0, ScrollTimer::unchanged},
        {H, SCROLL_LINE_DOWN, 0, 5, 0, ScrollTimer::unchanged},
        {H, SCROLL_PAGE_UP, 0, -10, 0, ScrollTimer::unchanged},
        {H, SCROLL_PAGE_DOWN, 0, 10, 0, ScrollTimer::unchanged},
        {H, SCROLL_THUMB_POSITION, 200, 20, 0, ScrollTimer::restart},
        {H, SCROLL_THUMB_POSITION, 160, -20, 0, ScrollTimer::restart},
        {H, SCROLL_THUMB_TRACK, 250, 0, 0, ScrollTimer::stop},
        {V, SCROLL_LINE_UP, 0, 0, 5, ScrollTimer::unchanged},
        {V, SCROLL_LINE_DOWN, 0, 0, -5, ScrollTimer::unchanged},
        {V, SCROLL_PAGE_UP, 0, 0, 10, ScrollTimer::unchanged},
        {V, SCROLL_PAGE_DOWN, 0, 0, -10, ScrollTimer::unchanged},
        {V, SCROLL_THUMB_POSITION, 200, 0, -20, ScrollTimer::restart},
        {V, SCROLL_THUMB_POSITION, 0, 0, 180, ScrollTimer::restart},
        {V, SCROLL_THUMB_TRACK, 10, 0, 0, ScrollTimer::stop},
        {V, SCROLL_END, 0, 0, 0, ScrollTimer::unchanged},
    };
    for (const Case& c : cases) {
        Location l = movie_site(1, 40.0);
        l.view_azimuth = 100.0;
        l.view_altitude = 150.0;
        EXPECT_EQ(scroll_planetarium(c.bar, c.action, c.thumb, l), c.timer) << c.action;
        EXPECT_DOUBLE_EQ(l.view_azimuth, 100.0 + c.azimuth) << c.action;
        EXPECT_DOUBLE_EQ(l.view_altitude, 150.0 + c.altitude) << c.action;
    }
}

TEST_F(PlanetariumTest, TurboRefreshesThePlanetsOfTheTicksParity) {
    // Under turbo every planet of the tick's parity is recomputed: with the
    // clock 1000 x faster, Jupiter (even) moves on even ticks only.
    Location site = site_at(40.7128, true, 74.0060, true, 64, 90.0);
    site.turbo = 1;
    const PlanetariumParams params = starting(2026, 1, 10, 3.0, true, 0, EVERYTHING);
    std::vector<Vec3> jupiter;
    for (std::uint32_t frame = 0; frame < 5; ++frame) {
        tick(site, params, frame, CLOCK + frame * MINUTE);
        jupiter.push_back(planetarium_slot(JUPITER).vector);
    }
    EXPECT_TRUE(same_direction(jupiter[0], jupiter[1]));
    EXPECT_GT(angle_between(jupiter[1], jupiter[2]), 0.1);
    EXPECT_TRUE(same_direction(jupiter[2], jupiter[3]));
    EXPECT_GT(angle_between(jupiter[3], jupiter[4]), 0.1);
    EXPECT_NEAR(planetarium_time() - julian_day(10.125, 1, 2026), 4 * 64.0 * 1000.0 * MINUTE,
                // The clock readings' rounding, times 64000.
                1e-4);
}

}  // namespace
}  // namespace obk
