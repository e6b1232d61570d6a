// The Ecliptic Top and Side movies: heliocentric places against published
// values, where the views put the planets, the still background, the
// panel, the clock, the clip and the trails.  Geometry on recording
// contexts of 1000 x 750 pixels: cw = 8, lh = 16, so the top view has
// R = 375 and the side view's plot runs from (72, 558) to (928, 64).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../movies/movie_fixture.h"
#include "../support/label_boxes.h"
#include "astro/calendar.h"
#include "astro/planets.h"
#include "format/names.h"
#include "movies/ecliptic_movies.h"

namespace obk {
namespace {

using testing::movie_site;

constexpr int R = 375;
constexpr int PLOT_LEFT = 72;
constexpr int PLOT_WIDTH = 856;
constexpr int PLOT_TOP = 558;
constexpr int PLOT_HEIGHT = 494;
constexpr int MIDDLE = PLOT_TOP - PLOT_HEIGHT / 2;  // 311

constexpr SmallSet ALL_PLANETS = 0x7FCu;

double angle_difference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d < -180.0)
        d += 360.0;
    return d;
}

JulianDay moment(int year, int month, int day, int hour, int minute) {
    return julian_day(day + (hour + minute / 60.0) / 24.0, static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year));
}

HelioPlace place_at(int body, JulianDay jd) {
    CalendarDate d = calendar_from_jd(jd);
    auto day = static_cast<std::int16_t>(std::floor(d.day));
    return heliocentric_place(body, (d.day - day) * 24.0, day, d.month, d.year);
}

SmallSet only(int body) {
    return small_set_bit(body);
}

class EclipticTest : public testing::MovieTest {
protected:
    void SetUp() override {
        MovieTest::SetUp();
        reset_ecliptic_movie();
    }
    void TearDown() override {
        reset_ecliptic_movie();
        MovieTest::TearDown();
    }

    EclipticGeometry geometry() {
        RecordingContext context({1000, 750});
        DrawSurface surface{context};
        map_surface(surface, MAP_LOGICAL, 1000, 750, true);
        return ecliptic_geometry(surface);
    }

    // Runs ticks 0..frames-1 on a recording window; the frames' drawing is
    // in desk.recorded.
    void run_ticks(MovieKind kind, Location site, JulianDay start_local, SmallSet planets,
                   bool label, int frames, bool trails = false) {
        desk.record_pictures = true;
        RecordingContext window({1000, 750});
        DrawSurface surface{window};
        map_surface(surface, MAP_LOGICAL, 1000, 750, true);
        CalendarDate d = calendar_from_jd(start_local);
        int day = static_cast<int>(std::floor(d.day));
        double hours = (d.day - day) * 24.0;
        for (int frame = 0; frame < frames; ++frame) {
            ecliptic_tick(kind, site, day, d.month, d.year, hours, planets, label, surface, 1000,
                          750, static_cast<std::uint32_t>(frame), trails);
        }
    }

    static Point centre(const DrawCall& ellipse) {
        return Point{(ellipse.points[0].x + ellipse.points[1].x) / 2,
                     (ellipse.points[0].y + ellipse.points[1].y) / 2};
    }

    // The solid discs of a frame (planets), in drawing order.
    static std::vector<DrawCall> planet_discs(const DrawLog& log) {
        std::vector<DrawCall> out;
        for (const DrawCall& c : of(log, DrawOp::ellipse)) {
            if (c.brush.hatch == HATCH_SOLID) {
                out.push_back(c);
            }
        }
        return out;
    }

    static std::vector<std::string> texts(const DrawLog& log) {
        std::vector<std::string> out;
        for (const DrawCall& c : of(log, DrawOp::text_out)) {
            out.push_back(c.text);
        }
        return out;
    }
};

