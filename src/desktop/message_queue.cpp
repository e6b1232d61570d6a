/*
 * Keeps posted messages in a deque and the quit request, timers and key states beside it, and
 * turns these into messages only when take is called. Paint and timer messages therefore occupy no
 * place in the deque.
 */
#include "desktop/message_queue.h"

namespace obk {

void MessageQueue::post(const Message& message) {
    if (message.kind == MessageKind::quit) {
        request_quit(static_cast<int>(message.wparam));
        return;
    }
    posted_.push_back(message);
}

// The newer message inherits the older one's place, so it can overtake messages posted in between.
void MessageQueue::post_latest(const Message& message) {
    for (Message& waiting : posted_) {
        if (waiting.kind == message.kind) {
            waiting = message;
            return;
        }
    }
    post(message);
}

std::optional<Message> MessageQueue::take_first(MessageKind kind) {
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (it->kind == kind) {
            Message found = *it;
            posted_.erase(it);
            return found;
        }
    }
    return std::nullopt;
}

void MessageQueue::request_quit(int exit_code) {
    quit_ = true;
    exit_code_ = exit_code;
}

void MessageQueue::timer_set(int id) {
    fired_[id] = false;
}

void MessageQueue::timer_killed(int id) {
    fired_.erase(id);
}

// A timeout that arrives after timer_killed finds no entry and is dropped.
void MessageQueue::timer_fired(int id) {
    auto found = fired_.find(id);
    if (found != fired_.end()) {
        found->second = true;
    }
}

bool MessageQueue::timer_waiting(int id) const {
    auto found = fired_.find(id);
    return found != fired_.end() && found->second;
}

std::optional<Message> MessageQueue::take(bool window_invalid) {
    if (!posted_.empty()) {
        Message message = posted_.front();
        posted_.pop_front();
        // Recorded on taking, not on posting, so this state lags behind the keyboard by the
        // messages still waiting.
        if (message.kind == MessageKind::key_down || message.kind == MessageKind::key_up) {
            keys_taken_[static_cast<int>(message.wparam)] = message.kind == MessageKind::key_down;
        }
        return message;
    }
    if (quit_) {
        quit_ = false;
        return make_message(MessageKind::quit, static_cast<std::uint32_t>(exit_code_));
    }
    if (window_invalid) {
        // Nothing is cleared here: as long as the caller passes true, take gives paint again and
        // timers wait.
        return make_message(MessageKind::paint);
    }
    // The map is ordered, so of several fired timers the lowest id goes first.
    for (auto& [id, fired] : fired_) {
        if (fired) {
            fired = false;
            return make_message(MessageKind::timer, static_cast<std::uint32_t>(id));
        }
    }
    return std::nullopt;
}

bool MessageQueue::key_down_when_taken(int virtual_key) const {
    auto found = keys_taken_.find(virtual_key);
    return found != keys_taken_.end() && found->second;
}

}  // namespace obk
