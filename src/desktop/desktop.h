// The windowing desktop the program runs on, as small interfaces named by
// role: message queue and window procedure, timer, menus, scroll bars,
// message boxes, modal dialogs, drawing, pictures, clipboard, help, profile,
// clock, key state and printers.  desktop/qt implements it on Qt 6 and
// desktop/headless in memory; nothing here depends on either.
//
// All text crossing these interfaces is single-byte ISO 8859-1 (the degree
// sign is 0xB0); implementations convert at their own edges.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace obk {

// ---------------------------------------------------------------- geometry

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Edges in the units of the context they are used with; right and bottom
// are exclusive in device pixels, as on the desktop.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A colour as red, green and blue bytes.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb make_rgb(int r, int g, int b) {
    return Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
               static_cast<std::uint8_t>(b)};
}

// ---------------------------------------------------------------- messages

enum class MessageKind {
    create,
    destroy,
    size,  // width, height = new client size
    focus_gained,
    focus_lost,
    paint,
    close,
    shutdown,  // wparam 1 = the desktop really shuts down
    settings_changed,
    key_down,  // wparam = virtual key
    key_up,    // wparam = virtual key
    command,   // wparam = command number
    timer,     // wparam = timer id
    hscroll,   // wparam = scroll code, lparam = thumb position
    vscroll,   // wparam = scroll code, lparam = thumb position
    menu_opened,
    menu_selection,  // wparam = item, lparam = flags (MENU_CLOSING = closing)
    enter_idle,      // wparam = IDLE_FROM_DIALOG or IDLE_FROM_MENU
    dialog_help,     // the help request posted to a dialog (HELP_REQUEST_MESSAGE)
    quit,            // wparam = exit code
};

struct Message {
    MessageKind kind = MessageKind::paint;
    std::uint32_t wparam = 0;
    std::int32_t lparam = 0;
    int width = 0;  // size messages
    int height = 0;
};

// Menu-selection flags value of a menu that is being closed.
constexpr std::int32_t MENU_CLOSING = -1;  // all ones
constexpr std::uint32_t IDLE_FROM_DIALOG = 0;
constexpr std::uint32_t IDLE_FROM_MENU = 2;
// The first user message number plus one: the help request of a dialog.
constexpr int HELP_REQUEST_MESSAGE = 1025;

// Scroll codes.
constexpr int SCROLL_LINE_UP = 0;
constexpr int SCROLL_LINE_DOWN = 1;
constexpr int SCROLL_PAGE_UP = 2;
constexpr int SCROLL_PAGE_DOWN = 3;
constexpr int SCROLL_THUMB_POSITION = 4;
constexpr int SCROLL_THUMB_TRACK = 5;
constexpr int SCROLL_TOP = 6;
constexpr int SCROLL_BOTTOM = 7;
constexpr int SCROLL_END = 8;

// Virtual keys (the desktop's usual codes).
constexpr int KEY_BACK = 0x08;
constexpr int KEY_TAB = 0x09;
constexpr int KEY_RETURN = 0x0D;
constexpr int KEY_SHIFT = 0x10;
constexpr int KEY_CONTROL = 0x11;
constexpr int KEY_MENU = 0x12;  // Alt
constexpr int KEY_SPACE = 0x20;
constexpr int KEY_ESCAPE = 0x1B;
constexpr int KEY_PAGE_UP = 0x21;
constexpr int KEY_PAGE_DOWN = 0x22;
constexpr int KEY_END = 0x23;
constexpr int KEY_HOME = 0x24;
constexpr int KEY_LEFT = 0x25;
constexpr int KEY_UP = 0x26;
constexpr int KEY_RIGHT = 0x27;
constexpr int KEY_DOWN = 0x28;
constexpr int KEY_INSERT = 0x2D;
constexpr int KEY_DELETE = 0x2E;
constexpr int KEY_F1 = 0x70;
constexpr int KEY_F2 = 0x71;
constexpr int KEY_F3 = 0x72;
constexpr int KEY_F4 = 0x73;
constexpr int KEY_F5 = 0x74;
constexpr int KEY_F6 = 0x75;
constexpr int KEY_F7 = 0x76;
constexpr int KEY_F8 = 0x77;
constexpr int KEY_F12 = 0x7B;  // F9 to F11 lie between
// Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).