TEST_F(EclipticTest, HeliocentricPlacesAgreeWithPublishedValues) {
    struct Case {
        int body;
        JulianDay jd;
        double longitude;  // degrees
        double latitude;   // degrees
        double radius;     // AU
        const char* source;
    };
    // Meeus, Astronomical Algorithms (2nd ed.): example 32.a (Venus and the
    // Earth, 1992 December 20, 0h TD, VSOP87 of the date) and example 37.a
    // (Pluto, 1992 October 13, 0h TD, J2000 ecliptic: 0.1 degree of
    // precession from the date's).
    const Case cases[] = {
        {BODY_VENUS, moment(1992, 12, 20, 0, 0), 26.11428, -2.62070, 0.724603, "Meeus 32.a"},
        {BODY_EARTH, moment(1992, 12, 20, 0, 0), 88.35704, 0.0, 0.984124, "Meeus 32.a"},
        {BODY_PLUTO, moment(1992, 10, 13, 0, 0), 232.74071, 14.58782, 29.711111, "Meeus 37.a"},
    };
    for (const Case& c : cases) {
        HelioPlace p = place_at(c.body, c.jd);
        EXPECT_NEAR(angle_difference(p.longitude, c.longitude), 0.0, 1.0) << c.source;
        EXPECT_NEAR(p.latitude, c.latitude, 0.1) << c.source;
        EXPECT_NEAR(p.radius, c.radius, 0.01 * c.radius) << c.source;
    }
}

TEST_F(EclipticTest, AtOppositionsAndInferiorConjunctionsThePlanetLinesUpWithTheEarth) {
    // Moments (UT) of oppositions and inferior conjunctions as the almanacs
    // publish them: the planet then stands in the Earth's heliocentric
    // direction.  Transits: Venus 2012 June 6, Mercury 2019 November 11.
    struct Case {
        int body;
        JulianDay jd;
    };
    const Case cases[] = {
        {BODY_MARS, moment(2003, 8, 28, 17, 56)},   {BODY_MARS, moment(2020, 10, 13, 23, 20)},
        {BODY_JUPITER, moment(2023, 11, 3, 5, 0)},  {BODY_SATURN, moment(2023, 8, 27, 8, 0)},
        {BODY_URANUS, moment(2023, 11, 13, 17, 0)}, {BODY_NEPTUNE, moment(2023, 9, 19, 12, 0)},
        {BODY_VENUS, moment(2012, 6, 6, 1, 10)},    {BODY_MERCURY, moment(2019, 11, 11, 15, 20)},
    };
    for (const Case& c : cases) {
        double planet = place_at(c.body, c.jd).longitude;
        double earth = place_at(BODY_EARTH, c.jd).longitude;
        EXPECT_NEAR(angle_difference(planet, earth), 0.0, 1.0) << load_body_name(c.body);
    }
}

TEST_F(EclipticTest, TopViewPutsTheEarthOppositeTheSunAtOneAstronomicalUnit) {
    // Equinox and solstices of 2024 (UT); the Earth-Sun distances of those
    // days from the almanac.  At a view angle of 5 degrees 1 AU is
    // 375 / 50 * 18 = 135 units.
    struct Case {
        JulianDay jd;
        double au;
        Point direction;  // unit steps: Sun's longitude 0 puts the Earth below
    };
    const Case cases[] = {
        {moment(2024, 3, 20, 3, 6), 0.9960, {0, -1}},
        {moment(2024, 6, 20, 20, 51), 1.0163, {1, 0}},
        {moment(2024, 9, 22, 12, 44), 1.0034, {0, 1}},
        {moment(2024, 12, 21, 9, 21), 0.9837, {-1, 0}},
    };
    EclipticGeometry g = geometry();
    for (const Case& c : cases) {
        EclipticPositions p = ecliptic_positions(ECLIPTIC_TOP, c.jd, only(BODY_EARTH), g, 5.0);
        ASSERT_TRUE(p.shown[BODY_EARTH]);
        for (int body = BODY_MERCURY; body <= BODY_PLUTO; ++body) {
            EXPECT_FALSE(p.shown[static_cast<std::size_t>(body)]);
        }
        double rho = R * c.au / 50.0 * 18.0;
        Point at = p.at[BODY_EARTH];
        EXPECT_NEAR(at.x, R + rho * c.direction.x, 2.0) << c.jd;
        EXPECT_NEAR(at.y, R + rho * c.direction.y, 2.0) << c.jd;
    }
}

