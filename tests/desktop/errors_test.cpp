/*
 * Checks how a failed check reaches the user: fail_if shows a box with the message text and a box
 * with module and line, then throws FatalError, while show_message shows one box and returns. The
 * boxes go through a desktop registered globally with set_desktop, so each test registers its own
 * headless one and reads back what was recorded.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "desktop/error_messages.h"
#include "desktop/headless/headless.h"

namespace obk {
namespace {

class ErrorsTest : public ::testing::Test {
protected:
    void SetUp() override { set_desktop(&desktop); }
    // The registered pointer is global and the desktop dies with the fixture, so it has to be
    // cleared before the next test.
    void TearDown() override { set_desktop(nullptr); }
    HeadlessDesktop desktop;
};

TEST_F(ErrorsTest, PassingCheckShowsNothing) {
    EXPECT_NO_THROW(fail_if(false, 693, "graphics", 12));
    EXPECT_TRUE(desktop.message_boxes().empty());
}

TEST_F(ErrorsTest, FailingCheckShowsTwoBoxesInOrderThenThrows) {
    // Caught by hand, not with EXPECT_THROW, so that the module and line carried by the exception
    // can be examined.
    try {
        fail_if(true, 693, "obk", 96);
        FAIL() << "fail_if returned";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.module, "obk");
        EXPECT_EQ(e.line, 96);
    }
    const auto& boxes = desktop.message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Orbisk - Fatal error");
    EXPECT_EQ(boxes[0].text, "GDI error");
    EXPECT_EQ(boxes[0].icon, MessageIcon::exclamation);
    EXPECT_EQ(boxes[0].buttons, MessageButtons::ok);
    EXPECT_FALSE(boxes[0].owned);
    EXPECT_EQ(boxes[1].caption, "");
    EXPECT_EQ(boxes[1].text, "obk/96");
    EXPECT_EQ(boxes[1].icon, MessageIcon::information);
    EXPECT_FALSE(boxes[1].owned);
}

TEST_F(ErrorsTest, LongLineNumbersAreWrittenInFull) {
    // The largest 32-bit signed value: all ten digits must reach the second box.
    EXPECT_THROW(fail_if(true, 690, "reports2", 2147483647L), FatalError);
    ASSERT_EQ(desktop.message_boxes().size(), 2u);
    EXPECT_EQ(desktop.message_boxes()[0].text, "Internal error - please contact product support");
    EXPECT_EQ(desktop.message_boxes()[1].text, "reports2/2147483647");
}

TEST_F(ErrorsTest, ShowMessageUsesTheErrorCaptionAndReturns) {
    // One answer is queued for two boxes, so the second shows that an OK box without a script also
    // answers ok.
    desktop.queue_answer(MessageAnswer::ok);
    WindowSpec desc{"Orbisk", 100, 100, {}, {}};
    Window* window = desktop.create_main_window(desc, [](Window&, const Message&) { return 0; });
    EXPECT_EQ(show_message(window, 62, false), MessageAnswer::ok);
    // The last argument selects the fatal caption but throws nothing. Without a window the box has
    // no owner.
    EXPECT_EQ(show_message(nullptr, 35, true), MessageAnswer::ok);
    const auto& boxes = desktop.message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Orbisk - Error");
    EXPECT_EQ(boxes[0].text, "Orbisk - Error");
    EXPECT_TRUE(boxes[0].owned);
    EXPECT_EQ(boxes[0].icon, MessageIcon::exclamation);
    EXPECT_EQ(boxes[1].caption, "Orbisk - Fatal error");
    EXPECT_EQ(boxes[1].text, "Out of memory");
}

TEST_F(ErrorsTest, TheBoxesFollowTheDesktopThatIsSet) {
    // Setting a desktop also installs the function that shows the boxes, and clearing it removes
    // that function. fail_if still throws in between, but shows nothing.
    EXPECT_EQ(fatal_handler(), &show_fatal_error);
    set_desktop(nullptr);
    EXPECT_EQ(fatal_handler(), nullptr);
    EXPECT_THROW(fail_if(true, 693, "obk", 5), FatalError);
    EXPECT_TRUE(desktop.message_boxes().empty());
    set_desktop(&desktop);
    EXPECT_THROW(fail_if(true, 693, "obk", 6), FatalError);
    ASSERT_EQ(desktop.message_boxes().size(), 2u);
    EXPECT_EQ(desktop.message_boxes()[1].text, "obk/6");
}

}  // namespace
}  // namespace obk
