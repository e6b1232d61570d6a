/*
 * Builds the layouts of the command dialogs as data, once, and hands them out by constant
 * reference. Small helpers each return one control description by value and can be nested to add
 * spans or sizes; larger ones append a whole block, such as the date and time group or the button
 * row. Each make function starts from a named empty template, appends its controls with their grid
 * cells and ends with OK and Cancel. The lookup at the end keeps the finished templates in a table
 * indexed by the dialog's enum value, so the order of that table must follow the enum.
 */
#include "dialogs/templates.h"

#include "astro/planets.h"

#include <array>
#include <string>
#include <vector>

namespace obk {

namespace {

// Widths of the number fields in dialog units (four per average character).
constexpr int YEAR_WIDTH = 32;       // "-4000", "32000"
constexpr int TWO_DIGIT_WIDTH = 18;  // months, days, hours, minutes, view angles
constexpr int SPEED_WIDTH = 22;      // "-64"

// A control in cell (row, column) of its parent; the other fields default.
ControlSpec control(int id, ControlKind kind, const char* text, int row, int column,
                    int parent = 0) {
    // Parent 0 puts the control into the dialog's own grid. With a group box's id as parent, row
    // and column count from that box's own first cell instead.
    ControlSpec desc;
    desc.id = id;
    desc.kind = kind;
    desc.text = text;
    desc.row = row;
    desc.column = column;
    desc.parent = parent;
    return desc;
}

// Works on its own copy and returns it, so calls can be nested: spanning(edit(...), 1, 3) is an
// edit field over three columns.
ControlSpec spanning(ControlSpec desc, int row_span, int column_span) {
    desc.row_span = row_span;
    desc.column_span = column_span;
    return desc;
}

// Edit fields give only a width; the list boxes give both width and height.
ControlSpec sized(ControlSpec desc, int width, int height = 0) {
    desc.width = width;
    desc.height = height;
    return desc;
}

ControlSpec label(int id, const char* text, int row, int column, int parent = 0,
                  int column_span = 1) {
    return spanning(control(id, ControlKind::label, text, row, column, parent), 1, column_span);
}

ControlSpec edit(int id, int row, int column, int width, int parent = 0) {
    return sized(control(id, ControlKind::edit, "", row, column, parent), width);
}

ControlSpec check(int id, const char* text, int row, int column, int parent = 0,
                  int column_span = 1) {
    return spanning(control(id, ControlKind::check, text, row, column, parent), 1, column_span);
}

ControlSpec radio(int id, const char* text, int row, int column, int parent, int group) {
    ControlSpec desc = control(id, ControlKind::radio, text, row, column, parent);
    // Each dialog with radios has a single set of them and uses group number 1 for it.
    desc.group = group;
    return desc;
}

ControlSpec group_box(int id, const char* text, int row, int column, int row_span = 1,
                      int column_span = 1) {
    // Passes no parent, so group boxes stand in the dialog's own grid and aren't nested.
    return spanning(control(id, ControlKind::group, text, row, column), row_span, column_span);
}

ControlSpec list_box(int id, int row, int column, int row_span, int width, int height) {
    return spanning(sized(control(id, ControlKind::list, "", row, column), width, height), row_span,
                    1);
}

DialogTemplate named(const char* name, const char* caption) {
    DialogTemplate dialog;
    dialog.name = name;
    dialog.caption = caption;
    return dialog;
}

// OK and Cancel: the dialog's button row.
void add_ok_cancel(DialogTemplate& dialog, int row) {
    // The caller gives the first row below its other controls. Each make function calls this last,
    // so the two buttons end its list of controls.
    dialog.controls.push_back(control(DIALOG_OK, ControlKind::default_button, "&OK", row, 0));
    dialog.controls.push_back(control(DIALOG_CANCEL, ControlKind::button, "&Cancel", row, 1));
}

// The group 120 "Date and Time": year, month, day, hour ":" minute and,
// beside the time, Now.
void add_date_time_group(DialogTemplate& dialog, int row, int column, int row_span,
                         int column_span) {
    // The time row sets the grid: hour, colon and minute take columns 1, 2 and 3, and Now takes
    // column 4. The year, month and day fields therefore span three columns, which keeps the
    // narrow colon column from squeezing them.
    constexpr int G = CTL_DATE_TIME_GROUP;
    auto& c = dialog.controls;
    c.push_back(group_box(G, "Date and Time", row, column, row_span, column_span));
    c.push_back(label(101, "&Year:", 0, 0, G));
    c.push_back(spanning(edit(CTL_YEAR, 0, 1, YEAR_WIDTH, G), 1, 3));
    c.push_back(label(102, "&Month:", 1, 0, G));
    // Ids are unique only within one dialog. 114 is the month field here, but the month's label in
    // the dialogs built on CTL_MONTH_LABEL, so the two families of constants must not be mixed in
    // one template.
    c.push_back(spanning(edit(CTL_MONTH, 1, 1, TWO_DIGIT_WIDTH, G), 1, 3));
    c.push_back(label(103, "&Day:", 2, 0, G));
    c.push_back(spanning(edit(CTL_DAY, 2, 1, TWO_DIGIT_WIDTH, G), 1, 3));
    c.push_back(label(104, "&Time:", 3, 0, G));
    c.push_back(edit(CTL_HOUR, 3, 1, TWO_DIGIT_WIDTH, G));
    c.push_back(label(118, ":", 3, 2, G));
    c.push_back(edit(CTL_MINUTE, 3, 3, TWO_DIGIT_WIDTH, G));
    c.push_back(control(CTL_NOW, ControlKind::button, "&Now", 3, 4, G));
}

// Check boxes `first_id`, `first_id` + 1, ... one per row of `parent`.
void add_check_column(DialogTemplate& dialog, int first_id, const std::vector<const char*>& texts,
                      int parent, int first_row = 0) {
    // Ids and rows rise together, so the order of the texts decides which id each box gets. Nine
    // texts from 119 give 119 to 127.
    for (std::size_t k = 0; k < texts.size(); ++k) {
        dialog.controls.push_back(check(first_id + static_cast<int>(k), texts[k],
                                        first_row + static_cast<int>(k), 0, parent));
    }
}

// The order is that of the body numbers, 2 to 10, because the dialogs work out a box's id from its
// body. Reordering the names would put them beside the wrong boxes. The lists are filled during
// static initialisation, so the templates must first be asked for after that.
const std::vector<const char*> PLANETS_EARTH_TO_PLUTO = {
    "Earth", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
// Entry k is body 3 + k, so users of this list start their ids at the one for BODY_MERCURY.
const std::vector<const char*> PLANETS_MERCURY_TO_PLUTO = {
    "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};
// Entry k is moon k, which gets the box 130 + k: Io 130, Callisto 133.
const std::vector<const char*> JUPITER_MOONS = {"Io", "Europa", "Ganymede", "Callisto"};

DialogTemplate make_year() {
    DialogTemplate d = named("DIAL_YEAR", "");
    d.controls.push_back(label(CTL_YEAR_LABEL, "&Year:", 0, 0));
    d.controls.push_back(edit(CTL_YEAR_FIELD, 0, 1, YEAR_WIDTH));
    add_ok_cancel(d, 1);
    return d;
}

// Each label's id comes directly before that of its field, 114 and 115 for the month.
DialogTemplate make_year_month() {
    DialogTemplate d = named("DIAL_YEAR_MONTH", "");
    d.controls.push_back(label(CTL_YEAR_LABEL, "&Year:", 0, 0));
    d.controls.push_back(edit(CTL_YEAR_FIELD, 0, 1, YEAR_WIDTH));
    d.controls.push_back(label(CTL_MONTH_LABEL, "&Month:", 1, 0));
    d.controls.push_back(edit(CTL_MONTH_FIELD, 1, 1, TWO_DIGIT_WIDTH));
    add_ok_cancel(d, 2);
    return d;
}

DialogTemplate make_year_mr() {
    DialogTemplate d = named("DIAL_YEAR_MR", "");
    d.controls.push_back(label(CTL_YEAR_LABEL, "&Year:", 0, 0));
    d.controls.push_back(edit(CTL_YEAR_FIELD, 0, 1, YEAR_WIDTH));
    d.controls.push_back(label(CTL_MONTH_LABEL, "&Start Month:", 1, 0));
    d.controls.push_back(edit(CTL_MONTH_FIELD, 1, 1, TWO_DIGIT_WIDTH));
    // The S belongs to the start month, so the stop month takes its M as mnemonic.
    d.controls.push_back(label(CTL_STOP_MONTH_LABEL, "Stop &Month:", 2, 0));
    d.controls.push_back(edit(CTL_STOP_MONTH_FIELD, 2, 1, TWO_DIGIT_WIDTH));
    add_ok_cancel(d, 3);
    return d;
}

DialogTemplate make_year_range() {
    DialogTemplate d = named("DIAL_YEAR_RANGE", "");
    // These labels use the numbers 114 and 116, which are the month labels in the dialogs with
    // months; here they belong to years.
    d.controls.push_back(label(114, "&Start Year:", 0, 0));
    d.controls.push_back(edit(CTL_START_YEAR_FIELD, 0, 1, YEAR_WIDTH));
    d.controls.push_back(label(116, "Stop &Year:", 1, 0));
    d.controls.push_back(edit(CTL_STOP_YEAR_FIELD, 1, 1, YEAR_WIDTH));
    add_ok_cancel(d, 2);
    return d;
}

// Holds the fullest form of the dialog: both months, the distance radios and all nine planets.
// open_planets hides what a command doesn't use, so the one template serves them all.
DialogTemplate make_planets() {
    DialogTemplate d = named("DIAL_PLANETS", "");
    auto& c = d.controls;
    c.push_back(label(CTL_YEAR_LABEL, "&Year:", 0, 0));
    c.push_back(edit(CTL_YEAR_FIELD, 0, 1, YEAR_WIDTH));
    c.push_back(label(CTL_MONTH_LABEL, "&Start Month:", 1, 0));
    c.push_back(edit(CTL_MONTH_FIELD, 1, 1, TWO_DIGIT_WIDTH));
    c.push_back(label(CTL_STOP_MONTH_LABEL, "Stop &Month:", 2, 0));
    c.push_back(edit(CTL_STOP_MONTH_FIELD, 2, 1, TWO_DIGIT_WIDTH));
    // Takes both columns under the year and month fields. The planets' group stands beside them in
    // column 2 over rows 0 to 4, which puts the buttons in row 5.
    c.push_back(group_box(CTL_PLANETS_DISTANCE_GROUP, "Distance", 3, 0, 1, 2));
    c.push_back(radio(CTL_PLANETS_FROM_EARTH, "From &Earth", 0, 0, CTL_PLANETS_DISTANCE_GROUP, 1));
    c.push_back(radio(CTL_PLANETS_FROM_SUN, "&From Sun", 1, 0, CTL_PLANETS_DISTANCE_GROUP, 1));
    c.push_back(group_box(CTL_PLANETS_GROUP, "&Planets", 0, 2, 5, 1));
    // The nine boxes end at 127, directly before the first distance radio at 128. A tenth box
    // would take that radio's id.
    add_check_column(d, CTL_PLANETS_FIRST_BOX, PLANETS_EARTH_TO_PLUTO, CTL_PLANETS_GROUP);
    add_ok_cancel(d, 5);
    return d;
}

DialogTemplate make_planet_angle() {
    DialogTemplate d = named("DIAL_PLANET_ANGLE", "Planet Angle");
    auto& c = d.controls;
    c.push_back(label(CTL_YEAR_LABEL, "&Year:", 0, 0));
    c.push_back(edit(CTL_YEAR_FIELD, 0, 1, YEAR_WIDTH));
    c.push_back(label(CTL_MONTH_LABEL, "&Month:", 1, 0));
    c.push_back(edit(CTL_MONTH_FIELD, 1, 1, TWO_DIGIT_WIDTH));
    c.push_back(group_box(CTL_MAIN_PLANET_GROUP, "Main &Planet", 2, 0, 1, 2));
    for (std::size_t k = 0; k < PLANETS_MERCURY_TO_PLUTO.size(); ++k) {
        // The body number is part of the id: Venus, k = 1, gets 114 + 3 + 1 = 118. The procedure
        // subtracts 114 to get the body back.
        c.push_back(radio(CTL_MAIN_PLANET_BODY0 + BODY_MERCURY + static_cast<int>(k),
                          PLANETS_MERCURY_TO_PLUTO[k], static_cast<int>(k), 0,
                          CTL_MAIN_PLANET_GROUP, 1));
    }
    // The mnemonic is T because O is taken by OK.
    c.push_back(group_box(CTL_OTHER_PLANETS_GROUP, "O&ther Planets", 0, 2, 3, 1));
    // Starts at 122 + 3 = 125, so the box of a body has the id of its radio plus 8.
    add_check_column(d, CTL_OTHER_PLANET_BODY0 + BODY_MERCURY, PLANETS_MERCURY_TO_PLUTO,
                     CTL_OTHER_PLANETS_GROUP);
    add_ok_cancel(d, 3);
    return d;
}

DialogTemplate make_planet_apsides() {
    DialogTemplate d = named("DIAL_PLANET_APSIDES", "Planet Apsides");
    auto& c = d.controls;
    c.push_back(label(CTL_APSIDES_START_LABEL, "&Start Year:", 0, 0));
    c.push_back(edit(CTL_APSIDES_START_YEAR, 0, 1, YEAR_WIDTH));
    // One mnemonic per label: "&S" is the start year's, so the stop year
    // takes its "Y".
    c.push_back(label(CTL_APSIDES_STOP_LABEL, "Stop &Year:", 1, 0));
    c.push_back(edit(CTL_APSIDES_STOP_YEAR, 1, 1, YEAR_WIDTH));
    c.push_back(group_box(CTL_PLANETS_GROUP, "&Planets", 2, 0, 1, 2));
    // Six boxes, 119 to 124, which stay below the year labels and fields at 127 to 130. The names
    // must match the bodies from the Earth to Saturn that the procedure reads.
    add_check_column(d, CTL_APSIDES_FIRST_BOX,
                     {"Earth", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"}, CTL_PLANETS_GROUP);
    add_ok_cancel(d, 3);
    return d;
}

DialogTemplate make_jm_graph() {
    DialogTemplate d = named("DIAL_JM_GRAPH", "Jupiter Moons Orbit");
    auto& c = d.controls;
    // Uses the ids of the date and time group but holds only year and month. With no time row the
    // fields need no column span.
    c.push_back(group_box(CTL_DATE_TIME_GROUP, "Date", 0, 0));
    c.push_back(label(101, "&Year:", 0, 0, CTL_DATE_TIME_GROUP));
    c.push_back(edit(CTL_YEAR, 0, 1, YEAR_WIDTH, CTL_DATE_TIME_GROUP));
    c.push_back(label(102, "&Month:", 1, 0, CTL_DATE_TIME_GROUP));
    c.push_back(edit(CTL_MONTH, 1, 1, TWO_DIGIT_WIDTH, CTL_DATE_TIME_GROUP));
    // The mnemonic is S here because M belongs to the month.
    c.push_back(group_box(CTL_MOONS_GROUP, "Moon&s", 0, 1));
    add_check_column(d, CTL_FIRST_MOON, JUPITER_MOONS, CTL_MOONS_GROUP);
    c.push_back(check(CTL_LABEL_MOONS, "&Number Moons", 1, 0, 0, 2));
    add_ok_cancel(d, 2);
    return d;
}

DialogTemplate make_dn_movie() {
    DialogTemplate d = named("DIAL_DN_MOVIE", "Day/Night");
    add_date_time_group(d, 0, 0, 1, 1);
    auto& c = d.controls;
    c.push_back(group_box(CTL_STEP_GROUP, "Time &Speed", 0, 1));
    const std::array<const char*, 5> steps = {"Real Time", "1 Hour", "1 Day", "1 Week", "1 Month"};
    // The step is an offset from the first radio: Real Time is 106, and 1 Month, step 4, is 110.
    for (std::size_t k = 0; k < steps.size(); ++k) {
        c.push_back(radio(CTL_FIRST_STEP + static_cast<int>(k), steps[k], static_cast<int>(k), 0,
                          CTL_STEP_GROUP, 1));
    }
    add_ok_cancel(d, 1);
    return d;
}

// Time speed and view angle rows of the movie dialogs.
void add_speed_and_angle(DialogTemplate& d, int speed_label, int speed, int angle_label, int angle,
                         int degree_label, int row, bool angle_row = true) {
    // Takes one row, or two with the view angle, starting at `row`. The caller has to leave column
    // 2 free for the degree sign.
    auto& c = d.controls;
    c.push_back(label(speed_label, "Time &Speed:", row, 0));
    c.push_back(edit(speed, row, 1, SPEED_WIDTH));
    // Without the angle row its three ids aren't used, so a caller may pass 0 for them.
    if (angle_row) {
        c.push_back(label(angle_label, "View &Angle:", row + 1, 0));
        c.push_back(edit(angle, row + 1, 1, TWO_DIGIT_WIDTH));
        // The single byte B0 is the degree sign in Latin-1 and Windows-1252; in UTF-8 the sign
        // would take two bytes. It is a label of its own beside the field, so the field holds just
        // the number.
        c.push_back(label(degree_label, "\xB0", row + 1, 2));
    }
}

DialogTemplate make_ec_movies() {
    DialogTemplate d = named("DIAL_EC_MOVIES", "");
    // Spans three columns to cover the label, field and degree sign of the rows beneath it.
    add_date_time_group(d, 0, 0, 1, 3);
    add_speed_and_angle(d, CTL_SPEED_LABEL, CTL_SPEED, CTL_ANGLE_LABEL, CTL_ANGLE,
                        CTL_ANGLE_DEGREES, 1);
    auto& c = d.controls;
    c.push_back(group_box(CTL_EC_PLANETS_GROUP, "&Planets", 0, 3, 4, 1));
    // Nine boxes from 130 end at 138, directly before the speed label's 139.
    add_check_column(d, CTL_EC_FIRST_PLANET, PLANETS_EARTH_TO_PLUTO, CTL_EC_PLANETS_GROUP);
    c.push_back(check(CTL_EC_LABEL_PLANETS, "&Label Planets", 3, 0, 0, 3));
    add_ok_cancel(d, 4);
    return d;
}

DialogTemplate make_jm_movies() {
    DialogTemplate d = named("DIAL_JM_MOVIES", "");
    add_date_time_group(d, 0, 0, 1, 2);
    // Has no view angle. The angle's label couldn't be added with its usual id either, since 141
    // is the Label Moons box in this dialog.
    add_speed_and_angle(d, CTL_SPEED_LABEL, CTL_SPEED, 0, 0, 0, 1, false);
    auto& c = d.controls;
    // With no degree sign the left part is two columns wide, so the moons start in column 2; they
    // stand beside the date, speed and label rows.
    c.push_back(group_box(CTL_MOONS_GROUP, "&Moons", 0, 2, 3, 1));
    add_check_column(d, CTL_FIRST_MOON, JUPITER_MOONS, CTL_MOONS_GROUP);
    c.push_back(check(CTL_LABEL_MOONS, "&Label Moons", 2, 0, 0, 2));
    add_ok_cancel(d, 3);
    return d;
}

DialogTemplate make_bs_movie() {
    DialogTemplate d = named("DIAL_BS_MOVIE", "Binary Star");
    auto& c = d.controls;
    c.push_back(label(CTL_YEAR_LABEL, "&Year:", 0, 0));
    // Over the degree sign's column too, so that the sign stays beside the
    // narrower view angle.
    c.push_back(spanning(edit(CTL_BINARY_YEAR, 0, 1, YEAR_WIDTH), 1, 2));
    // The degree sign has an id of its own here, 145, because the usual 143 is the list of binary
    // stars in this dialog.
    add_speed_and_angle(d, CTL_SPEED_LABEL, CTL_SPEED, CTL_ANGLE_LABEL, CTL_ANGLE,
                        CTL_BINARY_DEGREES, 1);
    c.push_back(label(CTL_BINARY_LIST_LABEL, "&Binary Stars:", 0, 3));
    // Covers rows 1 to 3 beside speed and angle, under its label in row 0; the buttons follow in
    // row 4.
    c.push_back(list_box(CTL_BINARY_LIST, 1, 3, 3, 80, 64));
    add_ok_cancel(d, 4);
    return d;
}

DialogTemplate make_pl_movie() {
    DialogTemplate d = named("DIAL_PL_MOVIE", "Planetarium");
    auto& c = d.controls;
    // Left: date and time, speed, view angle, what to show.  Middle: the
    // body to aim at.  Right: the star list, shown for the body "Star".
    add_date_time_group(d, 0, 0, 6, 3);
    // Rows 6 and 7 are laid out here and not by add_speed_and_angle, because the Turbo box stands
    // in column 2 beside the speed.
    c.push_back(label(CTL_PL_SPEED_LABEL, "Time &Speed:", 6, 0));
    c.push_back(edit(CTL_PL_SPEED, 6, 1, SPEED_WIDTH));
    c.push_back(check(CTL_PL_TURBO, "T&urbo", 6, 2));
    c.push_back(label(CTL_PL_ANGLE_LABEL, "View &Angle:", 7, 0));
    c.push_back(edit(CTL_PL_ANGLE, 7, 1, TWO_DIGIT_WIDTH));
    c.push_back(label(CTL_PL_DEGREES, "\xB0", 7, 2));
    // Covers rows 0 to 8, level with the date, speed, angle and View rows on the left. Track Body
    // then shares row 9 with Label Planets.
    c.push_back(group_box(CTL_PL_BODY_GROUP, "&Body", 0, 3, 9, 1));
    // The ids are written out because they have a gap: 132 is missing between the Moon and
    // Mercury. An id less 130 is the body number, so Mars is 5.
    const std::array<std::pair<int, const char*>, 11> bodies = {{{CTL_PL_FIRST_BODY, "Sun"},
                                                                 {131, "Moon"},
                                                                 {133, "Mercury"},
                                                                 {134, "Venus"},
                                                                 {135, "Mars"},
                                                                 {136, "Jupiter"},
                                                                 {137, "Saturn"},
                                                                 {138, "Uranus"},
                                                                 {139, "Neptune"},
                                                                 {140, "Pluto"},
                                                                 {CTL_PL_STAR_BODY, "Star"}}};
    for (std::size_t k = 0; k < bodies.size(); ++k) {
        // The row comes from the position in the table and not from the id, so the gap in the ids
        // leaves no empty row.
        c.push_back(
            radio(bodies[k].first, bodies[k].second, static_cast<int>(k), 0, CTL_PL_BODY_GROUP, 1));
    }
    c.push_back(check(CTL_PL_TRACK_BODY, "Trac&k Body", 9, 3));
    c.push_back(group_box(CTL_PL_VIEW_GROUP, "&View", 8, 0, 1, 3));
    // The three boxes must keep consecutive ids in this order, 160 to 162, since the procedure
    // reads them as members 0, 1 and 2 of a set.
    c.push_back(check(CTL_PL_VIEW_SUN_MOON, "Sun/Moon", 0, 0, CTL_PL_VIEW_GROUP));
    c.push_back(check(CTL_PL_VIEW_PLANETS, "Planets", 0, 1, CTL_PL_VIEW_GROUP));
    c.push_back(check(CTL_PL_VIEW_STARS, "Stars", 0, 2, CTL_PL_VIEW_GROUP));
    c.push_back(check(CTL_PL_LABEL_PLANETS, "&Label Planets", 9, 0, 0, 3));
    c.push_back(label(CTL_PL_STAR_LABEL, "Sta&r:", 0, 4));
    // Rows 1 to 9 under the label; the buttons come below all three parts in row 10.
    c.push_back(list_box(CTL_PL_STAR_LIST, 1, 4, 9, 96, 120));
    add_ok_cancel(d, 10);
    return d;
}

}  // namespace

const DialogTemplate& command_dialog_template(CommandDialog which) {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The entries must stand in the order of CommandDialog: pl_movie comes before
    // bs_movie, unlike the functions above. A new dialog needs its enum value, the count and an
    // entry here at the same position.
    static const std::array<DialogTemplate, COMMAND_DIALOG_COUNT> templates = {
        make_year(),     make_year_month(),   make_year_mr(),        make_year_range(),
        make_planets(),  make_planet_angle(), make_planet_apsides(), make_jm_graph(),
        make_dn_movie(), make_ec_movies(),    make_jm_movies(),      make_pl_movie(),
        make_bs_movie()};
    // The index isn't checked, so `which` has to be one of the enum's values; planets, for
    // example, is 4 and gives the result of make_planets.
    return templates[static_cast<std::size_t>(which)];
}

}  // namespace obk
