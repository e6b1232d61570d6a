// The help viewer of the Qt desktop over the help document beside the
// program: the index, keyword, context and using-help pages, links and Back
// from the keyboard, a topic that is missing, and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>

#include <memory>
#include <string>

#include "desktop/qt/qt_desktop.h"

namespace obk {
namespace {

// Each test gets a desktop of its own and finds the viewer among the top-level widgets of the
// application, so the checks see what a user would see and not what the desktop claims to have
// opened.
class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop = std::make_unique<QtDesktop>();
        // The two parts are joined as they are, so program_directory() has to end in a separator.
        help_file = desktop->program_directory() + "obk.hlp";
    }
    void TearDown() override {
        // A viewer still open at the end of a test would be found by viewer() in the next one, so
        // it is closed while the desktop still exists.
        desktop->help(help_file, HelpCommand::quit, 0, "");
        desktop.reset();
    }

    // A hidden browser counts as no viewer; the quit test relies on this.
    QTextBrowser* viewer() const {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* browser = qobject_cast<QTextBrowser*>(w); browser && browser->isVisible()) {
                return browser;
            }
        }
        return nullptr;
    }

    std::string shown_file() const {
        QTextBrowser* browser = viewer();
        return browser == nullptr ? "<no viewer>" : browser->source().fileName().toStdString();
    }

    // sendEvent() delivers before it returns and does not take the event over, so events on the
    // stack will do and a check may follow at once.
    static void key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers);
        QApplication::sendEvent(target, &release);
    }

    std::unique_ptr<QtDesktop> desktop;
    std::string help_file;
};

TEST_F(HelpViewerTest, OpensEachKindOfRequestAtItsPage) {
    struct Case {
        HelpCommand command;
        int context;
        const char* keyword;
        const char* file;
        const char* heading;
    };
    // The cases run on one desktop with no quit between them, so each request also has to replace
    // the page of the one before: context 412 must show 412.html although commands.html is still
    // open.
    const Case cases[] = {
        {HelpCommand::index, 0, "", "index.html", "Contents"},
        {HelpCommand::keyword, 0, "keys", "keys.html", "Keys"},
        {HelpCommand::keyword, 0, "commands", "commands.html", "Commands"},
        {HelpCommand::context, 412, "", "412.html", "Twilight"},
        {HelpCommand::context, 1017, "", "1017.html", "Year and Range of Months dialog"},
        {HelpCommand::help_on_help, 0, "", "help.html", "Using Help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(desktop->help(help_file, c.command, c.context, c.keyword));
        ASSERT_NE(viewer(), nullptr);
        EXPECT_EQ(shown_file(), c.file);
        EXPECT_TRUE(viewer()->toPlainText().contains(QString::fromLatin1(c.heading)));
    }
}

TEST_F(HelpViewerTest, FollowsALinkFromTheKeyboardAndGoesBackWithAltLeft) {
    ASSERT_TRUE(desktop->help(help_file, HelpCommand::context, 412, ""));
    QTextBrowser* browser = viewer();
    ASSERT_NE(browser, nullptr);
    browser->setFocus();
    // The first link of every page is the Contents.
    key(browser, Qt::Key_Tab);
    // Return follows the link that Tab has just selected.
    key(browser, Qt::Key_Return);
    EXPECT_EQ(shown_file(), "index.html");
    EXPECT_TRUE(browser->toPlainText().contains("Almanac"));

    // The history now holds 412.html and then index.html, so Back and Forward move between these
    // two.
    key(browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shown_file(), "412.html");
    key(browser, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(shown_file(), "index.html");
}

TEST_F(HelpViewerTest, AMissingTopicSaysItIsNotAvailable) {
    // A missing topic still counts as a request that was met: help() returns true and the viewer
    // names the page it looked for.
    ASSERT_TRUE(desktop->help(help_file, HelpCommand::context, 999, ""));
    ASSERT_NE(viewer(), nullptr);
    EXPECT_TRUE(viewer()->toPlainText().contains("not available"));
    EXPECT_TRUE(viewer()->toPlainText().contains("999.html"));
}

TEST_F(HelpViewerTest, QuitClosesTheViewer) {
    ASSERT_TRUE(desktop->help(help_file, HelpCommand::index, 0, ""));
    ASSERT_NE(viewer(), nullptr);
    ASSERT_TRUE(desktop->help(help_file, HelpCommand::quit, 0, ""));
    EXPECT_EQ(viewer(), nullptr);
}

}  // namespace
}  // namespace obk