// ------------------------------------------------------------ menu resource

struct MenuItemSpec {
    int command = 0;   // 0 for a separator
    std::string text;  // "&" marks the mnemonic; a tab precedes the accelerator text
    bool separator = false;
    bool checked = false;  // check mark at start
};

struct MenuPopupSpec {
    std::string text;
    std::vector<MenuItemSpec> items;
};

struct AcceleratorSpec {
    int virtual_key = 0;
    bool control = false;
    int command = 0;
};

// ------------------------------------------------------------------ drawing

enum class MappingKind { pixels, logical };

// The mapping of a context.  With `logical`, one logical unit has the same
// device size in x and y (uniform scale), logical `extent` spans device
// `device_extent` (negative y = y upward) and logical (0, 0) sits at device
// `device_origin`.
struct Mapping {
    MappingKind kind = MappingKind::pixels;
    Size extent{1, 1};
    Size device_extent{1, 1};
    Point device_origin{0, 0};
};

struct TextMetrics {
    int height = 0;  // character cell height
    int external_leading = 0;
    int max_char_width = 0;
    int average_char_width = 0;
};

enum class PenStyle { solid, none };

struct Pen {
    PenStyle style = PenStyle::solid;
    int width = 1;  // device pixels
    Rgb colour{};
    friend bool operator==(const Pen&, const Pen&) = default;
};

// Hatch styles: -1 solid, 0 horizontal, 1 vertical, 2 forward diagonal,
// 3 backward diagonal, 4 cross, 5 diagonal cross; HATCH_HOLLOW paints nothing.
constexpr int HATCH_SOLID = -1;
constexpr int HATCH_HOLLOW = -2;

struct Brush {
    int hatch = HATCH_SOLID;
    Rgb colour{};
    friend bool operator==(const Brush&, const Brush&) = default;
};

// Raster operations of block copies and fills.
enum class RasterOp {
    copy,           // destination = source
    xor_source,     // destination = destination XOR source
    invert_source,  // destination = NOT source
    invert_dest,    // destination = NOT destination (fills)
    black,          // fills
    white,          // fills
    pattern,        // fills with the selected brush
};

// Stretched copies: `delete_scans` drops rows, `keep_white` ORs them so that
// white pixels of a monochrome source survive the shrink.
enum class StretchMode { delete_scans, keep_white, keep_black };

class Picture;

// A drawing target: the window's client area, an off-screen picture or a
// printer page.  Coordinates are in the current mapping's units.  Every
// call that can fail returns false (or an empty value) on failure; callers
// check it with fail_if.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    virtual Size device_size() const = 0;  // pixels
    virtual bool set_mapping(const Mapping& mapping) = 0;
    virtual Mapping mapping() const = 0;
    virtual Point to_device(Point logical) const = 0;
    virtual Point to_logical(Point device) const = 0;

    virtual bool save_state() = 0;  // pen, brush, colours, font, clip, mapping
    virtual bool restore_state() = 0;

    virtual bool select_system_font() = 0;  // the fixed-pitch font
    virtual bool select_font(const std::string& face, int height_points) = 0;
    virtual TextMetrics text_metrics() const = 0;  // current units
    virtual Size text_extent(const std::string& text) const = 0;
    virtual void text_out(int x, int y, const std::string& text) = 0;

    virtual void set_text_colour(Rgb colour) = 0;
    virtual void set_background_colour(Rgb colour) = 0;
    virtual void set_background_transparent(bool transparent) = 0;
    virtual bool select_pen(const Pen& pen) = 0;
    virtual Pen current_pen() const = 0;
    virtual bool select_brush(const Brush& brush) = 0;
    virtual Brush current_brush() const = 0;

    virtual void polyline(const std::vector<Point>& points) = 0;
    virtual bool ellipse(Rect box) = 0;    // false for a degenerate box
    virtual void rectangle(Rect box) = 0;  // outline in the pen, interior in the brush
    virtual void set_pixel(int x, int y, Rgb colour) = 0;
    virtual Rgb pixel(int x, int y) const = 0;
    virtual void fill(Rect box, RasterOp op) = 0;  // black, white, invert_dest or pattern

    // Block copy of `source` (its own mapping) starting at `source_origin`
    // onto `target` of this context.
    virtual bool block_copy(Rect target, const DeviceContext& source, Point source_origin,
                            RasterOp op) = 0;
    // A rectangle whose logical end lies before its start is taken mirrored
    // (from row h - 1 with height -h turns a picture upside down).
    virtual bool stretch_copy(Rect target, const DeviceContext& source, Rect source_rect,
                              StretchMode mode, RasterOp op = RasterOp::copy) = 0;

    virtual bool set_clip(Rect box) = 0;  // current units
    virtual bool clear_clip() = 0;

    // The picture this context draws on, when it draws on one.
    virtual const Picture* picture() const = 0;
};

