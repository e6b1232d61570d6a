// The message rules every desktop keeps, run against the in-memory desktop
// and the Qt desktop (offscreen) alike.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/headless/headless.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/qt/qt_window.h"
#include "shell/menu_resources.h"

namespace obk {
namespace {

// One desktop with the program's main window, whose procedure notes what
// it receives and validates the window when it paints.
class DesktopUnderTest {
public:
    // The fixture owns the object through a pointer to this base, so deleting it must reach the
    // derived destructor.
    virtual ~DesktopUnderTest() = default;
    virtual Desktop& desktop() = 0;
    virtual Window& window() = 0;
    // Lets timer `id` fire (at least `times` times) without taking a message.
    virtual void let_timer_fire(int id, unsigned interval, int times) = 0;

    // The procedure keeps `this`, so the object must stay in place for as long as its window
    // lives. The derived constructors may already hand it out, because `seen` belongs to the base
    // and exists before their desktop does; messages sent while the window is created are noted
    // too.
    WindowProc procedure() {
        return [this](Window& w, const Message& m) -> std::int32_t {
            seen.push_back(m);
            if (m.kind == MessageKind::paint) {
                // begin_paint() validates the window. Without it the paint message would be
                // offered again at every peek.
                w.begin_paint();
                return 0;
            }
            return 0;
        };
    }
    // Takes and dispatches every message that waits.
    void drain() {
        Message m;
        // The limit of 1000 ends the loop even if a window never becomes valid.
        for (int i = 0; i < 1000 && desktop().peek_message(m); ++i) {
            desktop().dispatch_message(m);
        }
    }
    // Takes up to `limit` messages (dispatching each) and returns them.
    std::vector<Message> take(int limit) {
        std::vector<Message> got;
        Message m;
        // The size is tested first, so that no message is taken from the queue and lost once the
        // limit is reached.
        while (static_cast<int>(got.size()) < limit && desktop().peek_message(m)) {
            got.push_back(m);
            desktop().dispatch_message(m);
        }
        return got;
    }

