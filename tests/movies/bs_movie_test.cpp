// The Binary Star movie: the clock's limits, the orbit positions (checked
// against the Thiele-Innes form of the same elements), the scene geometry,
// the panel and the companion's trail.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro/calendar.h"
#include "astro/sun.h"
#include "desktop/image/raster_drawing.h"
#include "movie_fixture.h"

namespace obk {
namespace {

using testing::movie_site;
using testing::MovieTest;

constexpr int SIRIUS = 4;
constexpr int PROCYON = 7;
constexpr int ALPHA_CENTAURI = 8;
constexpr int ANTARES = 9;

double angle_difference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) {
        d -= 360.0;
    }
    if (d < -180.0) {
        d += 360.0;
    }
    return d;
}

TEST(BinaryYear, StaysWithinMinus4000And32000) {
    struct Case {
        int year;
        int speed;
        int next;
    };
    const Case cases[] = {
        {1990, 1, 1991},    {1990, -64, 1926},   {-3990, -64, -4000}, {-4000, -64, -4000},
        {-4000, 0, -4000},  {-4000, 64, -3936},  {31990, 64, 32000},  {32000, 64, 32000},
        {32000, 0, 32000},  {32000, -64, 31936}, {5, -64, -59},       {31999, 1, 32000},
        {-3999, -1, -4000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            next_binary_year(static_cast<std::int16_t>(c.year), static_cast<std::int16_t>(c.speed)),
            c.next)
            << c.year << " at " << c.speed;
    }
}

TEST(BinaryOrbits, KeplerConvergesForEveryEccentricity) {
    // Every mean anomaly of a 0.01-degree grid, gamma Virginis (e = 0.8808)
    // included: E - e sin E must give M back.
    for (const BinaryOrbit& orbit : BINARY_STARS) {
        double worst = 0.0;
        for (int k = 0; k < 36000; ++k) {
            double m = k * 0.01;
            double e = solve_kepler(m, orbit.e);
            double back = e - rad_to_deg(orbit.e) * sin_deg(e);
            worst = std::max(worst, std::fabs(back - m));
        }
        EXPECT_LT(worst, 1e-7) << "e = " << orbit.e;
    }
}

// The same elements through the Thiele-Innes constants, at eccentric
// anomaly `ecc`: x to the north, y to the east, from X = cos E - e and
// Y = sqrt(1 - e^2) sin E.
BinaryPlace thiele_innes(double ecc, const BinaryOrbit& o) {
    double cw = cos_deg(o.omega), sw = sin_deg(o.omega);
    double cn = cos_deg(o.node), sn = sin_deg(o.node);
    double ci = cos_deg(o.inclination);
    double a = o.a * (cw * cn - sw * sn * ci);
    double b = o.a * (cw * sn + sw * cn * ci);
    double f = o.a * (-sw * cn - cw * sn * ci);
    double g = o.a * (-sw * sn + cw * cn * ci);
    double big_x = cos_deg(ecc) - o.e;
    double big_y = std::sqrt(1.0 - o.e * o.e) * sin_deg(ecc);
    double x = a * big_x + f * big_y;
    double y = b * big_x + g * big_y;
    return BinaryPlace{normalize_degrees(atan2_deg(x, y)), std::hypot(x, y)};
}

TEST(BinaryOrbits, PositionsAgreeWithTheThieleInnesForm) {
    for (const BinaryOrbit& orbit : BINARY_STARS) {
        for (int year = -4000; year <= 32000; year += 7) {
            double m = normalize_degrees((year - orbit.periastron) * 360.0 / orbit.period);
            double ecc = solve_kepler(m, orbit.e);
            BinaryPlace expected = thiele_innes(ecc, orbit);
            if (std::fabs(ecc - 180.0) < 0.5) {
                // Within half a degree of E = 180 the companion is put in the
                // direction of apastron, at its distance of the moment.
                expected = thiele_innes(180.0, orbit);
                expected.rho *= (1.0 - orbit.e * cos_deg(ecc)) / (1.0 + orbit.e);
            }
            BinaryPlace got = binary_position(year, orbit);
            EXPECT_NEAR(angle_difference(got.theta, expected.theta), 0.0, 1e-6)
                << load_string(orbit.name) << " " << year;
            EXPECT_NEAR(got.rho, expected.rho, 1e-9) << load_string(orbit.name) << " " << year;
            ASSERT_GE(got.theta, 0.0);
            ASSERT_LT(got.theta, 360.0);
        }
    }
}

