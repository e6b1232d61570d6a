/*
 * Turns a command number into work by finding its entry in the command table and branching on its
 * kind. A report runs to its end inside run_report, while a graph or movie only gets its dialog
 * and becomes the current command; draw_graph and tick_movie do the drawing when they are called
 * later. The dialog's values live in command_params and the rest in the shell state, which all
 * these steps share. A dialog can also be asked beforehand with ask_command_dialog, after which
 * run_command is told not to ask again.
 */
#include "shell/command_dispatch.h"

#include <map>

#include "base/errors.h"
#include "desktop/error_messages.h"
#include "drawing/image_store.h"
#include "output/report_viewer.h"
#include "shell/menu_state.h"
#include "shell/movie_timer.h"
#include "shell/shell_run_control.h"
#include "shell/site_display.h"

namespace obk {

namespace {

constexpr const char* MODULE = "obk";
constexpr int MSG_GDI_ERROR = 693;
constexpr int MSG_NO_DIALOG = 698;
constexpr int PLANETARIUM_COMMAND = 64;

// Drawings put in place of the registry's (tests).
struct Replacements {
    // Keyed by command number. An entry holding null still counts as a replacement, so that
    // command then draws nothing.
    std::map<int, GraphFunction> graphs;
    std::map<int, MovieTick> ticks;
    MovieScroll planetarium_scroll = nullptr;
};

// A local static is built on first use, so the maps exist however early a setter is called.
Replacements& replacements() {
    static Replacements r;
    return r;
}

Window& main_window() {
    Window* window = shell().window;
    // The dereference below relies on fail_if not returning when its condition holds.
    fail_if(window == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    return *window;
}

// Opens the command's dialog on the shell's values; the planets dialog with
// the command's boxes.
void run_dialog_checked(const CommandSpec& command) {
    // The command must have a dialog, as `command.dialog` is dereferenced here. The parameters are
    // shared by all commands, so the boxes set below remain for later dialogs.
    CommandParams& params = command_params();
    if (command.dialog == CommandDialog::planets) {
        params.show_earth = command.planet_boxes.show_earth;
        params.show_months = command.planet_boxes.show_months;
        params.show_distance = command.planet_boxes.show_distance;
    }
    // A caption of 0 leaves the title of an earlier command in place.
    if (command.caption != 0) {
        params.title = static_cast<std::int16_t>(command.caption);
    }
    // -1 means the dialog could not be run; Cancel is no error and is read from `cancelled` by the
    // callers.
    fail_if(run_command_dialog(*command.dialog, params) == -1, MSG_NO_DIALOG, MODULE, __LINE__);
}

void run_report(const CommandSpec& command, bool asked) {
    ShellState& s = shell();
    Window& window = main_window();
    // Stays 0 while the dialog is open and after Cancel; the number is set just before the
    // generator starts.
    s.current_command = 0;
    hide_scroll_bars(3);
    s.report.complete = 0;
    discard_screen_image();
    window.invalidate(true);
    window.update();

    // Kept for the whole run, since `surface` draws through it and the generator echoes each line
    // there.
    std::unique_ptr<DeviceContext> dc = window.context();
    fail_if(dc == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    DrawSurface surface{*dc};
    Size client = window.client_size();
    map_surface(surface, MAP_PIXELS, client.width, client.height, true);

    // Remains true for a report without a dialog, or one whose dialog was already answered.
    bool confirmed = true;
    if (command.dialog && !asked) {
        run_dialog_checked(command);
        confirmed = !command_params().cancelled;
    }
    // The Almanac has its own runner for its sections. Any other report is called with `almanac`
    // false, so its progress covers the whole bar instead of the share of its phase.
    if (command.number == ALMANAC_COMMAND) {
        if (confirmed) {
            s.current_command = ALMANAC_COMMAND;
            run_almanac_sections(surface, shell_run_control(), command_params(), s.location,
                                 s.report);
        } else {
            s.stop_requested = 1;
        }
    } else if (confirmed) {
        s.current_command = static_cast<std::int16_t>(command.number);
        command.report(surface, shell_run_control(), command_params(), s.location, s.report,
                       command.phase, false);
    }

    // Released only after the last use of `surface`, and before the window is painted again.
    dc.reset();
    set_menu_state(VIEW_NONE, 0, true);
    // Set after a stopped or cancelled report as well: it says that nothing more will be added,
    // not that every line is there.
    s.report.complete = 1;
    show_scroll_bars(3, 0);
    report_set_thumb_pages(window, s.report, s.cell_width, s.cell_height);
    show_site();
    window.invalidate(true);
    window.update();
}

// Moves only the values whose bits are set in `copies`, so a movie whose dialog lacks a field
// leaves the site's value alone.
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

// A graph or movie: the dialog now, the drawing on the next paint or tick.
void run_view(const CommandSpec& command, bool asked) {
    ShellState& s = shell();
    Window& window = main_window();
    hide_scroll_bars(3);
    s.frame_counter = 0;
    s.current_command = 0;
    // The pending number names the command being asked about, while the current one stays 0 until
    // the dialog is accepted.
    s.pending_command = static_cast<std::int16_t>(command.number);
    command_params().pending_command = s.pending_command;

    if (!asked) {
        run_dialog_checked(command);
    }
    // Also after Cancel: the values are those the dialog last accepted.
    if (command.kind == CommandKind::movie) {
        copy_into_location(command.copies);
    }
    // When `asked` is true no dialog ran here, and the flag still holds the answer left by
    // ask_command_dialog. Nothing may reset it between the two calls.
    if (!command_params().cancelled) {
        s.current_command = static_cast<std::int16_t>(command.number);
        restart_timer();
    } else {
        set_menu_state(VIEW_NONE, 0, true);
    }
    // Dropped after Cancel too, so the paint requested below cannot reuse the earlier picture.
    discard_screen_image();
    s.redraw_pending = 0;
    window.invalidate(true);
}

// Looks for a replacement first and falls back to the registered drawing; one template serves both
// graphs and movie ticks.
template <typename Drawing>
Drawing drawing_of(const std::map<int, Drawing>& replaced, int command, Drawing registered) {
    const auto found = replaced.find(command);
    return found == replaced.end() ? registered : found->second;
}

}  // namespace

// True means go on with run_command. That includes unknown numbers, commands without a dialog and
// actions, for which nothing is asked.
bool ask_command_dialog(int number) {
    const CommandSpec* command = find_command(number);
    if (command == nullptr || !command->dialog || command->kind == CommandKind::action) {
        return true;
    }
    if (command->kind != CommandKind::report) {
        command_params().pending_command = static_cast<std::int16_t>(number);
    }
    // On Cancel the current command and the stored screen image are untouched, unlike in run_view,
    // which clears both whatever the answer.
    run_dialog_checked(*command);
    if (!command_params().cancelled) {
        return true;
    }
    // The movie values the dialog last accepted still reach the site; the
    // scroll bars stay as the window shows them.
    if (command->kind == CommandKind::movie) {
        copy_into_location(command->copies & ~static_cast<unsigned>(COPY_SCROLL_BARS));
    }
    return false;
}

void run_command(int number, bool asked) {
    const CommandSpec* command = find_command(number);
    if (command == nullptr) {
        return;
    }
    // `asked` matters only to reports and views; an action runs at once without a dialog from
    // here.
    switch (command->kind) {
    case CommandKind::report:
        run_report(*command, asked);
        break;
    case CommandKind::graph:
    case CommandKind::movie:
        run_view(*command, asked);
        break;
    case CommandKind::action:
        command->action();
        break;
    }
}

void draw_graph(int number, DrawSurface& surface) {
    const CommandSpec* command = find_command(number);
    // A number of another kind is ignored, since its entry is not a graph to be drawn.
    if (command == nullptr || command->kind != CommandKind::graph) {
        return;
    }
    if (GraphFunction graph = drawing_of(replacements().graphs, number, command->graph)) {
        graph(surface, shell_run_control(), shell_graph_options(), command_params(),
              shell().location);
    }
}

void tick_movie(int number, DrawSurface& surface) {
    const CommandSpec* command = find_command(number);
    if (command == nullptr || command->kind != CommandKind::movie) {
        return;
    }
    if (MovieTick tick = drawing_of(replacements().ticks, number, command->tick)) {
        ShellState& s = shell();
        // The options are built anew on each tick, so the frame counter, the trails switch and the
        // timer's step share are those of this moment.
        tick(surface, s.client_width, s.client_height,
             MovieOptions{s.frame_counter, s.jet_trails_on != 0,
                          movie_step_share(focused_timer_ms())},
             command_params(), s.location);
    }
}

void scroll_planetarium(const Message& message) {
    const CommandSpec* planetarium = find_command(PLANETARIUM_COMMAND);
    // The replacement comes first, then the registered handler, and null if the command is not in
    // the table. The current command is not checked, so the caller decides when a scroll belongs
    // to the planetarium.
    MovieScroll scroll = replacements().planetarium_scroll != nullptr
                             ? replacements().planetarium_scroll
                         : planetarium == nullptr ? nullptr
                                                  : planetarium->scroll;
    if (scroll != nullptr) {
        scroll(message, shell().location);
    }
}

void set_graph_function(int number, GraphFunction graph) {
    const CommandSpec* command = find_command(number);
    if (command != nullptr && command->kind == CommandKind::graph) {
        // Storing null silences the graph instead of bringing back the registered one;
        // reset_command_table does that.
        replacements().graphs[number] = graph;
    }
}

void set_movie_tick(int number, MovieTick tick) {
    const CommandSpec* command = find_command(number);
    if (command != nullptr && command->kind == CommandKind::movie) {
        replacements().ticks[number] = tick;
    }
}

void set_planetarium_scroll(MovieScroll scroll) {
    // Here null does restore the registered handler, because scroll_planetarium tests the pointer
    // itself.
    replacements().planetarium_scroll = scroll;
}

void reset_command_table() {
    // Assigning a fresh value clears both maps and the scroll handler together, so a field added
    // to the struct is reset as well.
    replacements() = Replacements{};
}

}  // namespace obk
