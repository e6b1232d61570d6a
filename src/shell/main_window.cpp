/*
 * Receives the main window's messages and drives the program's views from them. A command is
 * checked, asks its dialog, becomes current_command and runs; graphs are then drawn by the paint
 * message and movies by the timer. Long work calls poll_messages, which lets further messages in,
 * so these handlers can run while a drawing is still in progress. They coordinate through flags in
 * the one ShellState: stop_requested ends the work, redraw_pending asks for a new drawing and
 * help_pending turns the next command into a help request.
 */
#include "shell/main_window.h"

#include <algorithm>

#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"
#include "dialogs/command_dialogs.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "drawing/surface.h"
#include "format/format.h"
#include "location/city_database.h"
#include "location/site_clock.h"
#include "movies/day_night_movie.h"
#include "movies/stars.h"
#include "movies/world_map_file.h"
#include "output/report_viewer.h"
#include "shell/command_dispatch.h"
#include "shell/frame_rate.h"
#include "shell/help_and_about.h"
#include "shell/menu_state.h"
#include "shell/movie_timer.h"
#include "shell/site_display.h"
#include "shell/smooth_drawing.h"

namespace obk {

namespace {

constexpr const char* MODULE = "obk";
constexpr int MSG_GDI_ERROR = 693;
constexpr int MSG_NO_TIMER = 692;
constexpr int MSG_LATITUDE_ABOVE_60 = 123;
constexpr int MSG_NO_STAR_DATABASE = 685;
constexpr int MSG_STARS_NOT_LOADED = 686;
constexpr int MSG_BAD_WORLD_MAP = 908;
constexpr int STR_HELP_FILE = 853;

constexpr int PLANETARIUM = 64;
constexpr int DAY_NIGHT = 61;
// The limit itself is allowed: commands marked low_latitudes_only run at 60.0 and are refused at
// 60.1.
constexpr double HIGHEST_LATITUDE = 60.0;
// The far end of both scroll bars, and the position that the End key sends.
constexpr int SCROLL_RANGE = 360;

ShellState& instance() {
    static ShellState s;
    return s;
}

// Does not check the range; the value has to fit in 16 bits.
std::int16_t to_16(int value) {
    return static_cast<std::int16_t>(value);
}

// ------------------------------------------------------------- creation

std::int32_t on_create(Window& window) {
    // The order matters. The window is stored first because load_frame_rate marks the menu through
    // it, and the cities are loaded before the site clock and the command defaults, which both
    // work from the location.
    ShellState& s = shell();
    s.window = &window;
    s.help_file_path = program_file_path(load_string(STR_HELP_FILE));
    load_colors();
    load_frame_rate();
    build_pens();
    load_cities(s.location);
    apply_site_clock(s.location);
    apply_smooth_drawing(window);
    set_command_defaults(command_params(), s.location);
    {
        // The inner block gives the context back as soon as the character cell is measured. The
        // mapping is in pixels, as it is when a report is painted.
        std::unique_ptr<DeviceContext> dc = window.context();
        fail_if(dc == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
        DrawSurface surface{*dc};
        Size client = window.client_size();
        map_surface(surface, MAP_PIXELS, client.width, client.height, false);
        s.cell_width = to_16(char_width(surface));
        s.cell_height = to_16(line_height(surface));
    }
    // The dialog procedures are plain functions on this desktop: there is
    // nothing to prepare before they run.
    if (!load_star_catalogue(program_file_path(STAR_FILE))) {
        show_message(&window, MSG_NO_STAR_DATABASE, false);
    }
    fail_if(!desktop().set_timer(TIMER_ID, focused_timer_ms()), MSG_NO_TIMER, MODULE, __LINE__);
    show_site();
    return 0;
}

void on_destroy() {
    ShellState& s = shell();
    // The timer stops before the pens, stars and cities that a movie frame may use are freed. The
    // window pointer is cleared near the end, and the quit message comes last to end the main
    // loop.
    desktop().kill_timer(TIMER_ID);
    open_help(HelpCommand::quit, 0, "", MODULE);
    discard_screen_image();
    free_pens();
    report_free(s.report);
    free_star_catalogue();
    free_cities();
    s.window = nullptr;
    desktop().post_quit_message(0);
}

void on_size(const Message& message) {
    ShellState& s = shell();
    s.redraw_pending = 1;
    // The first size becomes the smallest the views are laid out for. After a first 640 x 480, a
    // window of 500 x 600 is treated as 640 x 600, so its drawing extends past the right edge.
    if (!s.size_received) {
        s.size_received = true;
        s.client_width = s.min_client_width = to_16(message.width);
        s.client_height = s.min_client_height = to_16(message.height);
    } else {
        s.client_width = to_16(std::max<int>(message.width, s.min_client_width));
        s.client_height = to_16(std::max<int>(message.height, s.min_client_height));
    }
    // The kept image has the old size, and on_paint would copy it instead of drawing again.
    discard_screen_image();
    if (s.report.line_count > 0 && s.window != nullptr) {
        report_set_thumb_pages(*s.window, s.report, s.cell_width, s.cell_height);
    }
    show_site();
    restart_timer();
}

void ask_to_save() {
    ask_save_cities();
    save_colors(false);
}

void reload_regional_settings() {
    intl_decimal_char(true);
    intl_time_separator(true);
    intl_date_separator(true);
    intl_time_leading_zero(true);
    intl_leading_zero(true);
    intl_date_order(true);
    bool day_two_digits = false;
    bool month_two_digits = false;
    intl_date_digits(true, day_two_digits, month_two_digits);
}

// ------------------------------------------------------------- painting

void copy_screen_image(DeviceContext& dc, Picture& image) {
    // The image's context takes over the window's mapping, so that the same logical rectangle
    // covers the same pixels in both; otherwise the copy would read the source in different units.
    std::unique_ptr<DeviceContext> memory = image.context();
    fail_if(memory == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    fail_if(!memory->set_mapping(dc.mapping()), MSG_GDI_ERROR, MODULE, __LINE__);
    fail_if(!dc.block_copy(Rect{0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT}, *memory, Point{0, 0},
                           RasterOp::copy),
            MSG_GDI_ERROR, MODULE, __LINE__);
}

void on_paint(Window& window) {
    // Chooses what to show in a fixed order: the report if it has lines, then the kept screen
    // image, then a new drawing of the graph. Movie frames are not drawn here but in on_timer; a
    // movie without a kept image leaves at the early return.
    ShellState& s = shell();
    std::unique_ptr<DeviceContext> dc = window.begin_paint();
    fail_if(dc == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    // The paint may erase the bottom row: the next progress call draws it.
    progress_line_covered();
    ViewKind kind = view_kind_of(s.current_command);
    if ((kind == VIEW_MOVIE || kind == VIEW_NONE) && screen_image() == nullptr &&
        s.report.line_count == 0) {
        return;
    }
    DrawSurface surface{*dc};
    if (s.report.line_count > 0) {
        map_surface(surface, MAP_PIXELS, s.client_width, s.client_height, true);
        report_paint(surface, s.report, s.cell_height, s.client_height);
        return;
    }
    map_surface(surface, MAP_LOGICAL, s.client_width, s.client_height, true);
    if (Picture* image = screen_image()) {
        copy_screen_image(*dc, *image);
        return;
    }
    if (kind == VIEW_GRAPH) {
        // The menus are disabled first because the graph polls for messages while it draws, and a
        // command could otherwise start in the middle of it.
        set_menu_state(VIEW_GRAPH, 0, false);
        // A paint that arrives while the graph polls must not start a second drawing.
        std::int16_t graph = s.current_command;
        s.current_command = 0;
        draw_graph(graph, surface);
        // After a stop the command stays 0, so later paints copy the image kept by stop_command
        // and do not start the graph again.
        if (!s.stop_requested) {
            s.current_command = graph;
        }
    }
    if (view_kind_of(s.current_command) != VIEW_MOVIE) {
        set_menu_state(VIEW_NONE, 0, true);
    }
    // Only a finished drawing is kept: a pending redraw means that the graph was cut short or is
    // out of date. Later paints then copy the image without calculating the graph again.
    if (view_kind_of(s.current_command) == VIEW_GRAPH && !s.redraw_pending && window.has_focus()) {
        capture_screen_image();
    }
    // The paint's context is released before a new paint is requested. The flag has to be cleared
    // as well, or the next drawing would end at its first poll.
    dc.reset();
    if (s.redraw_pending) {
        s.redraw_pending = 0;
        window.invalidate(true);
    }
}

void on_timer(Window& window) {
    ShellState& s = shell();
    // The timer runs from the creation of the window, so ticks also arrive when no movie is
    // current.
    if (view_kind_of(s.current_command) != VIEW_MOVIE) {
        return;
    }
    std::unique_ptr<DeviceContext> dc = window.context();
    fail_if(dc == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    DrawSurface surface{*dc};
    map_surface(surface, MAP_LOGICAL, s.client_width, s.client_height, true);
    tick_movie(s.current_command, surface);
    s.frame_counter += 1;
}

void on_scroll(const Message& message) {
    ShellState& s = shell();
    // Panning moves the view, so with trails on the kept image is dropped first. A report is
    // tested separately, by its line count, because it can be on the window whatever the current
    // command is.
    if (s.current_command == PLANETARIUM) {
        if (s.jet_trails_on) {
            discard_screen_image();
        }
        scroll_planetarium(message);
    }
    if (s.report.line_count >= 1) {
        ScrollDirection direction = message.kind == MessageKind::hscroll
                                        ? ScrollDirection::horizontal
                                        : ScrollDirection::vertical;
        report_scroll(direction, static_cast<int>(message.wparam), message.lparam, s.cell_width,
                      s.cell_height, s.report);
        show_site();
    }
}

// Keys are turned into scroll messages sent to the window, so that keyboard and scroll bars share
// the handling in on_scroll.
void send_scroll(MessageKind kind, int code, int position) {
    Message m;
    m.kind = kind;
    m.wparam = static_cast<std::uint32_t>(code);
    m.lparam = position;
    desktop().send_message(m);
}

void on_key_down(const Message& message) {
    switch (static_cast<int>(message.wparam)) {
    case KEY_UP:
        send_scroll(MessageKind::vscroll, SCROLL_LINE_UP, 0);
        break;
    case KEY_DOWN:
        send_scroll(MessageKind::vscroll, SCROLL_LINE_DOWN, 0);
        break;
    case KEY_PAGE_UP:
        send_scroll(MessageKind::vscroll, SCROLL_PAGE_UP, 0);
        break;
    case KEY_PAGE_DOWN:
        send_scroll(MessageKind::vscroll, SCROLL_PAGE_DOWN, 0);
        break;
    // Home and End act as if the thumb were dropped at either end, position 0 or 360.
    case KEY_HOME:
        send_scroll(MessageKind::vscroll, SCROLL_THUMB_POSITION, 0);
        break;
    case KEY_END:
        send_scroll(MessageKind::vscroll, SCROLL_THUMB_POSITION, SCROLL_RANGE);
        break;
    case KEY_LEFT:
        send_scroll(MessageKind::hscroll, SCROLL_LINE_UP, 0);
        break;
    case KEY_RIGHT:
        send_scroll(MessageKind::hscroll, SCROLL_LINE_DOWN, 0);
        break;
    case KEY_F1:
        open_help(HelpCommand::index, 0, "", MODULE);
        // The answer is ignored on purpose: asking uses up this key press, so that the next
        // on_enter_idle does not take it for a new one.
        f1_pressed();
        break;
    default:
        break;
    }
}

void on_enter_idle(const Message& message) {
    // Notices F1 while a dialog or menu has control and key messages do not reach on_key_down.
    if (!f1_pressed()) {
        return;
    }
    Message m;
    if (message.wparam == IDLE_FROM_DIALOG) {
        m.kind = MessageKind::dialog_help;
        m.wparam = HELP_REQUEST_MESSAGE;
    } else {
        // In a menu, a Return key is posted to choose the highlighted item. Its command then
        // reaches on_command, which sees the flag and opens that item's help instead of running
        // it.
        shell().help_pending = 1;
        m.kind = MessageKind::key_down;
        m.wparam = KEY_RETURN;
    }
    desktop().post_message(m);
}

// The command message; false when the desktop's default handling takes it.
bool on_command(Window& window, int command) {
    ShellState& s = shell();
    // Clears the stop of an earlier command, which would otherwise end the new one at its first
    // poll.
    s.stop_requested = 0;
    if (s.help_pending) {
        int context = help_context_of(command);
        if (context != -1) {
            s.help_pending = 0;
            open_help(HelpCommand::context, context, "", MODULE);
            return false;
        }
    }
    // This test and the two after it come before the dialog and before any change of state, so a
    // refused command leaves the current view untouched.
    if (command == PLANETARIUM && star_catalogue() == nullptr) {
        show_message(&window, MSG_STARS_NOT_LOADED, false);
        return true;
    }
    // A map that cannot be drawn is named before the dialog: the window
    // stays as it is and the movie does not start.
    if (command == DAY_NIGHT) {
        if (std::optional<std::string> problem = world_map_problem(world_map_path())) {
            show_message_with_detail(&window, MSG_BAD_WORLD_MAP, *problem);
            return true;
        }
    }
    const CommandSpec* entry = find_command(command);
    if (entry != nullptr && entry->low_latitudes_only && s.location.latitude > HIGHEST_LATITUDE) {
        show_message(&window, MSG_LATITUDE_ABOVE_60, false);
        return true;
    }
    ViewKind kind = view_kind_of(command);
    if (kind != VIEW_NONE) {
        // The dialog comes first: Cancel leaves the report, graph or frozen
        // frame on the window and the menus as they were.
        // The menus are grayed while it is open; no command runs when it
        // can be chosen, so "as they were" is all enabled.
        set_menu_state(kind, command, false);
        if (!ask_command_dialog(command)) {
            set_menu_state(VIEW_NONE, 0, true);
            return true;
        }
        // Set only once the dialog is accepted. The old report must be freed, since on_paint shows
        // a report with lines before anything else.
        s.current_command = to_16(command);
        report_free(s.report);
        show_site();
    }
    run_command(command, true);
    return true;
}

}  // namespace

ShellState& shell() {
    return instance();
}

CommandParams& command_params() {
    static CommandParams params;
    return params;
}

// Assigns into the existing objects, so references obtained earlier from shell() and
// command_params() stay valid and see the fresh values.
void reset_shell_state() {
    instance() = ShellState{};
    command_params() = CommandParams{};
}

// Commands 68 to 73, which adjust a movie, count as no view, so on_command leaves the running
// movie current. The value 0 that follows a stop is no view either.
ViewKind view_kind_of(int command) {
    if (command >= 11 && command <= 24) {
        return VIEW_GRAPH;
    }
    if (command >= 61 && command <= 67) {
        return VIEW_MOVIE;
    }
    if (command >= 80 && command <= 93) {
        return VIEW_REPORT;
    }
    return VIEW_NONE;
}

void hide_scroll_bars(int which) {
    Window* window = shell().window;
    if (window == nullptr) {
        return;
    }
    // 0 means the horizontal bar, 1 the vertical and 3 both; other values change nothing.
    if (which == 0 || which == 3) {
        window->set_scroll_range(ScrollBar::horizontal, 0, 0, true);
        window->set_scroll_page(ScrollBar::horizontal, 0);
    }
    if (which == 1 || which == 3) {
        window->set_scroll_range(ScrollBar::vertical, 0, 0, true);
        window->set_scroll_page(ScrollBar::vertical, 0);
    }
}

void show_scroll_bars(int which, int position) {
    Window* window = shell().window;
    if (window == nullptr) {
        return;
    }
    for (ScrollBar bar : {ScrollBar::horizontal, ScrollBar::vertical}) {
        if (which == 3 || which == static_cast<int>(bar)) {
            window->set_scroll_range(bar, 0, SCROLL_RANGE, false);
            window->set_scroll_position(bar, position, true);
        }
    }
}

void stop_command() {
    ShellState& s = shell();
    // The flag reaches work in progress through poll_messages. The timer stops before the capture
    // so that the movie stands still, and the image must be kept because, once the command is 0,
    // on_paint has nothing else to show.
    s.stop_requested = 1;
    stop_timer();
    capture_screen_image();
    s.current_command = 0;
    set_menu_state(VIEW_NONE, 0, true);
}

bool poll_messages(bool redraw_aborts) {
    ShellState& s = shell();
    Desktop& d = desktop();
    Message message;
    // The flag is tested before each message is taken, so a resize or gain of focus ends the loop
    // at once and the remaining messages stay queued. Dispatching may run WNDPROC and change the
    // shell state under the caller.
    while (!(redraw_aborts && s.redraw_pending) && d.peek_message(message)) {
        if (message.kind == MessageKind::quit) {
            // The main loop must still see it.
            d.post_quit_message(static_cast<int>(message.wparam));
            break;
        }
        if (!d.translate_accelerator(message)) {
            d.dispatch_message(message);
        }
    }
    // True tells the caller to give up its work; a pending redraw counts only for callers that
    // passed redraw_aborts.
    return s.stop_requested || (redraw_aborts && s.redraw_pending);
}

std::int32_t WNDPROC(Window& window, const Message& message) {
    ShellState& s = shell();
    switch (message.kind) {
    case MessageKind::create:
        return on_create(window);
    case MessageKind::destroy:
        on_destroy();
        return 0;
    case MessageKind::size:
        on_size(message);
        return 0;
    case MessageKind::focus_gained:
        // Uses up an F1 press made while another window had the focus, so that it does not open
        // help here later.
        f1_pressed();
        s.redraw_pending = 1;
        window.invalidate(true);
        restart_timer();
        return 0;
    case MessageKind::focus_lost:
        slow_timer();
        return 0;
    case MessageKind::paint:
        on_paint(window);
        return 0;
    case MessageKind::close:
        // The questions come before the default handling, because closing leads to on_destroy,
        // which frees the cities.
        ask_to_save();
        return desktop().default_handling(window, message);
    case MessageKind::shutdown:
        if (message.wparam == 1) {
            ask_to_save();
        }
        return desktop().default_handling(window, message);
    case MessageKind::settings_changed:
        // The new formats are read first, then the kept image is dropped; otherwise the repaint
        // would copy a picture made with the old settings.
        reload_regional_settings();
        build_pens();
        discard_screen_image();
        window.invalidate(true);
        return desktop().default_handling(window, message);
    case MessageKind::key_down:
        on_key_down(message);
        return 0;
    case MessageKind::key_up:
        restart_timer();
        return desktop().default_handling(window, message);
    case MessageKind::command:
        if (!on_command(window, static_cast<int>(message.wparam))) {
            return desktop().default_handling(window, message);
        }
        return 0;
    case MessageKind::timer:
        on_timer(window);
        return 0;
    case MessageKind::hscroll:
    case MessageKind::vscroll:
        on_scroll(message);
        return 0;
    case MessageKind::menu_opened:
        // The movie pauses while a menu is open; the selection message with MENU_CLOSING starts
        // the timer again.
        stop_timer();
        return desktop().default_handling(window, message);
    case MessageKind::menu_selection:
        if (message.lparam == MENU_CLOSING) {
            restart_timer();
        }
        return desktop().default_handling(window, message);
    case MessageKind::enter_idle:
        on_enter_idle(message);
        return desktop().default_handling(window, message);
    default:
        return desktop().default_handling(window, message);
    }
}

// Joins the two parts as they are, so program_directory must end with its separator.
std::string program_file_path(const std::string& name) {
    return desktop().program_directory() + name;
}

// Returns null when the file cannot be opened; otherwise the caller owns the file and must close
// it.
std::FILE* open_data_file(const std::string& name, const char* mode) {
    return std::fopen(program_file_path(name).c_str(), mode);
}

}  // namespace obk
