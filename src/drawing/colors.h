// Object colours: each of the 20 drawable objects is drawn in one of 16 fixed
// palette colours, through 17 shared pens; the table lives in OBK.INI in the
// user's configuration folder and is edited in the Assign Colors dialog.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "desktop/desktop.h"
#include "drawing/label_placement.h"
#include "drawing/surface.h"

namespace obk {

// The palette; an object's colour is stored as its index here.
inline constexpr std::array<Rgb, 16> PALETTE = {
    make_rgb(0, 0, 0),       make_rgb(0, 0, 128),   make_rgb(0, 128, 0),   make_rgb(0, 128, 128),
    make_rgb(128, 0, 0),     make_rgb(128, 0, 128), make_rgb(128, 128, 0), make_rgb(128, 128, 128),
    make_rgb(192, 192, 192), make_rgb(0, 0, 255),   make_rgb(0, 255, 0),   make_rgb(0, 255, 255),
    make_rgb(255, 0, 0),     make_rgb(255, 0, 255), make_rgb(255, 255, 0), make_rgb(255, 255, 255),
};

// Slot numbers; 0-10 coincide with the BodyId of the Sun to Pluto.
inline constexpr int SLOT_SUN = 0;
inline constexpr int SLOT_MOON = 1;
inline constexpr int SLOT_EARTH = 2;
inline constexpr int SLOT_PLUTO = 10;
inline constexpr int SLOT_STARS = 11;
inline constexpr int SLOT_MAIN_STAR = 12;
inline constexpr int SLOT_COMPANION = 13;
inline constexpr int SLOT_PENUMBRA = 14;
inline constexpr int SLOT_UMBRA = 15;
inline constexpr int SLOT_IO = 16;
inline constexpr int SLOT_CALLISTO = 19;
inline constexpr int COLOR_SLOT_COUNT = 20;

// One drawable object: the palette index it is drawn in and the string
// number of its name, which is also its key in OBK.INI.
struct ColorSlot {
    std::uint16_t color = 0;
    int name_string = 0;
};

// The table as the program starts, in slot order.
inline constexpr std::array<ColorSlot, COLOR_SLOT_COUNT> DEFAULT_COLOR_SLOTS = {{
    {12, 870},  // Sun: red
    {8, 871},   // Moon: light grey
    {8, 872},   // Earth: light grey
    {4, 873},   // Mercury: dark red
    {10, 874},  // Venus: green
    {12, 875},  // Mars: red
    {11, 876},  // Jupiter: cyan
    {13, 877},  // Saturn: magenta
    {9, 878},   // Uranus: blue
    {6, 879},   // Neptune: dark yellow
    {7, 880},   // Pluto: dark grey
    {0, 887},   // Stars: black
    {12, 888},  // Main Star: red
    {9, 889},   // Companion: blue
    {8, 882},   // Penumbra: light grey (the table lists Umbra first)
    {7, 881},   // Umbra: dark grey
    {12, 883},  // Io: red
    {10, 884},  // Europa: green
    {9, 885},   // Ganymede: blue
    {13, 886},  // Callisto: magenta
}};
static_assert(DEFAULT_COLOR_SLOTS.size() == 20);

// The shared pen of the desktop's window-text colour; pens 0-15 are the
// palette colours.
inline constexpr int PEN_WINDOW_TEXT = 16;
inline constexpr int SHARED_PEN_COUNT = 17;

// The palette index (0-15) of a slot (0-19); 0 for any other slot.
int slot_color(int slot);
// Assigns palette index `color` (0-15) to `slot`; anything out of range is
// ignored.
void set_slot_color(int slot, int color);
// The slot's name from the string table; empty for any other slot.
std::string slot_name(int slot);

// Creates the 17 shared one-pixel pens, replacing any that exist; pen 16
// takes the desktop's current window-text colour.
void build_pens();
// Marks every shared pen as gone; selecting one afterwards is fatal.
void free_pens();
// Selects shared pen `pen` (0-16) into the surface.
void select_palette_pen(DrawSurface& surface, int pen);

// Reads the 20 assignments from OBK.INI in the user's configuration folder
// (section "Orbisk", keys the slot names); a missing, unreadable or
// out-of-range value keeps that slot's current assignment.
void load_colors();
// Writes the 20 assignments to OBK.INI (making its folder when missing),
// stopping at the first write that fails (message 855 with the file's path
// and the system's reason, colors_modified kept).  Unless `silent`, it only
// writes when colors_modified is set and the user answers Yes.
void save_colors(bool silent);
// Set when the Assign Colors dialog was confirmed with a changed table;
// cleared by a successful save.
bool colors_modified();

// The movie engine's trails surface while jet trails are on, or null.
// While one is set, draw_body leaves an outline of every body it draws on it.
void set_trails_surface(DrawSurface* trails);

// Draws object `slot` at (x, y) with radius r, surface units: the Sun (diagonal
// cross) and the Moon (cross) hatched with their name across them, Earth
// and the planets solid with the name up and to the right when `label`,
// the penumbra and the umbra hatched over whatever lies behind.  On the
// trails surface only the outline is drawn.  Other slots draw nothing.
void draw_body(DrawSurface& surface, int slot, int x, int y, int r, bool label);
// The slot's name centred horizontally on x and vertically on y.
void draw_body_label(DrawSurface& surface, int slot, int x, int y);
// The name of planet `slot` drawn at (x, y) where draw_body puts it, or, when
// that place is taken or leaves the placer's area, at the place the placer
// chooses beside the body.
void place_body_label(DrawSurface& surface, LabelPlacer& placer, int slot, Point at);
// A star: solid opaque disc in the colour of the Stars slot.
void draw_star_dot(DrawSurface& surface, int x, int y, int r);

// ---------------------------------------------------- Assign Colors dialog

// Control numbers of the dialog.
inline constexpr int ASSIGN_OBJECT_LIST = 101;
inline constexpr int ASSIGN_OBJECTS_LABEL = 105;
inline constexpr int ASSIGN_SAMPLE_LABEL = 106;
inline constexpr int ASSIGN_SAMPLE = 107;
inline constexpr int ASSIGN_COLORS_LABEL = 108;
inline constexpr int ASSIGN_FIRST_SWATCH = 110;  // swatch 110 + k shows palette colour k
inline constexpr int ASSIGN_SAVE = 130;
// The command that puts the keyboard focus on the object list.
inline constexpr int ASSIGN_FOCUS_LIST = 7;
inline constexpr int ASSIGN_COLORS_HELP_CONTEXT = 702;

// The template DIAL_ASSIGN_COLORS (dialog resource 2, "Assign Colors").
const DialogTemplate& assign_colors_template();

// The dialog procedure.  Ends with 1 after OK or Save, 0 after Cancel, -1
// when the object list cannot be filled.  Swatch clicks arrive as
// command events of the swatch's control.
bool DIAL_ASSIGN_COLORS(Dialog& dialog, const DialogEvent& event);

// Runs the dialog on the desktop; true when the user confirmed it.
bool run_assign_colors();

// Back to the start-up state: default table, no pens, not modified, no
// trails surface, no dialog open.  For tests.
void reset_colors();

}  // namespace obk