TEST(BinaryOrbits, SiriusTurnsFastestAtPeriastron) {
    // P = 50.09 years: 7.19 degrees of mean anomaly a year, and a near
    // return after 50 years; periastron at 1894.13 + 50.09 k (1944.2, 1994.3).
    const BinaryOrbit& sirius = BINARY_STARS[SIRIUS];
    EXPECT_NEAR(
        angle_difference(binary_position(2019, sirius).theta, binary_position(1969, sirius).theta),
        0.0, 1.0);
    std::vector<double> step;
    for (int year = 1920; year < 2019; ++year) {
        step.push_back(std::fabs(angle_difference(binary_position(year + 1, sirius).theta,
                                                  binary_position(year, sirius).theta)));
    }
    auto fastest_in = [&](int from, int to) {
        auto first = step.begin() + (from - 1920);
        return from + static_cast<int>(std::max_element(first, step.begin() + (to - 1920)) - first);
    };
    EXPECT_NEAR(fastest_in(1920, 1970), 1944, 1);
    EXPECT_NEAR(fastest_in(1970, 2019), 1994, 1);
    // Near apastron (1969) it moves several times slower than at periastron.
    EXPECT_LT(step[1969 - 1920] * 4, step[1944 - 1920]);
}

TEST(BinaryOrbits, AntaresMovesUniformlyInItsPlane) {
    // e = 0 and omega = 0: u = M, 0.4 degrees a year; the plane is seen
    // nearly edge on (i = 86.3), so theta alone is not uniform.
    const BinaryOrbit& antares = BINARY_STARS[ANTARES];
    double ci = cos_deg(antares.inclination);
    double previous_u = 0.0;
    for (int year = 1889; year <= 1889 + 900; ++year) {
        BinaryPlace p = binary_position(year, antares);
        double along = p.theta - antares.node;
        double u = atan2_deg(cos_deg(along), sin_deg(along) / ci);
        // 2338 to 2340 (E = 179.6, 180, 180.4) stand at apastron itself.
        bool at_apastron = year >= 2338 && year <= 2341;
        if (year > 1889 && !at_apastron) {
            EXPECT_NEAR(angle_difference(u, previous_u), 0.4, 1e-9) << year;
        }
        EXPECT_NEAR(p.rho, antares.a * std::hypot(cos_deg(u), sin_deg(u) * ci), 1e-9) << year;
        previous_u = u;
    }
    // 2114 puts the companion at u = 90, where the textbook quotient
    // r cos u / cos(theta - node) is 0 / 0 in floating point; the separation
    // is a |cos i| there.
    BinaryPlace crossing = binary_position(2114, antares);
    EXPECT_NEAR(crossing.rho, antares.a * ci, 1e-9);
    EXPECT_NEAR(crossing.theta, 3.0, 1e-9);
}

struct RecordedScene {
    RecordedScene() : context({1000, 750}) { map_surface(surface, MAP_LOGICAL, 1000, 750, true); }
    RecordingContext context;
    DrawSurface surface{context};
};

