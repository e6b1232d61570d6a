// The planet graphs on a recording surface (cw 8, lh 16): plot placement,
// scales and divisions, one curve per chosen planet in its colour with its
// name above the plot, and values read back from the curves against
// published ones.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "../graphs/graph_fixture.h"
#include "../support/label_boxes.h"
#include "astro/calendar.h"
#include "drawing/graph_frame.h"
#include "graphs/planet_graphs.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

constexpr int BODY_MERCURY_ = 3;
constexpr int VENUS = 4;
constexpr int MARS = 5;
constexpr int JUPITER = 6;
constexpr int SATURN = 7;
constexpr int PLUTO = 10;
constexpr int EARTH = 2;

SmallSet set_of(std::initializer_list<int> bodies) {
    SmallSet set = 0;
    for (const int body : bodies) {
        set = small_set_add(set, body);
    }
    return set;
}

class PlanetGraphTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        // Mars shares the Sun's red and the Earth the Moon's grey; give each
        // planet a colour of its own so that its curve can be told apart.
        set_slot_color(MARS, 14);  // yellow
        set_slot_color(EARTH, 3);  // dark cyan
        build_pens();
    }

    // The curve of a planet without the leader line to its name: segments
    // of its colour that stay inside `top` (the leader ends above it).
    std::vector<DrawCall> curve_segments(int slot, int top) const {
        std::vector<DrawCall> out;
        for (const DrawCall& call : segments_of(slot)) {
            if (call.points.size() == 2 && call.points[0].y <= top && call.points[1].y <= top) {
                out.push_back(call);
            }
        }
        return out;
    }
    std::vector<Point> curve_points(int slot, int top) const {
        std::vector<Point> points;
        for (const DrawCall& call : curve_segments(slot, top)) {
            if (points.empty()) {
                points.push_back(call.points[0]);
            }
            points.push_back(call.points[1]);
        }
        return points;
    }
    bool has_text(const std::string& text) const { return text_call(text).has_value(); }
};

// ------------------------------------------------------------ Planet Orbit

constexpr int ORBIT_L = 7 * CW;  // 56
constexpr int ORBIT_B = 5 * LH;  // 80
constexpr int ORBIT_W = 1000 - 2 * ORBIT_L;
constexpr int ORBIT_H = 750 - 2 * ORBIT_B;

TEST_F(PlanetGraphTest, RightAscensionFromTheSunsPlaceWrapsAfterTwentyFourHours) {
    const struct {
        double ra0, ra;
        int expected;
    } cases[] = {
        {18.0, 18.0, 80},       // the bottom edge
        {18.0, 6.0, 80 + 295},  // half way: 590 / 2
        {18.0, 17.0, static_cast<int>(std::lround(590 * 23 / 24.0 + 80))},
        {18.0, 42.0, 80},  // folded into [0, 24)
        {-6.0, 0.0, static_cast<int>(std::lround(590 * 6 / 24.0 + 80))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ra_offset_y(c.ra0, c.ra, 590, 80), c.expected) << c.ra0 << " " << c.ra;
    }
}

TEST_F(PlanetGraphTest, OrbitZodiacNamesStayInsideThePictureAndApart) {
    // The outer column's names start 12 units short of the picture's edge:
    // at their usual place the three characters ran 12 units past it.
    const std::vector<std::string> zodiac{"Ari", "Tau", "Gem", "Cnc", "Leo", "Vir", "Lib",
                                          "Sco", "Oph", "Sgr", "Cap", "Aqr", "Psc"};
    for (const std::int16_t year : {std::int16_t{1900}, std::int16_t{2024}, std::int16_t{2100}}) {
        fresh_surface();
        graph_planet_orbit(shell_run_control(), shell_graph_options(), year, 0, *surface);
        std::vector<DrawCall> names;
        for (const DrawCall& call : texts()) {
            if (std::find(zodiac.begin(), zodiac.end(), call.text) != zodiac.end()) {
                names.push_back(call);
                // Right of the plot, clear of it.
                EXPECT_GE(call.points[0].x, ORBIT_L + ORBIT_W) << year << " " << call.text;
            }
        }
        EXPECT_EQ(names.size(), zodiac.size()) << year;
        testing::expect_apart_and_inside(names, LabelBox{0, 0, 1000, 750}, std::to_string(year));
    }
}