// An off-screen bitmap; its own context draws on it.
class Picture {
public:
    virtual ~Picture() = default;
    virtual Size size() const = 0;
    virtual bool monochrome() const = 0;
    virtual std::unique_ptr<DeviceContext> context() = 0;
    virtual std::unique_ptr<Picture> clone() const = 0;
    // Saves as PNG, every write checked; false on failure with errno
    // telling why, and no partly written file left.
    virtual bool save_png(const std::string& path) const = 0;
    // The bytes save_png writes, for a destination that is not a file
    // (standard output); nothing when the picture cannot be encoded.
    virtual std::optional<std::string> png_bytes() const = 0;
    // Saves as PNG, with a colour table when the picture has at most 256
    // colours (the same pixels, written faster); false on failure.
    virtual bool save_palette_png(const std::string& path) const { return save_png(path); }
};

// ------------------------------------------------------------------ dialogs

enum class MessageIcon;
enum class MessageButtons;
enum class MessageAnswer;

enum class ControlKind {
    label,
    edit,
    combo,  // editable drop-down list
    list,   // list box
    radio,
    check,
    group,  // group box
    button,
    default_button,  // the button Enter presses
    icon,
    swatch,  // an owner-drawn colour sample
};

// A label's or group box's mnemonic moves the focus to the next control of
// the template that takes the focus (the desktop's dialog rule).
struct ControlSpec {
    int id = 0;  // -1 for static controls without id
    ControlKind kind = ControlKind::label;
    std::string text;  // "&" marks the mnemonic
    int row = 0;       // layout cell, in the parent's grid
    int column = 0;
    int column_span = 1;
    bool sorted = false;  // lists and combos
    int group = 0;        // radio buttons of one group
    int parent = 0;       // id of the group box holding the control; 0 the dialog
    int row_span = 1;
    // Preferred size in dialog units (a quarter of the average character
    // width, an eighth of the character height); 0 the control's natural size.
    int width = 0;
    int height = 0;
};

struct DialogTemplate {
    std::string name;     // DIAL_YEAR, DIAL_PLANETS, ...
    std::string caption;  // empty: set by the procedure
    std::vector<ControlSpec> controls;
};

enum class DialogEventKind { init, command, help_request, swatch_paint };

struct DialogEvent {
    DialogEventKind kind = DialogEventKind::init;
    int control = 0;       // command: the control; swatch_paint: the swatch; help: the focus
    int notification = 0;  // command: LIST_SELECTION_CHANGED, LIST_DOUBLE_CLICK, ...
};

constexpr int NOTIFY_CLICKED = 0;
constexpr int LIST_SELECTION_CHANGED = 1;
constexpr int LIST_DOUBLE_CLICK = 2;
constexpr int EDIT_CHANGED = 0x300;
// The ids of the OK and Cancel buttons; Enter presses the default button,
// Esc and the dialog's close button press DIALOG_CANCEL.
constexpr int DIALOG_OK = 1;
constexpr int DIALOG_CANCEL = 2;