TEST_F(EclipticTest, TopViewScaleGrowsAsTheViewAngleNarrows) {
    EclipticGeometry g = geometry();
    JulianDay jd = moment(2023, 11, 3, 5, 0);
    double r_jupiter = place_at(BODY_JUPITER, jd).radius;
    for (double angle : {90.0, 45.0, 30.0, 10.0}) {
        EclipticPositions p = ecliptic_positions(ECLIPTIC_TOP, jd, ALL_PLANETS, g, angle);
        Point at = p.at[BODY_JUPITER];
        double drawn = std::hypot(at.x - R, at.y - R);
        EXPECT_NEAR(drawn, R * r_jupiter / 50.0 * 90.0 / angle, 1.5) << angle;
    }
    // At 90 degrees Pluto (30 to 49 AU) stays inside the circle.
    for (int year = 1000; year <= 3000; year += 25) {
        EclipticPositions p =
            ecliptic_positions(ECLIPTIC_TOP, moment(year, 1, 1, 0, 0), only(BODY_PLUTO), g, 90.0);
        EXPECT_LT(std::hypot(p.at[BODY_PLUTO].x - R, p.at[BODY_PLUTO].y - R), R) << year;
    }
}

TEST_F(EclipticTest, SideViewPlotsLongitudeAcrossAndLatitudeUp) {
    EclipticGeometry g = geometry();
    EXPECT_EQ(g.plot_left, PLOT_LEFT);
    EXPECT_EQ(g.plot_width, PLOT_WIDTH);
    EXPECT_EQ(g.plot_top, PLOT_TOP);
    EXPECT_EQ(g.plot_height, PLOT_HEIGHT);

    // The Earth at the March equinox: longitude 180, the middle line.
    EclipticPositions equinox =
        ecliptic_positions(ECLIPTIC_SIDE, moment(2024, 3, 20, 3, 6), only(BODY_EARTH), g, 90.0);
    EXPECT_NEAR(equinox.at[BODY_EARTH].x, PLOT_LEFT + PLOT_WIDTH / 2, 1);
    EXPECT_EQ(equinox.at[BODY_EARTH].y, MIDDLE);

    // Pluto in 1992 at latitude +14.59 (Meeus 37.a) near the top edge:
    // tan(14.59) / tan(18) of the half height above the middle line.
    EclipticPositions pluto =
        ecliptic_positions(ECLIPTIC_SIDE, moment(1992, 10, 13, 0, 0), only(BODY_PLUTO), g, 90.0);
    double above = std::tan(14.58782 * PI / 180.0) / std::tan(18.0 * PI / 180.0) * 247.0;
    EXPECT_NEAR(pluto.at[BODY_PLUTO].y, MIDDLE + above, 2.0);
    EXPECT_NEAR(pluto.at[BODY_PLUTO].x, PLOT_LEFT + PLOT_WIDTH * 232.6 / 360.0, 3.0);

    // Venus at -2.62 (Meeus 32.a) a little below the middle line.
    EclipticPositions venus =
        ecliptic_positions(ECLIPTIC_SIDE, moment(1992, 12, 20, 0, 0), only(BODY_VENUS), g, 90.0);
    double below = std::tan(2.6207 * PI / 180.0) / std::tan(18.0 * PI / 180.0) * 247.0;
    EXPECT_NEAR(venus.at[BODY_VENUS].y, MIDDLE - below, 2.0);
}

TEST_F(EclipticTest, MercuryCrossesTheSideViewInAboutNinetyTicksAtSpeedOne) {
    // 2.8 (aphelion) to 6.4 (perihelion) degrees a day: 6.7 to 15.3 units.
    EclipticGeometry g = geometry();
    JulianDay jd = moment(2024, 1, 1, 0, 0);
    int previous = ecliptic_positions(ECLIPTIC_SIDE, jd, only(BODY_MERCURY), g, 90).at[3].x;
    int wraps = 0;
    for (int day = 1; day <= 88; ++day) {
        int x = ecliptic_positions(ECLIPTIC_SIDE, jd + day, only(BODY_MERCURY), g, 90).at[3].x;
        int step = x - previous;
        if (step < 0) {
            step += PLOT_WIDTH;
            ++wraps;
        }
        EXPECT_GE(step, 6) << day;
        EXPECT_LE(step, 16) << day;
        previous = x;
    }
    // One orbit (88 days) comes back round once.
    EXPECT_EQ(wraps, 1);
}

