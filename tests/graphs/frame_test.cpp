// The graph frame on a recording surface with cw 8 and lh 16: the year
// plot's placement and month divisions, tick marks against grid lines as
// the Display menu says, day axes, and the planet name row.
#include <array>
#include <string>
#include <vector>

#include "../support/test_run_control.h"
#include "astro/calendar.h"
#include "drawing/graph_frame.h"
#include "graph_fixture.h"
#include "graphs/sun_graphs.h"
#include "shell/menu_resources.h"
#include "shell/shell_run_control.h"

namespace obk::testing {
namespace {

using Segment = std::pair<Point, Point>;

std::vector<Segment> segments(const std::vector<DrawCall>& calls) {
    std::vector<Segment> out;
    for (const DrawCall& call : calls) {
        if (call.op == DrawOp::polyline && call.points.size() == 2) {
            out.emplace_back(call.points[0], call.points[1]);
        }
    }
    return out;
}

class FrameTest : public GraphTest {
protected:
    // A main window with the program's menu, so that the Display menu's
    // check marks are there to read.
    void open_window() {
        WindowSpec desc{"Orbisk", 800, 600, menu_resource(), accelerator_resource()};
        window = static_cast<HeadlessWindow*>(desk.create_main_window(
            desc, [this](Window& w, const Message& m) { return desk.default_handling(w, m); }));
        ASSERT_NE(window, nullptr);
        desk.run_pending();
    }
    void choose_grid_lines() {
        window->check_menu_item(COMMAND_TICK_MARKS, false);
        window->check_menu_item(COMMAND_GRID_LINES, true);
    }
    std::vector<Segment> drawn() const { return segments(log()); }

