// The fatal checks that end the program through the recovery point of the
// program entry.  The check itself knows no desktop: the program installs
// a handler at start-up that shows the failure to the user (the desktop's
// message boxes); without a handler a failed check only throws.
#pragma once

#include <stdexcept>

namespace obk {

// Thrown by a failed check once the handler has shown it; caught only by
// the program entry.
class FatalError : public std::runtime_error {
public:
    FatalError(const char* module, long line);
    const char* module;
    long line;
};

// Shows a failed check: string `message` of the string table, failed at
// `line` of `module`.
using FatalHandler = void (*)(int message, const char* module, long line);

// The handler a failed check calls before it throws; nullptr for none.
void set_fatal_handler(FatalHandler handler);
FatalHandler fatal_handler();

// Calls the installed handler with the three values, then throws
// FatalError: nothing after the call runs.
[[noreturn]] void fail(int message, const char* module, long line);

// Returns at once when `failed` is false; otherwise fail(message, module,
// line).
inline void fail_if(bool failed, int message, const char* module, long line) {
    if (failed) {
        fail(message, module, line);
    }
}

}  // namespace obk
