// Dates of Easter in the workbench: the menu command runs the generator
// with its echo and progress line, then the viewer follows the keys and the
// scroll bars, all through the program's own window procedure.
#include <gtest/gtest.h>

#include <string>

#include "desktop/headless/headless.h"
#include "dialogs/command_dialogs.h"
#include "format/format.h"
#include "reports/report_buffer.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk::testing {
namespace {

constexpr int DATES_OF_EASTER = 83;

class WorkbenchTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desk);
        reset_shell_state();
        reset_report_state();
        reset_format_settings();
        WindowSpec desc;
        desc.title = "Orbisk";
        desc.width = 640;
        desc.height = 480;
        desc.menu = menu_resource();
        desc.accelerators = accelerator_resource();
        window = static_cast<HeadlessWindow*>(desk.create_main_window(desc, WNDPROC));
        ASSERT_NE(window, nullptr);
        desk.run_pending();
    }

    void TearDown() override {
        reset_shell_state();
        set_desktop(nullptr);
    }

    void run_easter(int first, int last) {
        command_params().year = static_cast<std::int16_t>(first);
        command_params().stop_year = static_cast<std::int16_t>(last);
        desk.queue_dialog_script([](HeadlessDialog& d) { d.press(DIALOG_OK); });
        ASSERT_TRUE(desk.choose_menu_item(DATES_OF_EASTER));
        desk.run_pending();
    }

    // Rows of the client area in the window's own font, as the viewer counts them.
    int rows() const { return window->client_size().height / shell().cell_height; }

    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
};

TEST_F(WorkbenchTest, KeysAndScrollBarsMoveThroughTheFinishedReport) {
    run_easter(1900, 2000);
    const ReportBuffer& report = shell().report;
    ASSERT_EQ(report.line_count, 2 + 101 + 1);
    ASSERT_EQ(report.complete, 1);
    EXPECT_EQ(report.top_line, 0);
    EXPECT_TRUE(window->scroll_bar_visible(ScrollBar::vertical));
    EXPECT_EQ(window->scroll_position(ScrollBar::vertical), 0);

    const int last_top = report.line_count - rows();
    desk.type_key(KEY_PAGE_DOWN);
    desk.run_pending();
    EXPECT_EQ(report.top_line, rows() - 1);
    desk.type_key(KEY_DOWN);
    desk.run_pending();
    EXPECT_EQ(report.top_line, rows());
    EXPECT_EQ(window->scroll_position(ScrollBar::vertical), rows() * 360 / last_top);

    desk.type_key(KEY_END);
    desk.run_pending();
    EXPECT_EQ(report.top_line, last_top);
    desk.type_key(KEY_HOME);
    desk.run_pending();
    EXPECT_EQ(report.top_line, 0);

    // Dragging the thumb to the middle and letting it go.
    desk.post_message(Message{MessageKind::vscroll, SCROLL_THUMB_POSITION, 180, 0, 0});
    desk.run_pending();
    EXPECT_EQ(report.top_line, last_top / 2);
    EXPECT_EQ(window->scroll_position(ScrollBar::vertical), 180);
}

TEST_F(WorkbenchTest, GenerationLeavesItsLinesAndProgressOnTheWindow) {
    std::string last_progress;
    set_progress_listener([&](const std::string& text) { last_progress = text; });
    run_easter(1991, 1991);
    set_progress_listener(nullptr);
    EXPECT_EQ(last_progress.substr(19, 7), "100.00%");
    ASSERT_EQ(shell().report.line_count, 4);
    EXPECT_EQ(std::string(report_line(shell().report, 2)), "03/31/1991");
    // The finished report is painted: something dark on the third text row.
    const RasterPicture* picture = window->picture();
    ASSERT_NE(picture, nullptr);
    const int row = 3 * shell().cell_height;
    bool ink = false;
    for (int y = row; y < row + shell().cell_height && !ink; ++y) {
        for (int x = 0; x < 20 * shell().cell_width && !ink; ++x) {
            ink = picture->image().pixelColor(x, y).lightness() < 128;
        }
    }
    EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace obk::testing
