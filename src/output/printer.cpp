#include "output/printer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "astro/calendar.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"
#include "dialogs/command_dialogs.h"
#include "drawing/surface.h"
#include "format/format.h"
#include "shell/help_and_about.h"

namespace obk {

namespace {

constexpr const char* MODULE = "printer";
constexpr int MSG_GDI_ERROR = 693;
constexpr int MSG_WINDOW_ERROR = 695;
constexpr int MSG_NO_DIALOG = 698;
constexpr int MSG_NO_FONT = 857;
constexpr std::size_t PRINTER_NAME_LENGTH = 80;
constexpr std::size_t DEVICE_NAMES_LENGTH = 4096;
constexpr unsigned char DEGREE_SIGN = 0xB0;
constexpr std::uint8_t FIXED_PITCH = 1;
constexpr std::uint8_t VARIABLE_PITCH = 2;

struct PrinterState {
    std::string current_printer;
    std::string printer_before_setup;  // what Cancel of Printer Setup restores
    FontDescription printer_font;
    bool font_device_scalable = false;
    bool font_truetype = false;
    std::vector<std::string> face_names;
    std::vector<FontChoice> font_choices;
    std::int16_t last_font_index = 0;
    bool print_aborted = false;
    // Kept after Cancel has hidden it: a box is never destroyed inside its
    // own procedure.  close_abort_dialog releases it.
    std::unique_ptr<Dialog> abort_dialog;
};

PrinterState& state() {
    static PrinterState s;
    return s;
}

// The text of a string-table format with each "%s" replaced by the next
// argument and "%%" by "%"; nothing else of printf is interpreted.
std::string fill_format(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 's') {
                if (next < args.size()) {
                    out += args[next];
                }
                ++next;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

Window* owner_window() {
    return desktop().main_window();
}

MessageAnswer dialog_message(Dialog& dialog, int message) {
    return dialog.message_box(load_string(message), load_string(MSG_ERROR_CAPTION),
                              MessageIcon::exclamation, MessageButtons::ok);
}

// The fields of a profile value separated by commas or blanks, empty
// fields skipped.
std::vector<std::string> profile_fields(const std::string& value) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : value) {
        if (c == ',' || c == ' ') {
            if (!field.empty()) {
                fields.push_back(field);
                field.clear();
            }
        } else {
            field += c;
        }
    }
    if (!field.empty()) {
        fields.push_back(field);
    }
    return fields;
}

// A font made for a page: the printer's own fixed-pitch font when the
// description names no face, else the face at the description's height.
struct PageFont {
    bool system = true;
    std::string face;
    int points = 0;
};

std::optional<PageFont> create_page_font(const FontDescription& font, int dots_per_inch) {
    PageFont page_font;
    std::string face(font.face_name, strnlen(font.face_name, sizeof font.face_name));
    if (face.empty()) {
        return page_font;
    }
    if (dots_per_inch <= 0 || font.height <= 0) {
        return std::nullopt;
    }
    page_font.system = false;
    page_font.face = face;
    page_font.points = (font.height * 72 + dots_per_inch / 2) / dots_per_inch;
    if (page_font.points < 1) {
        return std::nullopt;
    }
    return page_font;
}

void select_page_font(DeviceContext& page, const PageFont& font) {
    bool selected =
        font.system ? page.select_system_font() : page.select_font(font.face, font.points);
    fail_if(!selected, MSG_GDI_ERROR, MODULE, __LINE__);
}

void show_progress(std::int32_t index, std::int32_t count) {
    Dialog* box = state().abort_dialog.get();
    if (box == nullptr || state().print_aborted) {
        return;
    }
    double percent = count > 0 ? static_cast<double>(index) / count * 100.0 : 0.0;
    box->set_text(CTL_PRINT_PROGRESS,
                  fill_format(load_string(MSG_PRINT_PROGRESS), {format_fixed(percent, 3, 2)}));
}

// The end of a page: the printer receives it, and while it spools the
// abort procedure runs; a cancelled job fails here.
bool end_page(PrintJob& job) {
    if (!job.next_page()) {
        return false;
    }
    return ABORT_PROC();
}

// One page of the report from line `index` on; false when the printer
// failed or the job was cancelled.
bool print_report_page(PrintJob& job, const PageFont& font, const ReportBuffer& buffer, int lh,
                       std::int32_t& index) {
    const std::string replacement = load_string(MSG_DEGREE_REPLACEMENT);
    const char degree_replacement = replacement.empty() ? ' ' : replacement[0];
    DrawSurface surface{job.page(), MAP_PIXELS};
    if (lh == -1) {
        lh = line_height(surface);
    }
    const int page_height = job.page().device_size().height;
    int y = 3 * lh;
    bool page_break = false;
    while (index < buffer.line_count && !page_break) {
        show_progress(index, buffer.line_count);
        const char* text = report_line(buffer, index);
        if (is_page_break(text)) {
            page_break = true;
            ++index;
            continue;
        }
        if (y + lh >= page_height) {
            break;
        }
        std::string line(text);
        std::replace(line.begin(), line.end(), static_cast<char>(DEGREE_SIGN), degree_replacement);
        job.page().text_out(char_width(surface), y, line);
        ++index;
        y += lh;
    }
    show_progress(index, buffer.line_count);
    if (!end_page(job)) {
        return false;
    }
    select_page_font(job.page(), font);
    return true;
}

void printing_failed(PrintJob* job) {
    if (job != nullptr) {
        job->abort();
    }
    show_message(owner_window(), MSG_CANNOT_PRINT, false);
    close_abort_dialog();
}

FontDescription description_of(const PrinterFont& font) {
    FontDescription d;
    auto to_16 = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
    d.height = to_16(font.height);
    d.width = to_16(font.width);
    d.escapement = to_16(font.escapement);
    d.orientation = to_16(font.orientation);
    d.weight = to_16(font.weight);
    d.italic = font.italic ? 1 : 0;
    d.underline = font.underline ? 1 : 0;
    d.strike_out = font.strike_out ? 1 : 0;
    d.pitch_and_family = font.fixed_pitch ? FIXED_PITCH : VARIABLE_PITCH;
    std::size_t n = std::min(font.face.size(), sizeof d.face_name - 1);
    std::memcpy(d.face_name, font.face.data(), n);
    return d;
}

void select_printer_entry(Dialog& dialog) {
    int selected = dialog.list_selection(CTL_PRINTER_LIST);
    if (selected < 0) {
        field_error(dialog, CTL_PRINTER_LIST, MSG_SELECT_PRINTER, false);
        return;
    }
    if (std::optional<std::string> name = dialog.list_text(CTL_PRINTER_LIST, selected)) {
        state().current_printer = name->substr(0, PRINTER_NAME_LENGTH);
    }
}

void open_printer_setup(Dialog& dialog) {
    PrinterState& s = state();
    s.printer_before_setup = s.current_printer;
    read_default_printer();
    std::size_t names_length = 0;
    for (const PrinterInfo& printer : desktop().printers()) {
        names_length += printer.name.size() + 1;
        if (names_length > DEVICE_NAMES_LENGTH) {
            break;
        }
        if (dialog.list_add(CTL_PRINTER_LIST, printer.name) < 0) {
            dialog.end(-1);
            return;
        }
    }
    int count = dialog.list_count(CTL_PRINTER_LIST);
    int selected = 0;
    for (int i = 0; i < count; ++i) {
        if (dialog.list_text(CTL_PRINTER_LIST, i) == s.current_printer) {
            selected = i;
            break;
        }
    }
    if (count > 0) {
        dialog.list_select(CTL_PRINTER_LIST, selected);
    }
    dialog.focus(CTL_PRINTER_LIST);
}

void printer_driver_setup(Dialog& dialog) {
    std::string name;
    std::string driver;
    std::string port;
    printer_port_of(name, driver, port);
    if (!desktop().printer_setup(PrinterInfo{name, driver, port}, owner_window())) {
        dialog_message(dialog, MSG_NO_PRINTER);
    }
    dialog.focus(CTL_PRINTER_LIST);
}

void open_select_font(Dialog& dialog) {
    PrinterState& s = state();
    std::optional<PrinterSurface> surface = open_printer(false);
    if (!surface) {
        dialog.end(DIALOG_CANCEL);
        return;
    }
    s.face_names.clear();
    s.font_choices.clear();
    for (const std::string& face : desktop().printer_fonts(surface->printer)) {
        if (!ENUM_FACES(face)) {
            break;
        }
    }
    bool more = true;
    for (std::size_t f = 0; f < s.face_names.size() && more; ++f) {
        for (const PrinterFont& font :
             desktop().printer_face_fonts(surface->printer, s.face_names[f])) {
            if (!ENUM_FONTS(font)) {
                more = false;
                break;
            }
        }
    }
    const int dpi = surface->capabilities.dots_per_inch_y;
    const std::string format = load_string(MSG_FONT_ENTRY);
    for (const FontChoice& choice : s.font_choices) {
        double points = dpi > 0 ? static_cast<double>(choice.font.height) / dpi * 72.0 : 0.0;
        std::string face(choice.font.face_name,
                         strnlen(choice.font.face_name, sizeof choice.font.face_name));
        if (dialog.list_add(CTL_FONT_LIST,
                            fill_format(format, {face, format_fixed(points, 3, 1)})) < 0) {
            dialog.end(-1);
            return;
        }
    }
    int count = dialog.list_count(CTL_FONT_LIST);
    if (s.last_font_index >= count) {
        s.last_font_index = 0;
    }
    if (count > 0) {
        dialog.list_select(CTL_FONT_LIST, s.last_font_index);
    }
    dialog.focus(CTL_FONT_LIST);
}

void accept_font(Dialog& dialog) {
    PrinterState& s = state();
    int selected = dialog.list_selection(CTL_FONT_LIST);
    if (selected < 0 || selected >= static_cast<int>(s.font_choices.size())) {
        field_error(dialog, CTL_FONT_LIST, MSG_SELECT_FONT, false);
        return;
    }
    const FontChoice& choice = s.font_choices[static_cast<std::size_t>(selected)];
    s.printer_font = choice.font;
    s.font_device_scalable = choice.device_scalable != 0;
    s.font_truetype = choice.truetype != 0;
    s.last_font_index = static_cast<std::int16_t>(selected);
    dialog.end(DIALOG_OK);
}

}  // namespace

