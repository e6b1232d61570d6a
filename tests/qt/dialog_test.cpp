// Command dialogs built by the Qt desktop from their templates, driven with
// key events on the offscreen platform.  With ORBISK_DIALOG_SCREENSHOTS set
// to a directory, the screenshot test also saves the screen (under Xvfb) of
// three dialogs and of a field error.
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
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <string>

#include "desktop/qt/qt_desktop.h"
#include "dialogs/dial.h"
#include "format/format.h"
#include "movies/stars.h"

namespace obk {
namespace {

QWidget* control(QWidget* dialog, int id) {
    return dialog->findChild<QWidget*>(QStringLiteral("control_%1").arg(id));
}

void key(QWidget* target, int qt_key, const QString& text = QString(),
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, qt_key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qt_key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Types into the focused widget of the dialog, as a user would.
void type(QWidget* dialog, const QString& text) {
    for (QChar c : text) {
        key(dialog->focusWidget(), 0, QString(c));
    }
}

// Runs `step` once the next modal window is up (the dialog or a box).
void when_modal(std::function<void(QWidget*)> step) {
    QTimer::singleShot(50, [step] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        step(modal);
    });
}

class QtDialogTest : public ::testing::Test {
protected:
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
        EXPECT_EQ(dialog->focusWidget(), year);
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
        type(dialog, QStringLiteral("999"));
        when_modal([&, dialog, year](QWidget* box) {
            box_title = box->windowTitle();
            box_text = qobject_cast<QMessageBox*>(box)->text();
            EXPECT_EQ(box->parentWidget(), dialog);
            key(box, Qt::Key_Return);
            QTimer::singleShot(50, [&, dialog, year] {
                year_focused = dialog->focusWidget() == year;
                selected = year->selectedText();
                key(dialog, Qt::Key_Escape);
            });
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
        EXPECT_EQ(qobject_cast<QLabel*>(control(dialog, 101))->buddy(), control(dialog, 113));
        key(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(run_command_dialog(CommandDialog::dn_movie, params), DIALOG_CANCEL);
}

// 284 named stars for the planetarium's list.
StarCatalogue screenshot_catalogue() {
    StarCatalogue catalogue;
    for (int k = 0; k < PLANETARIUM_STAR_COUNT; ++k) {
        StarRecord star;
        star.constellation = static_cast<std::uint8_t>(k % 88);
        star.name = static_cast<std::int16_t>(1 + k % 277);
        catalogue.stars.push_back(star);
    }
    return catalogue;
}

void save_screen(const std::string& directory, const std::string& name) {
    const std::string path = directory + "/" + name + ".png";
    const std::string command = "import -window root " + path;
    if (std::system(command.c_str()) != 0) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(path));
    }
}

TEST_F(QtDialogTest, Screenshots) {
    const char* directory = std::getenv("ORBISK_DIALOG_SCREENSHOTS");
    if (directory == nullptr || *directory == '\0') {
        GTEST_SKIP() << "ORBISK_DIALOG_SCREENSHOTS is not set";
    }
    const std::string dir = directory;
    install_star_catalogue(screenshot_catalogue());
    auto shoot = [&](const std::string& name, std::function<void(QWidget*)> before) {
        when_modal([=](QWidget* dialog) {
            if (before) {
                before(dialog);
            }
            QTimer::singleShot(400, [=] {
                save_screen(dir, name);
                key(QApplication::activeModalWidget(), Qt::Key_Escape);
            });
        });
    };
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
        type(dialog, QStringLiteral("31"));
        auto* month = qobject_cast<QLineEdit*>(control(dialog, 114));
        month->setFocus();
        month->selectAll();
        type(dialog, QStringLiteral("4"));
        when_modal([=](QWidget* box) {
            QTimer::singleShot(400, [=] {
                save_screen(dir, "DIAL_DN_MOVIE_error");
                key(box, Qt::Key_Return);
                QTimer::singleShot(400, [=] {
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
