// Command dispatch: runs a command of the registry after the handling common
// to all commands — a report with its dialog and generator, a graph or
// movie with its dialog (the drawing follows on the next paint or tick), or
// a command that acts at once.
#pragma once

#include "shell/command_registry.h"

namespace obk {

// Runs command `command`; numbers not in the registry do nothing.  With
// `asked` its dialog was already confirmed by ask_command_dialog.
void run_command(int command, bool asked = false);

// Opens the dialog of a report, graph or movie command on the shell's
// values; false when it was cancelled, true when confirmed or when the
// command has none.  Nothing else changes: a cancelled command leaves the
// window and its menus as they were.
bool ask_command_dialog(int command);

// Draws graph `command` on `surface`; nothing when it has no drawing.
void draw_graph(int command, DrawSurface& surface);

// Draws one frame of movie `command`.
void tick_movie(int command, DrawSurface& surface);

// Passes a scroll message to the planetarium (the one movie with scroll
// bars).
void scroll_planetarium(const Message& message);

// Tests put drawings of their own in place of the registry's; null takes
// the registry's drawing away.  reset_command_table puts the registry's
// drawings back.
void set_graph_function(int command, GraphFunction graph);
void set_movie_tick(int command, MovieTick tick);
void set_planetarium_scroll(MovieScroll scroll);
void reset_command_table();

}  // namespace obk
