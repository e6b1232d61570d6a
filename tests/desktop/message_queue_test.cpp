/*
 * Exercises the order and lifetime of window messages in the queue. Commands, sizes and keys go in
 * through the post calls, while timers, quit and paint are states from which a message is made
 * when one is taken. The helper drain() calls take() repeatedly, passing the window's invalid
 * state each time, and the tests compare the list it returns. Some tests also look at the queue's
 * own state between calls, so where those checks stand among the takes matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/message_queue.h"

namespace obk {
namespace {

Message command(std::uint32_t number) {
    return make_message(MessageKind::command, number);
}

// Everything the queue hands out while the window's invalid state stays
// as given, up to `limit` messages (a paint keeps coming while invalid).
std::vector<Message> drain(MessageQueue& queue, bool invalid, int limit = 10) {
    std::vector<Message> out;
    // With `invalid` true this limit is what ends the loop, since take() goes on handing out
    // paints. With it false, a result shorter than the limit shows that the queue ran dry.
    while (static_cast<int>(out.size()) < limit) {
        std::optional<Message> next = queue.take(invalid);
        if (!next) {
            break;
        }
        out.push_back(*next);
    }
    return out;
}

TEST(MessageQueue, PostedInOrderThenQuitThenPaintThenTimer) {
    MessageQueue queue;
    // The states are entered in the reverse of the expected order, timer first and commands last,
    // so the result cannot come from order of arrival.
    queue.timer_set(1);
    queue.timer_fired(1);
    queue.request_quit(7);
    queue.post(command(81));
    queue.post(command(82));

    // Five messages are two commands, the quit and two paints; the second paint shows that taking
    // one does not clear the invalid state.
    std::vector<Message> got = drain(queue, true, 5);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].kind, MessageKind::command);
    EXPECT_EQ(got[0].wparam, 81u);
    EXPECT_EQ(got[1].wparam, 82u);
    EXPECT_EQ(got[2].kind, MessageKind::quit);
    EXPECT_EQ(got[2].wparam, 7u);
    // The window stays invalid until it paints: the paint comes again, and
    // the timer waits behind it.
    EXPECT_EQ(got[3].kind, MessageKind::paint);
    EXPECT_EQ(got[4].kind, MessageKind::paint);
    EXPECT_TRUE(queue.timer_waiting(1));

    got = drain(queue, false);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, MessageKind::timer);
    EXPECT_EQ(got[0].wparam, 1u);
    // Taking the quit message used up the request, but the exit code 7 can still be read
    // afterwards.
    EXPECT_FALSE(queue.take(false));
    EXPECT_FALSE(queue.quit_requested());
    EXPECT_EQ(queue.exit_code(), 7);
}

TEST(MessageQueue, ATimerFiredManyTimesWaitsAsOneMessage) {
    MessageQueue queue;
    // Timer 2 is set before timer 1, yet 1 is delivered first, so the order of setting does not
    // decide. The 60 firings leave two messages, one for each timer.
    queue.timer_set(2);
    queue.timer_set(1);
    for (int i = 0; i < 30; ++i) {
        queue.timer_fired(1);
        queue.timer_fired(2);
    }
    std::vector<Message> got = drain(queue, false);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, MessageKind::timer);
    EXPECT_EQ(got[0].wparam, 1u);
    EXPECT_EQ(got[1].wparam, 2u);
}

TEST(MessageQueue, TimersKilledOrSetAgainOrNeverSetDeliverNothing) {
    struct Case {
        const char* name;
        // Runs between the firing and the take, so each case changes a timer whose message is
        // already waiting. Setting the timer again drops that message just as killing it does.
        void (*after_fire)(MessageQueue&);
        bool delivered;
    };
    const Case cases[] = {
        {"left alone", [](MessageQueue&) {}, true},
        {"killed", [](MessageQueue& q) { q.timer_killed(1); }, false},
        {"set again", [](MessageQueue& q) { q.timer_set(1); }, false},
        {"killed, set again",
         [](MessageQueue& q) {
             q.timer_killed(1);
             q.timer_set(1);
         },
         false},
    };
    for (const Case& c : cases) {
        MessageQueue queue;
        queue.timer_set(1);
        queue.timer_fired(1);
        c.after_fire(queue);
        EXPECT_EQ(queue.timer_waiting(1), c.delivered) << c.name;
        EXPECT_EQ(queue.take(false).has_value(), c.delivered) << c.name;
    }
    MessageQueue queue;
    queue.timer_fired(3);  // never set
    EXPECT_FALSE(queue.timer_waiting(3));
    EXPECT_FALSE(queue.take(false));
}

TEST(MessageQueue, QuitPostedAsAMessageWaitsBehindTheOthersAndComesOnce) {
    MessageQueue queue;
    // A quit that is posted becomes the same kind of request as request_quit() makes. It is
    // therefore absent from waiting(), which holds just the command, and comes out after that
    // command although it was posted first.
    queue.post(make_message(MessageKind::quit, 3));
    queue.post(command(90));
    EXPECT_TRUE(queue.quit_requested());
    ASSERT_EQ(queue.waiting().size(), 1u);
    std::vector<Message> got = drain(queue, false);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wparam, 90u);
    EXPECT_EQ(got[1].kind, MessageKind::quit);
    EXPECT_EQ(got[1].wparam, 3u);
}

TEST(MessageQueue, LatestReplacesAWaitingMessageOfItsKindInPlace) {
    MessageQueue queue;
    Message small = make_message(MessageKind::size);
    small.width = 100;
    Message large = small;
    large.width = 300;
    queue.post(command(1));
    queue.post_latest(small);
    queue.post(command(2));
    // The queue holds command 1, size 100, command 2. The new size overwrites the entry at index 1
    // instead of joining the end, so it keeps its place between the commands and the count stays
    // at three.
    queue.post_latest(large);
    ASSERT_EQ(queue.waiting().size(), 3u);
    EXPECT_EQ(queue.waiting()[1].kind, MessageKind::size);
    EXPECT_EQ(queue.waiting()[1].width, 300);

    // take_first() lifts the size out from behind command 1 and leaves both commands in their
    // order.
    std::optional<Message> size = queue.take_first(MessageKind::size);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 300);
    EXPECT_FALSE(queue.take_first(MessageKind::size));
    std::vector<Message> got = drain(queue, false);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].wparam, 1u);
    EXPECT_EQ(got[1].wparam, 2u);
}

TEST(MessageQueue, KeyStateFollowsTheKeyMessagesAsTheyAreTaken) {
    MessageQueue queue;
    queue.post(make_message(MessageKind::key_down, KEY_CONTROL));
    queue.post(make_message(MessageKind::key_down, 'P'));
    queue.post(make_message(MessageKind::key_up, KEY_CONTROL));
    // The key state belongs to the messages already taken, not to those posted. Control is
    // released in the queue at this point, but a reader handling 'P' must still see it held, as it
    // was when 'P' was pressed.
    EXPECT_FALSE(queue.key_down_when_taken(KEY_CONTROL)) << "nothing taken yet";
    ASSERT_TRUE(queue.take(false));
    EXPECT_TRUE(queue.key_down_when_taken(KEY_CONTROL));
    ASSERT_TRUE(queue.take(false));
    EXPECT_TRUE(queue.key_down_when_taken(KEY_CONTROL));
    EXPECT_TRUE(queue.key_down_when_taken('P'));
    ASSERT_TRUE(queue.take(false));
    EXPECT_FALSE(queue.key_down_when_taken(KEY_CONTROL));
    EXPECT_TRUE(queue.key_down_when_taken('P'));
}

}  // namespace
}  // namespace obk