// ------------------------------------------------------------------ state

const std::string& current_printer() {
    return state().current_printer;
}

void set_current_printer(const std::string& name) {
    state().current_printer = name.substr(0, PRINTER_NAME_LENGTH);
}

const FontDescription& printer_font() {
    return state().printer_font;
}
bool font_device_scalable() {
    return state().font_device_scalable;
}
bool font_truetype() {
    return state().font_truetype;
}
bool print_aborted() {
    return state().print_aborted;
}
Dialog* abort_dialog() {
    return state().abort_dialog.get();
}

void reset_printer_state() {
    state() = PrinterState{};
}

void read_default_printer() {
    PrinterState& s = state();
    if (!s.current_printer.empty()) {
        return;
    }
    std::string device = desktop().profile_string("windows", "device", ",,,");
    s.current_printer = device.substr(0, device.find(',')).substr(0, PRINTER_NAME_LENGTH);
}

void printer_port_of(std::string& name, std::string& driver, std::string& port) {
    read_default_printer();
    name = state().current_printer;
    std::vector<std::string> fields =
        profile_fields(desktop().profile_string("printerports", name, ",,"));
    driver = fields.size() > 0 ? fields[0] : std::string();
    port = fields.size() > 1 ? fields[1] : std::string();
}

std::optional<PrinterSurface> open_printer(bool need_images) {
    std::optional<PrinterSurface> surface;
    read_default_printer();
    if (!state().current_printer.empty()) {
        PrinterInfo printer;
        printer_port_of(printer.name, printer.driver, printer.port);
        if (std::optional<PrinterCapabilities> caps = desktop().printer_capabilities(printer)) {
            surface = PrinterSurface{printer, *caps};
        }
    }
    if (!surface) {
        show_message(owner_window(), MSG_NO_PRINTER, false);
        return std::nullopt;
    }
    if (need_images && !surface->capabilities.images) {
        show_message(owner_window(), MSG_NO_GRAPHICS, false);
        return std::nullopt;
    }
    return surface;
}

