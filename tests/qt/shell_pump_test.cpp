// A long computation in the workbench: the shell's window procedure on the
// Qt desktop, a loop that draws and calls poll_messages(false) at every
// step as the report generators do.  The window stays alive (its screen is
// repainted) and Esc reaches the Stop command in the middle of the loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <memory>

#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_window.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "shell/command_dispatch.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk {
namespace {

TEST(QtShellPump, LongLoopRepaintsAndStopsOnEscape) {
    QtDesktop desktop;
    set_desktop(&desktop);
    reset_shell_state();
    reset_colors();
    reset_command_table();
    // Of the window's creation only the shared pens matter here (the
    // cities and the star catalogue are other tests'); every other message
    // goes to the shell.
    Window* w = desktop.create_main_window(
        WindowSpec{"Orbisk", 576, 432, menu_resource(), accelerator_resource()},
        [](Window& window, const Message& m) -> std::int32_t {
            if (m.kind == MessageKind::create) {
                build_pens();
                return 0;
            }
            return WNDPROC(window, m);
        });
    ASSERT_NE(w, nullptr);
    auto* window = static_cast<QtWindow*>(w);
    while (poll_messages(false)) {
    }
    const int paints_before = window->client()->screen_paints();

    std::unique_ptr<DeviceContext> dc = window->context();
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(dc->select_pen(Pen{PenStyle::solid, 1, make_rgb(255, 0, 0)}));
    constexpr int ESCAPE_AT = 20;
    constexpr int STEPS = 200;
    int stopped_at = -1;
    for (int step = 0; step < STEPS; ++step) {
        dc->polyline({{10, 10 + step}, {60, 10 + step}});
        window->invalidate_rect(Rect{10, 10 + step, 61, 11 + step}, false);
        if (step == ESCAPE_AT) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(window->client(), &down);
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(window->client(), &up);
        }
        if (poll_messages(false)) {
            stopped_at = step;
            break;
        }
    }
    EXPECT_EQ(stopped_at, ESCAPE_AT);
    EXPECT_EQ(shell().stop_requested, 1);
    EXPECT_GT(window->client()->screen_paints(), paints_before);
    const QImage screen = window->client()->grab().toImage();
    EXPECT_EQ(screen.pixelColor(30, 10 + ESCAPE_AT), QColor(255, 0, 0));

    dc.reset();
    discard_screen_image();
    free_pens();
    reset_shell_state();
    set_desktop(nullptr);
}

}  // namespace
}  // namespace obk
