// The Jupiter Moons Orbit graph on a recording surface (cw 8, lh 16): the
// layout, one wave per moon tied to the satellites' places, the turning-point
// numbers, the time zone and stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../graphs/graph_fixture.h"
#include "../support/label_boxes.h"
#include "astro/calendar.h"
#include "astro/clock_time.h"
#include "astro/jupiter.h"
#include "desktop/zones/qt_zones.h"
#include "graphs/jupiter_moons_graph.h"
#include "shell/shell_run_control.h"

namespace obk {
namespace {

using testing::CW;
using testing::GraphTest;
using testing::LH;

constexpr SmallSet ALL_MOONS = 0xFu;
// December 1992 at cw 8, lh 16: L = 3 cw, B = 5 lh, 31 columns of
// (1000 - 48) / 31 = 30 units, W = 930, H = 750 - 160 = 590, so 9.833 units a
// Jupiter radius about the centre line y = 375.
constexpr int L = 24;
constexpr int B = 80;
constexpr int COLUMN = 30;
constexpr int W = 930;
constexpr int H = 590;
constexpr int CENTRE = 375;
constexpr double SCALE = 295.0 / 30.0;

class JupiterGraphTest : public GraphTest {
protected:
    void draw(SmallSet moons, bool numbers, double zone = 0.0, std::int16_t year = 1992,
              std::int16_t month = 12) {
        Location site;
        site.time_zone = zone;
        draw_at(site, moons, numbers, year, month);
    }
    void draw_at(const Location& site, SmallSet moons, bool numbers, std::int16_t year,
                 std::int16_t month) {
        fresh_surface();
        graph_jupiter_moons(shell_run_control(), shell_graph_options(), year, month, moons, numbers,
                            site, *surface);
    }

    // The moon numbers: texts inside the plot (the day labels hang below it).
    std::vector<DrawCall> numbers_drawn() const {
        std::vector<DrawCall> out;
        for (const DrawCall& call : texts()) {
            if (call.points[0].y > B && call.points[0].y < B + H + LH && call.text.size() == 1 &&
                call.text[0] >= '1' && call.text[0] <= '4' && call.points[0].x > 2 * CW) {
                out.push_back(call);
            }
        }
        return out;
    }
};

TEST_F(JupiterGraphTest, FrameBandTitlesAndDayAxis) {
    draw(ALL_MOONS, true);
    const Rgb text_colour = desk.system_colour(SystemColour::window_text);
    const Rgb jupiter = PALETTE[static_cast<std::size_t>(slot_color(6))];
    std::vector<DrawCall> frames;
    for (const DrawCall& call : context->calls_of(DrawOp::polyline)) {
        if (call.points.size() == 5) {
            frames.push_back(call);
        }
    }
    ASSERT_EQ(frames.size(), 2u);
    // One radius of Jupiter (9.83, rounded to 10) above and below the centre.
    EXPECT_EQ(frames[0].points,
              (std::vector<Point>{{25, 385}, {954, 385}, {954, 365}, {25, 365}, {25, 385}}));
    EXPECT_EQ(frames[0].pen.colour, jupiter);
    EXPECT_EQ(frames[1].points,
              (std::vector<Point>{{L, B + H}, {L + W, B + H}, {L + W, B}, {L, B}, {L, B + H}}));
    EXPECT_EQ(frames[1].pen.colour, text_colour);

    const auto title = text_call("Jupiter Moons Orbit Graph for December 1992");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->points[0].y, 750 - LH);
    const int middle = L + W / 2;
    EXPECT_EQ(title->points[0].x, middle - static_cast<int>(title->text.size()) * CW / 2);
    const auto legend = text_call("1: Io  2: Europa  3: Ganymede  4: Callisto");
    ASSERT_TRUE(legend);
    EXPECT_EQ(legend->points[0].y, 750 - 2 * LH);
    const auto axis = text_call("Day of Month (at Midnight)");
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->points[0].y, 2 * LH);