// ---------------------------------------------------------- printing box

const DialogTemplate& print_cancel_template() {
    static const DialogTemplate dialog{
        "DIAL_PRINT_CANCEL",
        "Orbisk",
        {
            {CTL_PRINT_PROGRESS, ControlKind::label, "Printing", 0, 0},
            {DIALOG_CANCEL, ControlKind::default_button, "&Cancel", 1, 0},
        },
    };
    return dialog;
}

bool DIAL_PRINT_CANCEL(Dialog& dialog, const DialogEvent& event) {
    switch (event.kind) {
    case DialogEventKind::init:
        return true;
    case DialogEventKind::command: {
        PrinterState& s = state();
        s.print_aborted = true;
        if (Window* window = owner_window()) {
            window->enable_input(true);
        }
        dialog.end(DIALOG_CANCEL);
        return true;
    }
    default:
        return false;
    }
}

// The window is disabled before the box exists: a Cancel pressed while the
// box appears gives it back, and nothing may take it away again.
void open_abort_dialog() {
    PrinterState& s = state();
    s.print_aborted = false;
    if (Window* window = owner_window()) {
        window->enable_input(false);
    }
    s.abort_dialog = desktop().create_modeless_dialog(print_cancel_template(), DIAL_PRINT_CANCEL);
    fail_if(!s.abort_dialog, MSG_NO_DIALOG, MODULE, __LINE__);
}

