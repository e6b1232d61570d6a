// The main window: the shell's state and the window procedure, the scroll
// bars, the message pump of long computations and the data files beside
// the program.  Message-driven on the desktop layer; one thread,
// re-entered only through poll_messages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "astro/site.h"
#include "desktop/desktop.h"
#include "reports/report_buffer.h"

namespace obk {

struct CommandParams;

// What the window shows, by command number.
enum ViewKind { VIEW_REPORT = 0, VIEW_GRAPH = 1, VIEW_MOVIE = 2, VIEW_NONE = 3 };

// 11-24 graphs, 61-67 movies, 80-93 reports; anything else (0 too) none.
ViewKind view_kind_of(int command);

// The shell's state, one instance for the life of the window.
struct ShellState {
    Window* window = nullptr;
    std::int16_t current_command = 0;  // what the window shows; 0 while a graph is drawn
    std::int16_t pending_command = 0;  // the graph or movie whose dialog is open
    std::int16_t stop_requested = 0;
    std::int16_t redraw_pending = 0;
    std::int16_t help_pending = 0;
    std::int16_t jet_trails_on = 0;
    std::uint32_t frame_counter = 0;  // movie ticks since the command started
    std::int16_t frame_rate = 4;      // movie frames per second (shell/frame_rate.h)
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
};

ShellState& shell();

// The dialog values of every command (dialogs/dial.h), owned by the shell.
CommandParams& command_params();

// Back to the state before the window existed, dialog values included
// (tests).
void reset_shell_state();

// The window procedure of the main window.
std::int32_t WNDPROC(Window& window, const Message& message);

// Command 100: stops the running report, graph or movie and keeps the
// window's picture as the screen image.
void stop_command();

// Scroll bars: `which` 0 horizontal, 1 vertical, 3 both.  Hiding sets the
// range 0..0; showing sets 0..360 at `position` and redraws.
void hide_scroll_bars(int which);
void show_scroll_bars(int which, int position);

// Non-blocking message pump of long computations: dispatches waiting
// messages (through the accelerator table) and never waits.  True means
// stop: the Stop command was chosen, or `redraw_aborts` is set and the
// window must be drawn again.
bool poll_messages(bool redraw_aborts);

// The path of `name` in the program's directory (or ORBISK_HOME), never the
// current directory.
std::string program_file_path(const std::string& name);

// Opens `name` in the program's directory with a standard-library mode
// ("r", "rb", "w", ...); null when it cannot be opened.
std::FILE* open_data_file(const std::string& name, const char* mode);

}  // namespace obk
