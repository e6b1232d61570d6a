/*
 * Runs the shell's commands by number. run_command looks the number up in three tables, and a
 * report is then built completely within the call, while a graph or movie only asks its dialog,
 * becomes the current command and restarts the timer. The drawing of those views comes later
 * through draw_graph and tick_movie, which call functions that must have been put in beforehand
 * with the set_ functions. Dialog values travel in the shared command_params(), and the rest of
 * the state lives in shell().
 */
#include "shell/commands.h"

#include <array>
#include <optional>

#include "dialogs/dial.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "location/location.h"
#include "movies/movie_engine.h"
#include "output/clipbrd.h"
#include "output/printer.h"
#include "reports/calendar_report.h"
#include "reports/conj_opp_report.h"
#include "reports/easter_report.h"
#include "reports/eclipse_reports.h"
#include "reports/eclipse_search.h"
#include "reports/meteor_report.h"
#include "reports/moon_apsides_report.h"
#include "reports/planet_apsides_report.h"
#include "reports/planet_view_report.h"
#include "reports/seasons_report.h"
#include "reports/static_text_report.h"
#include "reports/twilight_report.h"
#include "shell/errors.h"
#include "shell/help.h"
#include "shell/menufcns.h"
#include "shell/shell_run_control.h"
#include "shell/timer.h"

