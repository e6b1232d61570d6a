// Edit, Copy on the Qt desktop (offscreen platform): report text reaches
// the system clipboard as Unicode with the LF line ends of this desktop,
// and a window picture as an image of the client area.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <string>

#include "desktop/qt/qt_desktop.h"
#include "drawing/image_store.h"
#include "output/clipboard.h"
#include "reports/report_buffer.h"
#include "shell/menu_resources.h"

namespace obk {
namespace {

class QtClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop = std::make_unique<QtDesktop>();
        set_desktop(desktop.get());
        window = desktop->create_main_window(
            WindowSpec{"Orbisk", 400, 300, menu_resource(), accelerator_resource()},
            [this](Window& w, const Message& m) -> std::int32_t {
                if (m.kind == MessageKind::paint) {
                    w.begin_paint();
                    return 0;
                }
                return desktop->default_handling(w, m);
            });
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        discard_screen_image();
        if (window != nullptr) {
            window->destroy();
        }
        QCoreApplication::processEvents();
        set_desktop(nullptr);
        desktop.reset();
    }

    std::unique_ptr<QtDesktop> desktop;
    Window* window = nullptr;
};

TEST_F(QtClipboardTest, ReportTextArrivesAsUnicodeWithLineFeeds) {
    ReportBuffer buffer;
    for (const std::string& line : {std::string("Sun Angle 73\xB0"
                                                "26'"),
                                    std::string("\f")}) {
        const std::size_t k = static_cast<std::size_t>(buffer.line_count);
        buffer.storage.resize((k + 1) * REPORT_SLOT_BYTES, '\0');
        line.copy(&buffer.storage[k * REPORT_SLOT_BYTES], line.size());
        buffer.line_count += 1;
    }
    copy_to_clipboard(buffer);
    // This desktop ends lines in LF and has no page marks: the page break
    // is an empty line.
    EXPECT_FALSE(desktop->crlf_text());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Sun Angle 73\u00B026'\n\n"));
}

TEST_F(QtClipboardTest, WindowPictureArrivesAsAnImage) {
    {
        std::unique_ptr<DeviceContext> dc = window->context();
        dc->select_pen(Pen{PenStyle::solid, 1, make_rgb(255, 0, 0)});
        dc->select_brush(Brush{HATCH_SOLID, make_rgb(255, 0, 0)});
        dc->rectangle(Rect{0, 0, 50, 50});
    }
    copy_to_clipboard(ReportBuffer{});
    const QImage image = QGuiApplication::clipboard()->image();
    const Size client = window->client_size();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), client.width);
    EXPECT_EQ(image.height(), client.height);
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(255, 0, 0));
    EXPECT_NE(screen_image(), nullptr);
}

}  // namespace
}  // namespace obk