TEST_F(PlanetGraphTest, OrbitWithoutPlanetsDrawsTheSunBandsAndTheZodiac) {
    graph_planet_orbit(shell_run_control(), shell_graph_options(), 2024, 0, *surface);
    EXPECT_TRUE(has_text("Planet Orbit Graph for 2024"));
    const std::vector<Point> frame{{56, 80}, {944, 80}, {944, 670}, {56, 670}, {56, 80}};
    EXPECT_EQ(context->calls_of(DrawOp::polyline).front().points, frame);
    // Even hours labelled "%2dh" three character widths left of the plot.
    for (const char* hour : {" 0h", " 2h", "12h", "22h"}) {
        ASSERT_TRUE(has_text(hour)) << hour;
        EXPECT_EQ(text_call(hour)->points[0].x, ORBIT_L - 3 * CW - 3 * CW / 2) << hour;
    }
    EXPECT_FALSE(has_text(" 1h"));

    // The Sun and the anti-Sun, each a band of three lines: 54 samples in a
    // leap year (the last on 31 December), so 53 segments a line, less the
    // jump of the anti-Sun over the top edge.
    const std::vector<DrawCall> sun = segments_of(SLOT_SUN);
    EXPECT_EQ(sun.size(), 3u * 53u + 3u * 52u);
    // The Sun starts on the bottom edge (its own place of 1 January).
    EXPECT_EQ(sun[0].points[0], (Point{ORBIT_L, ORBIT_B}));
    EXPECT_EQ(sun[1].points[0], (Point{ORBIT_L, ORBIT_B + 1}));
    EXPECT_EQ(sun[2].points[0], (Point{ORBIT_L, ORBIT_B - 1}));
    for (const DrawCall& s : sun) {
        EXPECT_LT(std::abs(s.points[1].y - s.points[0].y), ORBIT_H / 2);
    }
    // No planet: no names above the plot.
    EXPECT_FALSE(has_text("Venus"));

    // 13 marks right of the plot in two columns, rising in the order of
    // right ascension from the Sun's place: Sgr first in 2024 (the Sun
    // stands at 18.7h on 1 January).
    std::map<int, std::string> by_height;
    const std::map<std::string, int> columns = {
        {"Ari", 5}, {"Tau", 2}, {"Gem", 5}, {"Cnc", 2}, {"Leo", 5}, {"Vir", 2}, {"Lib", 5},
        {"Sco", 2}, {"Oph", 5}, {"Sgr", 2}, {"Cap", 5}, {"Aqr", 2}, {"Psc", 5}};
    for (const DrawCall& call : texts()) {
        const auto column = columns.find(call.text);
        if (column == columns.end()) {
            continue;
        }
        // A name of the outer column that would run past the picture's
        // right edge ends on it, and its leader stops half a character short.
        const int column_x = ORBIT_L + ORBIT_W + column->second * CW;
        const int x = std::min(column_x + CW / 2, 1000 - 3 * CW);
        EXPECT_EQ(call.points[0].x, x) << call.text;
        by_height[call.points[0].y] = call.text;
        // Its leader from the plot's edge to the column, at the text's top
        // (Libra's half a line lower).
        const int leader_y = call.text == "Lib" ? call.points[0].y - LH / 2 : call.points[0].y;
        const std::vector<Point> leader{{ORBIT_L + ORBIT_W, leader_y},
                                        {std::min(column_x, x - CW / 2), leader_y}};
        EXPECT_TRUE(std::any_of(log().begin(), log().end(), [&](const DrawCall& c) {
            return c.points == leader;
        })) << call.text;
    }
    std::vector<std::string> upward;
    for (const auto& [y, name] : by_height) {
        upward.push_back(name);
    }
    const std::vector<std::string> expected = {"Sgr", "Cap", "Aqr", "Psc", "Ari", "Tau", "Gem",
                                               "Cnc", "Leo", "Vir", "Lib", "Sco", "Oph"};
    EXPECT_EQ(upward, expected);
}