    // "E" in the upper quarter (centred on 750 - 147 - 80), "W" in the lower
    // (750 - 441 - 80), one character each at L - 2 cw.
    const auto east = text_call("E");
    const auto west = text_call("W");
    ASSERT_TRUE(east && west);
    EXPECT_EQ(east->points[0], (Point{L - 2 * CW, 523 + LH / 2}));
    EXPECT_EQ(west->points[0], (Point{L - 2 * CW, 229 + LH / 2}));

    // Day labels 1, 3, ..., 31 below the plot, one column apart each pair;
    // no closing "1" after a 31-day month.
    std::vector<int> labelled;
    for (const DrawCall& call : texts()) {
        if (call.points[0].y == B - LH) {
            const int day = std::stoi(call.text);
            labelled.push_back(day);
            EXPECT_EQ(call.points[0].x + static_cast<int>(call.text.size()) * CW / 2,
                      L + (day - 1) * COLUMN)
                << day;
        }
    }
    std::vector<int> odd;
    for (int d = 1; d <= 31; d += 2)
        odd.push_back(d);
    EXPECT_EQ(labelled, odd);
    // The moon numbers are drawn without blanking the curves behind them.
    for (const DrawCall& n : numbers_drawn()) {
        EXPECT_TRUE(n.transparent);
    }
}

TEST_F(JupiterGraphTest, OneWavePerMoonAtItsEastWestOffset) {
    draw(ALL_MOONS, false);
    const JulianDay start = julian_day(1.0, 12, 1992);
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon) {
        EXPECT_TRUE(joined(SLOT_IO + moon));
        const std::vector<Point> wave = curve_of(SLOT_IO + moon);
        // Every 3 hours from midnight of the 1st to 21h of the 31st.
        ASSERT_EQ(wave.size(), 31u * 8u) << moon;
        int highest = CENTRE, lowest = CENTRE;
        for (std::size_t k = 0; k < wave.size(); k += 1) {
            EXPECT_EQ(wave[k].x, L + static_cast<int>(COLUMN * (static_cast<double>(k) / 8.0)));
            highest = std::max(highest, wave[k].y);
            lowest = std::min(lowest, wave[k].y);
        }
        // Each wave stays inside the plot; Callisto swings about 26 radii.
        EXPECT_LT(highest, B + H);
        EXPECT_GT(lowest, B);
        if (moon == CALLISTO) {
            EXPECT_NEAR(highest - CENTRE, 26 * SCALE, 0.6 * SCALE);
            EXPECT_NEAR(CENTRE - lowest, 26 * SCALE, 0.6 * SCALE);
        }
        // Sampled against the satellites' places at a few moments.
        for (std::size_t k : {0u, 37u, 120u, 247u}) {
            SatellitePlaces sat;
            jupiter_satellites(start + static_cast<double>(k) / 8.0, sat);
            EXPECT_NEAR(wave[k].y, CENTRE + sat[static_cast<std::size_t>(moon)].x * SCALE, 0.51)
                << moon << " sample " << k;
        }
    }
    // On 16 December 0h UT (sample 120) Io stood east of Jupiter and the
    // others west (Meeus, Astronomical Algorithms, example 44.a): Io's wave
    // is on the side of the "E" label, the others on the side of "W".
    const int east_label = text_call("E")->points[0].y;
    EXPECT_GT(east_label, CENTRE);
    EXPECT_GT(curve_of(SLOT_IO)[120].y, CENTRE);
    for (int moon = EUROPA; moon <= CALLISTO; ++moon) {
        EXPECT_LT(curve_of(SLOT_IO + moon)[120].y, CENTRE) << moon;
    }
}

