// The Sun graphs on a recording surface (plot (56, 64)-(944, 686) for the
// graphs with L = 7cw, B = 4lh): the curves read back into the plotted
// quantity and checked against the Sun's known behaviour.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/clock_time.h"
#include "desktop/zones/qt_zones.h"
#include "drawing/graph_frame.h"
#include "graph_fixture.h"
#include "graphs/sun_graphs.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

constexpr int L = 56;
constexpr int B = 64;
constexpr int W = 888;
constexpr int H = 622;

// Day of the year (0 = 1 January) of a point on a year axis of `days`.
double day_of_point(const Point& p, int days) {
    return (p.x - L) * double(days) / W;
}

class SunGraphTest : public GraphTest {};

TEST_F(SunGraphTest, DayLengthAtSeventyNorthIsFlatAtTheSolsticesWithoutGaps) {
    graph_day_length(shell_run_control(), shell_graph_options(), 2023,
                     site_at(70.0, LAT_NORTH, 20.0, LON_EAST, 1.0), *surface);
    const std::vector<Point> curve = curve_of(SLOT_SUN);
    // 1 January and every 7 days up to 31 December: 53 samples, all joined.
    ASSERT_EQ(curve.size(), 53u);
    EXPECT_TRUE(joined(SLOT_SUN));
    const int y0 = B;
    const int y24 = B + H;
    for (const Point& p : curve) {
        const double day = day_of_point(p, 365);
        // Midnight Sun from late May to mid July, polar night from early
        // December to early January (day 171 is the June solstice).
        if (day > 145 && day < 195) {
            EXPECT_EQ(p.y, y24) << day;
        }
        if (day > 335 || day < 8) {
            EXPECT_EQ(p.y, y0) << day;
        }
        EXPECT_GE(p.y, y0);
        EXPECT_LE(p.y, y24);
    }
    // Hours 0 to 24 every 2, labelled "%2d"; the title with the latitude.
    EXPECT_TRUE(text_call(" 0").has_value());
    EXPECT_TRUE(text_call("24").has_value());
    EXPECT_TRUE(text_call("Day Length Graph for 2023 ( 70\xB0"
                          "00'00\" N)")
                    .has_value());
}

TEST_F(SunGraphTest, DayLengthAndSunAngleDependOnLatitudeOnly) {
    const Location tokyo_like = site_at(35.5, LAT_NORTH, 139.7, LON_EAST, 9.0);
    const Location west = site_at(35.5, LAT_NORTH, 120.0, LON_WEST, -8.0);
    using Graph = void (*)(RunControl&, const GraphOptions&, std::int16_t, Location, DrawSurface&);
    for (Graph graph : {Graph{graph_day_length}, Graph{graph_sun_angle}}) {
        fresh_surface();
        graph(shell_run_control(), shell_graph_options(), 2024, tokyo_like, *surface);
        const std::vector<std::string> first = described();
        fresh_surface();
        graph(shell_run_control(), shell_graph_options(), 2024, west, *surface);
        EXPECT_EQ(described(), first);
        EXPECT_GT(segments_of(SLOT_SUN).size(), 50u);
    }
}

TEST_F(SunGraphTest, TheGraphsOnUniversalTimeIgnoreTheSitesNamedZone) {
    QtZoneDatabase database;
    install_zone_database(&database);
    if (!database.available()) {
        install_zone_database(nullptr);
        GTEST_SKIP() << "no time zone database on this machine";
    }
    const Location standard = site_at(40.7, LAT_NORTH, 74.0, LON_WEST, -5.0);
    Location zoned = standard;
    zoned.zone = find_zone("America/New_York");
    ASSERT_NE(zoned.zone, nullptr);
    using Graph = void (*)(RunControl&, const GraphOptions&, std::int16_t, Location, DrawSurface&);
    for (Graph graph : {Graph{graph_day_length}, Graph{graph_sun_angle}, Graph{graph_sunrise}}) {
        fresh_surface();
        graph(shell_run_control(), shell_graph_options(), 2024, standard, *surface);
        const std::vector<std::string> first = described();
        fresh_surface();
        graph(shell_run_control(), shell_graph_options(), 2024, zoned, *surface);
        EXPECT_EQ(described(), first);
    }
    install_zone_database(nullptr);
}