    HeadlessWindow* window = nullptr;
};

TEST_F(FrameTest, YearPlotPlacementAndTheSeventhMonth) {
    const GraphLayout layout = make_graph_layout(*surface, 7, 4);
    EXPECT_EQ(layout.left, 56);
    EXPECT_EQ(layout.bottom, 64);
    EXPECT_EQ(layout.left + layout.width, 944);
    EXPECT_EQ(layout.bottom + layout.height, 686);

    // The same frame as a real graph draws it.
    graph_equation_of_time(shell_run_control(), shell_graph_options(), 2023, new_york(), *surface);
    const std::vector<DrawCall> frames = context->calls_of(DrawOp::polyline);
    ASSERT_FALSE(frames.empty());
    const std::vector<Point> outline{{56, 64}, {944, 64}, {944, 686}, {56, 686}, {56, 64}};
    EXPECT_EQ(frames.front().points, outline);

    // 1 July 2023 is day 182: 56 + nearest_long(181 / 365 * 888) = 496.
    const JulianDay start = julian_day(1.0, 1, 2023);
    EXPECT_EQ(days_in_year(2023), 365);
    EXPECT_EQ(days_in_year(2024), 366);
    EXPECT_EQ(scale_to_axis(56, 888, 365, julian_day(1.0, 7, 2023), start), 496);
    fresh_surface();
    draw_month_axis(2023, 365, 56, 888, 64, 622, start, *surface, shell_graph_options());
    const std::optional<DrawCall> seven = text_call("7");
    ASSERT_TRUE(seven.has_value());
    // Centred on 496 (one 8-unit character), its top half a line below the plot.
    EXPECT_EQ(seven->points[0], (Point{492, 56}));
    EXPECT_EQ(text_call("1")->points[0], (Point{52, 56}));
}

TEST_F(FrameTest, TickMarksOrGridLinesAsTheDisplayMenuSays) {
    // Without a window (the command line) divisions are tick marks.
    EXPECT_TRUE(tick_marks_on());
    open_window();
    EXPECT_TRUE(tick_marks_on());

    draw_tick_horizontal(*surface, 300, 56, 888, shell_graph_options());
    draw_tick_vertical(*surface, 496, 64, 622, shell_graph_options());
    EXPECT_EQ(drawn(), (std::vector<Segment>{{{56, 300}, {64, 300}},
                                             {{936, 300}, {944, 300}},
                                             {{496, 64}, {496, 72}},
                                             {{496, 678}, {496, 686}}}));

    // The choice is read at the moment of drawing.
    choose_grid_lines();
    EXPECT_FALSE(tick_marks_on());
    fresh_surface();
    draw_tick_horizontal(*surface, 300, 56, 888, shell_graph_options());
    draw_tick_vertical(*surface, 496, 64, 622, shell_graph_options());
    EXPECT_EQ(drawn(), (std::vector<Segment>{{{56, 300}, {944, 300}}, {{496, 64}, {496, 686}}}));
}

TEST_F(FrameTest, DayAxisLabelsOddDaysAndTheNextMonthsFirst) {
    // (days in the month, labels expected, closing "1" expected)
    const int column = 28;
    for (int days : {31, 30, 28}) {
        SCOPED_TRACE(days);
        fresh_surface();
        draw_day_axis(days, column, 56, 64, 622, 1, LH / 2, *surface, shell_graph_options());
        std::vector<std::string> labels;
        std::vector<int> label_x;
        for (const DrawCall& call : texts()) {
            labels.push_back(call.text);
            label_x.push_back(call.points[0].x);
            EXPECT_EQ(call.points[0].y, 64 - LH / 2);
        }
        std::vector<std::string> expected;
        for (int v = 1; v <= days; v += 2) {
            expected.push_back(std::to_string(v));
        }
        const bool closing = (days + 1) % 2 == 1;
        if (closing) {
            expected.push_back("1");
        }
        EXPECT_EQ(labels, expected);
        // Day v is centred on left + (v - 1) columns.
        EXPECT_EQ(label_x[1], 56 + 2 * column - CW / 2);
        if (closing) {
            // One character width right of the last division at left + days columns.
            EXPECT_EQ(label_x.back(), 56 + days * column + CW - CW / 2);
        }
        // Divisions 1 .. days - 1, tick marks top and bottom.
        EXPECT_EQ(drawn().size(), static_cast<std::size_t>(2 * (days - 1)));
        EXPECT_EQ(drawn().front().first, (Point{56 + column, 64}));
    }
}

TEST_F(FrameTest, NameRowKeepsEightColumnsWithOnlyVenusAndMars) {
    CurveLabelSlots label_slots{};
    place_curve_labels(888, 622, 56, 64, false, label_slots, *surface);
    // Mercury to Pluto: eight columns 888 / 8 = 111 wide, whether selected or not.
    for (int planet = 3; planet <= 10; ++planet) {
        const CurveLabelSlot& slot = label_slots[static_cast<std::size_t>(planet - 2)];
        EXPECT_EQ(slot.x, 56 + 55 + 111 * (planet - 3)) << planet;
        EXPECT_EQ(slot.y, planet % 2 == 0 ? 702 : 718) << planet;
        EXPECT_FALSE(slot.drawn);
    }

    // Fixture curves: Venus falls and Mars rises across the plot, points 20 apart.
    const int venus = 4;
    const int mars = 5;
    for (int planet : {venus, mars}) {
        select_curve_pen(*surface, planet);
        Point previous{-1, -1};
        for (int x = 60; x <= 940; x += 20) {
            const int y = planet == venus ? 600 - (x - 60) / 4 : 100 + (x - 60) / 4;
            if (previous.x != -1) {
                draw_line(*surface, previous.x, previous.y, x, y);
                label_curve(*surface, planet, x, y, label_slots);
            }
            previous = {x, y};
        }
    }
    // Venus's column starts at 222: its first point there is x = 240, y = 555;
    // Mars's at 333: x = 340, y = 170.  A leader up to the row, the name on it.
    const auto leader = [&](Point from, int row) {
        for (const Segment& s : drawn()) {
            if (s.first == from && s.second == (Point{from.x, row})) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(leader({240, 555}, 702));
    EXPECT_TRUE(leader({340, 170}, 718));
    // Each name once, centred on the crossing point and vertically on its row.
    const std::optional<DrawCall> venus_name = text_call("Venus");
    const std::optional<DrawCall> mars_name = text_call("Mars");
    ASSERT_TRUE(venus_name && mars_name);
    EXPECT_EQ(venus_name->points[0], (Point{240 - 20, 702 + LH / 2}));
    EXPECT_EQ(mars_name->points[0], (Point{340 - 16, 718 + LH / 2}));
    EXPECT_EQ(texts().size(), 2u);
    EXPECT_TRUE(label_slots[static_cast<std::size_t>(venus - 2)].drawn);
    EXPECT_FALSE(label_slots[3 - 2].drawn);

    // With the Earth the row has nine columns.
    place_curve_labels(888, 622, 56, 64, true, label_slots, *surface);
    EXPECT_EQ(label_slots[0].x, 56 + 49);
    EXPECT_EQ(label_slots[8].x, 56 + 49 + 98 * 8);
}

TEST_F(FrameTest, WrappedSegmentsAreLeftOut) {
    draw_line_unless_wrap(*surface, 100, 100, 110, 410, 622);  // 310 < 311
    draw_line_unless_wrap(*surface, 110, 410, 120, 99, 622);   // 311: a wrap
    EXPECT_EQ(drawn(), (std::vector<Segment>{{{100, 100}, {110, 410}}}));
}

TEST_F(FrameTest, SamplingEndsExactlyOnTheEndDay) {
    // (skip, step, offsets of the samples from the start); end is day 364.
    struct Case {
        double skip, step;
        std::vector<double> first, last;
    };
    const Case cases[] = {
        {0.0, 7.0, {0, 7, 14}, {350, 357, 364}},
        {3.0, 3.0, {0, 6, 12}, {354, 360, 364}},
        {5.0, 5.0, {0, 10, 20}, {340, 350, 360}},
    };
    const JulianDay start = julian_day(1.0, 1, 2023);
    for (const Case& c : cases) {
        std::vector<double> offsets;
        EXPECT_TRUE(sample_curve(
            shell_run_control(), start, start + 364.0, c.skip, c.step,
            [&](JulianDay jd, const CalendarDate&) { offsets.push_back(jd - start); }));
        ASSERT_GE(offsets.size(), 3u);
        EXPECT_EQ(std::vector<double>(offsets.begin(), offsets.begin() + 3), c.first);
        EXPECT_EQ(std::vector<double>(offsets.end() - 3, offsets.end()), c.last);
    }
}

TEST_F(FrameTest, SamplingPollsBeforeEverySampleAndStopsWhenTheRunSaysSo) {
    const JulianDay start = julian_day(1.0, 1, 2023);
    // (poll that says stop, samples taken, finished)
    struct Case {
        std::size_t stop_at;
        std::size_t samples;
        bool finished;
    };
    // 0, 7, ..., 364: 53 samples.
    const Case cases[] = {{1, 0, false}, {4, 3, false}, {53, 52, false}, {0, 53, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stop_at);
        TestRunControl run;
        run.stop_at_poll = c.stop_at;
        std::size_t samples = 0;
        EXPECT_EQ(sample_curve(run, start, start + 364.0, 0.0, 7.0,
                               [&](JulianDay, const CalendarDate&) { ++samples; }),
                  c.finished);
        EXPECT_EQ(samples, c.samples);
        EXPECT_EQ(run.polls, c.finished ? c.samples : c.stop_at);
        // Every poll of a graph lets a pending redraw abort the drawing.
        EXPECT_EQ(run.redraw_polls, run.polls);
    }
}

}  // namespace
}  // namespace obk::testing