TEST_F(MovieTest, SceneHasCrossCircleCompassAndBothStars) {
    // 1000 x 750 pixels: cw = 8, lh = 16, W = 750, R = 375.
    RecordedScene scene;
    draw_binary_scene(scene.surface, nullptr, BinaryPlace{0.0, 2.0}, 5.0);
    const DrawLog& log = scene.context.calls();

    auto lines = of(log, DrawOp::polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{375, 0}, {375, 750}}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{{0, 375}, {750, 375}}));
    Rgb text_colour = desk.system_colour(SystemColour::window_text);
    EXPECT_EQ(lines[0].pen.colour, text_colour);

    auto discs = of(log, DrawOp::ellipse);
    ASSERT_EQ(discs.size(), 3u);
    EXPECT_EQ(discs[0].points, (std::vector<Point>{{0, 750}, {750, 0}}));
    EXPECT_EQ(discs[0].pen.colour, text_colour);
    EXPECT_EQ(discs[0].brush.hatch, HATCH_HOLLOW);
    EXPECT_EQ(discs[1].points, (std::vector<Point>{{367, 383}, {383, 367}}));
    EXPECT_EQ(discs[1].brush, (Brush{HATCH_SOLID, PALETTE[12]}));
    // Position angle 0 at 2 arc seconds and 5 degrees: on the circle, north.
    EXPECT_EQ(discs[2].points, (std::vector<Point>{{367, 758}, {383, 742}}));
    EXPECT_EQ(discs[2].brush, (Brush{HATCH_SOLID, PALETTE[9]}));

    auto letters = of(log, DrawOp::text_out);
    ASSERT_EQ(letters.size(), 4u);
    const std::pair<std::string, Point> expected[] = {
        {"N", {371, 742}}, {"S", {371, 24}}, {"E", {4, 383}}, {"W", {738, 383}}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(letters[k].text, expected[k].first);
        EXPECT_EQ(letters[k].points[0], expected[k].second) << expected[k].first;
    }
}

TEST_F(MovieTest, CompanionStandsByPositionAngleAndSeparation) {
    struct Case {
        double theta;
        double rho;
        double view_angle;
        Point centre;
    };
    const Case cases[] = {
        {0, 2, 5, {375, 750}},      // north: up
        {90, 2, 5, {0, 375}},       // east: to the left
        {180, 1, 5, {375, 188}},    // south, half way (187.5 truncated)
        {270, 36, 90, {750, 375}},  // west, 36 arc seconds reach the circle at 90 degrees
        {45, 0, 30, {375, 375}},    // no separation: on the main star
    };
    for (const Case& c : cases) {
        RecordedScene scene;
        RecordedScene trails;
        draw_binary_scene(scene.surface, &trails.surface, BinaryPlace{c.theta, c.rho},
                          c.view_angle);
        auto discs = of(scene.context.calls(), DrawOp::ellipse);
        ASSERT_EQ(discs.size(), 3u);
        Point centre{(discs[2].points[0].x + discs[2].points[1].x) / 2,
                     (discs[2].points[0].y + discs[2].points[1].y) / 2};
        EXPECT_EQ(centre, c.centre) << c.theta;
        // The trail gets the companion's outline only.
        auto outline = of(trails.context.calls(), DrawOp::ellipse);
        ASSERT_EQ(outline.size(), 1u);
        EXPECT_EQ(outline[0].points, discs[2].points);
        EXPECT_EQ(outline[0].pen.colour, PALETTE[9]);
        EXPECT_EQ(outline[0].brush.hatch, HATCH_HOLLOW);
    }
}

