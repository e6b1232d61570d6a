// The Moon graphs on a recording surface (cw 8, lh 16): the year plot of
// the daily motion read back into degrees per day, and the month plot of
// the illuminated fraction against the published phases of the Moon.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../graphs/graph_fixture.h"
#include "astro/calendar.h"
#include "drawing/graph_frame.h"
#include "graphs/moon_graphs.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

constexpr int L = 7 * CW;  // 56
constexpr int B = 4 * LH;  // 64
constexpr int H = 750 - 2 * B;

class MoonGraphTest : public GraphTest {
protected:
    // The text drawn with its top-left corner at p, or "".
    std::string text_at(Point p) const {
        for (const DrawCall& call : texts()) {
            if (call.points[0] == p) {
                return call.text;
            }
        }
        return "";
    }
    // Every text with its blanks trimmed, in drawing order.
    std::vector<std::string> trimmed_texts() const {
        std::vector<std::string> out;
        for (DrawCall call : texts()) {
            trim_blanks(call.text);
            out.push_back(call.text);
        }
        return out;
    }
};

double speed_of(const Point& p) {
    return 11.0 + (p.y - B) * 5.0 / H;
}
double fraction_of(const Point& p, int bottom, int height) {
    return double(p.y - bottom) / height;
}

TEST_F(MoonGraphTest, AngularSpeedFrameScaleAndOnePointPerDay) {
    graph_moon_speed(shell_run_control(), shell_graph_options(), 2023, new_york(), *surface);

    const std::vector<DrawCall> lines = context->calls_of(DrawOp::polyline);
    ASSERT_FALSE(lines.empty());
    // The frame, from the top-left corner, round the plot.
    const std::vector<Point> frame{{56, 686}, {944, 686}, {944, 64}, {56, 64}, {56, 686}};
    EXPECT_EQ(lines.front().points, frame);
    EXPECT_TRUE(text_call("Moon Angular Speed Graph for 2023").has_value());
    EXPECT_TRUE(text_call("Month").has_value());
    // "Degrees per Day" downward five character widths left of the plot.
    EXPECT_EQ(text_at(Point{L - 5 * CW, B + H / 2 + LH * 15 / 2}), "D");
    // 11 to 16 degrees per day, each label centred on its division.
    for (int v = 11; v <= 16; ++v) {
        const int y = B + static_cast<int>(std::lround((v - 11) / 5.0 * H));
        EXPECT_EQ(text_at(Point{L - 2 * CW - CW, y + LH / 2}), std::to_string(v)) << v;
    }

    // 1 January to 31 December, one point per day, joined; the curve starts
    // on the left edge and ends one day short of the right one:
    // 56 + nearest_long(364 / 365 * 888) = 942.
    const std::vector<Point> curve = curve_of(SLOT_MOON);
    ASSERT_EQ(curve.size(), 365u);
    EXPECT_TRUE(joined(SLOT_MOON));
    EXPECT_EQ(curve.front().x, L);
    EXPECT_EQ(curve[181].x, 496);  // 1 July
    EXPECT_EQ(curve.back().x, 942);
}

TEST_F(MoonGraphTest, AngularSpeedStaysInsideThePublishedRange) {
    // The Moon moves between about 11.8 degrees a day at apogee and 15.4 at
    // perigee (Meeus, Astronomical Algorithms, ch. 47 and 50).  A point
    // figured from a longitude of 0 instead of the day before, or a step
    // through 0 degrees taken the long way round (347 instead of 13), falls
    // far outside; so would a curve read at the wrong speed scale.
    for (const int year : {1000, 2023, 2024, 3000}) {
        fresh_surface();
        graph_moon_speed(shell_run_control(), shell_graph_options(),
                         static_cast<std::int16_t>(year), new_york(), *surface);
        const std::vector<Point> curve = curve_of(SLOT_MOON);
        ASSERT_GE(curve.size(), 365u) << year;
        double slowest = 99.0;
        double fastest = 0.0;
        for (const Point& p : curve) {
            slowest = std::min(slowest, speed_of(p));
            fastest = std::max(fastest, speed_of(p));
        }
        EXPECT_GT(slowest, 11.6) << year;
        EXPECT_LT(slowest, 12.1) << year;
        EXPECT_GT(fastest, 14.6) << year;
        EXPECT_LT(fastest, 15.5) << year;
    }
}