TEST_F(JupiterGraphTest, NumbersMarkTheTurnsAfterTheFirstDay) {
    draw(ALL_MOONS, true);
    const std::vector<DrawCall> numbers = numbers_drawn();
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon) {
        const std::vector<Point> wave = curve_of(SLOT_IO + moon);
        // The samples where the wave turns, after the first day.
        std::vector<Point> turns;
        int trend = 2;
        for (std::size_t k = 1; k < wave.size(); ++k) {
            int now = trend;
            if (wave[k].y > wave[k - 1].y)
                now = 0;
            if (wave[k].y < wave[k - 1].y)
                now = 1;
            if (now != trend && k > 8)
                turns.push_back(wave[k]);
            trend = now;
        }
        std::vector<Point> labelled;
        for (const DrawCall& n : numbers) {
            if (n.text == std::to_string(moon + 1)) {
                // Centred on the point, just above it.
                labelled.push_back(Point{n.points[0].x + CW / 2, n.points[0].y - LH});
                EXPECT_GT(n.points[0].x + CW / 2, L + COLUMN) << "on the first day";
            }
        }
        EXPECT_EQ(labelled, turns) << moon;
        // Two greatest elongations a synodic period: about 35 for Io in 30
        // days, 3 or 4 for Callisto.
        const double expected[] = {30 / 1.769 * 2, 30 / 3.554 * 2, 30 / 7.166 * 2, 30 / 16.75 * 2};
        EXPECT_NEAR(static_cast<double>(turns.size()), expected[moon], 1.6) << moon;
    }

    draw(ALL_MOONS, false);
    EXPECT_TRUE(numbers_drawn().empty());
}

TEST_F(JupiterGraphTest, OnlyTheChosenMoonsAreDrawn) {
    draw(small_set_bit(EUROPA) | small_set_bit(CALLISTO), true);
    EXPECT_TRUE(segments_of(SLOT_IO).empty());
    EXPECT_TRUE(segments_of(SLOT_IO + GANYMEDE).empty());
    EXPECT_EQ(segments_of(SLOT_IO + EUROPA).size(), 31u * 8u - 1u);
    EXPECT_EQ(segments_of(SLOT_IO + CALLISTO).size(), 31u * 8u - 1u);
    for (const DrawCall& n : numbers_drawn()) {
        EXPECT_TRUE(n.text == "2" || n.text == "4") << n.text;
    }

    // No moon: frame, band and axes only.
    draw(0, true);
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon) {
        EXPECT_TRUE(segments_of(SLOT_IO + moon).empty());
    }
    EXPECT_TRUE(numbers_drawn().empty());
    EXPECT_TRUE(text_call("Day of Month (at Midnight)"));
}

TEST_F(JupiterGraphTest, MonthLengthAndTimeZoneSetTheColumns) {
    // February 1993, 28 days: columns of (1000 - 48) / 28 = 34 units and a
    // closing "1" one character right of the end of the last column.
    draw(small_set_bit(IO), false, 0.0, 1993, 2);
    EXPECT_EQ(curve_of(SLOT_IO).size(), 28u * 8u);
    EXPECT_EQ(curve_of(SLOT_IO).back().x, L + static_cast<int>(34 * (28 - 1 / 8.0)));
    int closing = 0;
    for (const DrawCall& call : texts()) {
        if (call.points[0].y == B - LH && call.text == "1" && call.points[0].x > 500) {
            ++closing;
            EXPECT_EQ(call.points[0].x + CW / 2, L + 28 * 34 + CW);
        }
    }
    EXPECT_EQ(closing, 1);

    // A site 3 hours behind Greenwich reaches midnight 3 hours later in UT:
    // its first sample is the second one of a site on Greenwich time.
    draw(ALL_MOONS, false, 0.0);
    std::vector<std::vector<Point>> greenwich;
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon)
        greenwich.push_back(curve_of(SLOT_IO + moon));
    draw(ALL_MOONS, false, -3.0);
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon) {
        const std::vector<Point> behind = curve_of(SLOT_IO + moon);
        for (std::size_t k = 0; k + 1 < behind.size(); ++k) {
            ASSERT_EQ(behind[k].y, greenwich[moon][k + 1].y) << moon << " " << k;
        }
    }
}

