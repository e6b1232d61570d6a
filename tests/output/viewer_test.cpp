// The report viewer: scroll requests and painting on a recorded main
// window whose paint handling runs the viewer, as the shell's does.
#include <string>
#include <vector>

#include "../reports/report_fixture.h"
#include "output/report_viewer.h"

namespace obk::testing {
namespace {

// Drives the report viewer through scroll requests and checks the position in the buffer, the
// scroll bar and the texts recorded while painting. A request goes to report_scroll, which changes
// the buffer's top line or first column, moves the bar and has the window repainted before it
// returns. The paint message comes back to the fixture's procedure, which runs report_paint on the
// same buffer. Tests therefore fill the buffer first, clear the recorded drawing, and then scroll
// or invalidate.
class ViewerTest : public ReportTest {
protected:
    // Only painting is handled here; other messages go on to the base fixture. The client height
    // is read at each paint, so a resized window gets the right number of rows.
    std::int32_t procedure(Window& w, const Message& m) override {
        if (m.kind == MessageKind::paint) {
            ++paints;
            std::unique_ptr<DeviceContext> dc = w.begin_paint();
            DrawSurface painting{*dc};
            map_surface(painting, MAP_PIXELS, 0, 0, false);
            report_paint(painting, buffer, CELL_H, w.client_size().height);
            return 0;
        }
        return ReportTest::procedure(w, m);
    }

    // Appends to what the buffer holds, so a test that fills twice must free the report in
    // between. Drawing and paints made up to here are wiped, and counts in the tests start from
    // zero.
    void fill(int count) {
        for (int k = 0; k < count; ++k) {
            report_append(*surface, "line " + std::to_string(k), buffer);
        }
        // As the shell leaves them once a report is complete.
        buffer.complete = 1;
        window->set_scroll_range(ScrollBar::horizontal, 0, 360, true);
        window->set_scroll_range(ScrollBar::vertical, 0, 360, true);
        window->clear_drawing();
        paints = 0;
    }

    void vertical(int code, int thumb = 0) {
        report_scroll(ScrollDirection::vertical, code, thumb, CELL_W, CELL_H, buffer);
    }
    void horizontal(int code, int thumb = 0) {
        report_scroll(ScrollDirection::horizontal, code, thumb, CELL_W, CELL_H, buffer);
    }
    // Reads the position from the window rather than working it out from the buffer, so the tests
    // see whether the two agree.
    int bar(ScrollBar which) const { return window->scroll_position(which); }

