// Dialogs built by the Qt desktop from their templates, driven with key and
// mouse events on the offscreen platform: the command dialogs, Assign Colors
// with its painted swatches, the help request and a failing procedure.  With
// ORBISK_DIALOG_SCREENSHOTS set to a directory, the screenshot test also saves the screen (under
// Xvfb) of three dialogs and of a field error.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <stdexcept>
#include <string>

#include "../support/qt_wait.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_window.h"
#include "dialogs/command_dialogs.h"
#include "drawing/colors.h"
#include "format/format.h"
#include "movies/stars.h"

namespace obk {
namespace {

// Running a dialog blocks until it closes, so a test first registers a step with when_modal() and
// then makes the call; the step runs while the dialog is open. Steps find widgets by the object
// name "control_" plus the control id, with null for an unknown id, and send events straight to
// them. Each exchange has to end with a key or click that closes the dialog, or the call would not
// return. What a step sees goes into locals of the test, which are checked after the call.
QWidget* control(QWidget* dialog, int id) {
    return dialog->findChild<QWidget*>(QStringLiteral("control_%1").arg(id));
}

void key(QWidget* target, int qt_key, const QString& text = QString(),
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // sendEvent() delivers before it returns, so the effects of the press are there when the
    // release is sent. No window system is involved, and the target need not belong to the active
    // window.
    QKeyEvent press(QEvent::KeyPress, qt_key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qt_key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Types into the focused widget of the dialog, as a user would.
void type(QWidget* dialog, const QString& text) {
    for (QChar c : text) {
        // The key code is 0 because a line edit inserts the text of the event. The focus widget is
        // looked up again for each character, so typing follows a change of focus.
        key(dialog->focusWidget(), 0, QString(c));
    }
}

using testing::when;
using testing::when_modal;

class QtDialogTest : public ::testing::Test {
protected:
    // The desktop is installed before anything else is reset or run, since the dialog code reaches
    // it through the global pointer.
    void SetUp() override {
        desk = std::make_unique<QtDesktop>();
        set_desktop(desk.get());
        reset_format_settings();
        params.year = 1992;
        params.month = 7;
        params.day = 4;
        params.title = 82;
    }
    void TearDown() override {
        reset_dialogs();
        free_star_catalogue();
        // The global pointer is cleared while the desktop still exists; the member itself is
        // destroyed later, with the fixture.
        set_desktop(nullptr);
    }
    std::unique_ptr<QtDesktop> desk;
    CommandParams params;
};

TEST_F(QtDialogTest, TypingAYearAndEnterStoreIt) {
    std::string caption;
    when_modal([&](QWidget* dialog) {
        caption = dialog->windowTitle().toStdString();
        auto* year = qobject_cast<QLineEdit*>(control(dialog, 113));
        ASSERT_NE(year, nullptr);
        EXPECT_EQ(year->text(), QStringLiteral("1992"));
        // Alt+Y is the label's mnemonic: the focus goes to the year field.
        control(dialog, DIALOG_OK)->setFocus();
        key(dialog, Qt::Key_Y, QStringLiteral("y"), Qt::AltModifier);
        // The focus was first moved to OK, so finding it here shows that the mnemonic brought it
        // back.
        EXPECT_EQ(dialog->focusWidget(), year);
        // Typed text replaces a selection; without this, 2004 would be added to the 1992 already
        // in the field.
        year->selectAll();
        type(dialog, QStringLiteral("2004"));
        key(dialog->focusWidget(), Qt::Key_Return);
    });
    params.show_months = true;
    const int result = run_command_dialog(CommandDialog::planets, params);
    EXPECT_EQ(result, DIALOG_OK);
    EXPECT_EQ(caption, "Equation of Time");
    EXPECT_EQ(params.year, 2004);
    EXPECT_FALSE(params.cancelled);
}

TEST_F(QtDialogTest, AFieldErrorIsShownOverTheDialogAndLeavesTheFieldSelected) {
    QString box_title;
    QString box_text;
    QString selected;
    bool year_focused = false;
    when_modal([&](QWidget* dialog) {
        auto* year = qobject_cast<QLineEdit*>(control(dialog, 113));
        ASSERT_NE(year, nullptr);
        year->setFocus();
        year->selectAll();
        // 999 is the largest year below the lower limit of 1000.
        type(dialog, QStringLiteral("999"));
        // This is registered before the Return that brings up the box. The dialog and field
        // pointers are captured by value because they are locals of the outer step, which may be
        // over when the inner ones run. The rest can be captured by reference: it belongs to the
        // test, which is still waiting in run_command_dialog().
        when_modal([&, dialog, year](QWidget* box) {
            box_title = box->windowTitle();
            box_text = qobject_cast<QMessageBox*>(box)->text();
            EXPECT_EQ(box->parentWidget(), dialog);
            key(box, Qt::Key_Return);
            // The focus need not be back as soon as the box gets its key, so the check waits for
            // it.
            when(
                [dialog, year] {
                    // Both parts are needed: the box must be gone and the field must have the
                    // focus again.
                    return QApplication::activeModalWidget() == dialog &&
                           dialog->focusWidget() == year;
                },
                [&, dialog, year] {
                    year_focused = dialog->focusWidget() == year;
                    // The selection is read before Escape closes the dialog.
                    selected = year->selectedText();
                    key(dialog, Qt::Key_Escape);
                },
                "the focus back in the year field");
        });
        key(year, Qt::Key_Return);
    });
    params.show_months = true;
    const CommandParams before = params;
    EXPECT_EQ(run_command_dialog(CommandDialog::planets, params), DIALOG_CANCEL);
    EXPECT_EQ(box_title, QStringLiteral("Orbisk - Error"));
    EXPECT_EQ(box_text, QStringLiteral("Year must be between 1000 and 3000"));
    EXPECT_TRUE(year_focused);
    EXPECT_EQ(selected, QStringLiteral("999"));
    // A cancelled dialog may change nothing but the cancelled flag, so the expected value is the
    // old parameters with that flag set.
    CommandParams expected = before;
    expected.cancelled = true;
    EXPECT_EQ(params, expected);
}

TEST_F(QtDialogTest, GroupBoxesHoldTheirControls) {
    when_modal([&](QWidget* dialog) {
        auto* group = qobject_cast<QGroupBox*>(control(dialog, CTL_DATE_TIME_GROUP));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(control(dialog, 113)->parentWidget(), group);
        EXPECT_EQ(control(dialog, CTL_NOW)->parentWidget(), group);
        // The buddy is the widget that gets the focus when the label's mnemonic is pressed.
        EXPECT_EQ(qobject_cast<QLabel*>(control(dialog, 101))->buddy(), control(dialog, 113));
        key(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(run_command_dialog(CommandDialog::dn_movie, params), DIALOG_CANCEL);
}

// The colour at the middle of a control as it is on the screen.
Rgb colour_at(QWidget* widget, int x, int y) {
    // grab() has the widget paint itself into a pixmap, so this works offscreen and whatever lies
    // over the window.
    const QColor c = widget->grab().toImage().pixelColor(x, y);
    return make_rgb(c.red(), c.green(), c.blue());
}

Rgb middle_colour(QWidget* widget) {
    // The middle keeps clear of the outline at the edge of a swatch.
    return colour_at(widget, widget->width() / 2, widget->height() / 2);
}

void left_click(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // The last button argument is the state after the event: the left button is down after the
    // press, and none is after the release.
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The pens are built after the base class has installed the desktop and freed before it is taken
// away, so the order of the calls in SetUp() and TearDown() matters. The colour table is reset on
// both sides, so that a colour confirmed in one test does not reach the next.
class AssignColorsDialogTest : public QtDialogTest {
protected:
    void SetUp() override {
        QtDialogTest::SetUp();
        reset_colors();
        build_pens();
    }
    void TearDown() override {
        free_pens();
        reset_colors();
        QtDialogTest::TearDown();
    }
    // The result is 1 when the colours are confirmed and 0 when the dialog is cancelled.
    int run() { return desk->run_dialog(assign_colors_template(), DIAL_ASSIGN_COLORS); }
};

TEST_F(AssignColorsDialogTest, SwatchesShowThePaletteAndAClickRecoloursTheSelectedObjectLive) {
    const Rgb outline = desk->system_colour(SystemColour::window_text);
    std::vector<int> before_selection;
    std::vector<int> while_open;
    Rgb sample_before{};
    Rgb sample_after{};
    when_modal([&](QWidget* dialog) {
        // The sixteen swatches have consecutive ids in the order of the palette, so swatch k shows
        // PALETTE[k]. The corner pixel belongs to the outline, the middle to the fill.
        for (int k = 0; k < 16; ++k) {
            QWidget* swatch = control(dialog, ASSIGN_FIRST_SWATCH + k);
            ASSERT_NE(swatch, nullptr) << k;
            EXPECT_EQ(middle_colour(swatch), PALETTE[static_cast<std::size_t>(k)]) << k;
            EXPECT_EQ(colour_at(swatch, 0, 0), outline) << k;
        }
        // Without a selected object a swatch changes nothing.
        left_click(control(dialog, ASSIGN_FIRST_SWATCH + 14));
        // The whole table is copied, so a click that changed some other slot would show up too.
        for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot) {
            before_selection.push_back(slot_color(slot));
        }
        auto* list = qobject_cast<QListWidget*>(control(dialog, ASSIGN_OBJECT_LIST));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), COLOR_SLOT_COUNT);
        ASSERT_EQ(list->item(SLOT_IO)->text(), QStringLiteral("Io"));
        list->setCurrentRow(SLOT_IO);
        // Selecting an object is enough to paint the sample in that object's present colour.
        sample_before = middle_colour(control(dialog, ASSIGN_SAMPLE));
        left_click(control(dialog, ASSIGN_FIRST_SWATCH + 14));
        sample_after = middle_colour(control(dialog, ASSIGN_SAMPLE));
        for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot) {
            // Taken before Escape, since the change is in the table only while the dialog is open.
            while_open.push_back(slot_color(slot));
        }
        key(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(run(), 0);

    // SetUp() reset the table, so the defaults are what it must hold after the click without a
    // selection.
    std::vector<int> defaults;
    for (const ColorSlot& slot : DEFAULT_COLOR_SLOTS) {
        defaults.push_back(slot.color);
    }
    EXPECT_EQ(before_selection, defaults);
    EXPECT_EQ(sample_before, PALETTE[12]);  // Io's own red
    EXPECT_EQ(sample_after, PALETTE[14]);   // yellow
    // Just the entry for Io may differ, 14 in place of 12.
    std::vector<int> io_yellow = defaults;
    io_yellow[SLOT_IO] = 14;
    EXPECT_EQ(while_open, io_yellow);
    // Cancel put the table back.
    EXPECT_EQ(slot_color(SLOT_IO), 12);
    EXPECT_FALSE(colors_modified());
}

TEST_F(AssignColorsDialogTest, EnterConfirmsTheNewColourAndMarksTheTableModified) {
    when_modal([&](QWidget* dialog) {
        auto* list = qobject_cast<QListWidget*>(control(dialog, ASSIGN_OBJECT_LIST));
        ASSERT_NE(list, nullptr);
        list->setFocus();
        list->setCurrentRow(SLOT_IO);
        left_click(control(dialog, ASSIGN_FIRST_SWATCH + 9));
        // Return goes to whatever has the focus after the click, not to the OK button directly,
        // and must still confirm the dialog.
        key(dialog->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(slot_color(SLOT_IO), 9);
    EXPECT_TRUE(colors_modified());
}

// A small dialog whose procedure counts its help requests.
const DialogTemplate HELP_PROBE{"DIAL_PROBE",
                                "Probe",
                                {{-1, ControlKind::label, "&Year:", 0, 0},
                                 {101, ControlKind::edit, "", 0, 1},
                                 {DIALOG_OK, ControlKind::default_button, "&OK", 1, 0},
                                 {DIALOG_CANCEL, ControlKind::button, "&Cancel", 1, 1}}};

// The returned procedure keeps a reference to the counter, so the counter must outlive the dialog.
// It answers true to the events it deals with: help requests, Cancel and the initial event. OK is
// not among them, so tests leave this dialog with Escape.
DialogProc counting_help(int& requests) {
    return [&requests](Dialog& d, const DialogEvent& e) {
        if (e.kind == DialogEventKind::help_request) {
            ++requests;
            return true;
        }
        if (e.kind == DialogEventKind::command && e.control == DIALOG_CANCEL) {
            d.end(DIALOG_CANCEL);
            return true;
        }
        return e.kind == DialogEventKind::init;
    };
}

TEST_F(QtDialogTest, ThePostedHelpRequestMessageReachesTheOpenDialog) {
    int requests = 0;
    // -1 tells a step that never ran from one that saw no request.
    int requests_seen = -1;
    when_modal([&](QWidget* dialog) {
        Message help;
        help.kind = MessageKind::dialog_help;
        help.wparam = HELP_REQUEST_MESSAGE;
        // A posted message waits in the queue until the dialog's event loop takes it, so the step
        // waits for the count to rise instead of checking it here.
        desk->post_message(help);
        when([&] { return requests > 0; },
             [&, dialog] {
                 // The count is taken before Escape and compared again at the end, which shows
                 // that closing the dialog adds no request.
                 requests_seen = requests;
                 key(dialog, Qt::Key_Escape);
             },
             "the help request");
    });
    EXPECT_EQ(desk->run_dialog(HELP_PROBE, counting_help(requests)), DIALOG_CANCEL);
    EXPECT_EQ(requests_seen, 1);
    EXPECT_EQ(requests, 1);
}

// F1 in a dialog under a main window that posts the help request at the
// dialog's idle moment whenever F1 is down or was pressed, as the shell does.
TEST_F(QtDialogTest, OneF1PressInADialogIsOneHelpRequest) {
    int posted = 0;
    Window* w = desk->create_main_window(
        WindowSpec{"Orbisk", 400, 300, {}, {}}, [&](Window& win, const Message& m) {
            if (m.kind == MessageKind::enter_idle && m.wparam == IDLE_FROM_DIALOG) {
                const KeyState f1 = desk->async_key_state(KEY_F1);
                // key() sends press and release together, so the key is usually up again at the
                // idle moment and a test of down alone would miss it. The press must be reported
                // just once: if it were still set at the next idle moment, a second request would
                // be posted.
                if (f1.down || f1.pressed_since) {
                    Message help;
                    help.kind = MessageKind::dialog_help;
                    help.wparam = HELP_REQUEST_MESSAGE;
                    desk->post_message(help);
                    ++posted;
                }
                return 0;
            }
            return desk->default_handling(win, m);
        });
    ASSERT_NE(w, nullptr);
    int requests = 0;
    when_modal([&](QWidget* dialog) {
        // With a main window present, the dialog is a child of its frame.
        EXPECT_EQ(dialog->parentWidget(), desk->window()->frame());
        key(dialog->focusWidget(), Qt::Key_F1);
        when([&] { return requests > 0; }, [dialog] { key(dialog, Qt::Key_Escape); },
             "the help request");
    });
    EXPECT_EQ(desk->run_dialog(HELP_PROBE, counting_help(requests)), DIALOG_CANCEL);
    // One press gives one posted message and one request received; the two counters tell a double
    // post from a double delivery.
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(requests, 1);
}

TEST_F(QtDialogTest, AFailingProcedureClosesTheDialogAndItsErrorReachesTheCaller) {
    when_modal(
        [](QWidget* dialog) { static_cast<QPushButton*>(control(dialog, DIALOG_OK))->click(); });
    bool reached = false;
    try {
        // Qt does not support exceptions that pass through its event handlers, so the error cannot
        // simply unwind through the event loop. The test checks that it still comes out of
        // run_dialog() with its type and text intact.
        desk->run_dialog(HELP_PROBE, [](Dialog&, const DialogEvent& e) {
            if (e.kind == DialogEventKind::command && e.control == DIALOG_OK) {
                throw std::runtime_error("GDI error");
            }
            return e.kind == DialogEventKind::init;
        });
    } catch (const std::runtime_error& error) {
        reached = std::string(error.what()) == "GDI error";
    }
    EXPECT_TRUE(reached);
    // The dialog must be gone both for Qt and, in the next line, for the desktop's own record; a
    // leftover in either would affect the next dialog.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(desk->active_dialog(), nullptr);
}

// 284 named stars for the planetarium's list.
StarCatalogue screenshot_catalogue() {
    StarCatalogue catalogue;
    for (int k = 0; k < PLANETARIUM_STAR_COUNT; ++k) {
        StarRecord star;
        // Constellations repeat from 0 to 87. Names run from 1 to 277, never 0, so star 277 starts
        // again at name 1 and the last of the 284, star 283, gets name 7.
        star.constellation = static_cast<std::uint8_t>(k % 88);
        star.name = static_cast<std::int16_t>(1 + k % 277);
        catalogue.stars.push_back(star);
    }
    return catalogue;
}

void save_screen(const std::string& directory, const std::string& name) {
    const std::string path = directory + "/" + name + ".png";
    const std::string command = "import -window root " + path;
    // A status other than 0 means that the command is missing or failed; Qt then grabs the primary
    // screen itself.
    if (std::system(command.c_str()) != 0) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(path));
    }
}

// Runs `step` once `window` is on the screen and painted.
void when_exposed(QWidget* window, std::function<void()> step) {
    when(
        [window] {
            // The window handle is null until the native window has been created, so it is tested
            // before it is used.
            return window->windowHandle() != nullptr && window->windowHandle()->isExposed();
        },
        [window, step] {
            // repaint() paints at once, where update() would only schedule it and the step could
            // run before the content is drawn.
            window->repaint();
            step();
        },
        "the window on the screen");
}

TEST_F(QtDialogTest, Screenshots) {
    const char* directory = std::getenv("ORBISK_DIALOG_SCREENSHOTS");
    // An empty value counts as unset, so the test is skipped in both cases.
    if (directory == nullptr || *directory == '\0') {
        GTEST_SKIP() << "ORBISK_DIALOG_SCREENSHOTS is not set";
    }
    const std::string dir = directory;
    // Installed before the first dialog opens; TearDown() frees it again.
    install_star_catalogue(screenshot_catalogue());
    auto shoot = [&](const std::string& name, std::function<void(QWidget*)> before) {
        // shoot() only registers the step, and the dialog is opened by the call that follows it.
        // The step therefore captures by value: the parameters of shoot() are gone by the time it
        // runs.
        when_modal([=](QWidget* dialog) {
            if (before) {
                before(dialog);
            }
            when_exposed(dialog, [=] {
                save_screen(dir, name);
                // Escape comes after the picture is saved and lets the waiting
                // run_command_dialog() return, so the next dialog can open.
                key(QApplication::activeModalWidget(), Qt::Key_Escape);
            });
        });
    };
    // The same parameters serve all the dialogs below, so what is set here stays set for the later
    // ones.
    params.show_earth = true;
    params.show_distance = true;
    params.title = 106;
    shoot("DIAL_PLANETS", nullptr);
    run_command_dialog(CommandDialog::planets, params);

    params.tracked_body = 11;
    shoot("DIAL_PL_MOVIE", nullptr);
    run_command_dialog(CommandDialog::pl_movie, params);

    shoot("DIAL_DN_MOVIE", nullptr);
    run_command_dialog(CommandDialog::dn_movie, params);

    // A field error: the box over the dialog, then the field selected.
    when_modal([=](QWidget* dialog) {
        auto* day = qobject_cast<QLineEdit*>(control(dialog, 115));
        day->setFocus();
        day->selectAll();
        // 31 is a possible day and 4 a possible month, but April has 30 days, so it is the pair
        // that is refused.
        type(dialog, QStringLiteral("31"));
        auto* month = qobject_cast<QLineEdit*>(control(dialog, 114));
        month->setFocus();
        month->selectAll();
        type(dialog, QStringLiteral("4"));
        // Registered before the Return that confirms the dialog and so brings up the box.
        when_modal([=](QWidget* box) {
            when_exposed(box, [=] {
                save_screen(dir, "DIAL_DN_MOVIE_error");
                key(box, Qt::Key_Return);
                // The second picture waits until the box is gone and the dialog is active again,
                // so that it shows the selected field uncovered.
                when([=] { return QApplication::activeModalWidget() == dialog; },
                     [=] {
                         save_screen(dir, "DIAL_DN_MOVIE_selected");
                         key(dialog, Qt::Key_Escape);
                     });
            });
        });
        key(month, Qt::Key_Return);
    });
    run_command_dialog(CommandDialog::dn_movie, params);
}

}  // namespace
}  // namespace obk