TEST_F(EclipticTest, TopBackgroundMarksTheConstellationsAroundTheSun) {
    RecordingContext context({1000, 750});
    DrawSurface surface{context};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    draw_ecliptic_background(ECLIPTIC_TOP, surface, movie_site(1, 90), moment(2024, 1, 1, 0, 0));
    const DrawLog& log = context.calls();

    // The eastern ends and middles of the 13 constellations (the planet
    // orbit graph's table), Aries first.
    const double ends[] = {52, 89, 117, 137, 173, 217, 240, 247, 266, 299, 327, 351, 28};
    const double middles[] = {40, 71, 103, 127, 155, 195, 229, 244, 257, 283, 313, 339, 10};
    const char* names[] = {"Ari", "Tau", "Gem", "Cnc", "Leo", "Vir", "Lib",
                           "Sco", "Oph", "Sgr", "Cap", "Aqr", "Psc"};

    auto lines = of(log, DrawOp::polyline);
    ASSERT_EQ(lines.size(), 14u);  // the frame, then 13 boundaries
    EXPECT_EQ(lines[0].points.size(), 5u);
    EXPECT_EQ(lines[0].points[2], (Point{750, 750}));
    for (std::size_t k = 0; k < 13; ++k) {
        const DrawCall& line = lines[k + 1];
        ASSERT_EQ(line.points.size(), 2u);
        EXPECT_EQ(line.points[0], (Point{R, R}));
        Point end = line.points[1];
        // nearest_long moves a negative coordinate up to a unit toward 0.
        EXPECT_NEAR(std::hypot(end.x - R, end.y - R), R, 2.0) << names[k];
        // Longitude 0 up, increasing counterclockwise.
        double direction = normalize_degrees(atan2_deg(end.y - R, -(end.x - R)));
        EXPECT_NEAR(angle_difference(direction, ends[k]), 0.0, 0.2) << names[k];
    }

    std::vector<DrawCall> labels;
    for (const DrawCall& t : of(log, DrawOp::text_out)) {
        if (t.text.size() == 3 && t.text != "Sun" && t.points[0].x < 750)
            labels.push_back(t);
    }
    ASSERT_EQ(labels.size(), 13u);
    for (std::size_t k = 0; k < 13; ++k) {
        EXPECT_EQ(labels[k].text, names[k]);
        // Centred on the point at R - 3cw = 351 with its top there.
        Point top{labels[k].points[0].x + 12, labels[k].points[0].y};
        EXPECT_NEAR(std::hypot(top.x - R, top.y - R), 351.0, 2.0) << names[k];
        double direction = normalize_degrees(atan2_deg(top.y - R, -(top.x - R)));
        EXPECT_NEAR(angle_difference(direction, middles[k]), 0.0, 0.3) << names[k];
    }

    // The circle, then the Sun: hatched, 2cw across the centre, named.
    auto ellipses = of(log, DrawOp::ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0].points, (std::vector<Point>{{0, 750}, {750, 0}}));
    EXPECT_EQ(ellipses[0].brush.hatch, HATCH_HOLLOW);
    EXPECT_EQ(ellipses[1].points, (std::vector<Point>{{359, 391}, {391, 359}}));
    EXPECT_EQ(ellipses[1].brush.hatch, HATCH_DIAGONAL_CROSS);
    std::vector<std::string> all = texts(log);
    EXPECT_NE(std::find(all.begin(), all.end(), "Sun"), all.end());
}

