/*
 * Joins a generator's run control to the shared shell state, the message queue and the keyboard,
 * and reads the tick mark choice from the menu.
 */
#include "shell/shell_run_control.h"

#include "desktop/desktop.h"
#include "shell/main_window.h"

namespace obk {

bool ShellRunControl::poll(bool redraw_aborts) {
    return poll_messages(redraw_aborts);
}

bool ShellRunControl::stop_requested() const {
    return shell().stop_requested != 0;
}

void ShellRunControl::request_stop() {
    shell().stop_requested = 1;
}

bool ShellRunControl::stop_key_pressed() {
    const KeyState escape = desktop().async_key_state(KEY_ESCAPE);
    return escape.down || escape.pressed_since;
}

ShellRunControl& shell_run_control() {
    static ShellRunControl control;
    return control;
}

bool tick_marks_on() {
    if (!has_desktop()) {
        return true;
    }
    const Window* window = desktop().main_window();
    if (window == nullptr) {
        return true;
    }
    // An item whose state cannot be read counts as checked, the same answer as without a desktop
    // or a window.
    return window->menu_item_checked(COMMAND_TICK_MARKS).value_or(true);
}

GraphOptions shell_graph_options() {
    return GraphOptions{tick_marks_on()};
}

}  // namespace obk
