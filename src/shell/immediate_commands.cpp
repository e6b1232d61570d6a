/*
 * Carries out the menu commands that need no parameter dialog, working directly on the shell state
 * and the main window. Opposite commands share one helper with a flag, so faster and slower,
 * zooming in and out, and tick marks and grid lines cannot drift apart. Where a change makes the
 * kept screen image stale, the image is discarded, because painting prefers it to a new drawing. A
 * missing window, a refused menu mark or a dialog that cannot open ends in fail_if.
 */
#include "shell/immediate_commands.h"

#include "base/errors.h"
#include "desktop/error_messages.h"
#include "dialogs/command_dialogs.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "location/set_location_dialog.h"
#include "movies/movie_engine.h"
#include "output/clipboard.h"
#include "output/page_printing.h"
#include "output/printer.h"
#include "shell/command_dispatch.h"
#include "shell/help_and_about.h"
#include "shell/main_window.h"
#include "shell/site_display.h"

namespace obk {

namespace {

constexpr const char* MODULE = "obk";
constexpr int MSG_GDI_ERROR = 693;
constexpr int MSG_NO_DIALOG = 698;
constexpr int MSG_MENU_ERROR = 860;

constexpr int DAY_NIGHT_COMMAND = 61;
constexpr int JET_TRAILS = 72;
constexpr int TICK_MARKS = 121;
constexpr int GRID_LINES = 122;

// Callers need no null test: fail_if throws before the reference is formed.
Window& main_window() {
    Window* window = shell().window;
    fail_if(window == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    return *window;
}

void check_item(int command, bool checked) {
    fail_if(!main_window().check_menu_item(command, checked), MSG_MENU_ERROR, MODULE, __LINE__);
}

// The two speeds are separate values with step rules of their own, but one command moves both in
// the same direction.
void change_speed(bool up) {
    Location& l = shell().location;
    l.time_speed = step_time_speed(l.time_speed, up);
    l.speed_step = step_day_night_speed(l.speed_step, up);
}

void zoom(bool in) {
    ShellState& s = shell();
    // With trails on, the kept image goes before the angle changes, so that nothing drawn at the
    // old angle remains in it.
    if (s.jet_trails_on) {
        discard_screen_image();
    }
    s.location.view_angle = zoom_view_angle(s.location.view_angle, in);
}

}  // namespace

void help_index() {
    open_help(HelpCommand::index, 0, "", MODULE);
}

void help_keys() {
    open_help(HelpCommand::keyword, 0, "keys", MODULE);
}

void help_commands() {
    open_help(HelpCommand::keyword, 0, "commands", MODULE);
}

void help_on_help() {
    open_help(HelpCommand::help_on_help, 0, "", MODULE);
}

void show_about_box() {
    fail_if(desktop().run_dialog(about_template(), DIAL_ABOUT) == -1, MSG_NO_DIALOG, MODULE,
            __LINE__);
}

// Goes through the close message, so the questions about saving come up as they do when the window
// is closed directly.
void exit_program() {
    desktop().send_message(Message{MessageKind::close});
}

void print_view() {
    ShellState& s = shell();
    // A report on the window takes precedence over a picture.
    if (s.report.line_count > 0) {
        print_report(s.report);
    } else {
        const std::int16_t command = s.current_command;
        WindowRedraw redraw;
        // Only a graph can be drawn afresh for the page; for other views `redraw` stays empty. The
        // function holds its own copy of the command number, so a later change of current_command
        // does not affect it.
        if (view_kind_of(command) == VIEW_GRAPH) {
            redraw = [command](DrawSurface& page) { draw_graph(command, page); };
        }
        print_window_image(command == DAY_NIGHT_COMMAND, redraw);
    }
}

void printer_setup() {
    run_printer_setup();
}

void slow_down() {
    change_speed(false);
}

void speed_up() {
    change_speed(true);
}

void zoom_in() {
    zoom(true);
}

void zoom_out() {
    zoom(false);
}

void toggle_jet_trails() {
    ShellState& s = shell();
    // Discarded when switching either way, so trails neither start from an old image nor stay
    // behind in one.
    discard_screen_image();
    s.jet_trails_on = !s.jet_trails_on;
    check_item(JET_TRAILS, s.jet_trails_on != 0);
}

void reverse_time_speed() {
    // A speed of 5 becomes -5, and a second call restores it; 0 stays 0.
    shell().location.time_speed = static_cast<std::int16_t>(-shell().location.time_speed);
}

void copy_view() {
    copy_to_clipboard(shell().report);
}

void assign_colors() {
    Window& window = main_window();
    // Has the window repainted before the modal dialog opens over it.
    window.invalidate(true);
    window.update();
    int result = desktop().run_dialog(assign_colors_template(), DIAL_ASSIGN_COLORS);
    fail_if(result == -1, MSG_NO_DIALOG, MODULE, __LINE__);
    if (result == 1) {
        build_pens();
    }
}

// Moves the check mark; a graph on the window is drawn again at once in
// the new style (a frozen picture of a stopped one stays as it is).
static void choose_axis_style(bool tick_marks) {
    Window& window = main_window();
    // A mark that cannot be read counts as tick marks being on.
    const bool was = window.menu_item_checked(TICK_MARKS).value_or(true);
    check_item(TICK_MARKS, tick_marks);
    check_item(GRID_LINES, !tick_marks);
    ShellState& s = shell();
    // Choosing the style already in force draws nothing. A stopped graph has command 0, which is
    // no graph, and so keeps its picture.
    if (was != tick_marks && view_kind_of(s.current_command) == VIEW_GRAPH &&
        s.report.line_count == 0) {
        // Without this the paint would copy the kept image and never reach the drawing in the new
        // style.
        discard_screen_image();
        window.invalidate(true);
    }
}

void choose_tick_marks() {
    choose_axis_style(true);
}

void choose_grid_lines() {
    choose_axis_style(false);
}

void set_location() {
    fail_if(run_set_location(shell().location) == -1, MSG_NO_DIALOG, MODULE, __LINE__);
    show_site();
}

}  // namespace obk
