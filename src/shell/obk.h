// The application shell: the main window's state, its window procedure, the
// message pump of long computations and the data files beside the program.
#pragma once

#include <cstdio>
#include <string>

#include "desktop/desktop.h"

namespace obk {

// Non-blocking message pump of long computations: dispatches waiting
// messages (through the accelerator table) and never waits.  True means
// stop: the Stop command was chosen, or `redraw_aborts` is set and the
// window must be drawn again.
bool poll_messages(bool redraw_aborts);

// The path of `name` in the program's directory (or ORBISK_HOME).
std::string program_file_path(const std::string& name);

// Opens `name` in the program's directory with a standard-library mode
// ("r", "rb", "w", ...); null when it cannot be opened.
std::FILE* open_data_file(const std::string& name, const char* mode);

}  // namespace obk
