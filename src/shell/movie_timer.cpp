/*
 * Runs the movie timer at a fast or a slow rate. Both starters kill the old timer before setting
 * the new interval under the same id.
 */
#include "shell/movie_timer.h"

#include "base/errors.h"
#include "desktop/desktop.h"
#include "shell/frame_rate.h"
#include "shell/main_window.h"

namespace obk {

namespace {
constexpr int MSG_NO_TIMER = 692;
}

unsigned focused_timer_ms() {
    return frame_interval_ms(shell().frame_rate);
}

// The factor is 30000 / 250 = 120, so a 250 ms interval becomes 30000 ms.
unsigned unfocused_timer_ms() {
    return focused_timer_ms() * (TIMER_UNFOCUSED_MS / TIMER_FOCUSED_MS);
}

void restart_timer() {
    stop_timer();
    fail_if(!desktop().set_timer(TIMER_ID, focused_timer_ms()), MSG_NO_TIMER, "timer", __LINE__);
}

void slow_timer() {
    stop_timer();
    desktop().set_timer(TIMER_ID, unfocused_timer_ms());
}

void stop_timer() {
    desktop().kill_timer(TIMER_ID);
}

}  // namespace obk
