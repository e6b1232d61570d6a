#include "shell/movie_timer.h"

#include "base/errors.h"
#include "desktop/desktop.h"

namespace obk {

namespace {
constexpr int MSG_NO_TIMER = 692;
}

void restart_timer() {
    stop_timer();
    fail_if(!desktop().set_timer(TIMER_ID, TIMER_FOCUSED_MS), MSG_NO_TIMER, "timer", __LINE__);
}

void stop_timer() {
    desktop().kill_timer(TIMER_ID);
}

}  // namespace obk