TEST_F(JupiterGraphTest, ANamedZoneTakesTheOffsetInForceAtEachSample) {
    QtZoneDatabase database;
    install_zone_database(&database);
    if (!database.available()) {
        install_zone_database(nullptr);
        GTEST_SKIP() << "no time zone database on this machine";
    }
    // New York leaves daylight saving at 06:00 UT on 3 November 2024 (tz
    // database): the samples up to local midnight of the 3rd (the 16th,
    // every 3 hours) are on EDT, UT - 4; those from 03:00 EST on, UT - 5.
    Location new_york;
    new_york.time_zone = -5.0;
    new_york.zone = find_zone("America/New_York");
    ASSERT_NE(new_york.zone, nullptr);
    std::vector<std::vector<Point>> zoned;
    draw_at(new_york, ALL_MOONS, false, 2024, 11);
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon)
        zoned.push_back(curve_of(SLOT_IO + moon));
    std::vector<std::vector<Point>> summer;
    draw(ALL_MOONS, false, -4.0, 2024, 11);
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon)
        summer.push_back(curve_of(SLOT_IO + moon));
    std::vector<std::vector<Point>> winter;
    draw(ALL_MOONS, false, -5.0, 2024, 11);
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon)
        winter.push_back(curve_of(SLOT_IO + moon));
    install_zone_database(nullptr);
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon) {
        ASSERT_EQ(zoned[moon].size(), winter[moon].size());
        ASSERT_GT(zoned[moon].size(), 17u);
        int differing = 0;
        for (std::size_t k = 0; k < zoned[moon].size(); ++k) {
            const std::vector<Point>& fixed = k <= 16 ? summer[moon] : winter[moon];
            ASSERT_EQ(zoned[moon][k], fixed[k]) << moon << " " << k;
            differing += summer[moon][k].y != winter[moon][k].y ? 1 : 0;
        }
        // The two fixed offsets do draw different waves.
        EXPECT_GT(differing, 0) << moon;
    }
}

TEST_F(JupiterGraphTest, NumbersKeepClearOfEachOtherInsideThePlot) {
    // On an 800 x 600 picture the font's 8 x 16 pixels are 10 x 20 units:
    // L = 30, B = 100, H = 550.  At their usual places numbers stood partly
    // outside the plot in several months (Callisto's on 31 March 2024).
    const Size cell{10, 20};
    for (const std::int16_t year : {std::int16_t{1990}, std::int16_t{2024}}) {
        for (std::int16_t month = 1; month <= 12; ++month) {
            RecordingContext small({800, 600});
            DrawSurface on{small};
            map_surface(on, MAP_LOGICAL, 800, 600, true);
            graph_jupiter_moons(shell_run_control(), shell_graph_options(), year, month, ALL_MOONS,
                                true, Location{}, on);
            const int days = days_in_month(month, year);
            const LabelBox plot{30, 100, 30 + (1000 - 60) / days * days, 650};
            std::vector<DrawCall> numbers;
            for (const DrawCall& call : small.calls_of(DrawOp::text_out)) {
                if (call.text.size() == 1 && call.text[0] >= '1' && call.text[0] <= '4' &&
                    call.points[0].y > plot.low && call.points[0].x > plot.left) {
                    numbers.push_back(call);
                }
            }
            EXPECT_GT(numbers.size(), 20u) << year << "-" << month;
            testing::expect_apart_and_inside(
                numbers, plot, std::to_string(year) + "-" + std::to_string(month), cell);
        }
    }
}

TEST_F(JupiterGraphTest, StopLeavesThePictureAsDrawn) {
    shell().stop_requested = true;
    draw(ALL_MOONS, true);
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon) {
        EXPECT_TRUE(segments_of(SLOT_IO + moon).empty());
    }
    EXPECT_TRUE(text_call("Jupiter Moons Orbit Graph for December 1992"));
    shell().stop_requested = false;
}

}  // namespace
}  // namespace obk