bool ABORT_PROC() {
    PrinterState& s = state();
    Desktop& d = desktop();
    Message message;
    while (!s.print_aborted && d.peek_message(message)) {
        if (message.kind == MessageKind::quit) {
            d.post_quit_message(static_cast<int>(message.wparam));
            break;
        }
        d.dispatch_message(message);
    }
    return !s.print_aborted;
}

void close_abort_dialog() {
    PrinterState& s = state();
    fail_if(!s.print_aborted && !s.abort_dialog, MSG_WINDOW_ERROR, MODULE, __LINE__);
    if (Window* window = owner_window()) {
        window->enable_input(true);
    }
    s.abort_dialog.reset();
}

// ------------------------------------------------------------- printing

void print_report(const ReportBuffer& buffer) {
    PrinterState& s = state();
    int lh = -1;
    std::optional<PrinterSurface> surface = open_printer(false);
    if (!surface) {
        return;
    }
    const PrinterCapabilities& caps = surface->capabilities;
    if (s.font_truetype || (s.font_device_scalable && caps.scalable_text)) {
        lh = caps.page.height / SCALED_LINES_PER_PAGE;
        const std::int16_t old_height = s.printer_font.height;
        s.printer_font.height =
            static_cast<std::int16_t>(mul_div(static_cast<std::int16_t>(lh), 8, 10));
        s.printer_font.width =
            old_height != 0 ? static_cast<std::int16_t>(
                                  mul_div(s.printer_font.height, s.printer_font.width, old_height))
                            : 0;
    }
    if (s.printer_font.pitch_and_family == 0) {
        s.printer_font.pitch_and_family = FIXED_PITCH;
    }
    std::optional<PageFont> font = create_page_font(s.printer_font, caps.dots_per_inch_y);
    fail_if(!font, MSG_NO_FONT, MODULE, __LINE__);

    open_abort_dialog();
    std::unique_ptr<PrintJob> job =
        desktop().start_print_job(surface->printer, load_string(MSG_PRINT_DOCUMENT));
    if (!job) {
        printing_failed(nullptr);
        return;
    }
    select_page_font(job->page(), *font);

    std::int32_t index = 0;
    while (index < buffer.line_count) {
        if (!print_report_page(*job, *font, buffer, lh, index)) {
            printing_failed(job.get());
            return;
        }
    }
    if (!ABORT_PROC() || !job->finish()) {
        printing_failed(job.get());
        return;
    }
    close_abort_dialog();
}

Size printed_image_size(int w, int h, const PrinterCapabilities& printer) {
    if (w <= 0 || h <= 0 || printer.aspect_x <= 0 || printer.aspect_y <= 0) {
        return Size{0, 0};
    }
    const double ax = printer.aspect_x;
    const double ay = printer.aspect_y;
    const double sx = ax * printer.page.width / w;
    const double sy = ay * printer.page.height / h;
    const double scale = std::min(sx, sy);
    return Size{static_cast<int>(scale * w / ax), static_cast<int>(scale * h / ay)};
}