TEST_F(PlanetGraphTest, OrbitLeavesTheWrapOpenAndMeetsTheSunAtConjunction) {
    // Mars in 2024 starts at 18.5h, just below the Sun's 18.7h: it leaves
    // the top edge in January and goes on from the bottom one.
    graph_planet_orbit(shell_run_control(), shell_graph_options(), 2024, set_of({MARS, JUPITER}),
                       *surface);
    const int top = ORBIT_B + ORBIT_H;
    const std::vector<DrawCall> mars = curve_segments(MARS, top);
    EXPECT_EQ(mars.size(), 52u);
    for (const DrawCall& s : mars) {
        EXPECT_LT(std::abs(s.points[1].y - s.points[0].y), ORBIT_H / 2);
    }
    // Jupiter's conjunction with the Sun on 18 May 2024 (USNO): its curve
    // crosses the Sun's between the samples around that date.
    const std::vector<Point> jupiter = curve_points(JUPITER, top);
    ASSERT_EQ(jupiter.size(), 54u);
    // The Sun's centre line: the chain of its segments from the bottom-left
    // corner (the other two lines of the band start a unit above and below).
    std::vector<Point> sun{{ORBIT_L, ORBIT_B}};
    for (const DrawCall& s : segments_of(SLOT_SUN)) {
        if (s.points[0] == sun.back()) {
            sun.push_back(s.points[1]);
        }
    }
    ASSERT_EQ(sun.size(), jupiter.size());
    int crossing = -1;
    for (std::size_t k = 1; k < jupiter.size(); ++k) {
        if ((jupiter[k - 1].y < sun[k - 1].y) != (jupiter[k].y < sun[k].y)) {
            crossing = static_cast<int>(k);
        }
    }
    // Sample k is 1 January + 7k days: 18 May is day 138, between 19 and 20.
    EXPECT_EQ(crossing, 20);
}

TEST_F(PlanetGraphTest, NamesOfVenusAndMarsAboveTheirColumns) {
    graph_planet_orbit(shell_run_control(), shell_graph_options(), 2024, set_of({VENUS, MARS}),
                       *surface);
    // Eight columns of 888 / 8 = 111 from Mercury: Venus's at 56 + 55 + 111,
    // on the lower row; Mars's one column on, on the upper row.
    const struct {
        int body;
        const char* name;
        int slot_x;
        int slot_y;
    } cases[] = {{VENUS, "Venus", 222, 670 + LH}, {MARS, "Mars", 333, 670 + 2 * LH}};
    for (const auto& c : cases) {
        const std::optional<DrawCall> label = text_call(c.name);
        ASSERT_TRUE(label.has_value()) << c.name;
        const int width = static_cast<int>(std::string(c.name).size()) * CW;
        const int centre = label->points[0].x + width / 2;
        // Centred on the first point at or right of the column (samples are
        // 888 * 7 / 366 = 17 units apart), vertically on the row.
        EXPECT_GE(centre, c.slot_x) << c.name;
        EXPECT_LT(centre, c.slot_x + 18) << c.name;
        EXPECT_EQ(label->points[0].y, c.slot_y + LH / 2) << c.name;
        // The leader rises from the curve to the row at that x.
        const std::vector<DrawCall> own = segments_of(c.body);
        EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const DrawCall& s) {
            return s.points[0].x == centre && s.points[1] == Point{centre, c.slot_y} &&
                   s.points[0].y < c.slot_y;
        })) << c.name;
    }
    EXPECT_FALSE(has_text("Mercury"));
    EXPECT_FALSE(has_text("Jupiter"));
}

// ------------------------------------------------ the other year graphs

TEST_F(PlanetGraphTest, MagnitudeScaleAndThePublishedBrilliancyOfVenus) {
    // L = 6cw, B = 5lh: plot (48, 80)-(952, 670); magnitude 20 at the
    // bottom, -6 at the top.
    graph_planet_magnitude(shell_run_control(), shell_graph_options(), 2023, set_of({VENUS, PLUTO}),
                           *surface);
    const int b = 5 * LH;
    const int h = 750 - 2 * b;
    const std::vector<Point> frame{{48, b}, {952, b}, {952, b + h}, {48, b + h}, {48, b}};
    EXPECT_EQ(context->calls_of(DrawOp::polyline).front().points, frame);
    EXPECT_TRUE(has_text("Planet Magnitude Graph for 2023"));
    ASSERT_TRUE(has_text("-6"));
    EXPECT_EQ(text_call("-6")->points[0], (Point{48 - 2 * CW - CW, b + h + LH / 2}));
    ASSERT_TRUE(has_text("20"));
    EXPECT_EQ(text_call("20")->points[0], (Point{48 - 2 * CW - CW, b + LH / 2}));
    EXPECT_FALSE(has_text("-5"));

    auto magnitude = [&](const Point& p) { return 20.0 + (p.y - b) * -26.0 / h; };
    const std::vector<Point> venus = curve_points(VENUS, b + h);
    ASSERT_EQ(venus.size(), 53u);  // 1 January + 7k days, the last on 31 December
    // Venus in 2023: greatest brilliancy on 10 July and 18 September about
    // inferior conjunction on 13 August (USNO, Astronomical Phenomena for
    // 2023).  The brightest weekly sample on either side falls within a
    // week of those dates and the faintest in between next to the
    // conjunction.  (The magnitude law, base + 5 log(r delta / sqrt(k)),
    // puts the brilliancy itself near -5.4 where -4.7 is observed.)
    auto brightest_between = [&](int first_day, int last_day) {
        std::size_t best = 0;
        for (std::size_t k = 0; k < venus.size(); ++k) {
            const int day = static_cast<int>(7 * k);
            if (day >= first_day && day <= last_day &&
                (best == 0 || magnitude(venus[k]) < magnitude(venus[best]))) {
                best = k;
            }
        }
        return 7 * static_cast<int>(best);  // day of the year, 0 = 1 January
    };
    // (Two weekly samples may read back alike at 0.04 magnitude a unit.)
    EXPECT_NEAR(brightest_between(120, 224), 190, 10);  // 10 July is day 190
    EXPECT_NEAR(brightest_between(224, 320), 260, 10);  // 18 September, day 260
    std::size_t faintest = 0;
    for (std::size_t k = 0; k < venus.size(); ++k) {
        faintest = magnitude(venus[k]) > magnitude(venus[faintest]) ? k : faintest;
    }
    EXPECT_NEAR(7.0 * static_cast<double>(faintest), 224.0, 4.0);  // 13 August
    for (const Point& p : venus) {
        EXPECT_LT(magnitude(p), -2.0);  // near the top of the plot all year
    }
    // Pluto near 14, far below.
    for (const Point& p : curve_points(PLUTO, b + h)) {
        EXPECT_NEAR(magnitude(p), 14.4, 0.5);
    }
}

