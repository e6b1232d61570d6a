/*
 * Maps each drawable object to a palette index, draws bodies in those colours, and lets the user
 * edit and keep the assignments. One shared state holds the table, the pens, the modified flag,
 * the trails surface and the dialog's working data. A slot number leads to a palette index, which
 * picks both the shared pen and the fill colour. build_pens must run before anything selects a
 * pen. The dialog edits the live table directly and keeps a copy to restore on Cancel, while
 * loading and saving go through the settings file under the slot names.
 */
#include "drawing/colors.h"

#include <cerrno>
#include <charconv>
#include <optional>

#include "base/errors.h"
#include "base/string_table.h"
#include "base/user_files.h"
#include "desktop/error_messages.h"

namespace obk {

namespace {

constexpr const char* MODULE = "colors";
constexpr int MSG_SAVE_COLORS_QUESTION = 47;
constexpr int MSG_PRODUCT_NAME = 52;
constexpr int MSG_SETTINGS_FILE = 89;
constexpr int MSG_HELP_FILE = 853;
constexpr int MSG_HELP_ERROR = 854;
constexpr int MSG_CANNOT_SAVE_COLORS = 855;
constexpr int MSG_GDI_ERROR = 693;

constexpr int SWATCH_COUNT = 16;

using ColorTable = std::array<ColorSlot, COLOR_SLOT_COUNT>;

// Everything here has a start-up value, so assigning a fresh ColorState is a complete reset. The
// pens start empty and stay unusable until build_pens fills them.
struct ColorState {
    ColorTable slots = DEFAULT_COLOR_SLOTS;
    std::array<std::optional<Pen>, SHARED_PEN_COUNT> pens{};
    bool modified = false;
    // Borrowed, not owned: it has to be cleared through set_trails_surface before the surface it
    // points to goes away, because draw_body follows it on every call that draws a body.
    DrawSurface* trails = nullptr;
    // The Assign Colors dialog while it is open.
    ColorTable dialog_copy = DEFAULT_COLOR_SLOTS;
    // Both selections use -1 for nothing chosen yet; the handlers test for a value of at least 0
    // before using them as an index.
    int selected_object = -1;
    int selected_color = -1;
};

ColorState state;

// Turns a failed drawing call into error 693, tagged with the caller's own line number, so
// __LINE__ has to be passed at the call site.
void check_gdi(bool ok, long line) {
    fail_if(!ok, MSG_GDI_ERROR, MODULE, line);
}

bool valid_slot(int slot) {
    return slot >= 0 && slot < COLOR_SLOT_COUNT;
}

// Only the colours are compared, since the name numbers never change after start-up.
bool same_colors(const ColorTable& a, const ColorTable& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].color != b[i].color) {
            return false;
        }
    }
    return true;
}

// OBK.INI in the user's configuration folder, never beside the program.
std::string settings_file() {
    return user_config_directory() + load_string(MSG_SETTINGS_FILE);
}

// A whole decimal number, optionally signed and surrounded by blanks;
// anything else is unreadable.
std::optional<int> parse_int(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return std::nullopt;
    }
    std::size_t end = text.find_last_not_of(" \t") + 1;
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over here. For "
    // +12 " the range left to parse is "12".
    if (text[begin] == '+') {
        ++begin;
    }
    int value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    const auto result = std::from_chars(first, last, value);
    // Requiring the parse to stop exactly at the end rejects trailing text: "12x" stops at the x
    // and gives no value.
    if (result.ec != std::errc{} || result.ptr != last || first == last) {
        return std::nullopt;
    }
    return value;
}

// Paints a swatch control over its whole client area: the window-text pen
// around, `colour` inside.
void paint_swatch(Dialog& dialog, int control, Rgb colour) {
    const std::unique_ptr<DeviceContext> context = dialog.swatch_context(control);
    check_gdi(context != nullptr, __LINE__);
    DrawSurface surface{*context};
    const Size size = context->device_size();
    // The state is saved before the pen and brush are selected, so that the restore below takes
    // both out of the context again before it is released.
    check_gdi(context->save_state(), __LINE__);
    select_palette_pen(surface, PEN_WINDOW_TEXT);
    check_gdi(context->select_brush(Brush{HATCH_SOLID, colour}), __LINE__);
    context->rectangle({0, 0, size.width, size.height});
    check_gdi(context->restore_state(), __LINE__);
}

bool is_swatch(int control) {
    return control >= ASSIGN_FIRST_SWATCH && control < ASSIGN_FIRST_SWATCH + SWATCH_COUNT;
}

