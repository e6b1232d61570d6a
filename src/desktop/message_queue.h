// The order in which a desktop hands out messages, kept once for both
// desktops: posted messages first and in order; then the quit request;
// then a paint, made only when the window has an invalid area and nothing
// else waits; then a timer, made only when it fired and nothing else waits.
// A timer that fires many times before it is heard waits as one message,
// and a paint is never queued, so at most one of each is ever pending.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "desktop/desktop.h"

namespace obk {

class MessageQueue {
public:
    // Appends a posted message; a quit message becomes the quit request.
    void post(const Message& message);
    // Like post, but a waiting message of the same kind is replaced in its
    // place (only the latest size counts).
    void post_latest(const Message& message);
    // Takes the first waiting message of `kind` out of turn.
    std::optional<Message> take_first(MessageKind kind);

    // The quit message comes once nothing posted waits; it carries the
    // exit code and is handed out once.
    void request_quit(int exit_code);
    bool quit_requested() const { return quit_; }
    int exit_code() const { return exit_code_; }

    // A timer set (again) has not fired yet; a timer killed takes its
    // waiting message with it.
    void timer_set(int id);
    void timer_killed(int id);
    // Notes that the timer is due; does nothing for a timer not set.
    void timer_fired(int id);
    bool timer_waiting(int id) const;

    // The next message, taken out of the queue; nullopt when nothing is due.
    // `window_invalid` tells whether the window (alive) has an invalid area.
    std::optional<Message> take(bool window_invalid);

    const std::deque<Message>& waiting() const { return posted_; }
    bool empty() const { return posted_.empty(); }
    // Whether the key was down as of the last key message taken (the key
    // state the accelerators read).
    bool key_down_when_taken(int virtual_key) const;

private:
    std::deque<Message> posted_;
    bool quit_ = false;
    int exit_code_ = 0;
    std::map<int, bool> fired_;  // by timer id, the timers set
    std::map<int, bool> keys_taken_;
};

}  // namespace obk
