// The workbench's program entry: start-up, the main window and the message
// loop on the given desktop.
#pragma once

#include "desktop/desktop.h"

namespace obk {

// Runs the start-up sequence and the message loop; returns the exit code
// (0 after a fatal error as well).
int program_entry(Desktop& desktop);

}  // namespace obk
