// Moon Apsides, Meteor Showers and Twilight as menu commands: the shell runs
// the year-and-months dialog and the generator with the current site, and
// the Almanac runs them as its last three sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/string_table.h"
#include "desktop/headless/headless.h"
#include "dialogs/command_dialogs.h"
#include "format/format.h"
#include "reports/report_buffer.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk::testing {
namespace {

// These numbers go to choose_menu_item, so they have to agree with the commands in the menu that
// SetUp installs from menu_resource().
constexpr int MOON_APSIDES = 90;
constexpr int METEOR_SHOWERS = 91;
constexpr int TWILIGHT = 92;
constexpr int ALMANAC = 93;

// Gives each test its own headless desktop and a main window driven through its menu. The shell,
// report and format states outlive a test, so SetUp resets them before the window is made.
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
        // The cast holds because a HeadlessDesktop creates the window. The fixture keeps the
        // pointer for its checks and does not delete it.
        window = static_cast<HeadlessWindow*>(desk.create_main_window(desc, WNDPROC));
        ASSERT_NE(window, nullptr);
        // Work left over from creating the window is run before the site is placed, so it cannot
        // mix with the first command.
        desk.run_pending();
        place_site(51.4779, LAT_NORTH, 0.0);
    }

    void TearDown() override {
        // The listener may hold a reference to a string local to the test body, which is gone by
        // now, so it is dropped before the shell is reset.
        set_progress_listener(nullptr);
        reset_shell_state();
        set_desktop(nullptr);
    }

    // The latitude is a magnitude and the hemisphere carries its sign: 61.0 with LAT_SOUTH means
    // 61 degrees south.
    void place_site(double latitude, std::uint8_t hemisphere, double zone) {
        Location& site = shell().location;
        copy_far_string(site.name, sizeof site.name, "Test site");
        site.latitude = latitude;
        site.lat_hemisphere = hemisphere;
        site.longitude = 0.0;
        site.lon_hemisphere = LON_WEST;
        site.time_zone = zone;
    }

    // Chooses `command` and answers its dialog with the year and months.
    void choose(int command, int year, int first, int last) {
        command_params().year = static_cast<std::int16_t>(year);
        command_params().month = static_cast<std::int16_t>(first);
        command_params().stop_month = static_cast<std::int16_t>(last);
        // The script just presses OK, so the year and months must already be in command_params().
        // It is queued before the command is chosen because the dialog opens in answer to it.
        desk.queue_dialog_script([](HeadlessDialog& d) { d.press(DIALOG_OK); });
        ASSERT_TRUE(desk.choose_menu_item(command));
        desk.run_pending();
    }

    std::vector<std::string> report() const {
        std::vector<std::string> out;
        for (std::int32_t k = 0; k < shell().report.line_count; ++k) {
            out.emplace_back(report_line(shell().report, k));
        }
        return out;
    }

    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
};

TEST_F(WorkbenchTest, EachCommandRunsItsReportForTheDialogsMonths) {
    const struct {
        int command;
        const char* title;
        // Heading lines, then rows, then the closing form feed: 7 + 3 + 1 = 11 for the apsides.
        std::size_t lines;
    } cases[] = {
        // Apogees on the 2nd and 30th, a perigee on the 15th.
        {MOON_APSIDES, "Moon Apsides Report for 01/01/2016 to 01/31/2016", 7 + 3 + 1},
        {METEOR_SHOWERS, "Meteor Showers Report for 01/01/2016 to 01/31/2016", 8 + 1 + 1},
        // January 1, 8, 15, 22, 29.
        {TWILIGHT, "Twilight Report for 01/01/2016 to 01/31/2016", 9 + 5 + 1},
    };
    // The three reports run in one window without a reset, so the counts also show that each
    // replaces the one before: 11 lines, then 10, then 15.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        choose(c.command, 2016, 1, 1);
        const std::vector<std::string> lines = report();
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0].substr(0, 9), "Test site");
        std::string title = c.title;
        // Centred in place, so that the expected title gets the same padding as the report's line.
        centre_line(title);
        EXPECT_EQ(lines[3], title);
        EXPECT_EQ(lines.back(), "\f");
        EXPECT_EQ(shell().report.complete, 1);
        EXPECT_TRUE(window->scroll_bar_visible(ScrollBar::vertical));
    }
}

TEST_F(WorkbenchTest, TwilightAboveSixtyDegreesIsReportedAsACommandAndInTheAlmanac) {
    place_site(61.0, LAT_SOUTH, 0.0);
    // Counted beforehand, so that the check is for a message raised by this command.
    const std::size_t messages = desk.message_boxes().size();
    choose(TWILIGHT, 2016, 1, 1);
    EXPECT_EQ(desk.message_boxes().size(), messages);
    // Site lines, title, heads and the five Fridays of January 2016.
    EXPECT_EQ(report().size(), 9u + 5u + 1u);

    std::string last_progress;
    set_progress_listener([&](const std::string& text) { last_progress = text; });
    choose(ALMANAC, 2016, 1, 1);
    const std::vector<std::string> lines = report();
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines.back(), "\f");
    // The form feed comes last, so the line before it is the final Twilight row, for the last
    // Friday of the month.
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 10), "01/29/2016");
    EXPECT_EQ(last_progress.substr(19, 7), "100.00%");
    // The last three sections, each with its title for the Almanac's months.
    std::vector<std::string> titles;
    for (const std::string& line : lines) {
        if (line.find(" Report for 01/01/2016 to 01/31/2016") != std::string::npos) {
            titles.push_back(line.substr(line.find_first_not_of(' ')));
        }
    }
    // Guards the unsigned subtractions below, which would wrap round with fewer than three titles.
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(titles[titles.size() - 3], "Moon Apsides Report for 01/01/2016 to 01/31/2016");
    EXPECT_EQ(titles[titles.size() - 2], "Meteor Showers Report for 01/01/2016 to 01/31/2016");
    EXPECT_EQ(titles[titles.size() - 1], "Twilight Report for 01/01/2016 to 01/31/2016");
}

TEST_F(WorkbenchTest, CancelledDialogLeavesTheWindowAsItWas) {
    desk.queue_dialog_script([](HeadlessDialog& d) { d.press(DIALOG_CANCEL); });
    ASSERT_TRUE(desk.choose_menu_item(METEOR_SHOWERS));
    desk.run_pending();
    // Cancelling must leave no lines, no running command, and the menu and close item enabled
    // again.
    EXPECT_EQ(shell().report.line_count, 0);
    EXPECT_EQ(shell().report.complete, 0) << "no report was made";
    EXPECT_EQ(shell().current_command, 0);
    EXPECT_EQ(desktop().main_window()->menu_popup_enabled(3), true);
    EXPECT_TRUE(desktop().main_window()->close_item_enabled());
}

}  // namespace
}  // namespace obk::testing