TEST_F(MoonGraphTest, IlluminationOfAShortMonthAndItsDayAxis) {
    graph_moon_illumination(shell_run_control(), shell_graph_options(), 2023, 2, new_york(),
                            *surface);
    // 28 columns of trunc(888 / 29) = 30 units: the plot ends at 56 + 840.
    const int column = 30;
    const int right = L + 28 * column;
    const std::vector<DrawCall> lines = context->calls_of(DrawOp::polyline);
    ASSERT_FALSE(lines.empty());
    const std::vector<Point> frame{{56, 64}, {right, 64}, {right, 686}, {56, 686}, {56, 64}};
    EXPECT_EQ(lines.front().points, frame);

    const std::optional<DrawCall> title =
        text_call("Moon Illuminated Fraction Graph for February 2023");
    ASSERT_TRUE(title.has_value());
    // Centred over the plot, two lines below the top edge.
    EXPECT_EQ(title->points[0].x + static_cast<int>(title->text.size()) * CW / 2,
              L + 28 * column / 2);
    EXPECT_EQ(title->points[0].y, 750 - 2 * LH);

    // Days 1, 3, ..., 27 under their divisions, then the next month's "1"
    // one character width right of day 28's column.
    std::vector<std::string> day_labels;
    for (const DrawCall& call : texts()) {
        if (call.points[0].y == B - LH / 2) {
            day_labels.push_back(call.text);
        }
    }
    std::vector<std::string> expected;
    for (int d = 1; d <= 27; d += 2) {
        expected.push_back(std::to_string(d));
    }
    expected.push_back("1");
    EXPECT_EQ(day_labels, expected);
    EXPECT_EQ(text_at(Point{right + CW - CW / 2, B - LH / 2}), "1");
    EXPECT_EQ(text_at(Point{L + 2 * column - CW / 2, B - LH / 2}), "3");

    // Six fractions 0.0 to 1.0, three character widths left of the plot.
    const std::vector<std::string> all = trimmed_texts();
    for (const char* f : {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}) {
        EXPECT_NE(std::find(all.begin(), all.end(), f), all.end()) << f;
    }

    // 29 points, one per column edge, the last on the right edge of the frame.
    const std::vector<Point> curve = curve_of(SLOT_MOON);
    ASSERT_EQ(curve.size(), 29u);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        EXPECT_EQ(curve[i].x, L + static_cast<int>(i) * column) << i;
        EXPECT_GE(curve[i].y, B);
        EXPECT_LE(curve[i].y, B + H);
    }
}

// The day (1-based) of the month of the curve's highest or lowest point.
int day_of_extreme(const std::vector<Point>& curve, bool highest) {
    const auto at = highest ? std::max_element(curve.begin(), curve.end(),
                                               [](Point a, Point b) { return a.y < b.y; })
                            : std::min_element(curve.begin(), curve.end(),
                                               [](Point a, Point b) { return a.y < b.y; });
    return static_cast<int>(at - curve.begin()) + 1;
}

TEST_F(MoonGraphTest, IlluminationFollowsThePublishedPhasesAtLocalMidnight) {
    // February 2024: new Moon on the 9th at 22:59 UT, full Moon on the 24th
    // at 12:30 UT (USNO, Phases of the Moon 2001-2100).  29 days: columns of
    // trunc(888 / 30) = 29 units.
    struct Case {
        double time_zone;
        int new_day;   // the local midnight nearest the new Moon
        int full_day;  // and the full Moon
    };
    // Zone +10: midnights at 14h UT the day before, so the 10th begins 15 h
    // after the new Moon and the 25th 1.5 h after the full Moon.  Zone -5:
    // midnights at 5h UT, 6 h after the new Moon (the 10th) and 7.5 h
    // before the full Moon (the 24th).
    const Case cases[] = {{10.0, 10, 25}, {-5.0, 10, 24}};
    for (const Case& c : cases) {
        fresh_surface();
        graph_moon_illumination(shell_run_control(), shell_graph_options(), 2024, 2,
                                site_at(40.0, LAT_NORTH, 0.0, LON_WEST, c.time_zone), *surface);
        const std::vector<Point> curve = curve_of(SLOT_MOON);
        ASSERT_EQ(curve.size(), 30u);
        EXPECT_EQ(day_of_extreme(curve, false), c.new_day) << c.time_zone;
        EXPECT_EQ(day_of_extreme(curve, true), c.full_day) << c.time_zone;
        // Close to new and to full: under 1 % and over 99 % lit.
        const Point darkest = curve[static_cast<std::size_t>(c.new_day - 1)];
        const Point brightest = curve[static_cast<std::size_t>(c.full_day - 1)];
        EXPECT_LT(fraction_of(darkest, B, H), 0.01) << c.time_zone;
        EXPECT_GT(fraction_of(brightest, B, H), 0.99) << c.time_zone;
    }
}

TEST_F(MoonGraphTest, TheZoneMovesTheSamplesInUniversalTime) {
    // Local midnight of a date is its 0h UT less the zone.
    const JulianDay day = julian_day(1.0, 3, 2024);
    EXPECT_DOUBLE_EQ(local_midnight(day, 10.0), day - 10.0 / 24.0);
    EXPECT_DOUBLE_EQ(local_midnight(day, -5.0), day + 5.0 / 24.0);
    // A zone +10 month starts 10 hours earlier: its first point is the
    // fraction at 14h UT of the last day of the month before.
    graph_moon_illumination(shell_run_control(), shell_graph_options(), 2024, 3,
                            site_at(35.0, LAT_SOUTH, 150.0, LON_EAST, 10.0), *surface);
    const Point first = curve_of(SLOT_MOON).front();
    const double expected = moon_at(julian_day(29.0 + 14.0 / 24.0, 2, 2024)).illuminated_fraction;
    EXPECT_EQ(first.y, B + static_cast<int>(std::lround(H * expected)));
}

}  // namespace
}  // namespace obk::testing