TEST_F(PlanetGraphTest, IlluminatedFractionScaleAndRange) {
    graph_planet_illumination(shell_run_control(), shell_graph_options(), 2024,
                              set_of({BODY_MERCURY_, VENUS, SATURN}), *surface);
    const int b = 5 * LH;
    const int h = 750 - 2 * b;
    EXPECT_TRUE(has_text("Planet Illuminated Fraction Graph for 2024"));
    // Eleven divisions, the even tenths labelled three widths left of the plot.
    int labels = 0;
    for (DrawCall call : texts()) {
        const std::optional<DrawCall> drawn = text_call(call.text);
        trim_blanks(call.text);
        if (call.text.size() == 3 && call.text[1] == '.') {
            const int centre = drawn->points[0].x + static_cast<int>(drawn->text.size()) * CW / 2;
            EXPECT_EQ(centre, 56 - 3 * CW) << call.text;
        }
        if (call.text.size() == 3 && call.text[1] == '.') {
            ++labels;
        }
    }
    EXPECT_EQ(labels, 6);
    // Mercury runs through almost its full range of phases in a year, Saturn
    // never leaves the top (above 0.99).
    const std::vector<Point> mercury = curve_points(BODY_MERCURY_, b + h);
    ASSERT_EQ(mercury.size(), 54u);
    const auto [low, high] = std::minmax_element(mercury.begin(), mercury.end(),
                                                 [](Point p, Point q) { return p.y < q.y; });
    EXPECT_LT(low->y - b, h / 10);
    EXPECT_GT(high->y - b, h * 9 / 10);
    for (const Point& p : curve_points(SATURN, b + h)) {
        EXPECT_GE(p.y, b + static_cast<int>(h * 0.99));
        EXPECT_LE(p.y, b + h);
    }
}

TEST_F(PlanetGraphTest, DiameterOfMarsAtItsCloseApproachOf2020) {
    // L = 7cw, B = 6lh; title two lines down, for the names above.
    graph_planet_diameter(shell_run_control(), shell_graph_options(), 2020, set_of({MARS}),
                          *surface);
    const int b = 6 * LH;
    const int h = 750 - 2 * b;
    ASSERT_TRUE(has_text("Planet Angular Diameter Graph for 2020"));
    EXPECT_EQ(text_call("Planet Angular Diameter Graph for 2020")->points[0].y, 750 - 2 * LH);
    for (const char* label : {"70", "60", "10", " 0"}) {
        EXPECT_TRUE(has_text(label)) << label;
    }
    // Mars came closest on 6 October 2020 at 22.6" (USNO; opposition 13
    // October): the widest weekly sample is within a week of it.
    const std::vector<Point> mars = curve_points(MARS, b + h);
    ASSERT_EQ(mars.size(), 54u);
    const auto widest =
        std::max_element(mars.begin(), mars.end(), [](Point p, Point q) { return p.y < q.y; });
    const double arcseconds = (widest->y - b) * 70.0 / h;
    EXPECT_NEAR(arcseconds, 22.6, 0.5);
    const double day = (widest->x - 56) * 366.0 / 888.0;  // 0 = 1 January
    EXPECT_NEAR(day, 279.0, 7.0);
}