void print_window_image(bool daynight) {
    std::optional<PrinterSurface> surface = open_printer(true);
    if (!surface) {
        return;
    }
    Window* window = owner_window();
    fail_if(window == nullptr, MSG_GDI_ERROR, MODULE, __LINE__);
    std::unique_ptr<DeviceContext> window_dc = window->context();
    fail_if(!window_dc, MSG_GDI_ERROR, MODULE, __LINE__);
    const Size client = window->client_size();
    const int w = std::max(0, client.width);
    const int h = std::max(0, client.height);
    DrawSurface window_surface{*window_dc, MAP_PIXELS};
    map_surface(window_surface, MAP_PIXELS, w, h, false);

    // The image is kept inverted so that the one copy to the page that
    // inverts again gives the window's colours.
    std::unique_ptr<Picture> image = desktop().create_picture(w + 1, h + 1, false);
    fail_if(!image, MSG_GDI_ERROR, MODULE, __LINE__);
    std::unique_ptr<DeviceContext> image_dc = image->context();
    fail_if(!image_dc, MSG_GDI_ERROR, MODULE, __LINE__);
    image_dc->fill(Rect{0, 0, w + 1, h + 1}, RasterOp::black);
    if (w > 0 && h > 0) {
        fail_if(!image_dc->block_copy(Rect{0, 0, w, h}, *window_dc, Point{0, 0},
                                      RasterOp::invert_source),
                MSG_GDI_ERROR, MODULE, __LINE__);
    }

    const PrinterCapabilities& caps = surface->capabilities;
    const Size printed = printed_image_size(w, h, caps);
    const int pw = printed.width;
    const int ph = printed.height;

    open_abort_dialog();
    std::unique_ptr<PrintJob> job =
        desktop().start_print_job(surface->printer, load_string(MSG_PRINT_DOCUMENT));
    if (!job) {
        printing_failed(nullptr);
        return;
    }

    // The desktop hands over whole pages: one band covering the page.
    const Rect band{0, 0, caps.page.width, caps.page.height};
    const Rect part{std::max(band.left, 0), std::max(band.top, 0), std::min(band.right, pw),
                    std::min(band.bottom, ph)};
    if (part.right > part.left && part.bottom > part.top) {
        const int bx = part.left;
        const int by = part.top;
        const int bw = part.right - part.left;
        const int bh = part.bottom - part.top;
        const Point source =
            scale_point(static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by),
                        static_cast<std::int16_t>(pw), static_cast<std::int16_t>(ph),
                        static_cast<std::int16_t>(w), static_cast<std::int16_t>(h));
        const int source_w = static_cast<int>(static_cast<std::int64_t>(bw) * w / pw) + 1;
        const int source_h = static_cast<int>(static_cast<std::int64_t>(bh) * h / ph) + 1;
        std::unique_ptr<Picture> band_image = desktop().create_picture(bw, bh, false);
        fail_if(!band_image, MSG_GDI_ERROR, MODULE, __LINE__);
        std::unique_ptr<DeviceContext> band_dc = band_image->context();
        if (!band_dc) {
            printing_failed(job.get());
            return;
        }
        fail_if(!band_dc->stretch_copy(
                    Rect{0, 0, bw, bh}, *image_dc,
                    Rect{source.x, source.y, source.x + source_w, source.y + source_h},
                    StretchMode::delete_scans, RasterOp::copy),
                MSG_GDI_ERROR, MODULE, __LINE__);
        fail_if(!job->page().block_copy(Rect{bx, by, bx + bw, by + bh}, *band_dc, Point{0, 0},
                                        daynight ? RasterOp::copy : RasterOp::invert_source),
                MSG_GDI_ERROR, MODULE, __LINE__);
    }
    if (!ABORT_PROC() || !job->finish()) {
        printing_failed(job.get());
        return;
    }
    close_abort_dialog();
}

// ------------------------------------------------------- Printer Setup

const DialogTemplate& printer_setup_template() {
    static const DialogTemplate dialog{
        "DIAL_PRINTER_SETUP",
        "Printer Setup",
        {
            {CTL_LIST_LABEL, ControlKind::label, "&Printer:", 0, 0, 4},
            {CTL_PRINTER_LIST, ControlKind::list, "", 1, 0, 4, false, 0, 0, 1, 160, 64},
            {DIALOG_OK, ControlKind::default_button, "&OK", 2, 0},
            {DIALOG_CANCEL, ControlKind::button, "&Cancel", 2, 1},
            {CTL_PRINTER_SETUP, ControlKind::button, "&Setup...", 2, 2},
            {CTL_PRINTER_FONT, ControlKind::button, "&Font...", 2, 3},
        },
    };
    return dialog;
}