TEST_F(SunGraphTest, EquationOfTimeSamplesSixDaysApartEndingOnTheLastDay) {
    graph_equation_of_time(shell_run_control(), shell_graph_options(), 2023, new_york(), *surface);
    const std::vector<Point> curve = curve_of(SLOT_SUN);
    const JulianDay start = julian_day(1.0, 1, 2023);
    // Days 1, 7, 13, ..., the 61st on day 361, and day 365.
    std::vector<int> expected_x;
    for (int offset = 0; offset <= 360; offset += 6) {
        expected_x.push_back(scale_to_axis(L, W, 365, start + offset, start));
    }
    expected_x.push_back(scale_to_axis(L, W, 365, start + 364, start));
    std::vector<int> x;
    for (const Point& p : curve) {
        x.push_back(p.x);
    }
    EXPECT_EQ(x, expected_x);
    ASSERT_EQ(curve.size(), 62u);

    // 3 November (offset 306) is near the year's largest value, about
    // +16.4 minutes (the Sun's own worked example for 2000); y = B + H/2 at 0.
    const auto minutes = [](const Point& p) { return (p.y - B - H / 2) * 20.0 / (H / 2); };
    EXPECT_NEAR(minutes(curve[51]), 16.4, 0.3);
    // Mid-February the Sun is late by about 14.2 minutes (day 43, offset 42).
    EXPECT_NEAR(minutes(curve[7]), -14.2, 0.3);
    // Labels "%3d" drawn from x = L - 4cw, not centred.
    const std::optional<DrawCall> minus20 = text_call("-20");
    ASSERT_TRUE(minus20.has_value());
    EXPECT_EQ(minus20->points[0], (Point{L - 4 * CW, B + LH / 2}));
}

TEST_F(SunGraphTest, SunAngleAtFortyNorthBetweenTheSolsticeAltitudes) {
    graph_sun_angle(shell_run_control(), shell_graph_options(), 2023,
                    site_at(40.0, LAT_NORTH, 0.0, LON_WEST, 0.0), *surface);
    const std::vector<Point> curve = curve_of(SLOT_SUN);
    ASSERT_EQ(curve.size(), 74u);  // every 5 days and 31 December
    const auto degrees = [](const Point& p) { return (p.y - B) * 90.0 / H; };
    const auto highest =
        std::max_element(curve.begin(), curve.end(), [](Point a, Point b) { return a.y < b.y; });
    const auto lowest =
        std::min_element(curve.begin(), curve.end(), [](Point a, Point b) { return a.y < b.y; });
    // 90 - 40 +- 23.44: 73.4 and 26.6 degrees; one unit is 0.145 degree.
    EXPECT_NEAR(degrees(*highest), 73.4, 0.3);
    EXPECT_NEAR(degrees(*lowest), 26.6, 0.3);
    // At the season lines: JSO on 21 June (day 171), DSO on 22 December (day 355).
    EXPECT_NEAR(day_of_point(*highest, 365), 171.0, 5.0);
    EXPECT_NEAR(day_of_point(*lowest, 365), 355.0, 5.0);
    const std::optional<DrawCall> jso = text_call("JSO");
    ASSERT_TRUE(jso.has_value());
    EXPECT_NEAR(jso->points[0].x + 12, highest->x, 12);
}

TEST_F(SunGraphTest, SunriseAtFortyNorthBetweenFiftyEightAndOneHundredTwentyTwo) {
    graph_sunrise(shell_run_control(), shell_graph_options(), 2023,
                  site_at(40.0, LAT_NORTH, 74.0, LON_WEST, -5.0), *surface);
    const std::vector<Point> curve = curve_of(SLOT_SUN);
    ASSERT_EQ(curve.size(), 37u);  // days 1, 11, ..., 361
    EXPECT_TRUE(joined(SLOT_SUN));
    double lowest = 360.0;
    double highest = 0.0;
    for (const Point& p : curve) {
        const double azimuth = 30.0 + (p.x - L) * 120.0 / W;
        lowest = std::min(lowest, azimuth);
        highest = std::max(highest, azimuth);
    }
    // At the standard altitude h0 = -0.8333 the rising azimuth A has
    // cos A = (sin dec - sin lat sin h0) / (cos lat cos h0): with dec = +-23.44
    // that is 57.9 and 120.5 degrees (121.3 and 58.7 without refraction), so
    // "between about 58 and 122".  One unit is 0.135 degree.
    EXPECT_NEAR(lowest, 57.9, 0.4);
    EXPECT_NEAR(highest, 120.5, 0.4);
    EXPECT_GT(lowest, 57.0);
    EXPECT_LT(highest, 122.0);
    // Time runs upward: the first sample at the bottom edge.
    EXPECT_EQ(curve.front().y, B);
    EXPECT_GT(curve[18].y, curve[17].y);
    // Azimuth labels 30 to 150; divisions only at 60, 90 and 120 (tick marks:
    // two short marks each, plus the twelve month divisions' two each).
    for (const char* label : {"30\xB0", "60\xB0", "90\xB0", "120\xB0", "150\xB0"}) {
        EXPECT_TRUE(text_call(label).has_value()) << label;
    }
    int vertical_marks = 0;
    for (const DrawCall& call : context->calls_of(DrawOp::polyline)) {
        if (call.points.size() == 2 && call.points[0].x == call.points[1].x &&
            call.points[1].y - call.points[0].y == CW) {
            ++vertical_marks;
            const int x = call.points[0].x;
            EXPECT_TRUE(x == L + 222 || x == L + 444 || x == L + 666) << x;
        }
    }
    EXPECT_EQ(vertical_marks, 6);
}

