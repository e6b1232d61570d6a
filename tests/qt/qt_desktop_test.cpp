/*
 * Drives the Qt desktop through keys, menu actions, scroll bars and timers, and checks the
 * messages that reach the window procedure as well as the state of the widgets. The fixture's
 * procedure appends each message to `seen`; a test acts on a widget, empties the queue with pump()
 * and then reads `seen`, often through commands(). Tests that count messages first pump and clear
 * away what creating the window left behind. The regional settings are tested without the fixture.
 * main() has to create the application object before any test makes a widget.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../support/scratch.h"
#include "desktop/menu_model.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_dialog.h"
#include "desktop/qt/qt_window.h"
#include "shell/menu_resources.h"

namespace obk {
namespace {

// The fields not given here keep the defaults of Message.
Message make(MessageKind kind, std::uint32_t wparam = 0) {
    Message m;
    m.kind = kind;
    m.wparam = wparam;
    return m;
}

// The window of the program's own tables, with a procedure that notes
// what it receives, paints when asked and quits when destroyed.
class QtDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop = std::make_unique<QtDesktop>();
        Window* w = desktop->create_main_window(
            WindowSpec{"Orbisk", 576, 432, menu_resource(), accelerator_resource()},
            [this](Window& win, const Message& m) -> std::int32_t {
                // Noted before it is handled, so `seen` keeps the order of arrival even when the
                // handling posts or causes further messages.
                seen.push_back(m);
                switch (m.kind) {
                case MessageKind::paint:
                    // Validates the window; otherwise the paint message would keep coming back and
                    // pump() would not end.
                    win.begin_paint();
                    return 0;
                case MessageKind::destroy:
                    desktop->post_quit_message(0);
                    return 0;
                case MessageKind::command:
                    // The Exit command only posts a close message, so leaving by the menu takes
                    // the same path as closing the window: default handling destroys it, and the
                    // destroy message posts quit.
                    if (m.wparam == 51) {
                        desktop->post_message(make(MessageKind::close));
                    }
                    return 0;
                default:
                    return desktop->default_handling(win, m);
                }
            });
        ASSERT_NE(w, nullptr);
        // create_main_window() returns the general Window; the tests need the Qt class to reach
        // its actions, scroll bars and client widget.
        window = desktop->window();
    }

    // Handles what waits, as the program's loop would, without waiting.
    void pump() {
        Message m;
        // Uses peek_message() because get_message() would wait on an empty queue. A quit message
        // ends the loop and is used up by it.
        while (desktop->peek_message(m) && m.kind != MessageKind::quit) {
            // A key that the accelerator table turns into a command must not be dispatched as a
            // key as well.
            if (!desktop->translate_accelerator(m)) {
                desktop->dispatch_message(m);
            }
        }
    }

    // The command ids in the order in which they arrived.
    std::vector<std::uint32_t> commands() const {
        std::vector<std::uint32_t> found;
        for (const Message& m : seen) {
            if (m.kind == MessageKind::command) {
                found.push_back(m.wparam);
            }
        }
        return found;
    }

    std::unique_ptr<QtDesktop> desktop;
    QtWindow* window = nullptr;
    std::vector<Message> seen;
};

TEST_F(QtDesktopTest, MenuBarIsBuiltFromTheTable) {
    const std::vector<MenuPopupSpec>& table = menu_resource();
    QList<QAction*> titles = window->menu_bar()->actions();
    // The sizes are asserted first here and for each popup, since the loops index both lists by
    // the same position.
    ASSERT_EQ(titles.size(), static_cast<qsizetype>(table.size()));
    for (std::size_t p = 0; p < table.size(); ++p) {
        EXPECT_EQ(titles[static_cast<qsizetype>(p)]->text().toStdString(), table[p].text);
        QList<QAction*> items = window->popup(static_cast<int>(p))->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(table[p].items.size())) << table[p].text;
        for (std::size_t i = 0; i < table[p].items.size(); ++i) {
            const MenuItemSpec& desc = table[p].items[i];
            QAction* action = items[static_cast<qsizetype>(i)];
            // Separators take up a position in the table and in the menu alike, so they are
            // compared before being skipped.
            EXPECT_EQ(action->isSeparator(), desc.separator);
            if (desc.separator) {
                continue;
            }
            // The action carries its command id as data, which ties the widget to the table.
            EXPECT_EQ(action->data().toInt(), desc.command);
            EXPECT_EQ(action->text().toStdString(), desc.text);
            // The key is only shown as text behind the tab. A real Qt shortcut would take the key
            // before the accelerator table sees it.
            EXPECT_TRUE(action->shortcut().isEmpty()) << desc.text;
            // Tick Marks, Smooth Drawing and 4 Frames per Second start checked.
            EXPECT_EQ(action->isChecked(),
                      desc.command == 121 || desc.command == 123 || desc.command == 129)
                << desc.text;
            EXPECT_TRUE(action->isEnabled());
        }
    }
    // The texts the user sees, checked against the table by hand.
    EXPECT_EQ(window->action_of(69)->text().toStdString(), "Speed &Up\tF2");
    EXPECT_EQ(window->action_of(110)->text().toStdString(), "&Copy\tCtrl+C");
    EXPECT_EQ(window->action_of(100)->text().toStdString(), "&Stop Command\tEsc");
    EXPECT_EQ(window->menu_item_checked(121), true);
    EXPECT_EQ(window->menu_item_checked(122), false);
}

TEST_F(QtDesktopTest, GrayingAndCheckingReachTheWidgets) {
    // Popups are addressed by position, items by command id.
    ASSERT_TRUE(window->enable_menu_popup(3, false));
    EXPECT_FALSE(window->popup(3)->menuAction()->isEnabled());
    EXPECT_EQ(window->menu_popup_enabled(3), false);
    ASSERT_TRUE(window->enable_menu_item(72, false));
    EXPECT_FALSE(window->action_of(72)->isEnabled());
    // Check marks are independent: setting 122 does not clear 121, so both are changed explicitly.
    ASSERT_TRUE(window->check_menu_item(122, true));
    ASSERT_TRUE(window->check_menu_item(121, false));
    EXPECT_TRUE(window->action_of(122)->isChecked());
    EXPECT_FALSE(window->action_of(121)->isChecked());
    // An unknown command or popup is reported by false and is no error.
    EXPECT_FALSE(window->enable_menu_item(999, true));
    EXPECT_FALSE(window->enable_menu_popup(9, true));
    // Choosing a checked item does not move its mark: the program does.
    window->action_of(122)->trigger();
    // Qt itself flips a checkable action when it is triggered, so the window has to put the mark
    // back. The command must still be posted, as the list below shows.
    EXPECT_TRUE(window->action_of(122)->isChecked());
    pump();
    EXPECT_EQ(commands(), (std::vector<std::uint32_t>{122}));
}

TEST_F(QtDesktopTest, QueueKeepsOrderPaintsLastAndHoldsOneTimer) {
    pump();
    seen.clear();
    ASSERT_TRUE(desktop->set_timer(1, 1));
    QElapsedTimer clock;
    clock.start();
    // Runs Qt's event loop without taking messages, so the timer's firings have to pile up or
    // merge in the queue.
    while (clock.elapsed() < 30) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    window->invalidate(false);
    desktop->post_message(make(MessageKind::command, 81));
    desktop->post_message(make(MessageKind::command, 82));
    // The timer fired about 30 times: one message waits for all of them.
    Message m;
    std::vector<Message> got;
    // Takes at most four, since the timer is still running and could fire again after its message
    // is taken.
    for (int i = 0; i < 4 && desktop->peek_message(m); ++i) {
        got.push_back(m);
        desktop->dispatch_message(m);
    }
    desktop->kill_timer(1);  // takes a waiting timer message with it
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, MessageKind::command);
    EXPECT_EQ(got[0].wparam, 81u);
    EXPECT_EQ(got[1].wparam, 82u);
    EXPECT_EQ(got[2].kind, MessageKind::paint);
    EXPECT_EQ(got[3].kind, MessageKind::timer);
    EXPECT_EQ(got[3].wparam, 1u);
    // Nothing may be left: a second timer message would mean that the firings were not merged.
    EXPECT_FALSE(desktop->peek_message(m));
}

TEST_F(QtDesktopTest, LongLoopWithPeekKeepsTheScreenUpToDate) {
    pump();
    int before = window->client()->screen_paints();
    std::unique_ptr<DeviceContext> dc = window->context();
    dc->select_pen(Pen{PenStyle::solid, 1, make_rgb(255, 0, 0)});
    Message m;
    for (int step = 0; step < 50; ++step) {
        // Draws 50 red lines from x 10 to 60, at heights 10 to 59. The test never invalidates the
        // window, so what is drawn must find its own way to the screen.
        dc->polyline({{10, 10 + step}, {60, 10 + step}});
        // The message is not dispatched; the peek alone has to give Qt the chance to paint.
        desktop->peek_message(m);
    }
    EXPECT_GT(window->client()->screen_paints(), before);
    QImage screen = window->client()->grab().toImage();
    // Step 30 drew the line at height 40, so this point is red both in the widget and in the
    // picture kept behind it.
    EXPECT_EQ(screen.pixelColor(30, 40), QColor(255, 0, 0));
    EXPECT_EQ(window->picture().image().pixelColor(30, 40), QColor(255, 0, 0));
}

TEST_F(QtDesktopTest, KeysPassTheAcceleratorTableOnce) {
    pump();
    seen.clear();
    // Sends the release as well, so that no key stays down for the next press.
    auto press = [this](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent down(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(window->client(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods);
        QCoreApplication::sendEvent(window->client(), &up);
    };
    press(Qt::Key_F5);
    // The Control key is sent as a key of its own around Insert, as a keyboard would do. Its
    // release carries no modifier, since none is held afterwards.
    QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QCoreApplication::sendEvent(window->client(), &control);
    press(Qt::Key_Insert, Qt::ControlModifier);
    QKeyEvent control_up(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(window->client(), &control_up);
    press(Qt::Key_Insert);
    pump();
    window->enable_menu_popup(5, false);  // Movies grayed: F5 does nothing
    press(Qt::Key_F5);
    press(Qt::Key_Escape);
    pump();
    // The first F5 gives 70, Ctrl+Insert 110 and Escape 100. The second F5 adds nothing because
    // its popup is disabled by then.
    EXPECT_EQ(commands(), (std::vector<std::uint32_t>{70, 110, 100}));
    int key_downs = 0;
    for (const Message& m : seen) {
        // Adds 1 for each matching message, as the comparison is converted to a number.
        key_downs += m.kind == MessageKind::key_down && m.wparam == KEY_INSERT;
    }
    EXPECT_EQ(key_downs, 1);  // the plain Insert; Ctrl+Insert became the command
    // Reading the state clears the mark: the first call reports the press, the second no longer
    // does. Translating Escape into a command does not hide it from this state.
    EXPECT_TRUE(desktop->async_key_state(KEY_ESCAPE).pressed_since);
    EXPECT_FALSE(desktop->async_key_state(KEY_ESCAPE).pressed_since);
}

TEST_F(QtDesktopTest, ScrollBarsHideAtZeroAndReportActionsWithoutMoving) {
    QScrollBar* bar = window->scroll_bar(ScrollBar::vertical);
    // A new window has no scroll range yet, and a bar without a range is hidden.
    EXPECT_TRUE(bar->isHidden());
    window->set_scroll_range(ScrollBar::vertical, 0, 360, true);
    window->set_scroll_position(ScrollBar::vertical, 100, true);
    EXPECT_FALSE(bar->isHidden());
    pump();
    seen.clear();
    // Each action must give two messages, the movement and then SCROLL_END, so the two actions
    // make four.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    pump();
    std::vector<std::pair<std::uint32_t, std::int32_t>> scrolls;
    for (const Message& m : seen) {
        if (m.kind == MessageKind::vscroll) {
            scrolls.emplace_back(m.wparam, m.lparam);
        }
    }
    ASSERT_EQ(scrolls.size(), 4u);
    EXPECT_EQ(scrolls[0].first, static_cast<std::uint32_t>(SCROLL_LINE_DOWN));
    EXPECT_EQ(scrolls[1].first, static_cast<std::uint32_t>(SCROLL_END));
    EXPECT_EQ(scrolls[2].first, static_cast<std::uint32_t>(SCROLL_TOP));
    // The bar only reports what the user wants; the position changes when the program sets it. Qt
    // moves the slider on such an action, so it has to be put back to 100.
    EXPECT_EQ(window->scroll_position(ScrollBar::vertical), 100);
    EXPECT_EQ(bar->sliderPosition(), 100);
    window->set_scroll_range(ScrollBar::vertical, 0, 0, true);
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(QtDesktopTest, FileExitAndCloseEndTheLoopWithStatusZero) {
    pump();
    // While the close item is disabled, closing the frame from outside must be refused too.
    window->enable_close_item(false);
    window->frame()->close();  // refused
    // Handles whatever the attempt may have posted, so that a delayed close would show in the next
    // check.
    pump();
    EXPECT_FALSE(window->destroyed());
    window->enable_close_item(true);
    window->action_of(51)->trigger();  // File, Exit
    Message m;
    // This is the program's own kind of loop, which waits and ends only at quit. Command 51 posts
    // close, close destroys the window, destroy posts quit with 0, and get_message() then returns
    // false.
    while (desktop->get_message(m)) {
        if (!desktop->translate_accelerator(m)) {
            desktop->dispatch_message(m);
        }
    }
    EXPECT_EQ(m.wparam, 0u);
    // The object can still be asked after its window is destroyed, while the desktop no longer
    // gives it out as the main window.
    EXPECT_TRUE(window->destroyed());
    EXPECT_EQ(desktop->main_window(), nullptr);
    EXPECT_EQ(seen.back().kind, MessageKind::destroy);
    EXPECT_TRUE(window->frame()->isHidden());
}

TEST_F(QtDesktopTest, DialogFromTemplateTalksByControlId) {
    DialogTemplate year{"DIAL_YEAR",
                        "Year",
                        {{-1, ControlKind::label, "&Year:", 0, 0},
                         {101, ControlKind::edit, "", 0, 1},
                         {DIALOG_OK, ControlKind::default_button, "OK", 1, 0},
                         {DIALOG_CANCEL, ControlKind::button, "Cancel", 1, 1}}};
    std::string read;
    int result = -5;
    // run_dialog() returns only when the dialog ends, so the click is queued beforehand and runs
    // from the dialog's event loop. Only visible dialogs are considered.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible()) {
                for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                    if (b->text() == "OK") {
                        b->click();
                    }
                }
            }
        }
    });
    result = desktop->run_dialog(year, [&](Dialog& d, const DialogEvent& e) {
        if (e.kind == DialogEventKind::init) {
            EXPECT_TRUE(d.set_text(101, "1991"));
            // A control id that the template lacks is refused with false.
            EXPECT_FALSE(d.set_text(999, "x"));
            return true;
        }
        if (e.kind == DialogEventKind::command && e.control == DIALOG_OK) {
            // The text is read before the dialog is ended, while its controls can still be asked.
            // A missing control would show as "?".
            read = d.text(101).value_or("?");
            // The value given to end() becomes the result of run_dialog().
            d.end(DIALOG_OK);
            return true;
        }
        return false;
    });
    EXPECT_EQ(result, DIALOG_OK);
    EXPECT_EQ(read, "1991");
}

TEST(QtRegionalSettings, DerivedFromTheLocaleAndOverriddenByTheProfile) {
    QLocale german(QLocale::German, QLocale::Germany);
    QLocale american(QLocale::English, QLocale::UnitedStates);
    // Key names are matched without regard to case, so sDecimal and sdecimal ask for the same
    // setting.
    EXPECT_EQ(intl_from_locale(german, "sDecimal"), ",");
    EXPECT_EQ(intl_from_locale(american, "sdecimal"), ".");
    EXPECT_EQ(intl_from_locale(german, "stime"), ":");
    EXPECT_EQ(intl_from_locale(german, "iTLZero"), "1");    // HH:mm
    EXPECT_EQ(intl_from_locale(american, "itlzero"), "0");  // h:mm AP
    EXPECT_EQ(intl_from_locale(german, "sshortdate"), "dd.MM.yy");
    EXPECT_EQ(intl_from_locale(american, "sshortdate"), "M/d/yy");
    // An unknown key gives no value instead of an empty one, so a caller can tell the two apart.
    EXPECT_EQ(intl_from_locale(american, "nothing"), std::nullopt);

    namespace fs = std::filesystem;
    const testing::ScratchDir scratch("orbisk_profile");
    const fs::path file = scratch / "profile.ini";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a desktop reads it.
    std::ofstream(file) << "[intl]\nsDecimal=;\n[windows]\ndevice=Test,drv,port\n";
    ::setenv("ORBISK_PROFILE", file.c_str(), 1);
    {
        // Made only after the variable is set, and gone at the end of the block before it is
        // cleared.
        QtDesktop desktop;
        // The file's semicolon wins over the locale's decimal sign, and the section name is
        // matched without regard to case as well.
        EXPECT_EQ(desktop.profile_string("INTL", "sdecimal", "."), ";");
        EXPECT_EQ(desktop.profile_string("windows", "Device", ""), "Test,drv,port");
        EXPECT_EQ(desktop.profile_string("intl", "stime", "?").size(), 1u);
        // With neither a profile entry nor a locale value, the caller's default comes back.
        EXPECT_EQ(desktop.profile_string("nowhere", "x", "fallback"), "fallback");
    }
    ::unsetenv("ORBISK_PROFILE");
}

}  // namespace
}  // namespace obk

// The Qt widgets need their application for the whole run of the tests,
// on the offscreen platform (also when the tests are only listed).
int main(int argc, char** argv) {
    // Qt picks its platform when the application is created, so the variable must be set before
    // that. A value already present is kept, which lets the tests run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt takes its own arguments out of argc and argv first and leaves the others for googletest.
    // The object lives until main() returns, so it outlasts every widget of the tests.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
