// Printing the window's picture: as large as the page allows with its
// physical proportions kept, at the top left, in the window's colours, and
// inverted for the Day/Night map.
#include "printing_fixture.h"

namespace obk::testing {
namespace {

const Rgb YELLOW = make_rgb(255, 255, 0);

struct SizeCase {
    int w, h;
    PrinterCapabilities printer;
    Size expected;
    const char* why;
};

TEST(PrintedImageSize, FillsThePageInOneDirectionKeepingPhysicalProportions) {
    const std::vector<SizeCase> cases = {
        {320,
         240,
         {{850, 1100}, 100, 100, 1, 1},
         {850, 637},
         "width fills: 850 / 320 < 1100 / 240; 2.65625 * 240 = 637.5"},
        {640,
         480,
         {{1100, 850}, 100, 100, 1, 1},
         {1100, 825},
         "landscape page: 1100 / 640 = 1.71875 < 850 / 480; 1.71875 * 480 = 825"},
        {100,
         400,
         {{850, 1100}, 100, 100, 1, 1},
         {275, 1100},
         "tall picture: the height fills, 1100 / 400 * 100 = 275"},
        {320,
         240,
         {{600, 1100}, 50, 100, 2, 1},
         {600, 900},
         "pixels twice as wide as high: 600 x 900 pixels are 1200 x 900 units, 4:3"},
        {0, 240, {{850, 1100}, 100, 100, 1, 1}, {0, 0}, "an empty window prints nothing"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(printed_image_size(c.w, c.h, c.printer), c.expected);
    }
}

class ImagePrintingTest : public PrintingTest {
protected:
    void SetUp() override {
        PrintingTest::SetUp();
        desk.set_page_size(Size{850, 1100}, 100);
        // A blue top-left quarter on the white client area, as a graph leaves it.
        std::unique_ptr<DeviceContext> dc = window->context();
        dc->select_pen(Pen{PenStyle::solid, 1, BLUE});
        dc->select_brush(Brush{HATCH_SOLID, BLUE});
        dc->rectangle(Rect{0, 0, 160, 120});
    }

    const Picture& printed_page() {
        EXPECT_TRUE(box_texts().empty());
        EXPECT_EQ(desk.printed().size(), 1u);
        EXPECT_TRUE(desk.printed().back().finished);
        EXPECT_EQ(desk.printed().back().pages.size(), 1u);
        return *desk.printed().back().pages.back();
    }
};

TEST_F(ImagePrintingTest, TheWindowFillsThePageWidthInItsOwnColours) {
    print_window_image(false);
    const Picture& page = printed_page();
    // 320 x 240 onto 850 x 637: the quarter ends near x 425, y 318.
    EXPECT_EQ(pixel(page, 10, 10), BLUE);
    EXPECT_EQ(pixel(page, 415, 310), BLUE);
    EXPECT_EQ(pixel(page, 435, 310), WHITE);
    EXPECT_EQ(pixel(page, 415, 330), WHITE);
    EXPECT_EQ(pixel(page, 840, 630), WHITE);
    EXPECT_EQ(pixel(page, 10, 700), WHITE);  // below the picture: paper
    EXPECT_EQ(desk.printed().back().document, "Printing");
    EXPECT_TRUE(window->input_enabled());
    EXPECT_TRUE(desk.modeless_dialogs().empty());
}

TEST_F(ImagePrintingTest, TheDayNightMapPrintsInverted) {
    print_window_image(true);
    const Picture& page = printed_page();
    EXPECT_EQ(pixel(page, 10, 10), YELLOW);
    EXPECT_EQ(pixel(page, 435, 310), BLACK);
    EXPECT_EQ(pixel(page, 840, 630), BLACK);
    EXPECT_EQ(pixel(page, 10, 700), WHITE);
}

TEST_F(ImagePrintingTest, OnWidePixelsThePictureKeepsItsShape) {
    // A fully blue window shows exactly the printed rectangle.
    {
        std::unique_ptr<DeviceContext> dc = window->context();
        dc->select_pen(Pen{PenStyle::solid, 1, BLUE});
        dc->select_brush(Brush{HATCH_SOLID, BLUE});
        dc->rectangle(Rect{0, 0, 320, 240});
    }
    desk.set_printer_capabilities(PrinterCapabilities{Size{600, 1100}, 50, 100, 2, 1});
    print_window_image(false);
    const Picture& page = printed_page();
    // 600 x 900; the picture's last pixels hold the copy's spare column
    // and row, so the corner is checked a few pixels in.
    EXPECT_EQ(pixel(page, 0, 0), BLUE);
    EXPECT_EQ(pixel(page, 595, 895), BLUE);
    EXPECT_EQ(pixel(page, 300, 902), WHITE);
}

TEST_F(ImagePrintingTest, CancelWhileThePageSpoolsThrowsTheJobAway) {
    // A message waits when the job ends; the printing loop dispatches it,
    // and meanwhile the user presses Cancel.
    on_message = [&](const Message& m) {
        if (m.kind == MessageKind::timer && !desk.modeless_dialogs().empty()) {
            desk.modeless_dialogs()[0]->press(DIALOG_CANCEL);
        }
    };
    Message tick;
    tick.kind = MessageKind::timer;
    tick.wparam = 1;
    desk.post_message(tick);
    print_window_image(false);

    ASSERT_EQ(desk.printed().size(), 1u);
    EXPECT_FALSE(desk.printed()[0].finished);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{load_string(MSG_CANNOT_PRINT)}));
    EXPECT_TRUE(window->input_enabled());
    EXPECT_TRUE(desk.modeless_dialogs().empty());
}

}  // namespace
}  // namespace obk::testing