    int paints = 0;
};

TEST_F(ViewerTest, HundredLinesInThirtyRows) {
    fill(100);
    // (code, thumb, top line, vertical bar after it)
    const struct {
        int code, thumb, top, bar;
    } steps[] = {
        {SCROLL_PAGE_DOWN, 0, 29, 149},
        {SCROLL_PAGE_DOWN, 0, 58, 298},
        {SCROLL_PAGE_DOWN, 0, 70, 360},
        {SCROLL_PAGE_DOWN, 0, 70, 360},
        {SCROLL_LINE_DOWN, 0, 70, 360},
        {SCROLL_THUMB_POSITION, 180, 35, 180},
        {SCROLL_LINE_UP, 0, 34, 174},
        {SCROLL_PAGE_UP, 0, 5, 25},
        {SCROLL_PAGE_UP, 0, 0, 0},
        {SCROLL_LINE_UP, 0, 0, 0},
        {SCROLL_THUMB_POSITION, 360, 70, 360},
        // The text follows the thumb while it is dragged.
        {SCROLL_THUMB_TRACK, 180, 35, 180},
        {SCROLL_THUMB_TRACK, 0, 0, 0},
    };
    // The steps share one buffer and each starts where the one before ended, so their order
    // matters: the third page down would reach 87 and is held at 70.
    for (const auto& s : steps) {
        vertical(s.code, s.thumb);
        EXPECT_EQ(buffer.top_line, s.top) << "code " << s.code;
        EXPECT_EQ(bar(ScrollBar::vertical), s.bar) << "code " << s.code;
    }
}

TEST_F(ViewerTest, OnlyAChangedPositionRepaints) {
    fill(100);
    vertical(SCROLL_PAGE_DOWN);
    EXPECT_EQ(paints, 1);
    vertical(SCROLL_LINE_UP);
    EXPECT_EQ(paints, 2);
    buffer.top_line = 0;
    vertical(SCROLL_LINE_UP);
    vertical(SCROLL_PAGE_UP);
    vertical(SCROLL_THUMB_POSITION, 0);
    EXPECT_EQ(paints, 2);
}

TEST_F(ViewerTest, ReportShorterThanTheWindowDoesNotMove) {
    fill(10);
    vertical(SCROLL_LINE_DOWN);
    vertical(SCROLL_PAGE_DOWN);
    vertical(SCROLL_THUMB_POSITION, 300);
    EXPECT_EQ(buffer.top_line, 0);
    EXPECT_EQ(paints, 0);
}

// Line k of the report stands on row k + 1, one cell in from the left. An unfinished report gives
// up one more row at the bottom than a complete one: 28 lines against 29 in the same window.
TEST_F(ViewerTest, PaintLeavesTheFirstRowAndOneOrTwoBottomRowsFree) {
    fill(100);
    buffer.complete = 0;
    window->invalidate(true);
    window->update();
    std::vector<DrawCall> drawn = texts();
    ASSERT_EQ(drawn.size(), 28u);  // rows 1..28 of 30, 8 pixels spare
    EXPECT_EQ(drawn.front().points[0], (Point{CELL_W, CELL_H}));
    EXPECT_EQ(drawn.front().text, "line 0");
    EXPECT_EQ(drawn.back().text, "line 27");

    buffer.complete = 1;
    window->clear_drawing();
    window->invalidate(true);
    window->update();
    drawn = texts();
    ASSERT_EQ(drawn.size(), 29u);
    EXPECT_EQ(drawn.back().text, "line 28");
    EXPECT_EQ(drawn.back().points[0].y, 29 * CELL_H);
}

TEST_F(ViewerTest, EnlargingAtTheEndShowsTheLastLineAtTheBottom) {
    fill(100);
    vertical(SCROLL_THUMB_POSITION, 360);
    ASSERT_EQ(buffer.top_line, 70);
    window->clear_drawing();
    window->resize(Size{window->client_size().width, 40 * CELL_H + 8});
    window->update();
    const std::vector<DrawCall> drawn = texts();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().text, "line 61");
    EXPECT_EQ(drawn.back().text, "line 99");
    EXPECT_EQ(drawn.back().points[0].y, 39 * CELL_H);
}

TEST_F(ViewerTest, AtTheEndTheLastLineWithTextIsOnThePage) {
    // (whole rows, spare pixels, page break at the end, first and last line
    // painted after End): with spare pixels the page from the last top line
    // already holds the last dated line; a height of whole rows, or a
    // stopped report without its page break, needs the page one line lower.
    const struct {
        int rows, extra;
        bool page_break;
        int first, last;
    } cases[] = {
        {30, 8, true, 70, 98},
        {30, 0, true, 71, 98},
        {30, 8, false, 71, 99},
        {30, 0, false, 72, 99},
    };
    for (const auto& c : cases) {
        open_window(c.rows, c.extra);
        report_free(buffer);
        // Either way the buffer holds 100 lines, the page break counting as one, so the last top
        // line is 70 in each case.
        fill(c.page_break ? 99 : 100);
        if (c.page_break) {
            report_page_break(*surface, buffer);
        }
        vertical(SCROLL_THUMB_POSITION, 360);
        // The shift at the end belongs to painting alone: the stored top line stays 70 even where
        // the page starts at 71 or 72. With 8 spare pixels 29 lines fit, 70 to 98; without them 28
        // fit, 71 to 98.
        ASSERT_EQ(buffer.top_line, 70);
        window->clear_drawing();
        window->invalidate(true);
        window->update();
        const std::vector<DrawCall> drawn = texts();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front().text, "line " + std::to_string(c.first)) << c.extra;
        EXPECT_EQ(drawn.back().text, "line " + std::to_string(c.last)) << c.extra;
        // Above the end the page starts at the top line as always.
        window->clear_drawing();
        vertical(SCROLL_LINE_UP);
        ASSERT_FALSE(texts().empty());
        EXPECT_EQ(texts().front().text, "line 69") << c.extra;
    }
}

