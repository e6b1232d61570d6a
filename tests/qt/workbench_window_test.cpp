// The main window on the Qt desktop (offscreen platform) as today's users
// expect it: the wheel scrolls by lines like the bar's arrows, the first
// window takes a share of the screen, and its place is kept between runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWheelEvent>

#include <filesystem>
#include <memory>
#include <vector>

#include "../support/user_folders.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_geometry.h"
#include "desktop/qt/qt_window.h"
#include "shell/menu_resources.h"

namespace obk {
namespace {

// Answers paint by calling begin_paint and drawing nothing. Every other message gets the common
// default handling, so no shell code runs in these tests.
std::int32_t plain(Window& w, const Message& m) {
    if (m.kind == MessageKind::paint) {
        w.begin_paint();
        return 0;
    }
    return common_default_handling(w, m);
}

// The height is 60 % of the available height and the width is 4/3 of that: 1080 gives 648 and 864.
// When the result is below the least size, the least size is used: 480 gives 384 by 288, so the
// window becomes 504 by 378.
TEST(QtWorkbenchWindow, FirstSizeIsFourToThreeAtSixtyPercentOfTheHeight) {
    // (available area, least size, outer size)
    const struct {
        QRect available;
        QSize least;
        QSize size;
    } cases[] = {
        {QRect(0, 0, 1920, 1080), QSize(504, 378), QSize(864, 648)},
        {QRect(0, 0, 1400, 1050), QSize(504, 378), QSize(840, 630)},
        {QRect(0, 0, 640, 480), QSize(504, 378), QSize(504, 378)},
        {QRect(0, 0, 1280, 700), QSize(576, 432), QSize(576, 432)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(first_window_size(c.available, c.least), c.size) << c.available.height();
    }
}

TEST(QtWorkbenchWindow, PlaceIsKeptInTheUsersConfigurationFolder) {
    testing::UserFolders folders;
    QtDesktop desktop;
    set_desktop(&desktop);
    WindowSpec desc{"Orbisk", 400, 300, menu_resource(), accelerator_resource()};
    desc.remember_place = true;
    auto* first = static_cast<QtWindow*>(desktop.create_main_window(desc, plain));
    ASSERT_NE(first, nullptr);
    first->frame()->resize(700, 520);
    // Lets the resize take effect before the size is read. The size is read back, not assumed to
    // be 700 by 520, because the platform may adjust it.
    QCoreApplication::processEvents();
    const QSize left_at = first->frame()->size();
    first->destroy();
    EXPECT_TRUE(std::filesystem::exists(folders.config() / "window.ini"));

    auto* second = static_cast<QtWindow*>(desktop.create_main_window(desc, plain));
    ASSERT_NE(second, nullptr);
    QCoreApplication::processEvents();
    // The same description asks for 400 by 300 again, so equality here shows that the kept size
    // wins over the requested one.
    EXPECT_EQ(second->frame()->size(), left_at);
    second->destroy();
    set_desktop(nullptr);
}

TEST(QtWorkbenchWindow, WheelTurnsBecomeLineStepsOfAShownBar) {
    QtDesktop desktop;
    set_desktop(&desktop);
    auto* window = static_cast<QtWindow*>(desktop.create_main_window(
        WindowSpec{"Orbisk", 400, 300, menu_resource(), accelerator_resource()}, plain));
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    Message m;
    // Empties the queue of start-up messages, so that they are not counted with the first turn.
    // The bound of 100 keeps the loop finite if messages keep coming.
    for (int k = 0; k < 100 && desktop.peek_message(m); ++k) {
    }
    // Sends one wheel event straight to the client, then drains the queue and returns just the
    // scroll messages in their order. The other messages are taken off and dropped.
    const auto turn = [&](QPoint angle) {
        QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window->client(), &wheel);
        std::vector<std::pair<MessageKind, std::uint32_t>> got;
        for (int k = 0; k < 100 && desktop.peek_message(m); ++k) {
            if (m.kind == MessageKind::vscroll || m.kind == MessageKind::hscroll) {
                got.emplace_back(m.kind, m.wparam);
            }
        }
        return got;
    };
    // Hidden bars take no steps.
    EXPECT_TRUE(turn(QPoint(0, -120)).empty());
    window->set_scroll_range(ScrollBar::vertical, 0, 360, true);
    const int lines = QApplication::wheelScrollLines();
    using Steps = std::vector<std::pair<MessageKind, std::uint32_t>>;
    // One notch is 120 units: with 3 lines per notch, three line steps are expected and then one
    // closing SCROLL_END.
    Steps down(static_cast<std::size_t>(lines), {MessageKind::vscroll, SCROLL_LINE_DOWN});
    down.emplace_back(MessageKind::vscroll, SCROLL_END);
    EXPECT_EQ(turn(QPoint(0, -120)), down);
    Steps up(static_cast<std::size_t>(lines), {MessageKind::vscroll, SCROLL_LINE_UP});
    up.emplace_back(MessageKind::vscroll, SCROLL_END);
    EXPECT_EQ(turn(QPoint(0, 120)), up);
    // A touchpad's small steps add up to a line.
    Steps one{{MessageKind::vscroll, SCROLL_LINE_DOWN}, {MessageKind::vscroll, SCROLL_END}};
    Steps none;
    // Half of one line's share. With 3 lines a line is 40 units, so the first turn of 20 gives
    // nothing and the second 20 completes the line.
    const int part = 120 / lines / 2;
    EXPECT_EQ(turn(QPoint(0, -part)), none);
    EXPECT_EQ(turn(QPoint(0, -(120 / lines - part))), one);
    window->destroy();
    set_desktop(nullptr);
}

}  // namespace
}  // namespace obk
