// A run control for tests of a single generator: it counts the polls and
// the stop-key checks, asks to stop at a chosen poll, and plays the Esc key
// presses a test scripts, without any desktop or message queue.
#pragma once

#include <cstddef>
#include <vector>

#include "base/run_control.h"

namespace obk::testing {

class TestRunControl final : public RunControl {
public:
    // Poll number `n` (counting from 1) and every one after it say stop; 0
    // never.
    std::size_t stop_at_poll = 0;
    // What successive stop-key checks answer; false once used up.
    std::vector<bool> stop_keys;
    std::size_t polls = 0;
    std::size_t redraw_polls = 0;  // polls with redraw_aborts set
    std::size_t key_checks = 0;

    bool poll(bool redraw_aborts) override {
        ++polls;
        if (redraw_aborts) {
            ++redraw_polls;
        }
        if (stop_at_poll != 0 && polls >= stop_at_poll) {
            stopped_ = true;
        }
        return stopped_;
    }
    bool stop_requested() const override { return stopped_; }
    void request_stop() override { stopped_ = true; }
    bool stop_key_pressed() override {
        const bool pressed = key_checks < stop_keys.size() && stop_keys[key_checks];
        ++key_checks;
        return pressed;
    }

private:
    bool stopped_ = false;
};

}  // namespace obk::testing
