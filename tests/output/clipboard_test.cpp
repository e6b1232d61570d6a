// Edit, Copy on the in-memory desktop: a report goes to the clipboard as
// its lines ended by CR LF (page breaks as form feeds, the degree sign as
// the byte 0xB0); without a report a picture of the window goes there and
// the window keeps a screen image of its own; failures are fatal.
#include <gtest/gtest.h>

#include <string>

#include "base/errors.h"
#include "desktop/error_messages.h"
#include "desktop/headless/headless.h"
#include "drawing/image_store.h"
#include "drawing/surface.h"
#include "output/clipboard.h"
#include "reports/report_buffer.h"
#include "shell/menu_resources.h"

namespace obk::testing {
namespace {

const Rgb BLUE = make_rgb(0, 0, 255);
const Rgb WHITE = make_rgb(255, 255, 255);

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desk);
        discard_screen_image();
        WindowSpec desc{"Orbisk", 320, 240, menu_resource(), accelerator_resource()};
        window = static_cast<HeadlessWindow*>(desk.create_main_window(
            desc, [this](Window& w, const Message& m) { return desk.default_handling(w, m); }));
        ASSERT_NE(window, nullptr);
        desk.run_pending();
    }
    void TearDown() override {
        discard_screen_image();
        set_desktop(nullptr);
    }

    // A block of blue in the window's top-left quarter, as a graph would leave.
    void draw_on_window() {
        std::unique_ptr<DeviceContext> dc = window->context();
        dc->select_pen(Pen{PenStyle::solid, 1, BLUE});
        dc->select_brush(Brush{HATCH_SOLID, BLUE});
        dc->rectangle(Rect{0, 0, 160, 120});
    }

    static void add_line(ReportBuffer& buffer, const std::string& line) {
        const std::int32_t k = buffer.line_count;
        buffer.storage.resize(static_cast<std::size_t>(k + 1) * REPORT_SLOT_BYTES, '\0');
        line.copy(&buffer.storage[static_cast<std::size_t>(k) * REPORT_SLOT_BYTES], line.size());
        buffer.line_count = k + 1;
    }

    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
};

TEST_F(ClipboardTest, ReportLinesEndInCarriageReturnAndLineFeed) {
    ReportBuffer buffer;
    add_line(buffer, "Seasons Report for 1991");
    add_line(buffer, "");
    add_line(buffer, "Latitude  40\xB0"
                     "42'51\" N");
    add_line(buffer, PAGE_BREAK_LINE);
    add_line(buffer, std::string(80, 'x'));
    copy_to_clipboard(buffer);
    ASSERT_TRUE(desk.clipboard_text().has_value());
    EXPECT_EQ(*desk.clipboard_text(), "Seasons Report for 1991\r\n"
                                      "\r\n"
                                      "Latitude  40\xB0"
                                      "42'51\" N\r\n"
                                      "\f\r\n" +
                                          std::string(80, 'x') + "\r\n");
    EXPECT_EQ(desk.clipboard_picture(), nullptr);
    // Text copies leave the window's image alone.
    EXPECT_EQ(screen_image(), nullptr);
}

TEST_F(ClipboardTest, OnALineFeedDesktopPageBreaksBecomeEmptyLines) {
    desk.set_crlf_text(false);
    ReportBuffer buffer;
    add_line(buffer, "Seasons Report for 1991");
    add_line(buffer, "");
    add_line(buffer, PAGE_BREAK_LINE);
    add_line(buffer, "Spring\f");  // only a line of its own is a page break
    add_line(buffer, std::string(80, 'x'));
    copy_to_clipboard(buffer);
    ASSERT_TRUE(desk.clipboard_text().has_value());
    EXPECT_EQ(*desk.clipboard_text(),
              "Seasons Report for 1991\n\n\nSpring\f\n" + std::string(80, 'x') + "\n");
    EXPECT_EQ(desk.clipboard_text()->find('\r'), std::string::npos);
}

TEST_F(ClipboardTest, WithoutAReportTheWindowGoesAsAPictureAndStaysShown) {
    draw_on_window();
    copy_to_clipboard(ReportBuffer{});
    const Picture* copied = desk.clipboard_picture();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->size(), (Size{320, 240}));
    EXPECT_FALSE(desk.clipboard_text().has_value());
    const auto pixel = [](const Picture& picture, int x, int y) {
        return picture.clone()->context()->pixel(x, y);
    };
    EXPECT_EQ(pixel(*copied, 10, 10), BLUE);
    EXPECT_EQ(pixel(*copied, 300, 200), WHITE);
    // The window keeps a fresh image of its own, a copy independent of the
    // clipboard's.
    Picture* kept = screen_image();
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, copied);
    EXPECT_EQ(pixel(*kept, 10, 10), BLUE);
    EXPECT_EQ(pixel(*kept, 300, 200), WHITE);
}

TEST_F(ClipboardTest, AnEmptyWindowCopiesItsBlankClientArea) {
    copy_to_clipboard(ReportBuffer{});
    const Picture* copied = desk.clipboard_picture();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clone()->context()->pixel(160, 120), WHITE);
}

TEST_F(ClipboardTest, ARefusingClipboardIsFatal) {
    desk.set_clipboard_available(false);
    ReportBuffer buffer;
    add_line(buffer, "one line");
    EXPECT_THROW(copy_to_clipboard(buffer), FatalError);
    EXPECT_THROW(copy_to_clipboard(ReportBuffer{}), FatalError);
    ASSERT_EQ(desk.message_boxes().size(), 4u);
    EXPECT_EQ(desk.message_boxes()[0].text, "Clipboard error");
    EXPECT_EQ(desk.message_boxes()[1].text.rfind("clipbrd/", 0), 0u);
}

TEST_F(ClipboardTest, DiscardingReleasesTheMemorySurfaceBeforeItsPicture) {
    set_image_slot(TRAIL_IMAGE_SLOT, desk.create_picture(100, 100, false));
    set_memory_surface(image_slot(TRAIL_IMAGE_SLOT)->context());
    set_image_slot(DAY_NIGHT_IMAGE_SLOT, desk.create_picture(10, 10, false));
    capture_screen_image();  // discards the store first
    EXPECT_EQ(memory_surface(), nullptr);
    EXPECT_EQ(image_slot(TRAIL_IMAGE_SLOT), nullptr);
    EXPECT_EQ(image_slot(DAY_NIGHT_IMAGE_SLOT), nullptr);
    EXPECT_NE(screen_image(), nullptr);
    discard_screen_image();
    EXPECT_EQ(screen_image(), nullptr);
    // Slot 0 is the screen image's alone.
    set_image_slot(SCREEN_IMAGE_SLOT, desk.create_picture(10, 10, false));
    EXPECT_EQ(screen_image(), nullptr);
}

}  // namespace
}  // namespace obk::testing