// Lays the dialog out as a grid four columns wide: list and sample on top, swatches in rows 4 to
// 7, buttons in row 8.
DialogTemplate make_assign_colors_template() {
    DialogTemplate dialog;
    dialog.name = "DIAL_ASSIGN_COLORS";
    dialog.caption = "Assign Colors";
    // Sizes in dialog units; 0 the control's natural size.  The list is as
    // wide as the four columns of swatches below it.
    auto add = [&dialog](int id, ControlKind kind, const std::string& text, int row, int column,
                         int span, int width = 0, int height = 0) {
        ControlSpec control;
        control.id = id;
        control.kind = kind;
        control.text = text;
        control.row = row;
        control.column = column;
        control.column_span = span;
        control.width = width;
        control.height = height;
        dialog.controls.push_back(control);
    };
    add(ASSIGN_OBJECTS_LABEL, ControlKind::label, "O&bjects:", 0, 0, 4);
    add(ASSIGN_OBJECT_LIST, ControlKind::list, "", 1, 0, 4, 92, 72);
    add(ASSIGN_SAMPLE_LABEL, ControlKind::label, "Object Color:", 2, 0, 3);
    add(ASSIGN_SAMPLE, ControlKind::swatch, "", 2, 3, 1, 14, 14);
    add(ASSIGN_COLORS_LABEL, ControlKind::label, "Colors:", 3, 0, 4);
    for (int k = 0; k < SWATCH_COUNT; ++k) {
        // Fills the grid row by row: k = 6 gives control 116 at row 5, column 2. The control
        // number must stay ASSIGN_FIRST_SWATCH + k, because painting and clicking both subtract it
        // to get the palette index.
        add(ASSIGN_FIRST_SWATCH + k, ControlKind::swatch, "", 4 + k / 4, k % 4, 1, 20, 20);
    }
    add(DIALOG_OK, ControlKind::default_button, "&OK", 8, 0, 1);
    add(ASSIGN_SAVE, ControlKind::button, "&Save", 8, 1, 1);
    add(DIALOG_CANCEL, ControlKind::button, "&Cancel", 8, 2, 1);
    return dialog;
}

}  // namespace

// ----------------------------------------------------------------- table

int slot_color(int slot) {
    return valid_slot(slot) ? state.slots[slot].color : 0;
}

// Does not touch the modified flag; the dialog sets that itself when it closes, so a colour
// assigned by other means does not by itself prompt a save.
void set_slot_color(int slot, int color) {
    if (valid_slot(slot) && color >= 0 && color < static_cast<int>(PALETTE.size())) {
        state.slots[slot].color = static_cast<std::uint16_t>(color);
    }
}

std::string slot_name(int slot) {
    return valid_slot(slot) ? load_string(state.slots[slot].name_string) : std::string{};
}

bool colors_modified() {
    return state.modified;
}

// ------------------------------------------------------------------ pens

void build_pens() {
    // Starting from empty pens makes a repeated call a full rebuild, which is how pen 16 picks up
    // a changed window-text colour.
    free_pens();
    for (std::size_t i = 0; i < PALETTE.size(); ++i) {
        // Pen i has palette colour i, which is what lets a slot's colour index be passed straight
        // to select_palette_pen.
        state.pens[i] = Pen{PenStyle::solid, 1, PALETTE[i]};
    }
    state.pens[PEN_WINDOW_TEXT] =
        Pen{PenStyle::solid, 1, desktop().system_colour(SystemColour::window_text)};
}

void free_pens() {
    for (auto& pen : state.pens) {
        pen.reset();
    }
}

void select_palette_pen(DrawSurface& surface, int pen) {
    // The range is checked before the cast below, where a negative number would turn into a huge
    // index.
    check_gdi(pen >= 0 && pen < SHARED_PEN_COUNT, __LINE__);
    const std::optional<Pen>& shared = state.pens[static_cast<std::size_t>(pen)];
    check_gdi(shared.has_value(), __LINE__);
    check_gdi(surface.dc.select_pen(*shared), __LINE__);
}

// ------------------------------------------------------------- OBK.INI

void load_colors() {
    const std::string file = settings_file();
    const std::string section = load_string(MSG_PRODUCT_NAME);
    // The keys are the displayed slot names, so changing a name in the string table means values
    // stored under the old name are no longer found.
    for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot) {
        // The default "-1" parses but fails the range test below, so a missing key leaves the slot
        // as it was, just like a bad value.
        const std::string text = desktop().settings_string(file, section, slot_name(slot), "-1");
        const std::optional<int> value = parse_int(text);
        if (value && *value >= 0 && *value < static_cast<int>(PALETTE.size())) {
            state.slots[slot].color = static_cast<std::uint16_t>(*value);
        }
    }
}