bool DIAL_PRINTER_SETUP(Dialog& dialog, const DialogEvent& event) {
    switch (event.kind) {
    case DialogEventKind::init:
        open_printer_setup(dialog);
        return true;
    case DialogEventKind::help_request:
        open_help(HelpCommand::context, PRINTER_SETUP_HELP_CONTEXT, "", MODULE);
        return true;
    case DialogEventKind::command:
        switch (event.control) {
        case CTL_PRINTER_LIST:
            if (event.notification == LIST_SELECTION_CHANGED) {
                select_printer_entry(dialog);
            }
            return true;
        case DIALOG_OK:
            if (dialog.list_selection(CTL_PRINTER_LIST) < 0) {
                field_error(dialog, CTL_PRINTER_LIST, MSG_SELECT_PRINTER, false);
                return true;
            }
            select_printer_entry(dialog);
            dialog.end(DIALOG_OK);
            return true;
        case DIALOG_CANCEL:
            state().current_printer = state().printer_before_setup;
            dialog.end(DIALOG_CANCEL);
            return true;
        case CTL_PRINTER_SETUP:
            printer_driver_setup(dialog);
            return true;
        case CTL_PRINTER_FONT:
            fail_if(desktop().run_dialog(select_font_template(), DIAL_SELECT_FONT) == -1,
                    MSG_NO_DIALOG, MODULE, __LINE__);
            dialog.focus(CTL_PRINTER_LIST);
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

void run_printer_setup() {
    fail_if(desktop().run_dialog(printer_setup_template(), DIAL_PRINTER_SETUP) == -1, MSG_NO_DIALOG,
            MODULE, __LINE__);
}

// ---------------------------------------------------------- Select Font

const DialogTemplate& select_font_template() {
    static const DialogTemplate dialog{
        "DIAL_FONTS",
        "Select Font",
        {
            {CTL_LIST_LABEL, ControlKind::label, "&Font:", 0, 0, 2},
            {CTL_FONT_LIST, ControlKind::list, "", 1, 0, 2, false, 0, 0, 1, 160, 80},
            {DIALOG_OK, ControlKind::default_button, "&OK", 2, 0},
            {DIALOG_CANCEL, ControlKind::button, "&Cancel", 2, 1},
        },
    };
    return dialog;
}

bool ENUM_FACES(const std::string& face) {
    std::vector<std::string>& names = state().face_names;
    if (std::find(names.begin(), names.end(), face) == names.end()) {
        names.push_back(face.substr(0, sizeof(FontDescription{}.face_name) - 1));
    }
    return names.size() < static_cast<std::size_t>(MAX_FACE_NAMES);
}

// Reports need a plain upright fixed-pitch font.
bool ENUM_FONTS(const PrinterFont& font) {
    std::vector<FontChoice>& choices = state().font_choices;
    if (choices.size() >= static_cast<std::size_t>(MAX_FONT_CHOICES)) {
        return false;
    }
    if (font.fixed_pitch && !font.italic && !font.underline && !font.strike_out &&
        font.escapement == 0 && font.orientation == 0 && font.weight == 400) {
        FontChoice choice;
        choice.device_scalable = font.device && !font.raster ? 1 : 0;
        choice.truetype = font.truetype ? 1 : 0;
        choice.font = description_of(font);
        choices.push_back(choice);
    }
    return choices.size() < static_cast<std::size_t>(MAX_FONT_CHOICES);
}

bool DIAL_SELECT_FONT(Dialog& dialog, const DialogEvent& event) {
    switch (event.kind) {
    case DialogEventKind::init:
        open_select_font(dialog);
        return true;
    case DialogEventKind::help_request:
        open_help(HelpCommand::context, SELECT_FONT_HELP_CONTEXT, "", MODULE);
        return true;
    case DialogEventKind::command:
        switch (event.control) {
        case CTL_FONT_LIST:
            if (event.notification == LIST_DOUBLE_CLICK) {
                accept_font(dialog);
            }
            return true;
        case DIALOG_OK:
            accept_font(dialog);
            return true;
        case DIALOG_CANCEL:
            dialog.end(DIALOG_CANCEL);
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

}  // namespace obk