TEST_F(PlanetGraphTest, DistanceFromTheEarthLeavesTheEarthOut) {
    const int b = 6 * LH;
    const int h = 750 - 2 * b;
    const SmallSet chosen = set_of({EARTH, MARS, JUPITER});

    graph_planet_distance(shell_run_control(), shell_graph_options(), 2024, chosen, false,
                          *surface);
    EXPECT_TRUE(has_text("Planet-Earth Distance Graph for 2024"));
    EXPECT_TRUE(segments_of(EARTH).empty());
    EXPECT_FALSE(has_text("Earth"));
    EXPECT_EQ(curve_points(MARS, b + h).size(), 54u);
    EXPECT_EQ(curve_points(JUPITER, b + h).size(), 54u);

    fresh_surface();
    graph_planet_distance(shell_run_control(), shell_graph_options(), 2024, chosen, true, *surface);
    EXPECT_TRUE(has_text("Planet-Sun Distance Graph for 2024"));
    // Nine columns from the Earth: 888 / 9 = 98, the Earth's centred at
    // 56 + 49 on the lower row.
    ASSERT_TRUE(has_text("Earth"));
    const DrawCall earth_label = *text_call("Earth");
    EXPECT_GE(earth_label.points[0].x + 20, 105);
    EXPECT_EQ(earth_label.points[0].y, b + h + LH + LH / 2);
    // The Earth between 0.983 and 1.017 AU; Jupiter 4.95 to 5.2 AU in 2024.
    auto au = [&](const Point& p) { return (p.y - b) * 60.0 / h; };
    const std::vector<Point> earth = curve_points(EARTH, b + h);
    ASSERT_EQ(earth.size(), 54u);
    for (const Point& p : earth) {
        EXPECT_NEAR(au(p), 1.0, 0.1);
    }
    for (const Point& p : curve_points(JUPITER, b + h)) {
        EXPECT_NEAR(au(p), 5.1, 0.2);
    }
}

// ------------------------------------------------------------ Planet Angle

TEST_F(PlanetGraphTest, AngleGraphOfAMonthAndTheConjunctionOfVenusAndJupiter) {
    // March 2023: Venus passed 0.5 degrees from Jupiter on 1-2 March (USNO,
    // Astronomical Phenomena for 2023).
    graph_planet_angle(shell_run_control(), shell_graph_options(), 2023, 3, VENUS,
                       set_of({VENUS, JUPITER}), site_at(0, LAT_NORTH, 0, LON_WEST, 0), *surface);
    // 31 columns of trunc(944 / 32) = 29: plot (56, 80)-(955, 670).
    const int b = 5 * LH;
    const int h = 750 - 2 * b;
    const std::vector<Point> frame{{56, b}, {955, b}, {955, b + h}, {56, b + h}, {56, b}};
    EXPECT_EQ(context->calls_of(DrawOp::polyline).front().points, frame);
    EXPECT_TRUE(has_text("Planet Angle Graph for Venus, March 2023"));
    EXPECT_TRUE(has_text("Day of Month (at Midnight)"));
    // 180, 160, ..., 0 ("%3d"); 170 and the like unlabelled; days 1 to 31
    // and no closing "1" after a 31-day month.
    for (const char* label : {"180", "160", " 20", "  0"}) {
        EXPECT_TRUE(has_text(label)) << label;
    }
    EXPECT_FALSE(has_text("170"));
    int ones = 0;
    for (const DrawCall& call : texts()) {
        ones += call.text == "1" ? 1 : 0;
    }
    EXPECT_EQ(ones, 1);

    // The main planet's own curve lies on the bottom edge.
    const std::vector<Point> venus = curve_points(VENUS, b + h);
    ASSERT_EQ(venus.size(), 32u);
    for (std::size_t i = 0; i < venus.size(); ++i) {
        EXPECT_EQ(venus[i], (Point{56 + 29 * static_cast<int>(i), b})) << i;
    }
    // Jupiter closest on day 2, under a degree, then drawing away.
    const std::vector<Point> jupiter = curve_points(JUPITER, b + h);
    ASSERT_EQ(jupiter.size(), 32u);
    const auto nearest = std::min_element(jupiter.begin(), jupiter.end(),
                                          [](Point p, Point q) { return p.y < q.y; });
    EXPECT_EQ(nearest - jupiter.begin(), 1);
    EXPECT_LT((nearest->y - b) * 180.0 / h, 1.0);
    EXPECT_GT((jupiter.back().y - b) * 180.0 / h, 15.0);
}

}  // namespace
}  // namespace obk::testing
