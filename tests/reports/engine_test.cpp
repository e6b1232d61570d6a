// The report buffer, the echo, the site lines and the progress line, on a
// recorded main window.
#include <cmath>
#include <string>
#include <vector>

#include "report_fixture.h"

namespace obk::testing {
namespace {

using EngineTest = ReportTest;

TEST_F(EngineTest, LineOfEightyCharactersIsStoredAndEightyOneIsFatal) {
    const std::string eighty(80, 'x');
    report_append(*surface, eighty, buffer);
    ASSERT_EQ(buffer.line_count, 1);
    EXPECT_EQ(std::string(report_line(buffer, 0)), eighty);

    expect_fatal(690, "reports", [&] { report_append(*surface, eighty + "y", buffer); });
    EXPECT_EQ(buffer.line_count, 1);
    EXPECT_EQ(desk.message_boxes().front().caption, load_string(689));
}

TEST_F(EngineTest, StorageGrowsOneHundredSlotsAheadAndKeepsEveryLine) {
    // (lines appended, slots held): the block is enlarged when the line
    // that makes the count a multiple of 100 is appended.
    const struct {
        int count;
        int held;
    } cases[] = {{1, 100}, {99, 100}, {100, 200}, {199, 200}, {200, 300}, {299, 300}};
    int appended = 0;
    for (const auto& c : cases) {
        while (appended < c.count) {
            report_append(*surface, "line " + std::to_string(appended), buffer);
            ++appended;
        }
        EXPECT_EQ(report_capacity(buffer), c.held) << c.count << " lines";
        EXPECT_EQ(buffer.storage.size(), static_cast<std::size_t>(c.held) * 81);
    }
    for (int k = 0; k < appended; ++k) {
        ASSERT_EQ(std::string(report_line(buffer, k)), "line " + std::to_string(k));
        // Slot k starts at byte 81 * k.
        ASSERT_EQ(report_line(buffer, k), buffer.storage.data() + 81 * k);
    }
    // The slots past the last line are still zero-filled.
    EXPECT_EQ(report_line(buffer, appended)[0], '\0');

    buffer.top_line = 5;
    buffer.first_column = 3;
    buffer.complete = 1;
    report_free(buffer);
    EXPECT_EQ(buffer.line_count, 0);
    EXPECT_EQ(buffer.top_line, 0);
    EXPECT_EQ(buffer.first_column, 0);
    EXPECT_TRUE(buffer.storage.empty());
    EXPECT_EQ(buffer.complete, 1);
}

TEST_F(EngineTest, EchoStartsOnSecondRowSkipsPageBreaksAndLeavesTwoRows) {
    open_window(10, 0);  // 160 pixels: rows 0..9
    for (int k = 1; k <= 12; ++k) {
        if (k == 3) {
            report_page_break(*surface, buffer);
        } else {
            report_append(*surface, "L" + std::to_string(k), buffer);
        }
    }
    EXPECT_EQ(buffer.line_count, 12);
    std::vector<std::string> drawn;
    for (const DrawCall& call : texts()) {
        ASSERT_EQ(call.points[0].x, CELL_W);
        EXPECT_EQ(call.points[0].y, CELL_H * std::stoi(call.text.substr(1)));
        drawn.push_back(call.text);
    }
    // Line n would be drawn at 16 n; 16 n <= 160 - 32 holds up to line 8.
    EXPECT_EQ(drawn, (std::vector<std::string>{"L1", "L2", "L4", "L5", "L6", "L7", "L8"}));
}

TEST_F(EngineTest, MinimisedWindowStoresButDrawsNothing) {
    window->set_minimised(true);
    report_progress(*surface, PHASE_EASTER, false, 0.0);
    report_append(*surface, "stored", buffer);
    report_progress(*surface, PHASE_EASTER, false, 0.5);
    EXPECT_EQ(buffer.line_count, 1);
    EXPECT_TRUE(window->drawing().empty());
}

TEST_F(EngineTest, ProgressTextWithoutEstimateAndWithRoundedUpSeconds) {
    desk.set_tick_count(5000);
    report_progress(*surface, PHASE_EASTER, false, 0.0);
    const std::vector<DrawCall> first = texts();
    ASSERT_EQ(first.size(), 1u);
    // No estimate: three blanks for the minutes, two for the seconds.
    EXPECT_EQ(first[0].text,
              "Generating Report:   0.00% complete (will finish in     min,    sec)");

    // 59.2 s remain: as long again as was spent on half the work.
    desk.set_tick_count(5000 + 59200);
    report_progress(*surface, PHASE_EASTER, false, 0.5);
    EXPECT_EQ(texts().back().text,
              "Generating Report:  50.00% complete (will finish in 1 min, 00 sec)");

    desk.set_tick_count(5000 + 59200 + 100000);
    report_progress(*surface, PHASE_EASTER, false, 1.0);
    EXPECT_EQ(texts().back().text,
              "Generating Report: 100.00% complete (will finish in 0 min, 00 sec)");
}

TEST_F(EngineTest, ProgressClockSurvivesTheTickCounterWrapping) {
    desk.set_tick_count(4294967295u - 9999u);
    report_progress(*surface, PHASE_EASTER, false, 0.0);
    desk.set_tick_count(20000);  // 29,999 ms later, past the wrap
    report_progress(*surface, PHASE_EASTER, false, 0.5);
    EXPECT_EQ(texts().back().text,
              "Generating Report:  50.00% complete (will finish in 0 min, 30 sec)");
}

TEST_F(EngineTest, ProgressLineSitsOnTheBottomRowAfterAClearedStrip) {
    const Size client = window->client_size();
    report_progress(*surface, PHASE_EASTER, false, 0.0);
    const std::vector<DrawCall> drawn = texts();
    ASSERT_EQ(drawn.size(), 1u);
    const int top = client.height - CELL_H;
    EXPECT_EQ(drawn[0].points[0], (Point{CELL_W, top}));

    std::vector<DrawCall> rectangles;
    for (const DrawCall& call : window->drawing()) {
        if (call.op == DrawOp::rectangle) {
            rectangles.push_back(call);
        }
    }
    ASSERT_EQ(rectangles.size(), 1u);
    const int left = CELL_W * (static_cast<int>(drawn[0].text.size()) + 1);
    EXPECT_EQ(rectangles[0].points[0], (Point{left, top}));
    EXPECT_EQ(rectangles[0].points[1], (Point{client.width, client.height}));
    const Rgb background = desk.system_colour(SystemColour::window);
    EXPECT_EQ(rectangles[0].brush.colour, background);
    EXPECT_EQ(rectangles[0].pen.colour, background);
}

TEST_F(EngineTest, AlmanacSharesAreSinglePrecisionBounds) {
    std::vector<std::string> shown;
    set_progress_listener([&](const std::string& text) { shown.push_back(text.substr(19, 6)); });
    // Phase 2 runs from 0.004 to 0.24; half of it is 12.20 %.
    report_progress(*surface, PHASE_CALENDAR, true, 0.5);
    // The last section ends at 100 %.
    report_progress(*surface, PHASE_TWILIGHT, true, 1.0);
    // Outside the Almanac the fraction is shown as it is.
    report_progress(*surface, PHASE_CALENDAR, false, 0.5);
    EXPECT_EQ(shown, (std::vector<std::string>{" 12.20", "100.00", " 50.00"}));
}

TEST_F(EngineTest, ProgressFractions) {
    // (lo, hi, x, expected): hi not above lo counts as done.
    const struct {
        double lo, hi, x, expected;
    } flat[] = {
        {1990, 2000, 1995, 0.5}, {1990, 2000, 1990, 0.0}, {1991, 1991, 1991, 1.0}, {5, 3, 4, 1.0}};
    for (const auto& c : flat) {
        EXPECT_DOUBLE_EQ(progress_fraction(c.lo, c.hi, c.x), c.expected) << c.lo << " " << c.x;
    }

    // Three nested counters, outermost first; shifted to start at 1.
    const struct {
        int x1, lo1, hi1, x2, lo2, hi2, x3, lo3, hi3;
        double expected;
    } nested[] = {
        {1, 1, 2, 1, 1, 12, 1, 1, 31, 0.0},
        {2, 1, 2, 12, 1, 12, 31, 1, 31, 1.0},
        {1990, 1990, 1991, 6, 1, 12, 1, 1, 1, 5.0 / 23.0},
        {3, 1, 5, 1, 1, 1, 1, 1, 1, 0.5},
        {0, 0, 2, 1, 1, 1, 1, 1, 1, 0.0},
        // A single step in all three loops is all the work there is.
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1.0},
        {1991, 1991, 1991, 1, 1, 1, 1, 1, 1, 1.0},
    };
    for (const auto& c : nested) {
        const double f =
            nested_progress_fraction(c.x1, c.lo1, c.hi1, c.x2, c.lo2, c.hi2, c.x3, c.lo3, c.hi3);
        EXPECT_DOUBLE_EQ(f, c.expected) << c.x1 << " " << c.x2 << " " << c.x3;
    }
}

TEST_F(EngineTest, SiteLinesShowNameCoordinatesZoneAndElevation) {
    Location site;
    std::snprintf(site.name, sizeof site.name, "%s", "New York");
    site.latitude = 40.0 + 42.0 / 60.0 + 51.0 / 3600.0;
    site.lat_hemisphere = LAT_NORTH;
    site.longitude = 74.0 + 0.0 / 60.0 + 23.0 / 3600.0;
    site.lon_hemisphere = LON_WEST;
    site.time_zone = -5.0;
    site.elevation = 10;
    report_site_header(*surface, site, buffer);

    Location south = site;
    std::snprintf(south.name, sizeof south.name, "%s", "Twenty Characters Ab");
    south.lat_hemisphere = LAT_SOUTH;
    south.lon_hemisphere = LON_EAST;
    south.time_zone = 9.5;
    south.elevation = -28;
    report_site_header(*surface, south, buffer);

    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "New York              Latitude:  40\xB0"
                           "42'51\" N  Longitude:  74\xB0"
                           "00'23\" W",
                           "Local Time = UT -   5.00 hours  Elevation: 10 meters",
                           "",
                           "Twenty Characters Ab  Latitude:  40\xB0"
                           "42'51\" S  Longitude:  74\xB0"
                           "00'23\" E",
                           "Local Time = UT +   9.50 hours  Elevation: -28 meters",
                           "",
                       }));
}

}  // namespace
}  // namespace obk::testing

