// The command table: for every menu and accelerator command, what runs after
// the handling common to all commands: the report commands with their
// dialogs and generators, the graph and movie commands with their dialogs,
// and the commands that act at once (help, print, speed, zoom, trails, stop,
// copy, colours, tick marks, location).
#pragma once

#include <cstdint>

#include "base/run_control.h"
#include "drawing/graph_frame.h"
#include "drawing/surface.h"
#include "movies/movie_engine.h"
#include "shell/obk.h"

namespace obk {

// A report generator as the table calls it: the window surface (pixel
// mapping), its run control, the dialog values, a copy of the site, the
// buffer, the phase number and the Almanac flag.
using ReportRunner = void (*)(DrawSurface& surface, RunControl& run, const CommandParams& params,
                              Location location, ReportBuffer& buffer, int phase, bool almanac);

// A graph drawn on the painting surface (logical mapping over the client
// width and height) with the Display menu's options; it polls `run` with
// redraw_aborts set and returns early when that says stop.
using GraphFunction = void (*)(DrawSurface& surface, RunControl& run, const GraphOptions& options,
                               const CommandParams& params, Location location);

// One movie frame on the window surface (logical mapping over `width` x
// `height` pixels); `options` holds the ticks since the movie started and
// the Jet Trails choice.  The planetarium moves the view fields of
// `location` and the free-view flag.
using MovieTick = void (*)(DrawSurface& surface, int width, int height, const MovieOptions& options,
                           CommandParams& params, Location& location);

// The planetarium's handling of a scroll message (it pans the view).
using PlanetariumScroll = void (*)(const Message& message, Location& location);

// Runs the table entry of `command`; numbers not in the table do nothing.
void run_command(int command);

// The Almanac: the report sections of commands 80 to 92, in that order, for
// `params.year` and its months into `buffer` with the Almanac flag.  The
// year-range sections cover the one year and the planet sections every
// planet (both written into `params`, as the Almanac shares them); a stop
// (the Stop flag of `run`) ends the section running and skips the rest.
void run_almanac_sections(DrawSurface& surface, RunControl& run, CommandParams& params,
                          const Location& location, ReportBuffer& buffer);

// Draws graph `command` (11..24) on `surface`; nothing when the graph has no
// drawing.
void draw_graph(int command, DrawSurface& surface);

// Draws one frame of movie `command` (61..67).
void tick_movie(int command, DrawSurface& surface);

// Passes a scroll message to the planetarium.
void scroll_planetarium(const Message& message);

// The graph, movie and planetarium modules put their drawing into the table
// here (tests put drawings of their own).  Null removes it.
void set_graph_function(int command, GraphFunction graph);
void set_movie_tick(int command, MovieTick tick);
void set_planetarium_scroll(PlanetariumScroll scroll);
// Back to the table as built (tests).
void reset_command_table();

}  // namespace obk