TEST_F(MovieTest, TickDrawsPanelFrameThenClippedScene) {
    desk.record_pictures = true;
    RecordingContext window({1000, 750});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    binary_tick(movie_site(2, 30, -8.0), SIRIUS, 1990, surface, 1000, 750, 0, false);
    ASSERT_EQ(desk.recorded.size(), 1u);
    const DrawLog& log = desk.recorded[0]->log();

    BinaryPlace place = binary_position(1990, BINARY_STARS[SIRIUS]);
    std::vector<std::string> texts;
    for (const DrawCall& call : of(log, DrawOp::text_out)) {
        texts.push_back(call.text);
    }
    ASSERT_EQ(texts.size(), 14u);  // 10 panel lines, then the 4 compass letters
    // The time zone of the site plays no part: 1 January, 0h.
    const std::vector<std::string> panel = {
        "Binary Star",
        "Sirius",
        "Date: " + format_date(1, 1, 1990),
        "Time: " + format_hours_minutes(0.0),
        "Julian Date (UT)",
        format_fixed(julian_day(1.0, 1, 1990), 8, 2),
        "Theta: " + format_fixed(place.theta, 5, 1) + "\xB0",
        "Rho: " + format_fixed(place.rho, 5, 3) + "\"",
        "View Angle: " + format_fixed(30, 2, 2) + "\xB0",
        "Time Speed:   2",
    };
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 10), panel);

    // Order: panel, the scene's frame, the clip, then the scene.
    std::size_t last_panel = 0, frame = 0, clip = 0, cross = 0;
    int polylines = 0;
    for (std::size_t k = 0; k < log.size(); ++k) {
        if (log[k].op == DrawOp::text_out && log[k].text == panel.back())
            last_panel = k;
        if (log[k].op == DrawOp::polyline && ++polylines == 1)
            frame = k;
        if (log[k].op == DrawOp::polyline && polylines == 2)
            cross = k;
        if (log[k].op == DrawOp::set_clip)
            clip = k;
    }
    EXPECT_LT(last_panel, frame);
    EXPECT_LT(frame, clip);
    EXPECT_LT(clip, cross);
    EXPECT_EQ(log[clip].points, (std::vector<Point>{{1, 749}, {749, 1}}));
    EXPECT_EQ(log[frame].points.size(), 5u);
    EXPECT_EQ(log[frame].points[1], (Point{750, log[frame].points[0].y}));
}

TEST_F(MovieTest, ClockRunsByTheSpeedAndHoldsAtTheLimits) {
    RecordingContext window({1000, 750});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    struct Case {
        int start;
        int speed;
        std::vector<int> years;
    };
    const Case cases[] = {
        {-3990, -64, {-3990, -4000, -4000, -4000}},
        {31990, 64, {31990, 32000, 32000, 32000}},
        {1990, 1, {1990, 1991, 1992, 1993}},
        {1990, 0, {1990, 1990, 1990}},
        {1990, -8, {1990, 1982, 1974}},
    };
    for (const Case& c : cases) {
        reset_binary_movie();
        for (std::size_t frame = 0; frame < c.years.size(); ++frame) {
            binary_tick(movie_site(static_cast<std::int16_t>(c.speed), 90), 0,
                        static_cast<std::int16_t>(c.start), surface, 1000, 750,
                        static_cast<std::uint32_t>(frame), false);
            EXPECT_EQ(binary_movie_year(), c.years[frame]) << c.start << " frame " << frame;
        }
    }
}