namespace obk::testing {
namespace {

TEST_F(EngineTest, ProgressLineIsDrawnOnChangeAtMostTwentyTimesASecond) {
    // (tick, fraction, paint before the call, drawn): the start and the end
    // always draw; a changed text waits 50 ms after the last drawing; an
    // unchanged one is never drawn again until a paint covered it.
    const struct {
        std::uint32_t tick;
        double fraction;
        bool painted;
        bool drawn;
    } cases[] = {
        {1000, 0.0, false, true},  {1000, 0.0, false, false}, {1010, 0.1, false, false},
        {1049, 0.2, false, false}, {1050, 0.3, false, true},  {1060, 0.4, false, false},
        {1070, 0.4, true, true},   {1200, 0.5, false, true},  {1300, 0.5, false, false},
        {1301, 1.0, false, true},  {1302, 1.0, false, false}, {1303, 1.0, true, true},
    };
    for (const auto& c : cases) {
        const std::size_t before = texts().size();
        desk.set_tick_count(c.tick);
        if (c.painted) {
            progress_line_covered();
        }
        report_progress(*surface, PHASE_EASTER, false, c.fraction);
        EXPECT_EQ(texts().size() - before, c.drawn ? 1u : 0u) << c.tick << " " << c.fraction;
    }
    // What was drawn last is the last text: 100 %.
    EXPECT_EQ(texts().back().text.substr(0, 26), "Generating Report: 100.00%");
}

}  // namespace
}  // namespace obk::testing
