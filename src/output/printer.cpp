/*
 * Keeps the run's choice of printer and font and turns it into a printer ready for a job. The
 * setup box lists the desktop's printers and stores a newly selected name at once, so its other
 * buttons and open_printer work on that name before OK is pressed. The font box, started from the
 * setup box, opens that printer, gathers faces and then fonts into the shared PrinterState, and
 * stores the accepted font there. While no printer is chosen, the profile's default is read at the
 * first need. Both boxes end with -1 on failure, which their callers turn into a fatal error.
 */
#include "output/printer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "astro/calendar.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "base/text_format.h"
#include "desktop/error_messages.h"
#include "dialogs/command_dialogs.h"
#include "format/format.h"
#include "output/printer_state.h"
#include "shell/help_and_about.h"

namespace obk {

namespace {

constexpr const char* MODULE = "printer";
constexpr int MSG_NO_DIALOG = 698;
constexpr std::size_t DEVICE_NAMES_LENGTH = 4096;

MessageAnswer dialog_message(Dialog& dialog, int message) {
    return dialog.message_box(load_string(message), load_string(MSG_ERROR_CAPTION),
                              MessageIcon::exclamation, MessageButtons::ok);
}

// The fields of a profile value separated by commas or blanks, empty
// fields skipped.
std::vector<std::string> profile_fields(const std::string& value) {
    std::vector<std::string> fields;
    std::string field;
    // Runs of separators count as one: "a,, b" gives the two fields "a" and "b", and ",," gives
    // none, so callers must check the size before indexing.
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

FontDescription description_of(const PrinterFont& font) {
    FontDescription d;
    // Clamped rather than just cast, as a height of 40000 would otherwise wrap to -25536; here it
    // becomes 32767.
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
    // At most 31 bytes are copied into the zero-filled array, so the name stays terminated. The
    // zero tail also matters to FontDescription's comparison, which covers the whole array.
    std::size_t n = std::min(font.face.size(), sizeof d.face_name - 1);
    std::memcpy(d.face_name, font.face.data(), n);
    return d;
}

// Stores the highlighted name as the current printer, or reports an error and leaves the old one
// when no row is selected. The dialog stays open either way; closing it is left to the caller.
void select_printer_entry(Dialog& dialog) {
    int selected = dialog.list_selection(CTL_PRINTER_LIST);
    if (selected < 0) {
        field_error(dialog, CTL_PRINTER_LIST, MSG_SELECT_PRINTER, false);
        return;
    }
    if (std::optional<std::string> name = dialog.list_text(CTL_PRINTER_LIST, selected)) {
        printer_state().current_printer = name->substr(0, PRINTER_NAME_LENGTH);
    }
}

void open_printer_setup(Dialog& dialog) {
    PrinterState& s = printer_state();
    // Saved before the default is read: if no printer was chosen yet, Cancel brings back the empty
    // name and the profile is asked again next time.
    s.printer_before_setup = s.current_printer;
    read_default_printer();
    std::size_t names_length = 0;
    for (const PrinterInfo& printer : desktop().printers()) {
        // Each name is counted with one extra byte, and the printer that would pass 4096 is left
        // out with those after it. With names of 20 characters, 195 are listed (4095 bytes).
        names_length += printer.name.size() + 1;
        if (names_length > DEVICE_NAMES_LENGTH) {
            break;
        }
        if (dialog.list_add(CTL_PRINTER_LIST, printer.name) < 0) {
            // -1 is the result that run_printer_setup checks for and reports as fatal.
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
    if (!desktop().printer_setup(PrinterInfo{name, driver, port}, printing_owner())) {
        dialog_message(dialog, MSG_NO_PRINTER);
    }
    dialog.focus(CTL_PRINTER_LIST);
}

void open_select_font(Dialog& dialog) {
    PrinterState& s = printer_state();
    std::optional<PrinterSurface> surface = open_printer(false);
    if (!surface) {
        // open_printer has already told the user why, so this ends as a plain cancel; -1 would
        // make the setup box fail fatally.
        dialog.end(DIALOG_CANCEL);
        return;
    }
    // The lists outlive the dialog and the enumeration only appends, so leftovers from an earlier
    // opening would use up the limits and show fonts of another printer.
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
                // Leaving the inner loop is not enough: the flag also keeps the remaining faces
                // from being asked for once the font list is full.
                more = false;
                break;
            }
        }
    }
    const int dpi = surface->capabilities.dots_per_inch_y;
    const std::string format = load_string(MSG_FONT_ENTRY);
    for (const FontChoice& choice : s.font_choices) {
        // A point is 1/72 inch, so 50 pixels at 300 dots per inch show as 12.0. The cast avoids
        // integer division, and a resolution of 0 gives 0 points instead of a division by zero.
        double points = dpi > 0 ? static_cast<double>(choice.font.height) / dpi * 72.0 : 0.0;
        std::string face(choice.font.face_name,
                         strnlen(choice.font.face_name, sizeof choice.font.face_name));
        if (dialog.list_add(CTL_FONT_LIST, format_text(format, face, format_fixed(points, 3, 1))) <
            0) {
            dialog.end(-1);
            return;
        }
    }
    int count = dialog.list_count(CTL_FONT_LIST);
    // The remembered row may come from a printer with more fonts, so one beyond the new list falls
    // back to the first.
    if (s.last_font_index >= count) {
        s.last_font_index = 0;
    }
    if (count > 0) {
        dialog.list_select(CTL_FONT_LIST, s.last_font_index);
    }
    dialog.focus(CTL_FONT_LIST);
}

void accept_font(Dialog& dialog) {
    PrinterState& s = printer_state();
    int selected = dialog.list_selection(CTL_FONT_LIST);
    if (selected < 0 || selected >= static_cast<int>(s.font_choices.size())) {
        field_error(dialog, CTL_FONT_LIST, MSG_SELECT_FONT, false);
        return;
    }
    // The row number serves directly as index into font_choices, so rows must stay in the order
    // open_select_font added them. The narrowing below is harmless because there are at most 50
    // choices.
    const FontChoice& choice = s.font_choices[static_cast<std::size_t>(selected)];
    s.printer_font = choice.font;
    s.font_device_scalable = choice.device_scalable != 0;
    s.font_truetype = choice.truetype != 0;
    s.last_font_index = static_cast<std::int16_t>(selected);
    dialog.end(DIALOG_OK);
}

}  // namespace

void read_default_printer() {
    PrinterState& s = printer_state();
    if (!s.current_printer.empty()) {
        return;
    }
    std::string device = desktop().profile_string("windows", "device", ",,,");
    // "Laser,DRV,LPT1:" gives "Laser"; text without a comma is taken whole. The fallback ",,,"
    // gives an empty name, which callers must treat as no printer.
    s.current_printer = device.substr(0, device.find(',')).substr(0, PRINTER_NAME_LENGTH);
}

void printer_port_of(std::string& name, std::string& driver, std::string& port) {
    read_default_printer();
    // Must be set before the lookup below, where the name is the profile key. A printer without an
    // entry gets an empty driver and port.
    name = printer_state().current_printer;
    std::vector<std::string> fields =
        profile_fields(desktop().profile_string("printerports", name, ",,"));
    driver = fields.size() > 0 ? fields[0] : std::string();
    port = fields.size() > 1 ? fields[1] : std::string();
}

// A missing name and a printer the desktop cannot describe both leave `surface` empty and share
// one message. The picture check comes after that, since it needs the capabilities.
std::optional<PrinterSurface> open_printer(bool need_images) {
    std::optional<PrinterSurface> surface;
    read_default_printer();
    if (!printer_state().current_printer.empty()) {
        PrinterInfo printer;
        printer_port_of(printer.name, printer.driver, printer.port);
        if (std::optional<PrinterCapabilities> caps = desktop().printer_capabilities(printer)) {
            surface = PrinterSurface{printer, *caps};
        }
    }
    if (!surface) {
        show_message(printing_owner(), MSG_NO_PRINTER, false);
        return std::nullopt;
    }
    if (need_images && !surface->capabilities.images) {
        show_message(printing_owner(), MSG_NO_GRAPHICS, false);
        return std::nullopt;
    }
    return surface;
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
            // Stored again because the highlighted row may be the one set at opening, with no
            // selection change by the user. The check above is needed because this call does not
            // report failure.
            select_printer_entry(dialog);
            dialog.end(DIALOG_OK);
            return true;
        case DIALOG_CANCEL:
            // Selection changes have already overwritten the name, so closing alone would keep the
            // new printer.
            printer_state().current_printer = printer_state().printer_before_setup;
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

// Adds a face unless it is listed already, cut to the 31 characters that face_name can hold. The
// answer turns false with the 50th name, which is itself kept.
bool ENUM_FACES(const std::string& face) {
    std::vector<std::string>& names = printer_state().face_names;
    if (std::find(names.begin(), names.end(), face) == names.end()) {
        names.push_back(face.substr(0, sizeof(FontDescription{}.face_name) - 1));
    }
    return names.size() < static_cast<std::size_t>(MAX_FACE_NAMES);
}

// Reports need a plain upright fixed-pitch font.
bool ENUM_FONTS(const PrinterFont& font) {
    std::vector<FontChoice>& choices = printer_state().font_choices;
    // Keeps the limit even if the caller goes on after a false answer; the return below already
    // says stop when the last free place is filled.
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