TEST_F(EclipticTest, SideBackgroundHasThePlotLatitudesAndConstellations) {
    RecordingContext context({1000, 750});
    DrawSurface surface{context};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    draw_ecliptic_background(ECLIPTIC_SIDE, surface, movie_site(1, 90), moment(2024, 1, 1, 0, 0));
    const DrawLog& log = context.calls();

    auto lines = of(log, DrawOp::polyline);
    ASSERT_EQ(lines.size(), 15u);  // frame, middle line, 13 boundaries
    EXPECT_EQ(lines[0].points,
              (std::vector<Point>{{72, 558}, {928, 558}, {928, 64}, {72, 64}, {72, 558}}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{{72, MIDDLE}, {928, MIDDLE}}));
    const double ends[] = {52, 89, 117, 137, 173, 217, 240, 247, 266, 299, 327, 351, 28};
    for (std::size_t k = 0; k < 13; ++k) {
        int x = PLOT_LEFT + static_cast<int>(std::lround(ends[k] / 360.0 * PLOT_WIDTH));
        EXPECT_EQ(lines[k + 2].points, (std::vector<Point>{{x, 558}, {x, 65}})) << ends[k];
    }

    // Latitude labels right of the plot, tops half a line above the edges
    // and the middle; the middle's carries the degree sign and 0xDF.
    auto find_text = [&](const std::string& text) -> const DrawCall* {
        for (const DrawCall& c : log) {
            if (c.op == DrawOp::text_out && c.text == text)
                return &c;
        }
        return nullptr;
    };
    const struct {
        std::string text;
        Point at;
    } latitudes[] = {{format_fixed(18.0, 3, 1) + "\xB0", {936, 566}},
                     {format_fixed(-18.0, 3, 1) + "\xB0", {936, 72}},
                     {format_fixed(0.0, 3, 1) + "\xB0\xDF", {936, 319}}};
    for (const auto& l : latitudes) {
        const DrawCall* c = find_text(l.text);
        ASSERT_NE(c, nullptr) << l.text;
        EXPECT_EQ(c->points[0], l.at) << l.text;
    }

    // Vertical names centred on y = 64 - 32 = 32: three letters with tops
    // at 56, 40 and 24; Pisces twice, at its middle (10) and at 355.5.
    std::vector<int> pisces_x;
    for (const DrawCall& c : log) {
        if (c.op == DrawOp::text_out && c.text == "P" && c.points[0].y == 56) {
            pisces_x.push_back(c.points[0].x);
        }
    }
    ASSERT_EQ(pisces_x.size(), 2u);
    EXPECT_EQ(pisces_x[0], PLOT_LEFT + 24);   // 10 / 360 * 856 = 23.8
    EXPECT_EQ(pisces_x[1], PLOT_LEFT + 845);  // 355.5 / 360 * 856 = 845.3
    // The last letters of Leo (middle 155: 368.6) and Sco (244: 580.2).
    std::vector<int> o_x;
    for (const DrawCall& c : log) {
        if (c.op == DrawOp::text_out && c.text == "o" && c.points[0].y == 24) {
            o_x.push_back(c.points[0].x);
        }
    }
    EXPECT_EQ(o_x, (std::vector<int>{PLOT_LEFT + 369, PLOT_LEFT + 580}));
}

TEST_F(EclipticTest, PanelsOfBothViews) {
    Location site = movie_site(-8, 45.0, -5.0);
    JulianDay ut = moment(2024, 3, 20, 17, 30);
    struct Case {
        MovieKind kind;
        std::vector<std::pair<int, std::string>> lines;  // top y, text
    };
    const std::string date = "Date: " + format_date(20, 3, 2024);
    const std::string time = "Time: " + format_hours_minutes(12.5);
    const std::string jd = format_fixed(ut, 8, 2);
    const Case cases[] = {
        {ECLIPTIC_TOP,
         {{750, "Ecliptic"},
          {718, date},
          {702, time},
          {670, "Julian Date (UT)"},
          {654, jd},
          {590, "View Angle: " + format_fixed(45.0, 2, 2) + "\xB0"},
          {574, "Time Speed:  -8"}}},
        {ECLIPTIC_SIDE,
         {{734, "Ecliptic"},
          {702, date},
          {686, time},
          {654, "Julian Date (UT)"},
          {638, jd},
          {606, "Time Speed:  -8"}}},
    };
    for (const Case& c : cases) {
        RecordingContext context({1000, 750});
        DrawSurface surface{context};
        map_surface(surface, MAP_LOGICAL, 1000, 750, true);
        draw_ecliptic_background(c.kind, surface, site, ut);
        std::vector<std::pair<int, std::string>> panel;
        for (const DrawCall& t : of(context.calls(), DrawOp::text_out)) {
            if (t.points[0].x == 758)
                panel.emplace_back(t.points[0].y, t.text);
        }
        EXPECT_EQ(panel, c.lines) << c.kind;
    }
}

TEST_F(EclipticTest, ClockStartsAtTheLocalMomentAndRunsBySpeedDays) {
    struct Case {
        int speed;
        double time_zone;
        std::vector<double> days_after;  // from the start, per frame
    };
    const Case cases[] = {
        {1, 0.0, {0, 1, 2, 3}},
        {-8, -5.0, {0, -8, -16}},
        {0, 10.0, {0, 0, 0}},
        {64, 2.0, {0, 64, 128}},
    };
    const JulianDay local = moment(2000, 1, 1, 18, 45);
    for (const Case& c : cases) {
        reset_ecliptic_movie();
        desk.recorded.clear();
        RecordingContext window({1000, 750});
        DrawSurface surface{window};
        map_surface(surface, MAP_LOGICAL, 1000, 750, true);
        for (std::size_t frame = 0; frame < c.days_after.size(); ++frame) {
            ecliptic_tick(ECLIPTIC_SIDE,
                          movie_site(static_cast<std::int16_t>(c.speed), 90.0, c.time_zone), 1, 1,
                          2000, 18.75, only(BODY_EARTH), false, surface, 1000, 750,
                          static_cast<std::uint32_t>(frame), false);
            EXPECT_NEAR(ecliptic_movie_time(), local - c.time_zone / 24.0 + c.days_after[frame],
                        1e-9)
                << c.speed << " frame " << frame;
        }
    }
}