// A running modal dialog, its controls addressed by id.  Each call returns
// false (or an empty value) when the control does not exist.
class Dialog {
public:
    virtual ~Dialog() = default;
    virtual void set_caption(const std::string& caption) = 0;
    virtual bool has_control(int id) const = 0;
    virtual std::optional<std::string> text(int id) const = 0;
    virtual bool set_text(int id, const std::string& text) = 0;
    virtual bool set_checked(int id, bool checked) = 0;
    virtual std::optional<bool> checked(int id) const = 0;
    virtual bool enable(int id, bool enabled) = 0;
    virtual bool show(int id, bool shown) = 0;
    virtual bool focus(int id) = 0;
    virtual bool select_all_text(int id) = 0;
    virtual bool limit_text(int id, int characters) = 0;
    virtual int list_add(int id, const std::string& entry) = 0;  // index or -1
    // Adds all of `entries` as list_add would one by one (a sorted list
    // keeps them sorted, equal ones in their order); false when one cannot
    // be added.  A desktop fills its list in one pass.
    virtual bool list_add_all(int id, const std::vector<std::string>& entries) {
        for (const std::string& entry : entries) {
            if (list_add(id, entry) < 0) {
                return false;
            }
        }
        return true;
    }
    virtual bool list_clear(int id) = 0;
    virtual bool list_select(int id, int index) = 0;  // -1 clears
    virtual int list_selection(int id) const = 0;     // -1 none
    virtual int list_count(int id) const = 0;         // -1 no control
    virtual std::optional<std::string> list_text(int id, int index) const = 0;
    virtual int list_find(int id, const std::string& prefix) const = 0;
    // A drawing context on a swatch control, valid during swatch_paint.
    virtual std::unique_ptr<DeviceContext> swatch_context(int id) = 0;
    virtual bool redraw(int id) = 0;
    virtual void end(int result) = 0;
    // A message box owned by the dialog (modal to it); the default shows it
    // through the desktop without an owner window.
    virtual MessageAnswer message_box(const std::string& text, const std::string& caption,
                                      MessageIcon icon, MessageButtons buttons);
};

// Returns true when it handled the event.
using DialogProc = std::function<bool(Dialog&, const DialogEvent&)>;

// -------------------------------------------------------------- the window

enum class ScrollBar { horizontal = 0, vertical = 1 };

struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
};

class Window {
public:
    virtual ~Window() = default;

    virtual Size client_size() const = 0;
    virtual void invalidate(bool erase) = 0;
    virtual void invalidate_rect(Rect area, bool erase) = 0;
    virtual void update() = 0;  // paints now when invalid
    virtual void scroll_contents(int dx, int dy) = 0;
    virtual bool is_minimised() const = 0;
    virtual bool has_focus() const = 0;

    // A drawing context on the client area (the window's picture).
    virtual std::unique_ptr<DeviceContext> context() = 0;
    // The context of a paint message; the paint ends when it is destroyed.
    virtual std::unique_ptr<DeviceContext> begin_paint() = 0;

    virtual void set_scroll_range(ScrollBar bar, int minimum, int maximum, bool redraw) = 0;
    virtual ScrollRange scroll_range(ScrollBar bar) const = 0;
    virtual void set_scroll_position(ScrollBar bar, int position, bool redraw) = 0;
    virtual int scroll_position(ScrollBar bar) const = 0;
    // The share of the range one page is, in range units (0: the desktop's
    // own choice): the thumb's size shows it.  Page requests still come to the program as scroll
    // codes.
    virtual void set_scroll_page(ScrollBar bar, int page) = 0;
    virtual int scroll_page(ScrollBar bar) const = 0;
    virtual bool scroll_bar_visible(ScrollBar bar) const = 0;

