// Problems shown to the user in the desktop's message boxes: show_message
// for what the user can correct or live with, show_fatal_error for a failed
// fatal check (base/errors.h), which set_desktop installs as the fatal
// handler while a desktop is set.
#pragma once

#include <string>

#include "desktop/desktop.h"

namespace obk {

// Shows string `message` in a task-modal box with the exclamation icon and
// an OK button, owned by `owner` (or none), under the caption "Orbisk - Error"
// (string 62) or, when `fatal`, "Orbisk - Fatal error" (string 689).
MessageAnswer show_message(Window* owner, int message, bool fatal);

// An error box with the string `message`, a blank line and `detail` (UTF-8,
// such as a file's path and the system's reason; shown in the single-byte
// set of the strings, '?' for what it cannot write).
void show_message_with_detail(Window* owner, int message, const std::string& detail);

// Shows `message` as a fatal error, then "module/line" under an empty
// caption with the information icon.
void show_fatal_error(int message, const char* module, long line);

}  // namespace obk