TEST_F(EclipticTest, TopViewClipsThePlanetsToTheSceneAndTheSideViewDoesNot) {
    // At 5 degrees only the inner planets are inside the scene; Pluto is
    // drawn outside the clip.
    run_ticks(ECLIPTIC_TOP, movie_site(1, 5.0), moment(2024, 3, 20, 12, 0), ALL_PLANETS, false, 1);
    ASSERT_EQ(desk.recorded.size(), 1u);
    const DrawLog& top = desk.recorded[0]->log();
    std::size_t clip = top.size();
    std::size_t first_planet = top.size();
    for (std::size_t k = 0; k < top.size(); ++k) {
        if (top[k].op == DrawOp::set_clip && clip == top.size())
            clip = k;
        if (top[k].op == DrawOp::ellipse && top[k].brush.hatch == HATCH_SOLID &&
            first_planet == top.size())
            first_planet = k;
    }
    ASSERT_LT(clip, first_planet);
    EXPECT_EQ(top[clip].points, (std::vector<Point>{{1, 749}, {749, 1}}));
    std::vector<DrawCall> discs = planet_discs(top);
    ASSERT_EQ(discs.size(), 9u);
    // Drawn Earth to Pluto: the Earth inside, Pluto far outside.
    EXPECT_LT(std::hypot(centre(discs[0]).x - R, centre(discs[0]).y - R), R);
    EXPECT_GT(std::hypot(centre(discs[8]).x - R, centre(discs[8]).y - R), 2 * R);
    EXPECT_EQ(discs[0].brush.colour, PALETTE[static_cast<std::size_t>(slot_color(SLOT_EARTH))]);
    // Radius cw / 2.
    EXPECT_EQ(discs[0].points[1].x - discs[0].points[0].x, 8);

    desk.recorded.clear();
    reset_ecliptic_movie();
    run_ticks(ECLIPTIC_SIDE, movie_site(1, 90.0), moment(2024, 3, 20, 12, 0), ALL_PLANETS, false,
              1);
    ASSERT_EQ(desk.recorded.size(), 1u);
    EXPECT_TRUE(of(desk.recorded[0]->log(), DrawOp::set_clip).empty());
    EXPECT_EQ(planet_discs(desk.recorded[0]->log()).size(), 9u);
}

TEST_F(EclipticTest, LabelsNameEachPlanetUpAndToTheRight) {
    for (bool label : {true, false}) {
        desk.recorded.clear();
        reset_ecliptic_movie();
        run_ticks(ECLIPTIC_SIDE, movie_site(1, 90.0), moment(2024, 3, 20, 12, 0),
                  only(BODY_MARS) | only(BODY_SATURN), label, 1);
        const DrawLog& log = desk.recorded[0]->log();
        std::vector<std::string> all = texts(log);
        bool mars = std::find(all.begin(), all.end(), "Mars") != all.end();
        bool saturn = std::find(all.begin(), all.end(), "Saturn") != all.end();
        EXPECT_EQ(mars, label);
        EXPECT_EQ(saturn, label);
        if (label) {
            Point disc = centre(planet_discs(log)[0]);
            for (const DrawCall& t : of(log, DrawOp::text_out)) {
                if (t.text == "Mars") {
                    // Centred on (x + cw, y + lh): up and to the right.
                    EXPECT_EQ(t.points[0].x + 16, disc.x + 8);
                    EXPECT_GT(t.points[0].y, disc.y);
                }
            }
        }
    }
}