    // Menus: false when the item or position does not exist.
    virtual bool enable_menu_popup(int position, bool enabled) = 0;
    virtual bool enable_menu_item(int command, bool enabled) = 0;
    virtual bool check_menu_item(int command, bool checked) = 0;
    virtual std::optional<bool> menu_item_checked(int command) const = 0;
    virtual std::optional<bool> menu_item_enabled(int command) const = 0;
    virtual std::optional<bool> menu_popup_enabled(int position) const = 0;
    virtual bool enable_close_item(bool enabled) = 0;
    virtual bool close_item_enabled() const = 0;
    virtual void redraw_menu_bar() = 0;

    virtual bool set_focus() = 0;
    virtual void destroy() = 0;

    // What the window shows besides its title (the current site): the
    // desktop joins the two in its own way, "Title \u2014 detail".  Empty
    // shows the title alone.
    virtual void set_title_detail(const std::string& detail) = 0;
    virtual std::string title_detail() const = 0;
    // A line of status below the client area; empty hides it.
    virtual void set_status_text(const std::string& text) = 0;
    virtual std::string status_text() const = 0;

    // A disabled window takes no keyboard, mouse or menu input; it still
    // paints and hears its timer (a modeless box works meanwhile).
    virtual void enable_input(bool enabled) = 0;
    virtual bool input_enabled() const = 0;
};

using WindowProc = std::function<std::int32_t(Window&, const Message&)>;

struct WindowSpec {
    std::string title;
    int width = 0;  // outer size in pixels
    int height = 0;
    std::vector<MenuPopupSpec> menu;
    std::vector<AcceleratorSpec> accelerators;
    // The desktop restores the place the user left the window at, and
    // keeps it when the window is destroyed.
    bool remember_place = false;
    // The window has a status line below its client area from the start.
    bool status_line = false;
};

// ---------------------------------------------------------- message boxes

enum class MessageIcon { none, exclamation, information, question, stop };
enum class MessageButtons { ok, ok_cancel, yes_no, yes_no_cancel };
enum class MessageAnswer { ok = 1, cancel = 2, yes = 6, no = 7 };

// ----------------------------------------------------------------- printing

struct PrinterInfo {
    std::string name;
    std::string driver;
    std::string port;
};

// What the pages of a printer are like.  A job's page() is `page` pixels
// large; a pixel is aspect_x wide for aspect_y high (relative values).
struct PrinterCapabilities {
    Size page;  // printable area, pixels
    int dots_per_inch_x = 0;
    int dots_per_inch_y = 0;
    int aspect_x = 1;
    int aspect_y = 1;
    bool images = true;         // takes block copies of pictures
    bool scalable_text = true;  // draws text at any height, not only its own sizes
};

// One font of a printer face as the printer enumerates it; sizes in the
// printer's pixels (height: the height the font is selected at).
struct PrinterFont {
    std::string face;
    int height = 0;
    int width = 0;       // average character width
    int weight = 400;    // 400 regular, 700 bold
    int escapement = 0;  // tenths of a degree
    int orientation = 0;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    bool fixed_pitch = false;
    bool device = false;    // built into the printer
    bool raster = false;    // one size only (a bitmap font)
    bool truetype = false;  // an outline font of the desktop
};

// One print job.  Pages are drawn on `page()` (pixel mapping, the
// printer's own fixed-pitch font selected); next_page ends the page and
// begins the next one, which the printer receives only when something is
// drawn on it; finish ends the document, abort throws it away.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual DeviceContext& page() = 0;
    virtual bool next_page() = 0;
    virtual bool finish() = 0;
    virtual void abort() = 0;
    // True when the page keeps lines and text as vectors at the printer's
    // resolution: a picture is then drawn again on it rather than copied.
    virtual bool draws_vectors() const { return false; }
    // For such a page: how many page pixels the drawings that follow give
    // one pixel of the window they were made for (pens, fonts, dots).
    virtual void set_window_scale(double) {}
};

// ------------------------------------------------------------------- clock

