// Display, Smooth Drawing: on by default, kept in the settings file, and
// read back when the window opens again.
#include "shell_fixture.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/string_table.h"
#include "base/user_files.h"
#include "shell/smooth_drawing.h"

namespace obk::testing {
namespace {

constexpr int SMOOTH_DRAWING = 129;

std::string kept_setting(HeadlessDesktop& desk) {
    return desk.settings_string(user_config_directory() + load_string(89), load_string(52),
                                "SmoothDrawing", "none");
}

TEST_F(ShellTest, SmoothDrawingIsOnByDefaultAndTheChoiceIsKept) {
    UserFolders folders;
    HeadlessWindow& first = open_window();
    EXPECT_EQ(first.menu_item_checked(SMOOTH_DRAWING), std::optional<bool>(true));
    EXPECT_TRUE(smooth_drawing_chosen());
    EXPECT_EQ(kept_setting(desk), "none");  // nothing written until it is chosen

    command(SMOOTH_DRAWING);
    EXPECT_EQ(first.menu_item_checked(SMOOTH_DRAWING), std::optional<bool>(false));
    EXPECT_EQ(kept_setting(desk), "0");
    EXPECT_FALSE(smooth_drawing_chosen());

    // The next window reads the choice back.
    first.destroy();
    reset_shell_state();
    HeadlessWindow& second = open_window();
    EXPECT_EQ(second.menu_item_checked(SMOOTH_DRAWING), std::optional<bool>(false));

    command(SMOOTH_DRAWING);
    EXPECT_EQ(second.menu_item_checked(SMOOTH_DRAWING), std::optional<bool>(true));
    EXPECT_EQ(kept_setting(desk), "1");
}

// A file where the configuration folder should be: the choice is used for
// this run and the message names the file and the system's reason.
TEST_F(ShellTest, SmoothDrawingThatCannotBeKeptIsReportedAndStillUsed) {
    HeadlessWindow& shown = open_window();
    desk.clear_message_boxes();
    const std::filesystem::path blocker = user.root() / "blocker";
    std::ofstream(blocker) << "not a folder";
    user.point(user.root() / "data", blocker / "config");
    command(SMOOTH_DRAWING);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{
                               "Cannot keep the smooth drawing choice in file OBK.INI\n\n" +
                               blocker.string() + ": " + std::strerror(ENOTDIR)}));
    EXPECT_EQ(shown.menu_item_checked(SMOOTH_DRAWING), std::optional<bool>(false));

    // A write that succeeds shows nothing.
    desk.clear_message_boxes();
    user.point(user.root() / "data", user.root() / "config");
    command(SMOOTH_DRAWING);
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(kept_setting(desk), "1");
}

}  // namespace
}  // namespace obk::testing
