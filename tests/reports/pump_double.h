// The message pump and the Stop command until the shell's are merged: the
// same loop over the desktop's queue, the same flag.
#pragma once

#include "desktop/desktop.h"
#include "shell/obk.h"

namespace obk {

void stop_command();

namespace testing {
// Clears the Stop flag, as the shell does when a command starts.
void begin_command();
}  // namespace testing

#ifdef OBK_PUMP_DOUBLE_DEFINITIONS
namespace {
bool stop_requested = false;
}

void stop_command() { stop_requested = true; }

bool poll_messages(bool) {
    Message message;
    while (desktop().peek_message(message)) {
        if (!desktop().translate_accelerator(message)) {
            desktop().dispatch_message(message);
        }
    }
    return stop_requested;
}

std::string program_file_path(const std::string& name) {
    return desktop().program_directory() + name;
}

namespace testing {
void begin_command() { stop_requested = false; }
}  // namespace testing
#endif

}  // namespace obk