struct LocalDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct KeyState {
    bool down = false;           // down now
    bool pressed_since = false;  // pressed since the last question
};

enum class SystemColour { window, window_text };

enum class HelpCommand { index, keyword, context, help_on_help, quit };

// ---------------------------------------------------------------- desktop

class Desktop {
public:
    virtual ~Desktop() = default;

    // Whether the window's lines, curves and text are drawn smoothly
    // (antialiased); the pictures of a desktop without a screen keep their
    // exact pixels.
    virtual void set_smooth_drawing(bool) {}

    // The one main window.
    virtual Window* create_main_window(const WindowSpec& desc, WindowProc procedure) = 0;
    virtual Window* main_window() = 0;
    virtual std::int32_t default_handling(Window& window, const Message& message) = 0;

    // Message queue.  Posted messages are delivered in order; paint and
    // timer messages are produced only when nothing else waits.
    virtual void post_message(const Message& message) = 0;
    virtual std::int32_t send_message(const Message& message) = 0;
    virtual bool peek_message(Message& message) = 0;  // removes one, never waits
    virtual bool get_message(Message& message) = 0;   // waits; false for quit
    virtual bool translate_accelerator(const Message& message) = 0;
    virtual std::int32_t dispatch_message(const Message& message) = 0;
    virtual void post_quit_message(int exit_code) = 0;

    // Timer (the program uses id 1).
    virtual bool set_timer(int id, unsigned milliseconds) = 0;
    virtual void kill_timer(int id) = 0;

    virtual MessageAnswer message_box(Window* owner, const std::string& text,
                                      const std::string& caption, MessageIcon icon,
                                      MessageButtons buttons) = 0;

    // Runs a modal dialog; the result the procedure passed to end(), or -1
    // when the dialog could not be created.
    virtual int run_dialog(const DialogTemplate& dialog, DialogProc procedure) = 0;

    virtual bool set_clipboard_text(const std::string& text) = 0;
    // The desktop's text convention: lines end in CR LF and a form feed
    // marks a page (true), or lines end in LF alone and text has no page
    // marks (false).
    virtual bool crlf_text() { return true; }
    virtual bool set_clipboard_picture(const Picture& picture) = 0;

    virtual bool help(const std::string& help_file, HelpCommand command, int context,
                      const std::string& keyword) = 0;

    // The desktop profile ("intl", "windows", "devices", "printerports").
    virtual std::string profile_string(const std::string& section, const std::string& key,
                                       const std::string& fallback) = 0;
    // The program's own settings file (ini format).
    virtual std::string settings_string(const std::string& file, const std::string& section,
                                        const std::string& key, const std::string& fallback) = 0;
    virtual bool write_settings_string(const std::string& file, const std::string& section,
                                       const std::string& key, const std::string& value) = 0;
    // Several keys of one section at once.  A desktop with settings files
    // replaces the file once, so that all of them are saved or none (a
    // kill part-way cannot leave half a change); this one writes them in
    // turn.
    virtual bool
    write_settings_strings(const std::string& file, const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& entries) {
        for (const auto& [key, value] : entries) {
            if (!write_settings_string(file, section, key, value)) {
                return false;
            }
        }
        return true;
    }

    // The directory of the running program, ending in '/'.
    virtual std::string program_directory() = 0;

    virtual LocalDateTime local_time() = 0;
    // The same clock in UT; none when the desktop cannot tell (then the
    // callers fall back to the local reading).
    virtual std::optional<LocalDateTime> utc_time() { return std::nullopt; }
    virtual std::uint32_t tick_count() = 0;  // milliseconds, wraps at 2^32
    virtual void set_busy_cursor(bool busy) = 0;
    virtual KeyState async_key_state(int virtual_key) = 0;
    virtual Rgb system_colour(SystemColour which) = 0;

