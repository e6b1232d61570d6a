// Display, Smooth Drawing: on by default, kept in the settings file, and
// read back when the window opens again.
#include "shell_fixture.h"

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

}  // namespace
}  // namespace obk::testing
