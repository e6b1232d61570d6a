/*
 * Keeps the movie rate the same in the shell state, the menu check marks and the user's settings.
 * Loading goes from the setting to the shell and the menu; choosing goes from the menu to the
 * shell, the timer and the setting. Both paths test the rate against FRAME_RATES before they store
 * it.
 */
#include "shell/frame_rate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/desktop.h"
#include "desktop/error_messages.h"
#include "desktop/user_settings.h"
#include "shell/main_window.h"
#include "shell/movie_timer.h"

namespace obk {

namespace {

constexpr const char* MODULE = "obk";
constexpr int MSG_MENU_ERROR = 860;
constexpr int MSG_CANNOT_KEEP_FRAME_RATE = 920;
constexpr const char* FRAME_RATE_KEY = "FrameRate";
constexpr double MS_PER_SECOND = 1000.0;

bool known_rate(int rate) {
    return std::find(FRAME_RATES.begin(), FRAME_RATES.end(), rate) != FRAME_RATES.end();
}

// Checks the item of `rate` and clears the other three.
void check_rate_items(int rate) {
    // The marks need the window, so on_create stores it in the shell before it loads the rate;
    // without one this does nothing.
    Window* window = shell().window;
    if (window == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < FRAME_RATES.size(); ++i) {
        const int command = FIRST_FRAME_RATE_COMMAND + static_cast<int>(i);
        fail_if(!window->check_menu_item(command, FRAME_RATES[i] == rate), MSG_MENU_ERROR, MODULE,
                __LINE__);
    }
}

}  // namespace

// The lower bound of 1 prevents a division by zero: a rate of 0 gives 1000 ms.
unsigned frame_interval_ms(int rate) {
    return static_cast<unsigned>(std::lround(MS_PER_SECOND / std::max(rate, 1)));
}

int frame_rate_of_command(int command) {
    // Command 125 gives index 2 and so 25 frames; 127 gives index 4, past the end, and returns 0.
    const int index = command - FIRST_FRAME_RATE_COMMAND;
    if (index < 0 || index >= static_cast<int>(FRAME_RATES.size())) {
        return 0;
    }
    return FRAME_RATES[static_cast<std::size_t>(index)];
}

void load_frame_rate() {
    const std::string text = user_setting(FRAME_RATE_KEY, "");
    int rate = 0;
    const char* last = text.data() + text.size();
    // The number must fill the whole text: "25x" stops at the x and counts as 0, which known_rate
    // then rejects in favour of the default.
    if (std::from_chars(text.data(), last, rate).ptr != last) {
        rate = 0;
    }
    shell().frame_rate = static_cast<std::int16_t>(known_rate(rate) ? rate : DEFAULT_FRAME_RATE);
    check_rate_items(shell().frame_rate);
}

void choose_frame_rate(int rate) {
    if (!known_rate(rate)) {
        return;
    }
    shell().frame_rate = static_cast<std::int16_t>(rate);
    check_rate_items(rate);
    // This run goes on at the rate even when it cannot be kept for the next.
    restart_timer();
    std::string error;
    if (!keep_user_setting(FRAME_RATE_KEY, std::to_string(rate), error)) {
        show_message_with_detail(desktop().main_window(), MSG_CANNOT_KEEP_FRAME_RATE, error);
    }
}

}  // namespace obk