    // Pictures: colour ones compatible with the screen, or monochrome.
    virtual std::unique_ptr<Picture> create_picture(int width, int height,
                                                    bool monochrome = false) = 0;
    virtual std::unique_ptr<Picture> load_picture(const std::string& path) = 0;
    // The fixed system font's metrics on the screen, in pixels.
    virtual TextMetrics system_font_metrics() = 0;

    // Printers are found by name; the other fields are the desktop's own.
    virtual std::vector<PrinterInfo> printers() = 0;
    virtual std::optional<PrinterInfo> default_printer() = 0;
    // The printer's own settings dialog (paper, orientation); the settings
    // apply to later jobs.  False when the printer is unknown.
    virtual bool printer_setup(const PrinterInfo& printer, Window* owner) = 0;
    // The face names of the printer's fonts.
    virtual std::vector<std::string> printer_fonts(const PrinterInfo& printer) = 0;
    // Null when the printer is unknown or refuses the document.
    virtual std::unique_ptr<PrintJob> start_print_job(const PrinterInfo& printer,
                                                      const std::string& document) = 0;
    // The defaults below serve desktops without printers or modeless boxes:
    // no capabilities (an unknown printer), no fonts, no box.
    virtual std::optional<PrinterCapabilities> printer_capabilities(const PrinterInfo& printer);
    // The fonts of one face of printer_fonts(printer), in the printer's order.
    virtual std::vector<PrinterFont> printer_face_fonts(const PrinterInfo& printer,
                                                        const std::string& face);

    // A modeless dialog over the main window, shown at once after its init
    // event; it stays until the returned object is destroyed (end() only
    // hides it).  Null when it cannot be created.  Its events arrive while
    // the program pumps messages (peek_message).
    virtual std::unique_ptr<Dialog> create_modeless_dialog(const DialogTemplate& dialog,
                                                           DialogProc procedure);

    // The file the user names in the desktop's own Save dialog (`filters`
    // such as "PDF document (*.pdf)"); empty when the user cancels or the
    // desktop has no such dialog.
    virtual std::string choose_save_file(const std::string& title,
                                         const std::vector<std::string>& filters);
    // Writes `path` (.svg or .pdf) as a drawing of a `width` x `height`
    // window picture: `draw` draws it on a context in the pixel mapping
    // over a page of the given size in the file's own pixels.  False when
    // the file cannot be written or the desktop writes no drawings.
    virtual bool write_drawing_file(const std::string& path, int width, int height,
                                    const std::function<void(DeviceContext&, Size)>& draw);
};

// The desktop the program runs on; set once by the program entry (or a test).
// While a desktop is set, a failed fatal check is shown in its message boxes
// (show_fatal_error is the fatal handler); with none it only throws.
Desktop& desktop();
bool has_desktop();
void set_desktop(Desktop* desktop);

// A message of `kind` with its two parameters, as the desktops post them.
Message make_message(MessageKind kind, std::uint32_t wparam = 0, std::int32_t lparam = 0);

// The handling both desktops give a message a window procedure passes on:
// Close destroys the window, Paint begins (and so ends) the painting, the
// rest is ignored.  Always 0.
std::int32_t common_default_handling(Window& window, const Message& message);

// The profile entries a desktop answers from its printers when the profile
// itself has none: [windows] device= as "name,driver,port" of the default
// printer, [devices] and [printerports] NAME= as "driver,port"; none for
// any other entry or an unknown printer.
std::optional<std::string> printer_profile_string(Desktop& desktop, const std::string& section,
                                                  const std::string& key);

// The keys as a desktop notes them for async_key_state, by virtual key.
using KeyStates = std::map<int, KeyState>;
// A key that goes down is down and has been pressed since the last question.
void note_key_state(KeyStates& keys, int virtual_key, bool down);
// The key's state as async_key_state answers it; clears its pressed-since.
KeyState take_key_state(KeyStates& keys, int virtual_key);

inline MessageAnswer Dialog::message_box(const std::string& text, const std::string& caption,
                                         MessageIcon icon, MessageButtons buttons) {
    return desktop().message_box(nullptr, text, caption, icon, buttons);
}

}  // namespace obk
