// The three planet reports as menu commands of the workbench: the dialog's
// values reach the generator, which writes into the shell's report with the
// current site, and the finished report is complete and scrollable.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "desktop/headless/headless.h"
#include "dialogs/command_dialogs.h"
#include "format/format.h"
#include "reports/report_buffer.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk::testing {
namespace {

// These numbers are the menu commands that choose() passes to the headless menu.
constexpr int PLANET_VIEW_INFO = 86;
constexpr int PLANET_APSIDES = 87;
constexpr int PLANET_CONJ_OPP = 88;

class PlanetCommandsTest : public ::testing::Test {
protected:
    // The shell, the report and the format settings are global, so they are reset here; otherwise
    // the values of an earlier test would show up in this one's reports.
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
        // Whatever creating the window has posted is handled here, before the site is filled in
        // below.
        desk.run_pending();
        Location& site = shell().location;
        // strncpy fills the rest of its count with zeros, so the short name is terminated; the
        // last byte of the field is not touched.
        std::strncpy(site.name, "Quito", sizeof site.name - 1);
        // Latitude and longitude are positive numbers of degrees, and the side is held apart in
        // the hemisphere fields. The report's first line turns 0.22 with LAT_SOUTH into 13'12" S.
        site.latitude = 0.22;
        site.lat_hemisphere = LAT_SOUTH;
        site.longitude = 78.5;
        site.lon_hemisphere = LON_WEST;
        site.time_zone = -5.0;
    }

    void TearDown() override {
        reset_shell_state();
        set_desktop(nullptr);
    }

    // Runs `command` with its dialog answered by OK.
    void choose(int command) {
        // The script is queued before the command is chosen, because the dialog takes its answer
        // while the command runs. A failing ASSERT here leaves only choose(); the calling test
        // goes on.
        desk.queue_dialog_script([](HeadlessDialog& d) { d.press(DIALOG_OK); });
        ASSERT_TRUE(desk.choose_menu_item(command));
        desk.run_pending();
    }

    std::string line(int k) const { return report_line(shell().report, k); }

    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
};

TEST_F(PlanetCommandsTest, EachCommandRunsItsReportWithTheDialogsValues) {
    CommandParams& p = command_params();
    p.year = 2024;
    p.stop_year = 2025;
    p.month = 3;
    p.stop_month = 4;
    // Earth, Mars and Saturn.  The month reports' dialog has no Earth box,
    // so after it the Earth is no longer chosen: the apsides come first.
    p.planets = (1u << 2) | (1u << 5) | (1u << 7);
    // The month range is shown as whole months, so 3 to 4 becomes 03/01/2024 to 04/30/2024, while
    // the apsides title uses the years alone.
    const struct {
        int command;
        const char* title;
        const char* first_body;
    } cases[] = {
        {PLANET_APSIDES, "Planet Apsides Report for 2024 to 2025", "Earth"},
        {PLANET_VIEW_INFO, "Planet View Info Report for 03/01/2024 to 04/30/2024", "Mars"},
        {PLANET_CONJ_OPP, "Planet Conjunction/Opposition Report for 03/01/2024 to 04/30/2024",
         "Mars"},
    };
    for (const auto& c : cases) {
        choose(c.command);
        const ReportBuffer& report = shell().report;
        ASSERT_GT(report.line_count, 8) << c.command;
        EXPECT_EQ(report.complete, 1);
        EXPECT_EQ(line(0).substr(0, 5), "Quito");
        // 0.22 * 60 = 13.2 minutes and 0.2 * 60 = 12 seconds. The literal is split after the
        // degree sign because the digits 13 would otherwise be read as part of the hex escape.
        EXPECT_NE(line(0).find("Latitude:  0\xB0"
                               "13'12\" S"),
                  std::string::npos)
            << line(0);
        EXPECT_EQ(line(1).substr(0, 19), "Local Time = UT -  ");
        EXPECT_NE(line(3).find(c.title), std::string::npos) << line(3);
        // The row of the first body differs between reports, so rows 4 to 9 are searched until it
        // turns up.
        bool named = false;
        for (int k = 4; k < 10 && !named; ++k) {
            named = line(k).find(c.first_body) != std::string::npos;
        }
        EXPECT_TRUE(named) << c.command;
        // A finished report ends with a form feed alone on its last line.
        EXPECT_EQ(line(report.line_count - 1), "\f");
        EXPECT_TRUE(window->scroll_bar_visible(ScrollBar::vertical));
    }
}

TEST_F(PlanetCommandsTest, CancelledDialogLeavesTheWindowAsItWas) {
    desk.queue_dialog_script([](HeadlessDialog& d) { d.press(DIALOG_CANCEL); });
    ASSERT_TRUE(desk.choose_menu_item(PLANET_CONJ_OPP));
    desk.run_pending();
    EXPECT_EQ(shell().report.line_count, 0);
    EXPECT_EQ(shell().report.complete, 0) << "no report was made";
    EXPECT_EQ(shell().current_command, 0);
    // Cancelling must leave the menu and the close item usable.
    EXPECT_EQ(desktop().main_window()->menu_popup_enabled(3), true);
    EXPECT_TRUE(desktop().main_window()->close_item_enabled());
}

}  // namespace
}  // namespace obk::testing
