// File, Print and File, Printer Setup through the program's own window
// procedure: a finished report prints its lines, an empty window its
// picture, and Printer Setup is the printers' dialog.
#include <gtest/gtest.h>

#include "desktop/headless/headless.h"
#include "desktop/image/raster_drawing.h"
#include "dialogs/command_dialogs.h"
#include "drawing/image_store.h"
#include "format/format.h"
#include "output/page_printing.h"
#include "output/printer.h"
#include "reports/report_buffer.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk::testing {
namespace {

constexpr int DATES_OF_EASTER = 83;
constexpr int PRINT = 52;
constexpr int PRINTER_SETUP = 53;

class WorkbenchPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desk);
        reset_shell_state();
        reset_report_state();
        reset_format_settings();
        reset_printer_state();
        discard_screen_image();
        desk.set_printers({PrinterInfo{"Laser", "LASERJET", "LPT1:"}},
                          PrinterInfo{"Laser", "LASERJET", "LPT1:"});
        desk.set_page_size(Size{850, 1100}, 100);
        WindowSpec desc{"Orbisk", 640, 480, menu_resource(), accelerator_resource()};
        window = static_cast<HeadlessWindow*>(desk.create_main_window(desc, WNDPROC));
        ASSERT_NE(window, nullptr);
        desk.run_pending();
        desk.clear_message_boxes();
    }
    void TearDown() override {
        discard_screen_image();
        report_free(shell().report);
        reset_shell_state();
        reset_printer_state();
        set_desktop(nullptr);
    }

    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
};

TEST_F(WorkbenchPrintingTest, PrintSendsTheShownReportPageByPage) {
    command_params().year = 1900;
    command_params().stop_year = 2000;
    desk.queue_dialog_script([](HeadlessDialog& d) { d.press(DIALOG_OK); });
    ASSERT_TRUE(desk.choose_menu_item(DATES_OF_EASTER));
    desk.run_pending();
    const std::int32_t lines = shell().report.line_count;
    ASSERT_GT(lines, 100);

    ASSERT_TRUE(desk.choose_menu_item(PRINT));
    desk.run_pending();

    // The page's own font: rows 3, 4 ... while the bottom stays above 1100.
    const TextMetrics m = raster_font_metrics(desk.system_font());
    const int lh = m.height + m.external_leading;
    int per_page = 0;
    while ((3 + per_page + 1) * lh < 1100) {
        ++per_page;
    }
    // The report ends with its page-break line, which prints nothing.
    const std::int32_t printed_lines = lines - 1;
    const std::size_t pages = static_cast<std::size_t>((printed_lines + per_page - 1) / per_page);
    EXPECT_TRUE(desk.message_boxes().empty());
    ASSERT_EQ(desk.printed().size(), 1u);
    EXPECT_TRUE(desk.printed()[0].finished);
    EXPECT_EQ(desk.printed()[0].pages.size(), pages);
    // The report is still shown and the menus work again.
    EXPECT_EQ(shell().report.line_count, lines);
    EXPECT_TRUE(window->input_enabled());
    EXPECT_TRUE(desk.choose_menu_item(PRINTER_SETUP));
    desk.run_pending();
    EXPECT_EQ(desk.dialogs_run().back(), "DIAL_PRINTER_SETUP");
}

TEST_F(WorkbenchPrintingTest, WithoutAReportPrintThePicture) {
    ASSERT_TRUE(desk.choose_menu_item(PRINT));
    desk.run_pending();
    EXPECT_TRUE(desk.message_boxes().empty());
    ASSERT_EQ(desk.printed().size(), 1u);
    EXPECT_TRUE(desk.printed()[0].finished);
    EXPECT_EQ(desk.printed()[0].pages.size(), 1u);
}

}  // namespace
}  // namespace obk::testing
