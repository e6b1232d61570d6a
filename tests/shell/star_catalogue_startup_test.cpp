// Start-up with the real star catalogue beside the program: no message box
// about it, and the Planetarium command opens its dialog with every named star.
#include <filesystem>

#include "shell_fixture.h"

namespace obk::testing {
namespace {

constexpr int PLANETARIUM = 64;
constexpr int STAR_LIST = 171;

TEST_F(ShellTest, StartUpLoadsTheStarCatalogueBesideTheProgram) {
    std::filesystem::copy_file(std::filesystem::path(ORBISK_DATA_DIR) / STAR_FILE,
                               directory / STAR_FILE);
    open_window(false);
    for (const std::string& text : box_texts()) {
        EXPECT_NE(text, "Cannot load star database");
    }
    ASSERT_NE(star_catalogue(), nullptr);
    EXPECT_GE(star_catalogue()->stars.size(), 1100u);

    desk.clear_message_boxes();
    std::size_t listed = 0;
    desk.queue_dialog_script([&](HeadlessDialog& d) {
        listed = d.control(STAR_LIST)->entries.size();
        d.press(DIALOG_CANCEL);
    });
    command(PLANETARIUM);
    EXPECT_EQ(listed, 284u);
    EXPECT_TRUE(box_texts().empty());
}

}  // namespace
}  // namespace obk::testing
