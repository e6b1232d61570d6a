/*
 * Opens the help viewer, looks up contexts for menu commands and runs the About box with its
 * painted icon. The box's procedure loads the picture when the box opens, draws it whenever the
 * icon control asks to be painted and frees it on OK. Between those events the picture lives in
 * the module's state, since the procedure itself keeps nothing from one call to the next.
 */
#include "shell/help_and_about.h"

#include <array>
#include <memory>

#include "base/errors.h"
#include "desktop/error_messages.h"
#include "orbisk_version.h"
#include "shell/main_window.h"

namespace obk {

namespace {

constexpr int HELP_REFUSED = 854;
constexpr int ABOUT_CONTEXT = 905;
constexpr int ABOUT_ICON = 114;
constexpr int ABOUT_CREDITS = 111;  // 111-113, one line per data source
constexpr int ABOUT_LICENCE = 115;
constexpr int GDI_ERROR = 693;
// The program icon beside the program, drawn in the About box.
constexpr const char* ICON_FILE = "ICON.png";
// The icon control's size in dialog units, room for a 32-pixel icon.
constexpr int ICON_WIDTH = 24;
constexpr int ICON_HEIGHT = 20;

// Owns the picture across calls of the dialog procedure; null before the first box, after OK and
// when loading failed.
struct HelpState {
    std::unique_ptr<Picture> about_icon;  // while the About box is open
};
HelpState state;

struct HelpContext {
    int command;
    int context;
};

// Searched in this order.
constexpr std::array<HelpContext, 56> HELP_CONTEXTS = {{
    {52, 100},  {53, 101},  {51, 102},  {110, 200}, {130, 300}, {80, 400}, {81, 401},  {82, 402},
    {83, 403},  {84, 404},  {85, 405},  {86, 406},  {87, 407},  {88, 408}, {89, 409},  {90, 410},
    {91, 411},  {92, 412},  {93, 413},  {11, 500},  {12, 501},  {13, 502}, {14, 503},  {15, 504},
    {16, 505},  {17, 506},  {18, 507},  {19, 508},  {20, 509},  {21, 510}, {22, 511},  {23, 512},
    {24, 513},  {64, 600},  {65, 602},  {66, 602},  {63, 604},  {62, 604}, {61, 605},  {67, 606},
    {69, 607},  {68, 608},  {73, 609},  {70, 610},  {71, 611},  {72, 612}, {121, 700}, {122, 701},
    {129, 703}, {120, 702}, {100, 800}, {31, 900},  {32, 901},  {33, 902}, {35, 904},  {36, 905},
}};

}  // namespace

// Returns the first match, so a command listed twice would use its earlier entry. The result -1
// cannot be mistaken for a context, as those in the table start at 100.
int help_context_of(int command) {
    for (const HelpContext& h : HELP_CONTEXTS) {
        if (h.command == command) {
            return h.context;
        }
    }
    return -1;
}

// A press that began and ended between two calls shows only in pressed_since, so both fields are
// needed.
bool f1_pressed() {
    KeyState key = desktop().async_key_state(KEY_F1);
    return key.down || key.pressed_since;
}

// The line reported is the one in this function whoever calls it; only `module` tells the callers
// apart.
void open_help(HelpCommand command, int context, const std::string& keyword, const char* module) {
    fail_if(!desktop().help(shell().help_file_path, command, context, keyword), HELP_REFUSED,
            module, __LINE__);
}

// Assigning a fresh state also frees a picture still held.
void reset_help() {
    state = HelpState{};
}

const DialogTemplate& about_template() {
    // The function literal runs once, on the first call, and later calls return the same template.
    static const DialogTemplate about = [] {
        DialogTemplate t{"DIAL_ABOUT", "About Orbisk", {}};
        // The icon is drawn by the procedure, so its control is owner-drawn.
        ControlSpec icon{ABOUT_ICON, ControlKind::swatch, "", 0, 0};
        icon.width = ICON_WIDTH;
        icon.height = ICON_HEIGHT;
        t.controls.push_back(icon);
        t.controls.push_back({110, ControlKind::label, "Orbisk v. " ORBISK_VERSION, 0, 1});
        // The data that comes with the program, credited as its licences ask.
        const char* credits[] = {
            "Stars: Hipparcos catalogue (ESA), via d3-celestial by Olaf Frohn, BSD-3-Clause",
            "Cities: GeoNames (geonames.org), licensed under CC BY 3.0",
            "World map: Natural Earth (naturalearthdata.com), public domain",
        };
        // The row also gives the control number: rows 1 to 3 become controls 111 to 113. The
        // licence then takes row 4 as control 115, skipping 114, which is the icon's, and the
        // button takes row 5.
        int row = 1;
        for (const char* credit : credits) {
            ControlSpec line{ABOUT_CREDITS + row - 1, ControlKind::label, credit, row, 0};
            line.column_span = 2;
            t.controls.push_back(line);
            ++row;
        }
        ControlSpec licence{ABOUT_LICENCE, ControlKind::label,
                            "Orbisk is free software under the MIT licence.", row++, 0};
        licence.column_span = 2;
        t.controls.push_back(licence);
        t.controls.push_back({DIALOG_CANCEL, ControlKind::default_button, "&OK", row, 1});
        return t;
    }();
    return about;
}

namespace {

// The icon centred on control 114, the rest of the control in the icon's
// own background colour so that it reads as one tile.
void paint_about_icon(Dialog& dialog, Picture& icon) {
    // Both contexts are owned here and released on return, also when a failed check throws between
    // them.
    const std::unique_ptr<DeviceContext> target = dialog.swatch_context(ABOUT_ICON);
    fail_if(target == nullptr, GDI_ERROR, "help", __LINE__);
    const std::unique_ptr<DeviceContext> source = icon.context();
    fail_if(source == nullptr, GDI_ERROR, "help", __LINE__);
    const Size area = target->device_size();
    const Size size = icon.size();
    // Saved so that the brush selected below does not stay in the dialog's context after the
    // painting.
    fail_if(!target->save_state(), GDI_ERROR, "help", __LINE__);
    // The top left pixel stands for the whole background, so the tile looks even only if the icon
    // has its background colour in that corner.
    const Rgb background = source->pixel(0, 0);
    fail_if(!target->select_brush(Brush{HATCH_SOLID, background}), GDI_ERROR, "help", __LINE__);
    // The fill must come before the copy, or it would cover the icon.
    target->fill(Rect{0, 0, area.width, area.height}, RasterOp::pattern);
    // Half the spare room goes on each side: an area 48 pixels wide leaves a 32-pixel icon 8
    // pixels from the left. An icon larger than the area gets a negative origin and loses its
    // edges equally.
    const Point origin{(area.width - size.width) / 2, (area.height - size.height) / 2};
    fail_if(
        !target->block_copy(Rect{origin.x, origin.y, origin.x + size.width, origin.y + size.height},
                            *source, Point{0, 0}, RasterOp::copy),
        GDI_ERROR, "help", __LINE__);
    fail_if(!target->restore_state(), GDI_ERROR, "help", __LINE__);
}

}  // namespace

bool DIAL_ABOUT(Dialog& dialog, const DialogEvent& event) {
    switch (event.kind) {
    case DialogEventKind::init:
        // A missing icon file leaves the control empty; the box still opens.
        state.about_icon = desktop().load_picture(program_file_path(ICON_FILE));
        return true;
    case DialogEventKind::swatch_paint:
        // Returning false reports the paint as not handled, for other controls and when no picture
        // could be loaded.
        if (event.control != ABOUT_ICON || !state.about_icon) {
            return false;
        }
        paint_about_icon(dialog, *state.about_icon);
        return true;
    case DialogEventKind::command:
        if (event.control == DIALOG_CANCEL) {
            // Freed before the box ends; a paint request arriving after this finds no picture and
            // returns false above.
            state.about_icon.reset();
            dialog.end(DIALOG_CANCEL);
            return true;
        }
        return false;
    case DialogEventKind::help_request:
        open_help(HelpCommand::context, ABOUT_CONTEXT, "", "help");
        return true;
    default:
        return false;
    }
}

}  // namespace obk
