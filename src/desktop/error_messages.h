// Problems shown to the user in the desktop's message boxes: show_message
// for what the user can correct or live with, show_fatal_error for a failed
// fatal check (base/errors.h), which set_desktop installs as the fatal
// handler while a desktop is set.
#pragma once

#include "desktop/desktop.h"

namespace obk {

// Shows string `message` in a task-modal box with the exclamation icon and
// an OK button, owned by `owner` (or none), under the caption "Orbisk - Error"
// (string 62) or, when `fatal`, "Orbisk - Fatal error" (string 689).
MessageAnswer show_message(Window* owner, int message, bool fatal);

// Shows `message` as a fatal error, then "module/line" under an empty
// caption with the information icon.
void show_fatal_error(int message, const char* module, long line);

}  // namespace obk
