// The application shell: the main window's state and its window procedure,
// command dispatch, the message pump of long computations and the data files
// beside the program.  Message-driven on the desktop layer; one thread,
// re-entered only through poll_messages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "desktop/desktop.h"

namespace obk {

// What the window shows, by command number.
enum ViewKind { VIEW_REPORT = 0, VIEW_GRAPH = 1, VIEW_MOVIE = 2, VIEW_NONE = 3 };

// 11-24 graphs, 61-67 movies, 80-93 reports; anything else (0 too) none.
ViewKind view_kind_of(int command);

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
