// The shell's own state: what the window shows, the flags that long work
// and the window procedure share, the drawing area and the single instances
// of the report buffer, the site and the dialog values.
#pragma once

#include <cstdint>
#include <string>

#include "astro/site.h"
#include "desktop/desktop.h"
#include "dialogs/dial.h"
#include "reports/reports.h"

namespace obk {

// The shell's state, one instance for the life of the window.
struct ShellState {
    Window* window = nullptr;
    std::int16_t current_command = 0;    // what the window shows; 0 while a graph is drawn
    std::int16_t pending_command = 0;    // the graph or movie whose dialog is open
    std::int16_t stop_requested = 0;
    std::int16_t redraw_pending = 0;
    std::int16_t help_pending = 0;
    std::int16_t jet_trails_on = 0;
    std::uint32_t frame_counter = 0;     // movie ticks since the command started
    bool size_received = false;
    // The area the 1000 x 750 logical plane is mapped onto, pixels: the
    // client size, never less than the first client size.
    std::int16_t client_width = 0;
    std::int16_t client_height = 0;
    std::int16_t min_client_width = 0;
    std::int16_t min_client_height = 0;
    // The fixed system font's cell on the window, pixels.
    std::int16_t cell_width = 0;
    std::int16_t cell_height = 0;
    std::string help_file_path;
    ReportBuffer report;
    Location location;
    CommandParams params;
};

ShellState& shell();
// Back to the state before the window existed (tests).
void reset_shell_state();

}  // namespace obk