namespace obk {

namespace {

constexpr const char* MODULE = "obk";
constexpr int MSG_GDI_ERROR = 693;
constexpr int MSG_NO_DIALOG = 698;
constexpr int MSG_MENU_ERROR = 860;

constexpr int ALMANAC = 93;
constexpr int DAY_NIGHT = 61;
constexpr int FIRST_GRAPH = 11;
constexpr int LAST_GRAPH = 24;
constexpr int FIRST_MOVIE = 61;
constexpr int LAST_MOVIE = 67;
// Every body's bit and more: the Almanac's planet sections cover all planets.
constexpr SmallSet ALMANAC_PLANETS = 0x0000FFFF;

// ------------------------------------------------------------ reports

void introduction(DrawSurface& surface, RunControl& run, const CommandParams&, Location,
                  ReportBuffer& buffer, int phase, bool almanac) {
    report_static_text(surface, run, buffer, 700, 799, phase, almanac);
}

// The year-range reports read year and stop_year, the monthly ones year, month and stop_month. A
// new adapter must read only fields that its dialog fills in and that the Almanac also sets or
// leaves valid.
void dates_of_easter(DrawSurface& surface, RunControl& run, const CommandParams& p, Location,
                     ReportBuffer& buffer, int phase, bool almanac) {
    report_dates_of_easter(surface, run, p.year, p.stop_year, buffer, phase, almanac);
}

void planet_view_info(DrawSurface& surface, RunControl& run, const CommandParams& p,
                      Location location, ReportBuffer& buffer, int phase, bool almanac) {
    report_planet_view_info(surface, run, p.year, p.month, p.stop_month, location, p.planets,
                            buffer, phase, almanac);
}

void planet_apsides(DrawSurface& surface, RunControl& run, const CommandParams& p,
                    Location location, ReportBuffer& buffer, int phase, bool almanac) {
    report_planet_apsides(surface, run, p.year, p.stop_year, location, p.planets, buffer, phase,
                          almanac);
}

void planet_conj_opp(DrawSurface& surface, RunControl& run, const CommandParams& p,
                     Location location, ReportBuffer& buffer, int phase, bool almanac) {
    report_planet_conj_opp(surface, run, p.year, p.month, p.stop_month, location, p.planets, buffer,
                           phase, almanac);
}

void planet_data(DrawSurface& surface, RunControl& run, const CommandParams&, Location,
                 ReportBuffer& buffer, int phase, bool almanac) {
    report_static_text(surface, run, buffer, 600, 640, phase, almanac);
}

void calendar(DrawSurface& surface, RunControl& run, const CommandParams& p, Location location,
              ReportBuffer& buffer, int phase, bool almanac) {
    report_calendar(surface, run, p.year, p.month, p.stop_month, location, buffer, phase, almanac);
}

void seasons(DrawSurface& surface, RunControl& run, const CommandParams& p, Location location,
             ReportBuffer& buffer, int phase, bool almanac) {
    report_seasons(surface, run, p.year, p.stop_year, location, buffer, phase, almanac);
}

void lunar_eclipses(DrawSurface& surface, RunControl& run, const CommandParams& p,
                    Location location, ReportBuffer& buffer, int phase, bool almanac) {
    // The flag selects the kind of eclipse: true here, false in solar_eclipses, with the same
    // search range in both.
    report_eclipses(surface, run, location, true, p.year, p.stop_year, buffer, phase, almanac);
}

void solar_eclipses(DrawSurface& surface, RunControl& run, const CommandParams& p,
                    Location location, ReportBuffer& buffer, int phase, bool almanac) {
    report_eclipses(surface, run, location, false, p.year, p.stop_year, buffer, phase, almanac);
}

void moon_apsides(DrawSurface& surface, RunControl& run, const CommandParams& p, Location location,
                  ReportBuffer& buffer, int phase, bool almanac) {
    report_moon_apsides(surface, run, location, p.year, p.month, p.stop_month, buffer, phase,
                        almanac);
}

void meteor_showers(DrawSurface& surface, RunControl& run, const CommandParams& p,
                    Location location, ReportBuffer& buffer, int phase, bool almanac) {
    report_meteor_showers(surface, run, location, p.year, p.month, p.stop_month, buffer, phase,
                          almanac);
}

void twilight(DrawSurface& surface, RunControl& run, const CommandParams& p, Location location,
              ReportBuffer& buffer, int phase, bool almanac) {
    report_twilight(surface, run, location, p.year, p.month, p.stop_month, buffer, phase, almanac);
}

using D = CommandDialog;
// Reports that ask nothing.
constexpr std::optional<CommandDialog> NO_DIALOG;

// run_report uses the whole row, but run_almanac_sections reads only command, runner and phase, so
// no section opens its own dialog inside the Almanac.
struct ReportEntry {
    int command;
    std::optional<CommandDialog> dialog;
    int caption;          // string number; 0: the dialog's own caption
    bool planets_months;  // DIAL_PLANETS with the months shown, Earth and distance hidden
    ReportRunner runner;  // null: the Almanac, which runs the other entries
    int phase;
};

// Row order is the order of the Almanac's sections, and the Almanac row must stay last because the
// section loop ends there: a report placed after it would run alone but be left out of the
// Almanac. The array size must equal the number of rows, since a spare row would be zero-filled
// and answer to command 0.
constexpr std::array<ReportEntry, 14> REPORTS = {{
    {80, NO_DIALOG, 0, false, introduction, PHASE_INTRODUCTION},
    {81, D::year_mr, 70, false, calendar, PHASE_CALENDAR},
    {82, D::year_range, 75, false, seasons, PHASE_SEASONS},
    {83, D::year_range, 76, false, dates_of_easter, PHASE_EASTER},
    {84, D::year_range, 78, false, lunar_eclipses, PHASE_LUNAR_ECLIPSES},
    {85, D::year_range, 77, false, solar_eclipses, PHASE_SOLAR_ECLIPSES},
    {86, D::planets, 80, true, planet_view_info, PHASE_PLANET_VIEW_INFO},
    {87, D::planet_apsides, 0, false, planet_apsides, PHASE_PLANET_APSIDES},
    {88, D::planets, 81, true, planet_conj_opp, PHASE_PLANET_CONJ_OPP},
    {89, NO_DIALOG, 0, false, planet_data, PHASE_PLANET_DATA},
    {90, D::year_mr, 71, false, moon_apsides, PHASE_MOON_APSIDES},
    {91, D::year_mr, 72, false, meteor_showers, PHASE_METEOR_SHOWERS},
    {92, D::year_mr, 73, false, twilight, PHASE_TWILIGHT},
    {ALMANAC, D::year_mr, 74, false, nullptr, 0},
}};

// ------------------------------------------------------ graphs and movies

// What a movie's dialog values change in the Location.
enum : unsigned {
    COPY_STEP = 1,  // speed step = Day/Night step
    COPY_SPEED = 2,
    COPY_ANGLE = 4,
    COPY_TURBO = 8,
    COPY_SCROLL_BARS = 16,  // shown at 180 while the view is free, else hidden
};

// The three show_ fields count only when the dialog is D::planets, and copies only when
// view_kind_of calls the command a movie, so the graph rows leave copies at 0.
struct ViewEntry {
    int command;
    CommandDialog dialog;
    int caption;      // 0: the dialog's own caption
    bool show_earth;  // DIAL_PLANETS options
    bool show_months;
    bool show_distance;
    unsigned copies;
};

// The numbers must stay within FIRST_GRAPH to LAST_GRAPH or FIRST_MOVIE to LAST_MOVIE. A row
// outside them would still open its dialog, but the set_ functions would ignore its drawing and
// nothing would appear.
constexpr std::array<ViewEntry, 21> VIEWS = {{
    {11, D::jm_graph, 0, false, false, false, 0},
    {12, D::planets, 90, false, false, false, 0},
    {13, D::planets, 91, false, false, false, 0},
    {14, D::planets, 92, false, false, false, 0},
    {15, D::planets, 93, false, false, false, 0},
    {16, D::planets, 106, true, false, true, 0},
    {17, D::planet_angle, 0, false, false, false, 0},
    {18, D::year, 82, false, false, false, 0},
    {19, D::year, 83, false, false, false, 0},
    {20, D::year, 84, false, false, false, 0},
    {21, D::year, 85, false, false, false, 0},
    {22, D::year, 86, false, false, false, 0},
    {23, D::year, 87, false, false, false, 0},
    {24, D::year_month, 88, false, false, false, 0},
    {61, D::dn_movie, 0, false, false, false, COPY_STEP},
    {62, D::ec_movies, 63, false, false, false, COPY_SPEED | COPY_ANGLE},
    {63, D::ec_movies, 64, false, false, false, COPY_SPEED | COPY_ANGLE},
    {64, D::pl_movie, 0, false, false, false,
     COPY_SCROLL_BARS | COPY_SPEED | COPY_ANGLE | COPY_TURBO},
    {65, D::jm_movies, 66, false, false, false, COPY_SPEED},
    {66, D::jm_movies, 67, false, false, false, COPY_SPEED},
    {67, D::bs_movie, 0, false, false, false, COPY_SPEED | COPY_ANGLE},
}};

// The drawings of the graphs and movies, which the program's start-up puts
// in (set_graph_function, set_movie_tick); an empty entry draws nothing.
struct CommandTableState {
    // Indexed by the command number itself, hence the size of LAST_GRAPH + 1, which is 25; slots 0
    // to 10 stay unused. The movie array likewise has 68 slots and uses 61 to 67.
    std::array<GraphFunction, LAST_GRAPH + 1> graphs{};
    std::array<MovieTick, LAST_MOVIE + 1> ticks{};
    PlanetariumScroll planetarium_scroll = nullptr;
};

// The one table is built on the first call with all its entries null, so drawings can be
// registered at any point of start-up.
CommandTableState& table() {
    static CommandTableState s;
    return s;
}

// Gives a reference, so callers need no null test of their own; this relies on fail_if not
// returning when its condition holds.
Window& main_window() {
    Window* window = shell().window;
    fail_if(window == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    return *window;
}

void run_dialog_checked(CommandDialog which, int caption) {
    CommandParams& params = command_params();
    if (caption != 0) {
        params.title = static_cast<std::int16_t>(caption);
    }
    fail_if(run_command_dialog(which, params) == -1, MSG_NO_DIALOG, MODULE, __LINE__);
}

void run_almanac(DrawSurface& surface) {
    run_almanac_sections(surface, shell_run_control(), command_params(), shell().location,
                         shell().report);
}

// Builds the report synchronously, from dialog to final repaint. The closing steps run after
// Cancel too, so the menus, the scroll bars and the complete flag end in the same state either
// way.
void run_report(const ReportEntry& entry) {
    ShellState& s = shell();
    Window& window = main_window();
    // No command is current while the dialog is open; the number is stored only after
    // confirmation, so a cancelled report leaves 0 here.
    s.current_command = 0;
    hide_scroll_bars(3);
    // Cleared before the first repaint and set again just before the last one, so any painting in
    // between finds the report marked unfinished.
    s.report.complete = 0;
    discard_screen_image();
    window.invalidate(true);
    window.update();

    std::unique_ptr<DeviceContext> dc = window.context();
    fail_if(dc == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    DrawSurface surface{*dc};
    Size client = window.client_size();
    map_surface(surface, MAP_PIXELS, client.width, client.height, true);

    // Stays true for rows without a dialog, so commands 80 and 89 run at once.
    bool confirmed = true;
    if (entry.dialog) {
        // The params outlive a command, so all three options are set each time. Command 16, for
        // example, leaves Earth and distance on, and they would otherwise still be on when command
        // 86 opens the same dialog.
        if (entry.planets_months) {
            command_params().show_earth = false;
            command_params().show_months = true;
            command_params().show_distance = false;
        }
        run_dialog_checked(*entry.dialog, entry.caption);
        confirmed = !command_params().cancelled;
    }
    if (entry.command == ALMANAC) {
        if (confirmed) {
            s.current_command = ALMANAC;
            run_almanac(surface);
        } else {
            // Only a cancelled Almanac raises the stop flag; the other reports simply skip their
            // runner.
            s.stop_requested = 1;
        }
    } else if (confirmed) {
        s.current_command = static_cast<std::int16_t>(entry.command);
        if (entry.runner != nullptr) {
            // The false marks a report run on its own; the Almanac passes true to the same runner.
            // The location goes by value, so the runner cannot alter the shell's.
            entry.runner(surface, shell_run_control(), command_params(), s.location, s.report,
                         entry.phase, false);
        }
    }

    // The surface was made from this context and must not be used from here on. The context is
    // given back before the window is repainted.
    dc.reset();
    set_menu_state(VIEW_NONE, 0, true);
    s.report.complete = 1;
    show_scroll_bars(3, 0);
    window.invalidate(true);
    window.update();
}

// The bits are tested independently, so a row may combine them. Command 64 has 16 + 2 + 4 + 8 =
// 30, which handles the scroll bars, speed, angle and turbo but leaves speed_step alone.
void copy_into_location(unsigned copies) {
    ShellState& s = shell();
    if (copies & COPY_SCROLL_BARS) {
        if (command_params().free_view) {
            show_scroll_bars(3, 180);
        } else {
            hide_scroll_bars(3);
        }
    }
    if (copies & COPY_STEP) {
        s.location.speed_step = command_params().dn_step;
    }
    if (copies & COPY_SPEED) {
        s.location.time_speed = command_params().time_speed;
    }
    if (copies & COPY_ANGLE) {
        s.location.view_angle = command_params().view_angle;
    }
    if (copies & COPY_TURBO) {
        s.location.turbo = command_params().turbo ? 1 : 0;
    }
}

// Prepares a graph or movie without drawing it. Once confirmed, the stored command number tells
// later painting and ticking what to show; after Cancel it stays 0 and the menu goes back to no
// view.
void run_view(const ViewEntry& entry) {
    ShellState& s = shell();
    Window& window = main_window();
    hide_scroll_bars(3);
    // tick_movie hands this counter to the movie, so clearing it makes each movie start from tick
    // zero.
    s.frame_counter = 0;
    s.current_command = 0;
    s.pending_command = static_cast<std::int16_t>(entry.command);
    // run_command_dialog is told only the dialog kind, and one kind serves several commands, as
    // D::year does for 18 to 23; the params carry the number that tells them apart.
    command_params().pending_command = s.pending_command;

    if (entry.dialog == D::planets) {
        command_params().show_earth = entry.show_earth;
        command_params().show_months = entry.show_months;
        command_params().show_distance = entry.show_distance;
    }
    run_dialog_checked(entry.dialog, entry.caption);
    bool movie = view_kind_of(entry.command) == VIEW_MOVIE;
    // Also after Cancel: the values are those the dialog last accepted.
    if (movie) {
        copy_into_location(entry.copies);
    }
    if (!command_params().cancelled) {
        s.current_command = static_cast<std::int16_t>(entry.command);
        restart_timer();
    } else {
        set_menu_state(VIEW_NONE, 0, true);
    }
    // Done after Cancel as well, so no image of the earlier view is kept. Unlike run_report,
    // nothing here calls update() after the invalidation.
    discard_screen_image();
    s.redraw_pending = 0;
    window.invalidate(true);
}

// --------------------------------------------------------- other commands

void check_item(int command, bool checked) {
    fail_if(!main_window().check_menu_item(command, checked), MSG_MENU_ERROR, MODULE, __LINE__);
}

// Both speeds are stepped whichever movie is running: command 61 takes speed_step from its dialog,
// the other movies time_speed.
void change_speed(bool up) {
    Location& l = shell().location;
    l.time_speed = step_time_speed(l.time_speed, up);
    l.speed_step = step_day_night_speed(l.speed_step, up);
}

void zoom(bool in) {
    ShellState& s = shell();
    // With trails on, the stored image is dropped before the angle changes, so nothing drawn at
    // the old angle is carried into the new view.
    if (s.jet_trails_on) {
        discard_screen_image();
    }
    s.location.view_angle = zoom_view_angle(s.location.view_angle, in);
}

// The image is dropped when switching either way, and the menu mark is set from the new value, so
// the flip must come before check_item.
void toggle_jet_trails() {
    ShellState& s = shell();
    discard_screen_image();
    s.jet_trails_on = !s.jet_trails_on;
    check_item(72, s.jet_trails_on != 0);
}

// The choice depends on whether the report buffer holds lines, not on the current command. An
// empty buffer prints the window instead, with a flag that is true only for command 61.
void print() {
    ShellState& s = shell();
    if (s.report.line_count > 0) {
        print_report(s.report);
    } else {
        print_window_image(s.current_command == DAY_NIGHT);
    }
}

void about() {
    fail_if(desktop().run_dialog(about_template(), DIAL_ABOUT) == -1, MSG_NO_DIALOG, MODULE,
            __LINE__);
}

void assign_colors() {
    Window& window = main_window();
    window.invalidate(true);
    window.update();
    int result = desktop().run_dialog(assign_colors_template(), DIAL_ASSIGN_COLORS);
    fail_if(result == -1, MSG_NO_DIALOG, MODULE, __LINE__);
    // Only a result of 1 rebuilds the pens; any other result except -1 leaves them as they are.
    if (result == 1) {
        build_pens();
    }
}

void set_location() {
    fail_if(run_set_location(shell().location) == -1, MSG_NO_DIALOG, MODULE, __LINE__);
}

struct ActionEntry {
    int command;
    void (*action)();
};

// The lambdas capture nothing, which lets them convert to plain function pointers; an action must
// fetch its state from shell(). Command 73 reverses time by negating the speed, so 5 becomes -5
// and 0 stays 0, and the cast is needed because negation yields an int.
const std::array<ActionEntry, 20> ACTIONS = {{
    {31, [] { open_help(HelpCommand::index, 0, "", MODULE); }},
    {32, [] { open_help(HelpCommand::keyword, 0, "keys", MODULE); }},
    {33, [] { open_help(HelpCommand::keyword, 0, "commands", MODULE); }},
    {35, [] { open_help(HelpCommand::help_on_help, 0, "", MODULE); }},
    {36, about},
    {51, [] { desktop().send_message(Message{MessageKind::close}); }},
    {52, print},
    {53, run_printer_setup},
    {68, [] { change_speed(false); }},
    {69, [] { change_speed(true); }},
    {70, [] { zoom(true); }},
    {71, [] { zoom(false); }},
    {72, toggle_jet_trails},
    {73,
     [] { shell().location.time_speed = static_cast<std::int16_t>(-shell().location.time_speed); }},
    {100, stop_command},
    {110, [] { copy_to_clipboard(shell().report); }},
    {120, assign_colors},
    {121,
     [] {
         // Commands 121 and 122 act as a pair of radio items: each marks itself and clears the
         // other, so both handlers must change together.
         check_item(121, true);
         check_item(122, false);
     }},
    {122,
     [] {
         check_item(121, false);
         check_item(122, true);
     }},
    {130, set_location},
}};

}  // namespace

void run_almanac_sections(DrawSurface& surface, RunControl& run, CommandParams& params,
                          const Location& location, ReportBuffer& buffer) {
    // Only the end year and the planets are overwritten, and they stay so in the caller's params
    // afterwards. The months are kept as they were given.
    params.stop_year = params.year;
    params.planets = ALMANAC_PLANETS;
    for (const ReportEntry& section : REPORTS) {
        // Tested before each section, so a stop already raised on entry leaves the buffer
        // untouched, though the params have changed by then.
        if (section.command == ALMANAC || run.stop_requested()) {
            break;
        }
        if (section.runner != nullptr) {
            // The runner takes its location by value, so each section starts from the caller's
            // unchanged one.
            section.runner(surface, run, params, location, buffer, section.phase, true);
        }
    }
}

// No number occurs in two tables, so the search order does not affect the result. An unknown
// number is ignored without an error.
void run_command(int command) {
    for (const ReportEntry& entry : REPORTS) {
        if (entry.command == command) {
            run_report(entry);
            return;
        }
    }
    for (const ViewEntry& entry : VIEWS) {
        if (entry.command == command) {
            run_view(entry);
            return;
        }
    }
    for (const ActionEntry& entry : ACTIONS) {
        if (entry.command == command) {
            entry.action();
            return;
        }
    }
}

void draw_graph(int command, DrawSurface& surface) {
    // The check must come before the cast, since a negative number would turn into a huge index.
    if (command < FIRST_GRAPH || command > LAST_GRAPH) {
        return;
    }
    GraphFunction graph = table().graphs[static_cast<std::size_t>(command)];
    if (graph != nullptr) {
        ShellState& s = shell();
        graph(surface, shell_run_control(), shell_graph_options(), command_params(), s.location);
    }
}

void tick_movie(int command, DrawSurface& surface) {
    if (command < FIRST_MOVIE || command > LAST_MOVIE) {
        return;
    }
    MovieTick tick = table().ticks[static_cast<std::size_t>(command)];
    if (tick != nullptr) {
        ShellState& s = shell();
        // Unlike a graph, a movie gets the params and the location by reference, so what it
        // changes there is still in place at the next tick.
        tick(surface, s.client_width, s.client_height,
             MovieOptions{s.frame_counter, s.jet_trails_on != 0}, command_params(), s.location);
    }
}

void scroll_planetarium(const Message& message) {
    if (table().planetarium_scroll != nullptr) {
        table().planetarium_scroll(message, shell().location);
    }
}

// A number outside the graph range is ignored. A second call for the same number replaces the
// first, and null makes the graph draw nothing.
void set_graph_function(int command, GraphFunction graph) {
    if (command >= FIRST_GRAPH && command <= LAST_GRAPH) {
        table().graphs[static_cast<std::size_t>(command)] = graph;
    }
}

void set_movie_tick(int command, MovieTick tick) {
    if (command >= FIRST_MOVIE && command <= LAST_MOVIE) {
        table().ticks[static_cast<std::size_t>(command)] = tick;
    }
}

void set_planetarium_scroll(PlanetariumScroll scroll) {
    table().planetarium_scroll = scroll;
}

// Clears the graphs, the movie ticks and the scroll handler together. Commands can still be chosen
// afterwards, but their views stay empty until drawings are registered again.
void reset_command_table() {
    table() = CommandTableState{};
}

}  // namespace obk