    std::vector<Message> seen;
};

WindowSpec main_window_spec() {
    return WindowSpec{"Orbisk", 320, 240, menu_resource(), accelerator_resource()};
}

// Time on this desktop is moved by hand, so its timers fire without any real waiting.
class Headless : public DesktopUnderTest {
public:
    Headless() { window_ = desktop_.create_main_window(main_window_spec(), procedure()); }
    Desktop& desktop() override { return desktop_; }
    Window& window() override { return *window_; }
    // The clock belongs to the whole desktop, so the id is not needed. An interval of 2 and 10
    // times makes ten steps of 2, not one step of 20.
    void let_timer_fire(int, unsigned interval, int times) override {
        for (int i = 0; i < times; ++i) {
            desktop_.advance_time(interval);
        }
    }

private:
    HeadlessDesktop desktop_;
    Window* window_ = nullptr;
};

// Timers here run on real time and fire only while Qt processes events, which let_timer_fire()
// does without peeking.
class Qt : public DesktopUnderTest {
public:
    Qt() { window_ = desktop_.create_main_window(main_window_spec(), procedure()); }
    Desktop& desktop() override { return desktop_; }
    Window& window() override { return *window_; }
    // Runs the event loop until the timer's message waits, and then for as
    // long again as the timer needs to fire the other times.
    void let_timer_fire(int id, unsigned interval, int times) override {
        QElapsedTimer clock;
        clock.start();
        // Asks the queue whether the message waits instead of taking it, since the tests want to
        // find it there later.
        while (!desktop_.message_queue().timer_waiting(id)) {
            // A fatal failure leaves only this function; the test that called it goes on and fails
            // at its own checks.
            ASSERT_LT(clock.elapsed(), 10000) << "the timer never fired";
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        QElapsedTimer more;
        more.start();
        // With an interval of 2 and 10 times this runs for 20 ms more. The cast makes the product
        // 64 bits wide before it is compared.
        while (more.elapsed() < static_cast<qint64>(interval) * times) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

private:
    QtDesktop desktop_;
    Window* window_ = nullptr;
};

using Factory = std::function<std::unique_ptr<DesktopUnderTest>()>;

// The name becomes the last part of the test's name, and the factory makes a fresh desktop for
// each test.
struct Kind {
    std::string name;
    Factory make;
};

class MessageRules : public ::testing::TestWithParam<Kind> {
protected:
    // Creating a window leaves messages behind, a first paint among them. They are taken and
    // forgotten here, so each test starts with an empty queue, a valid window and an empty `seen`.
    void SetUp() override {
        under = GetParam().make();
        ASSERT_TRUE(under->desktop().main_window() != nullptr);
        under->drain();
        under->seen.clear();
    }
    Desktop& desktop() { return under->desktop(); }
    Window& window() { return under->window(); }

    std::unique_ptr<DesktopUnderTest> under;
};

// Comparing whole lists of kinds shows the complete order in one failure message.
std::vector<MessageKind> kinds(const std::vector<Message>& messages) {
    std::vector<MessageKind> out;
    for (const Message& m : messages) {
        out.push_back(m.kind);
    }
    return out;
}

TEST_P(MessageRules, NothingWaitsOnceTheWindowIsPainted) {
    Message m;
    EXPECT_FALSE(desktop().peek_message(m));
    window().invalidate(false);
    ASSERT_TRUE(desktop().peek_message(m));
    EXPECT_EQ(m.kind, MessageKind::paint);
    desktop().dispatch_message(m);
    EXPECT_FALSE(desktop().peek_message(m)) << "the paint validated the window";
}

TEST_P(MessageRules, PostedInOrderThenOnePaintThenOneTimer) {
    ASSERT_TRUE(desktop().set_timer(1, 2));
    // Ten firings and the two invalidations below must each shrink to one message; otherwise the
    // four taken would not be two commands, a paint and a timer.
    under->let_timer_fire(1, 2, 10);
    window().invalidate(true);
    window().invalidate_rect(Rect{0, 0, 10, 10}, false);
    desktop().post_message(make_message(MessageKind::command, 81));
    desktop().post_message(make_message(MessageKind::command, 82));

    std::vector<Message> got = under->take(4);
    // Stopped before the last peek, or a timer of 2 ms could put a new message in the queue and
    // spoil the check that it is empty.
    desktop().kill_timer(1);
    ASSERT_EQ(kinds(got), (std::vector<MessageKind>{MessageKind::command, MessageKind::command,
                                                    MessageKind::paint, MessageKind::timer}));
    EXPECT_EQ(got[0].wparam, 81u);
    EXPECT_EQ(got[1].wparam, 82u);
    EXPECT_EQ(got[3].wparam, 1u);
    Message m;
    EXPECT_FALSE(desktop().peek_message(m));
}

TEST_P(MessageRules, ATimerWaitsBehindWhatIsPostedAfterItFired) {
    ASSERT_TRUE(desktop().set_timer(1, 2));
    // The timer's message already waits when the command is posted, and still the command must
    // come out first.
    under->let_timer_fire(1, 2, 1);
    desktop().post_message(make_message(MessageKind::command, 90));
    std::vector<Message> got = under->take(2);
    desktop().kill_timer(1);
    ASSERT_EQ(kinds(got), (std::vector<MessageKind>{MessageKind::command, MessageKind::timer}));
    EXPECT_EQ(got[0].wparam, 90u);
}

TEST_P(MessageRules, KillingOrSettingATimerAgainDropsItsWaitingMessage) {
    for (bool set_again : {false, true}) {
        ASSERT_TRUE(desktop().set_timer(1, 2));
        under->let_timer_fire(1, 2, 1);
        if (set_again) {
            // The new interval of a minute is too long to fire during the test, so a timer message
            // found below could only be the old one.
            ASSERT_TRUE(desktop().set_timer(1, 60000));
        } else {
            desktop().kill_timer(1);
        }
        Message m;
        EXPECT_FALSE(desktop().peek_message(m)) << (set_again ? "set again" : "killed");
        // Ends the timer that the second round has set again; the first round has killed its own
        // already.
        desktop().kill_timer(1);
    }
}

TEST_P(MessageRules, QuitComesAfterThePostedMessagesAndBeforeThePaint) {
    desktop().post_message(make_message(MessageKind::command, 91));
    desktop().post_quit_message(3);
    window().invalidate(false);
    Message m;
    ASSERT_TRUE(desktop().get_message(m));
    EXPECT_EQ(m.wparam, 91u);
    // get_message() returns false for quit but still fills in the message, which is how the loop
    // learns the exit status, here 3.
    EXPECT_FALSE(desktop().get_message(m)) << "the quit message ends the loop";
    EXPECT_EQ(m.kind, MessageKind::quit);
    EXPECT_EQ(m.wparam, 3u);
    // Quit is taken once and does not block the queue: the paint that waited behind it can still
    // be fetched.
    ASSERT_TRUE(desktop().peek_message(m));
    EXPECT_EQ(m.kind, MessageKind::paint);
}

TEST_P(MessageRules, UpdatePaintsAtOnceAndSendCallsTheProcedureDirectly) {
    window().update();
    EXPECT_TRUE(under->seen.empty()) << "nothing to paint";
    window().invalidate(false);
    // No message is taken here, so the paint can reach `seen` only if update() calls the procedure
    // itself.
    window().update();
    ASSERT_EQ(kinds(under->seen), std::vector<MessageKind>{MessageKind::paint});

    desktop().post_message(make_message(MessageKind::command, 92));
    desktop().send_message(make_message(MessageKind::command, 93));
    // The paint above and command 93 make two; command 92 is still in the queue.
    ASSERT_EQ(under->seen.size(), 2u);
    EXPECT_EQ(under->seen[1].wparam, 93u) << "sent before the posted one is taken";
    std::vector<Message> got = under->take(5);
    // Asking for five and getting one shows that the sent command was not put in the queue as
    // well.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].wparam, 92u);
}

// Each rule runs once per desktop. The last function supplies the name, which googletest allows to
// hold only letters, digits and underscores, so a failure reads as the rule followed by Headless
// or Qt.
INSTANTIATE_TEST_SUITE_P(
    BothDesktops, MessageRules,
    ::testing::Values(Kind{"Headless", [] { return std::make_unique<Headless>(); }},
                      Kind{"Qt", [] { return std::make_unique<Qt>(); }}),
    [](const ::testing::TestParamInfo<Kind>& case_info) { return case_info.param.name; });

}  // namespace
}  // namespace obk