TEST_F(MovieTest, ProcyonTrailClosesAfterOneOrbit) {
    // P = 40.65 years: 41 ticks at one year per tick go once around.
    desk.record_pictures = true;
    RecordingContext window({1000, 750});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    for (std::uint32_t frame = 0; frame < 41; ++frame) {
        binary_tick(movie_site(1, 10), PROCYON, 1927, surface, 1000, 750, frame, true);
    }
    // Pictures: frame 0, the trails picture, then one frame per tick.
    ASSERT_EQ(desk.recorded.size(), 42u);
    auto circles = of(desk.recorded[1]->log(), DrawOp::ellipse);
    ASSERT_EQ(circles.size(), 41u);
    std::vector<double> angles;
    std::vector<Point> centres;
    for (const DrawCall& c : circles) {
        Point centre{(c.points[0].x + c.points[1].x) / 2, (c.points[0].y + c.points[1].y) / 2};
        centres.push_back(centre);
        angles.push_back(normalize_degrees(atan2_deg(centre.x - 375, centre.y - 375)));
    }
    std::vector<double> sorted = angles;
    std::sort(sorted.begin(), sorted.end());
    double widest_gap = 360.0 - sorted.back() + sorted.front();
    for (std::size_t k = 1; k < sorted.size(); ++k) {
        widest_gap = std::max(widest_gap, sorted[k] - sorted[k - 1]);
    }
    EXPECT_LT(widest_gap, 45.0);
    double longest_step = 0.0;
    for (std::size_t k = 1; k < centres.size(); ++k) {
        longest_step = std::max(longest_step, std::hypot(centres[k].x - centres[k - 1].x,
                                                         centres[k].y - centres[k - 1].y));
    }
    double closing =
        std::hypot(centres.back().x - centres.front().x, centres.back().y - centres.front().y);
    EXPECT_LT(closing, longest_step);
    // Every frame after the first starts from the trails.
    for (std::size_t k = 2; k < desk.recorded.size(); ++k) {
        auto copies = of(desk.recorded[k]->log(), DrawOp::block_copy);
        ASSERT_EQ(copies.size(), 1u) << k;
    }
}

// The directions (in 10-degree sectors about the scene centre) in which
// companion-coloured pixels lie, and whether any lies outside the scene.
struct CompanionPixels {
    std::vector<bool> sectors = std::vector<bool>(36, false);
    bool outside_scene = false;
    int count = 0;
};

CompanionPixels companion_pixels(const QImage& image, int scene) {
    CompanionPixels out;
    const QRgb blue = qRgb(PALETTE[9].red, PALETTE[9].green, PALETTE[9].blue);
    int centre = scene / 2;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != blue) {
                continue;
            }
            ++out.count;
            if (x >= scene || y < image.height() - scene) {
                out.outside_scene = true;
            }
            int up = image.height() - 1 - y;
            double angle = normalize_degrees(atan2_deg(x - centre, up - centre));
            out.sectors[static_cast<std::size_t>(angle / 10.0) % 36] = true;
        }
    }
    return out;
}

TEST_F(MovieTest, TrailOnScreenBuildsTheWholeOrbitInsideTheScene) {
    std::unique_ptr<Picture> window = desk.create_picture(1000, 750, false);
    auto& raster = static_cast<RasterPicture&>(*window);
    std::unique_ptr<DeviceContext> dc = window->context();
    DrawSurface surface{*dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);

    binary_tick(movie_site(1, 45), PROCYON, 1927, surface, 1000, 750, 0, false);
    CompanionPixels single = companion_pixels(raster.image(), 750);
    EXPECT_GT(single.count, 0);
    EXPECT_LE(std::count(single.sectors.begin(), single.sectors.end(), true), 4);

    for (std::uint32_t frame = 1; frame < 42; ++frame) {
        binary_tick(movie_site(1, 45), PROCYON, 1927, surface, 1000, 750, frame, true);
    }
    CompanionPixels orbit = companion_pixels(raster.image(), 750);
    EXPECT_EQ(std::count(orbit.sectors.begin(), orbit.sectors.end(), true), 36);
    EXPECT_FALSE(orbit.outside_scene);
    // The main star stays on top at the centre.
    EXPECT_EQ(raster.image().pixel(375, 749 - 375),
              qRgb(PALETTE[12].red, PALETTE[12].green, PALETTE[12].blue));

    // alpha Centauri at 5 degrees lies far outside the circle: clipped at
    // the edge of the scene, the panel untouched.
    discard_screen_image();
    reset_binary_movie();
    for (std::uint32_t frame = 0; frame < 30; ++frame) {
        binary_tick(movie_site(3, 5), ALPHA_CENTAURI, 1990, surface, 1000, 750, frame, true);
    }
    EXPECT_FALSE(companion_pixels(raster.image(), 750).outside_scene);
}

}  // namespace
}  // namespace obk