TEST_F(SunGraphTest, SunShadowDrawsALyingFigureEightWithTheMonths) {
    graph_sun_shadow(shell_run_control(), shell_graph_options(), 2023, new_york(), *surface);
    const std::vector<Point> curve = curve_of(SLOT_SUN);
    // Every 2 days from 1 January (days 0 to 364) and 1 January of the next year.
    ASSERT_EQ(curve.size(), 184u);
    const auto leftmost =
        std::min_element(curve.begin(), curve.end(), [](Point a, Point b) { return a.x < b.x; });
    const auto rightmost =
        std::max_element(curve.begin(), curve.end(), [](Point a, Point b) { return a.x < b.x; });
    // The scale puts 14 June at the left edge and 25 December at the right.
    EXPECT_NEAR(leftmost->x, 4 * CW, 2);
    EXPECT_NEAR(rightmost->x, 1000 - 4 * CW, 2);
    EXPECT_NEAR(static_cast<double>(leftmost - curve.begin()) * 2.0, 164.0, 8.0);
    EXPECT_NEAR(static_cast<double>(rightmost - curve.begin()) * 2.0, 358.0, 8.0);
    // A figure eight: the path crosses the east-west middle line (y = 375)
    // four times a year, as the equation of time changes sign.
    int crossings = 0;
    int side = 0;
    for (const Point& p : curve) {
        const int now = p.y > 375 ? 1 : p.y < 375 ? -1 : 0;
        if (now != 0 && side != 0 && now != side) {
            ++crossings;
        }
        if (now != 0) {
            side = now;
        }
    }
    EXPECT_EQ(crossings, 4);
    for (int month = 1; month <= 12; ++month) {
        EXPECT_TRUE(text_call(std::to_string(month)).has_value()) << month;
    }
    EXPECT_EQ(texts().size(), 12u + 2u);  // the months, the title and the axis title
    EXPECT_TRUE(text_call("Sun Shadow at Mean Solar Noon").has_value());
}

TEST_F(SunGraphTest, NoonShadowOfAPole) {
    // (latitude, date, direction, length): tan(lat - dec) north of the pole.
    struct Case {
        double latitude;
        double day;
        std::int16_t month;
        double direction, length, tolerance;
    };
    const Case cases[] = {
        // 2000 June 21: dec +23.44, shadow tan(40 - 23.44) = 0.297 northward.
        {40.0, 21.0, 6, 0.0, 0.297, 0.004},
        // 2000 December 21: dec -23.44, tan(63.44) = 2.00.
        {40.0, 21.0, 12, 0.0, 2.00, 0.02},
        // On the equator at the June solstice the shadow points south.
        {0.0, 21.0, 6, 180.0, 0.434, 0.004},
    };
    for (const Case& c : cases) {
        const Shadow shadow = shadow_at_noon(julian_day(c.day, c.month, 2000),
                                             site_at(c.latitude, LAT_NORTH, 0.0, LON_WEST, 0.0));
        const double off_north = std::fabs(std::remainder(shadow.direction - c.direction, 360.0));
        EXPECT_LT(off_north, 2.0) << c.latitude << " " << c.month;
        EXPECT_NEAR(shadow.length, c.length, c.tolerance) << c.latitude << " " << c.month;
    }
}

TEST_F(SunGraphTest, SunriseAzimuthAtTheEquinoxIsDueEast) {
    const Location site = site_at(40.0, LAT_NORTH, 105.0, LON_WEST, -7.0);
    EXPECT_NEAR(sunrise_azimuth(20, 3, 2000, site), 90.0, 1.0);
    // Summer solstice: 90 - 31.3 degrees, a little less for refraction.
    EXPECT_NEAR(sunrise_azimuth(21, 6, 2000, site), 58.2, 0.8);
}

}  // namespace
}  // namespace obk::testing
