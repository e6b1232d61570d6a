// The workbench as a user of today's desktops meets it: the standard keys,
// the site in the title and status line, the axis style redrawn at once
// and the thumb's size showing a page's share of the report.
#include <algorithm>
#include <string>

#include "desktop/menu_model.h"
#include "output/report_viewer.h"
#include "shell/site_display.h"
#include "shell_fixture.h"

namespace obk::testing {
namespace {

constexpr int SEASONS = 82;
constexpr int PLANET_ORBIT = 12;
constexpr int CONJ_OPP = 89;
constexpr int TICK_MARKS = 121;
constexpr int GRID_LINES = 122;

TEST_F(ShellTest, StandardKeysAreAcceleratorsOfTheirCommands) {
    open_window();
    // (key, with Ctrl, command); the old keys stay.
    const struct {
        int key;
        bool control;
        int command;
    } keys[] = {
        {'C', true, 110}, {KEY_INSERT, true, 110}, {'P', true, 52},          {'Q', true, 51},
        {'S', true, 55},  {'C', false, 0},         {KEY_ESCAPE, false, 100},
    };
    for (const auto& k : keys) {
        EXPECT_EQ(accelerated_command(accelerator_resource(), window->menu(), k.key, k.control),
                  k.command)
            << k.key << (k.control ? " with Ctrl" : "");
    }
    // The menus show them.
    const auto item_text = [&](int number) {
        for (const MenuPopupSpec& popup : window->desc().menu) {
            for (const MenuItemSpec& item : popup.items) {
                if (item.command == number) {
                    return item.text;
                }
            }
        }
        return std::string();
    };
    EXPECT_NE(item_text(52).find("\tCtrl+P"), std::string::npos);
    EXPECT_NE(item_text(51).find("\tCtrl+Q"), std::string::npos);
    EXPECT_NE(item_text(110).find("\tCtrl+C"), std::string::npos);
    EXPECT_NE(item_text(55).find("\tCtrl+S"), std::string::npos);

    // Ctrl+C copies the report, Ctrl+Q ends the program.
    command(CONJ_OPP);
    ASSERT_GT(shell().report.line_count, 0);
    desk.type_control_key('C');
    desk.run_pending();
    ASSERT_TRUE(desk.clipboard_text().has_value());
    EXPECT_EQ(desk.clipboard_text()->substr(0, 10),
              std::string(report_line(shell().report, 0), 10));
    desk.type_control_key('Q');
    desk.run_pending();
    EXPECT_TRUE(window->destroyed());
}

TEST_F(ShellTest, TheSiteIsInTheTitleAndTheViewersStatus) {
    open_window();
    copy_far_string(shell().location.name, sizeof shell().location.name, "New York City");
    show_site();
    EXPECT_EQ(window->title_detail(), "New York City");
    EXPECT_EQ(window->status_text(), "Site: New York City");

    window->resize(Size{CLIENT_W, 160});
    desk.run_pending();
    command(CONJ_OPP);
    const std::int32_t lines = shell().report.line_count;
    const int rows = 160 / shell().cell_height - 1;
    ASSERT_GT(lines, rows + 1);
    EXPECT_EQ(window->status_text(), "Site: New York City   Lines 1-" + std::to_string(rows) +
                                         " of " + std::to_string(lines));
    Message down = make_message(MessageKind::vscroll, SCROLL_LINE_DOWN);
    desk.send_message(down);
    EXPECT_EQ(window->status_text(), "Site: New York City   Lines 2-" + std::to_string(rows + 1) +
                                         " of " + std::to_string(lines));
}

TEST_F(ShellTest, AxisStyleRedrawsTheGraphAtOnce) {
    set_graph_function(PLANET_ORBIT, test_graph);
    open_window();
    command_ok(PLANET_ORBIT);
    ASSERT_EQ(drawing_log().graph_calls, 1);
    // (command, graph drawings after it): a change draws the graph again
    // at once, the choice already made draws nothing.
    const struct {
        int command;
        int calls;
    } cases[] = {{GRID_LINES, 2}, {GRID_LINES, 2}, {TICK_MARKS, 3}, {TICK_MARKS, 3}};
    for (const auto& c : cases) {
        command(c.command);
        EXPECT_EQ(drawing_log().graph_calls, c.calls) << c.command;
        EXPECT_EQ(window->menu_item_checked(TICK_MARKS), c.command == TICK_MARKS);
    }
    // Over a report nothing is drawn.
    command_ok(SEASONS);
    ASSERT_GT(shell().report.line_count, 0);
    command(GRID_LINES);
    EXPECT_EQ(drawing_log().graph_calls, 3);
}

TEST_F(ShellTest, TheThumbShowsThePagesShareOfTheReport) {
    // (rows shown, positions left, page step): page / (360 + page) is
    // rows / (rows + left).
    const struct {
        int shown;
        int last;
        int page;
    } cases[] = {{30, 70, 155}, {28, 2, 5040}, {10, 0, 1 << 24}, {1, 359, 2}, {80, 0, 1 << 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(report_thumb_page(c.shown, c.last), c.page) << c.shown << " " << c.last;
    }
    open_window();
    command(CONJ_OPP);
    const int rows = CLIENT_H / shell().cell_height;
    const int columns = CLIENT_W / shell().cell_width;
    EXPECT_EQ(window->scroll_page(ScrollBar::vertical),
              report_thumb_page(rows, shell().report.line_count - rows));
    EXPECT_EQ(window->scroll_page(ScrollBar::horizontal),
              report_thumb_page(std::min(columns, 80), 80 - std::min(columns, 80)));
    // A graph gives the bars back their own page.
    set_graph_function(PLANET_ORBIT, test_graph);
    command_ok(PLANET_ORBIT);
    EXPECT_EQ(window->scroll_page(ScrollBar::vertical), 0);
}

}  // namespace
}  // namespace obk::testing