// Asks first unless silent, then writes the whole table. With silent set it writes even when
// nothing is modified, which is what the dialog's Save button relies on.
void save_colors(bool silent) {
    if (!silent) {
        if (!state.modified) {
            return;
        }
        const MessageAnswer answer = desktop().message_box(
            desktop().main_window(), load_string(MSG_SAVE_COLORS_QUESTION),
            load_string(MSG_PRODUCT_NAME), MessageIcon::question, MessageButtons::yes_no);
        if (answer != MessageAnswer::yes) {
            return;
        }
    }
    desktop().set_busy_cursor(true);
    const std::string file = settings_file();
    const std::string section = load_string(MSG_PRODUCT_NAME);
    std::string error;
    // If the folder cannot be made, the write is skipped and the text in error goes straight to
    // the message at the end.
    bool failed = !make_directories(user_config_directory(), error);
    if (!failed) {
        // All twenty in one replacement of the file: saved all, or none.
        std::vector<std::pair<std::string, std::string>> entries;
        entries.reserve(COLOR_SLOT_COUNT);
        for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot) {
            entries.emplace_back(slot_name(slot), std::to_string(state.slots[slot].color));
        }
        // Cleared first so that an errno left by some earlier call is not reported as the reason;
        // if the write fails without setting it, EIO stands in.
        errno = 0;
        failed = !desktop().write_settings_strings(file, section, entries);
        if (failed) {
            // The failing step of the write (open, write, rename) left its reason.
            error = file_error_text(file, errno != 0 ? errno : EIO);
        }
    }
    // The normal cursor comes back before the error message, which waits for the user.
    desktop().set_busy_cursor(false);
    if (failed) {
        show_message_with_detail(desktop().main_window(), MSG_CANNOT_SAVE_COLORS, error);
    } else {
        // Cleared only on success, so after a failed write the changes still count as unsaved and
        // the next non-silent save asks again.
        state.modified = false;
    }
}

// --------------------------------------------------------------- drawing

void set_trails_surface(DrawSurface* trails) {
    state.trails = trails;
}

void draw_body_label(DrawSurface& surface, int slot, int x, int y) {
    // The text is placed by its top edge and y grows upward, so adding half the text height
    // centres it on y.
    const std::string name = slot_name(slot);
    draw_text_centred(surface, x, y + text_height(surface, name) / 2, name);
}

namespace {

// The top left of a planet's name where draw_body writes it.
Point planet_label_origin(const DrawSurface& surface, const std::string& name, int x, int y) {
    // With a character width of 10 and a name 60 wide, a body at x = 500 gets its name from 500 +
    // 10 - 30 = 480. Vertically the top lies one line height plus half the text height above y.
    return Point{x + char_width(surface) - text_width(surface, name) / 2,
                 y + line_height(surface) + text_height(surface, name) / 2};
}

}  // namespace

// Starts from the same origin draw_body uses, so an unobstructed name lands in the same place
// either way. Calling draw_body with label set for the same body would write the name a second
// time.
void place_body_label(DrawSurface& surface, LabelPlacer& placer, int slot, Point at) {
    const std::string name = slot_name(slot);
    const Point origin = planet_label_origin(surface, name, at.x, at.y);
    place_label(surface, placer, origin.x, origin.y, at, name);
}

// Draws on the given surface first, then calls itself once with the trails surface, where the
// early branch draws just a circle and returns. Slots 11 to 13 and 16 to 19 are left to other
// code.
void draw_body(DrawSurface& surface, int slot, int x, int y, int r, bool label) {
    const bool planet = slot >= SLOT_EARTH && slot <= SLOT_PLUTO;
    const bool shadow = slot == SLOT_PENUMBRA || slot == SLOT_UMBRA;
    if (slot != SLOT_SUN && slot != SLOT_MOON && !planet && !shadow) {
        return;
    }
    const int k = slot_color(slot);
    DrawSurface* trails = state.trails;
    // Compares the device contexts rather than the surface objects, so another DrawSurface on the
    // same context is recognised too. This test also ends the recursion below.
    if (trails != nullptr && &trails->dc == &surface.dc) {
        select_palette_pen(surface, k);
        draw_circle(surface, x, y, r);
        return;
    }
    if (slot == SLOT_SUN || slot == SLOT_MOON) {
        draw_disc(surface, x, y, r, k, slot == SLOT_SUN ? HATCH_DIAGONAL_CROSS : HATCH_CROSS,
                  false);
        draw_body_label(surface, slot, x, y);
    } else if (planet) {
        draw_disc(surface, x, y, r, k, HATCH_SOLID, false);
        if (label) {
            const std::string name = slot_name(slot);
            const Point origin = planet_label_origin(surface, name, x, y);
            surface.dc.text_out(origin.x, origin.y, name);
        }
    } else {
        draw_disc(surface, x, y, r, k, slot == SLOT_PENUMBRA ? HATCH_HORIZONTAL : HATCH_VERTICAL,
                  true);
    }
    // Shadows are left out, so the penumbra and umbra leave no outline behind.
    if (trails != nullptr && !shadow) {
        draw_body(*trails, slot, x, y, r, label);
    }
}

