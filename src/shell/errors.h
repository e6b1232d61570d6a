// Problems shown to the user: show_message for what the user can correct or
// live with, fail_if for the fatal checks that end the program through the
// recovery point of the program entry.
#pragma once

#include <stdexcept>

#include "desktop/desktop.h"

namespace obk {

// Thrown by fail_if after its two boxes; caught only by the program entry.
class FatalError : public std::runtime_error {
public:
    FatalError(const char* module, long line);
    const char* module;
    long line;
};

// Shows string `message` in a task-modal box with the exclamation icon and
// an OK button, owned by `owner` (or none), under the caption "Orbisk - Error"
// (string 62) or, when `fatal`, "Orbisk - Fatal error" (string 689).
MessageAnswer show_message(Window* owner, int message, bool fatal);

// An error box with the string `message`, a blank line and `detail` (UTF-8,
// such as a file's path and the system's reason; shown in the single-byte
// set of the strings, '?' for what it cannot write).
void show_message_with_detail(Window* owner, int message, const std::string& detail);

// Returns at once when `failed` is false.  Otherwise shows `message` as a
// fatal error, then "module/line" under an empty caption, and throws
// FatalError: nothing after the failed check runs.
void fail_if(bool failed, int message, const char* module, long line);

}  // namespace obk