TEST_F(ViewerTest, PageBreakIsAnEmptyRowAndTheFirstColumnsAreCut) {
    const std::string eighty = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                               "!#$%&()*+,-./:;<=>";
    ASSERT_EQ(eighty.size(), 80u);
    report_append(*surface, "abc", buffer);
    report_page_break(*surface, buffer);
    report_append(*surface, eighty, buffer);
    buffer.complete = 1;
    buffer.first_column = 5;
    window->clear_drawing();
    window->invalidate(true);
    window->update();
    const std::vector<DrawCall> drawn = texts();
    // A row with nothing left to show is still drawn, as an empty text. Cutting five columns from
    // the three of "abc" gives such a row and not an error.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].text, "");
    EXPECT_EQ(drawn[1].text, "");
    EXPECT_EQ(drawn[2].text, eighty.substr(5));
    EXPECT_EQ(drawn[2].text.size(), 75u);

    // With no columns cut the break is still empty, so its form feed is hidden by the painting and
    // not by the cut.
    buffer.first_column = 0;
    window->clear_drawing();
    window->invalidate(true);
    window->update();
    EXPECT_EQ(texts()[1].text, "");
}

TEST_F(ViewerTest, NothingIsPaintedWhileMinimised) {
    fill(5);
    window->set_minimised(true);
    window->invalidate(true);
    window->update();
    EXPECT_TRUE(texts().empty());
}

// The limits come from the report's 80 columns and not from the text, since the lines here are
// only six characters long. The bar is column * 360 / 40: column 39 gives 351 and column 9 gives
// 81.
TEST_F(ViewerTest, HorizontalStepsOverEightyColumns) {
    open_window(30, 8, 40);
    fill(3);
    // Forty columns visible: the last first column is 40, a page 39.
    const struct {
        int code, thumb, column, bar;
    } steps[] = {
        {SCROLL_PAGE_DOWN, 0, 39, 351}, {SCROLL_PAGE_DOWN, 0, 40, 360},
        {SCROLL_LINE_DOWN, 0, 40, 360}, {SCROLL_THUMB_POSITION, 90, 10, 90},
        {SCROLL_LINE_UP, 0, 9, 81},     {SCROLL_PAGE_UP, 0, 0, 0},
    };
    for (const auto& s : steps) {
        horizontal(s.code, s.thumb);
        EXPECT_EQ(buffer.first_column, s.column) << "code " << s.code;
        EXPECT_EQ(bar(ScrollBar::horizontal), s.bar) << "code " << s.code;
    }
}

// When all eighty columns fit, the last first column is 0, and even the thumb at the end of its
// bar leaves it there.
TEST_F(ViewerTest, WideWindowNeverScrollsSideways) {
    fill(3);
    horizontal(SCROLL_LINE_DOWN);
    horizontal(SCROLL_PAGE_DOWN);
    horizontal(SCROLL_THUMB_POSITION, 360);
    EXPECT_EQ(buffer.first_column, 0);
}

// A window counts as at least one row and one column, so the limits are 5 - 1 = 4 and 80 - 1 = 79
// and the position never leaves the text.
TEST_F(ViewerTest, WindowsSmallerThanOneCellKeepThePositionInTheText) {
    // (rows, extra pixels, columns): no row at all, part of one, exactly one.
    const struct { int rows, extra, columns; } sizes[] = {{0, 0, 0}, {0, 10, 0}, {1, 0, 1}};
    for (const auto& s : sizes) {
        open_window(s.rows, s.extra, s.columns);
        report_free(buffer);
        fill(5);
        // A hundred rounds are more than the 79 single steps to the last column, so the later ones
        // push against both limits.
        for (int k = 0; k < 100; ++k) {
            ASSERT_NO_THROW(vertical(SCROLL_LINE_DOWN)) << s.rows << " rows";
            ASSERT_NO_THROW(vertical(SCROLL_PAGE_DOWN));
            ASSERT_NO_THROW(horizontal(SCROLL_LINE_DOWN)) << s.columns << " columns";
            ASSERT_NO_THROW(horizontal(SCROLL_PAGE_DOWN));
        }
        EXPECT_EQ(buffer.top_line, 4);
        EXPECT_EQ(buffer.first_column, 79);
        ASSERT_NO_THROW(vertical(SCROLL_THUMB_POSITION, 360));
        EXPECT_EQ(buffer.top_line, 4);
        EXPECT_TRUE(desk.message_boxes().empty());
    }
}

TEST_F(ViewerTest, ThumbBeyondTheBarIsAnInternalError) {
    fill(100);
    expect_fatal(690, "scrltext", [&] { vertical(SCROLL_THUMB_POSITION, 720); });
    EXPECT_EQ(buffer.top_line, 0);
}

}  // namespace
}  // namespace obk::testing
