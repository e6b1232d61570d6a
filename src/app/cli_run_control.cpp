/*
 * Drains the desktop's message queue without blocking, then reports the stop flag, which a window
 * reached by the dispatch may have set during that same call.
 */
#include "app/cli_run_control.h"

#include "desktop/desktop.h"

namespace obk {

bool CliRunControl::poll(bool) {
    Desktop& d = desktop();
    Message message;
    while (d.peek_message(message)) {
        if (message.kind == MessageKind::quit) {
            d.post_quit_message(static_cast<int>(message.wparam));
            // Going on would peek the quit message just posted again.
            break;
        }
        if (!d.translate_accelerator(message)) {
            d.dispatch_message(message);
        }
    }
    return stopped_;
}

bool CliRunControl::stop_key_pressed() {
    const KeyState escape = desktop().async_key_state(KEY_ESCAPE);
    return escape.down || escape.pressed_since;
}

}  // namespace obk