TEST_F(EclipticTest, CrowdedNamesKeepClearOfEachOtherInsideTheView) {
    // 2 November 2020: the inner planets huddle round the Sun of the wide
    // top view, Jupiter, Saturn and Pluto stand within a few degrees of
    // each other, and Earth, Mars and Uranus too: at their usual places
    // their names would cover each other.
    const std::vector<std::string> names{"Earth",  "Mercury", "Venus",   "Mars", "Jupiter",
                                         "Saturn", "Uranus",  "Neptune", "Pluto"};
    struct Case {
        MovieKind kind;
        LabelBox area;
    };
    const Case cases[] = {
        {ECLIPTIC_TOP, LabelBox{0, 0, 2 * R, 2 * R}},
        {ECLIPTIC_SIDE,
         LabelBox{PLOT_LEFT, PLOT_TOP - PLOT_HEIGHT, PLOT_LEFT + PLOT_WIDTH, PLOT_TOP}},
    };
    for (const Case& c : cases) {
        desk.recorded.clear();
        reset_ecliptic_movie();
        run_ticks(c.kind, movie_site(1, 90.0), moment(2020, 11, 2, 12, 0), ALL_PLANETS, true, 1);
        const DrawLog& log = desk.recorded[0]->log();
        std::vector<DrawCall> labels;
        std::vector<DrawCall> sun;
        for (const DrawCall& t : of(log, DrawOp::text_out)) {
            if (std::find(names.begin(), names.end(), t.text) != names.end()) {
                labels.push_back(t);
            } else if (t.text == "Sun") {
                sun.push_back(t);
            }
        }
        ASSERT_EQ(labels.size(), names.size()) << c.kind;
        // The Sun's own name counts as taken in the top view.
        labels.insert(labels.end(), sun.begin(), sun.end());
        testing::expect_apart_and_inside(labels, c.area, c.kind == ECLIPTIC_TOP ? "top" : "side");
        // Each name stays near its planet: its middle at most the usual line
        // and three lines' steps away.
        const std::vector<DrawCall> discs = planet_discs(log);
        ASSERT_EQ(discs.size(), names.size());
        for (std::size_t k = 0; k < names.size(); ++k) {
            const Point at = centre(discs[k]);
            const LabelBox box = testing::recorded_text_box(labels[k]);
            EXPECT_LE(std::abs((box.low + box.high) / 2 - at.y), 4 * 16) << names[k];
            EXPECT_LE(std::abs((box.left + box.right) / 2 - at.x), box.right - box.left + 8)
                << names[k];
        }
    }
}

TEST_F(EclipticTest, TrailsKeepEveryPositionAsAnOutline) {
    run_ticks(ECLIPTIC_TOP, movie_site(10, 30.0), moment(2024, 1, 1, 0, 0), only(BODY_MARS), false,
              5, true);
    // The first frame, the trails picture, then one frame per tick.
    ASSERT_EQ(desk.recorded.size(), 6u);
    const DrawLog& trails = desk.recorded[1]->log();
    EXPECT_EQ(of(trails, DrawOp::set_clip).size(), 1u);
    std::vector<Point> outlines;
    for (const DrawCall& c : of(trails, DrawOp::ellipse)) {
        // Mars is as red as the Sun, whose outline is there too: radius cw / 2.
        if (c.brush.hatch == HATCH_HOLLOW && c.points[1].x - c.points[0].x == 8 &&
            c.pen.colour == PALETTE[static_cast<std::size_t>(slot_color(BODY_MARS))]) {
            outlines.push_back(centre(c));
        }
    }
    ASSERT_EQ(outlines.size(), 5u);
    // Ten days a tick: Mars moves on each time, counterclockwise.
    for (std::size_t k = 1; k < outlines.size(); ++k) {
        double a0 = atan2_deg(outlines[k - 1].y - R, -(outlines[k - 1].x - R));
        double a1 = atan2_deg(outlines[k].y - R, -(outlines[k].x - R));
        EXPECT_GT(angle_difference(a1, a0), 3.0) << k;
        EXPECT_LT(angle_difference(a1, a0), 8.0) << k;
    }

    desk.recorded.clear();
    reset_movie_engine();
    run_ticks(ECLIPTIC_SIDE, movie_site(10, 90.0), moment(2024, 1, 1, 0, 0), only(BODY_MARS), false,
              2, true);
    ASSERT_EQ(desk.recorded.size(), 3u);
    EXPECT_TRUE(of(desk.recorded[1]->log(), DrawOp::set_clip).empty());
}

TEST_F(EclipticTest, AnotherKindIsABrokenCaller) {
    RecordingContext window({1000, 750});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    expect_fatal(690, "ec_movie", [&] {
        ecliptic_tick(DAY_NIGHT, movie_site(1, 90), 1, 1, 2000, 0.0, ALL_PLANETS, false, surface,
                      1000, 750, 0, false);
    });
}

}  // namespace
}  // namespace obk