void draw_star_dot(DrawSurface& surface, int x, int y, int r) {
    draw_disc(surface, x, y, r, slot_color(SLOT_STARS), HATCH_SOLID, false);
}

// ---------------------------------------------------- Assign Colors dialog

const DialogTemplate& assign_colors_template() {
    static const DialogTemplate dialog = make_assign_colors_template();
    return dialog;
}

// Handles initialisation, painting and help in the switch and returns; only command events go on
// to the code after it. True means the event was dealt with.
bool DIAL_ASSIGN_COLORS(Dialog& dialog, const DialogEvent& event) {
    switch (event.kind) {
    case DialogEventKind::init:
        // The backup must be taken before any edit: Cancel restores it, and OK and Save compare
        // against it.
        state.dialog_copy = state.slots;
        state.selected_object = -1;
        state.selected_color = -1;
        for (int slot = 0; slot < COLOR_SLOT_COUNT; ++slot) {
            // Names are added in slot order because the list position is later used directly as
            // the slot number. A negative result means the entry could not be added, and the
            // dialog ends with -1.
            if (dialog.list_add(ASSIGN_OBJECT_LIST, slot_name(slot)) < 0) {
                dialog.end(-1);
                return true;
            }
        }
        return true;

    case DialogEventKind::swatch_paint:
        if (is_swatch(event.control)) {
            paint_swatch(dialog, event.control,
                         PALETTE[static_cast<std::size_t>(event.control - ASSIGN_FIRST_SWATCH)]);
            return true;
        }
        // Until a colour has been chosen the sample has nothing to show, and the event is reported
        // as not handled.
        if (event.control == ASSIGN_SAMPLE && state.selected_color >= 0) {
            paint_swatch(dialog, ASSIGN_SAMPLE,
                         PALETTE[static_cast<std::size_t>(state.selected_color)]);
            return true;
        }
        return false;

    case DialogEventKind::help_request: {
        const bool shown =
            desktop().help(desktop().program_directory() + load_string(MSG_HELP_FILE),
                           HelpCommand::context, ASSIGN_COLORS_HELP_CONTEXT, "");
        fail_if(!shown, MSG_HELP_ERROR, MODULE, __LINE__);
        return true;
    }

    case DialogEventKind::command:
        break;
    }

    const int control = event.control;
    if (control == ASSIGN_OBJECT_LIST) {
        if (event.notification != LIST_SELECTION_CHANGED &&
            event.notification != LIST_DOUBLE_CLICK) {
            return false;
        }
        const int object = dialog.list_selection(ASSIGN_OBJECT_LIST);
        // No valid selection, so the sample and the current choice stay as they are.
        if (!valid_slot(object)) {
            return true;
        }
        state.selected_object = object;
        state.selected_color = slot_color(object);
        dialog.redraw(ASSIGN_SAMPLE);
        return true;
    }
    if (is_swatch(control)) {
        state.selected_color = control - ASSIGN_FIRST_SWATCH;
        // Without an object chosen, a click only remembers the colour; picking an object later
        // replaces it with that object's own colour. With one chosen, the live table changes at
        // once.
        if (state.selected_object >= 0) {
            dialog.redraw(ASSIGN_SAMPLE);
            set_slot_color(state.selected_object, state.selected_color);
        }
        return true;
    }
    switch (control) {
    case DIALOG_OK:
    case ASSIGN_SAVE:
        // Compares end results, so a colour changed and then changed back does not count. The flag
        // is only ever raised here, which keeps changes from an earlier visit marked as unsaved.
        if (!same_colors(state.slots, state.dialog_copy)) {
            state.modified = true;
        }
        if (control == ASSIGN_SAVE) {
            // Runs after the flag is set, so a successful write clears it and a failed one leaves
            // it standing. The dialog closes in both cases.
            save_colors(true);
        }
        dialog.end(1);
        return true;
    case DIALOG_CANCEL:
        state.slots = state.dialog_copy;
        dialog.end(0);
        return true;
    case ASSIGN_FOCUS_LIST:
        dialog.focus(ASSIGN_OBJECT_LIST);
        return true;
    default:
        return false;
    }
}

bool run_assign_colors() {
    // Cancel (0) and a list that could not be filled (-1) both count as not confirmed.
    return desktop().run_dialog(assign_colors_template(), DIAL_ASSIGN_COLORS) == 1;
}

void reset_colors() {
    // This drops the pens as well, so build_pens is needed again before drawing.
    state = ColorState{};
}

}  // namespace obk
