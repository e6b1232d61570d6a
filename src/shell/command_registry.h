// The command registry: every command of the workbench with its number,
// menu item, kind, the command line's name and options, the dialog it asks
// with and that dialog's validation table, and what it runs.  The shell's
// dispatch, the menus, `orbisk report|graph|movie`, `orbisk --help` and the
// tests all read this one table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_control.h"
#include "dialogs/command_dialogs.h"
#include "drawing/graph_frame.h"
#include "drawing/surface.h"
#include "movies/movie_engine.h"
#include "reports/report_buffer.h"
#include "shell/main_window.h"

namespace obk {

enum class CommandKind { report, graph, movie, action };

// A report generator as the shell calls it: the window surface (pixel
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

// A movie's handling of a scroll message (the planetarium pans its view).
using MovieScroll = void (*)(const Message& message, Location& location);

// A command that acts at once (help, print, speed, zoom, colours ...).
using CommandAction = void (*)();

// What a movie's dialog values change in the shell's Location once the
// dialog closes.
enum : unsigned {
    COPY_STEP = 1,  // speed step = Day/Night step
    COPY_SPEED = 2,
    COPY_ANGLE = 4,
    COPY_TURBO = 8,
    COPY_SCROLL_BARS = 16,  // shown at 180 while the view is free, else hidden
};

// The options of the planets dialog a command opens it with.
struct PlanetBoxes {
    bool show_earth = false;
    bool show_months = false;
    bool show_distance = false;
};

// How the command line reaches a command: `orbisk KIND NAME OPTIONS`.
struct CommandLineSpec {
    const char* name = nullptr;  // null: not on the command line
    // The shared options it accepts (cli_options.h), blank-separated; the
    // word "site" stands for every site option.
    const char* options = "";
    // Options of its own kind only (graphs: --main, --from-sun,
    // --no-numbers; movies: --star, --trails, --no-labels, --step).
    const char* own = "";
    // Its options as `orbisk --help` shows them; commands in a row with the
    // same text are listed together.
    const char* usage = "";
};

struct CommandSpec {
    int number = 0;
    CommandKind kind = CommandKind::action;
    const char* menu_text = "";  // the menu item, with its mnemonic and key
    CommandLineSpec command_line;
    std::optional<CommandDialog> dialog;
    int caption = 0;  // string number of the dialog's caption; 0 its own
    // Refused for a site more than 60 degrees from the equator (message 123).
    bool low_latitudes_only = false;
    PlanetBoxes planet_boxes;
    ReportRunner report = nullptr;  // reports
    int phase = 0;
    GraphFunction graph = nullptr;  // graphs
    MovieTick tick = nullptr;       // movies; null: the movie has no drawing
    MovieScroll scroll = nullptr;   // movies with scroll bars
    unsigned copies = 0;
    CommandAction action = nullptr;  // actions
};

// Every command, reports, graphs and movies in menu order first.
std::span<const CommandSpec> command_registry();

// The command of `number`, or null.
const CommandSpec* find_command(int number);

// The command the command line names `orbisk KIND NAME`, or null.
const CommandSpec* find_command(CommandKind kind, std::string_view name);

// The command-line names of a kind, in registry order.
std::vector<std::string> command_line_names(CommandKind kind);

// The dialog's validation table of a command (empty when it asks nothing).
std::span<const FieldCheck> validation_table(const CommandSpec& command);

// The menu item text of command `number`; empty when it has none.
std::string_view menu_text_of(int number);

// The Almanac: the report sections in registry order for `params.year` and
// its months into `buffer` with the Almanac flag.  The year-range sections
// cover the one year and the planet sections every planet (both written into
// `params`, as the Almanac shares them); a stop (the Stop flag of `run`)
// ends the section running and skips the rest.
void run_almanac_sections(DrawSurface& surface, RunControl& run, CommandParams& params,
                          const Location& location, ReportBuffer& buffer);

inline constexpr int ALMANAC_COMMAND = 93;

}  // namespace obk
