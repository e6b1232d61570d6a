/*
 * Runs the Set Location dialog: the user picks or types a city, sees its stored values, and on OK
 * or Save the fields are checked and stored. run_set_location hands a copy of the caller's
 * Location to the dialog and takes it back when the dialog ends. Choosing a name fills the
 * controls from the city table, and accepting reads the controls back. Hemispheres take another
 * way: their codes sit in the file-wide state beside the radio buttons, so code that changes one
 * must change the other.
 */
#include "location/set_location_dialog.h"

#include <optional>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "base/text.h"
#include "base/text_format.h"
#include "desktop/error_messages.h"
#include "dialogs/command_dialogs.h"
#include "dialogs/field_checks.h"
#include "drawing/surface.h"
#include "format/format.h"
#include "location/city_database.h"
#include "location/site_clock.h"
#include "shell/main_window.h"

namespace obk {

Location location_edit{};

namespace {

constexpr const char* MODULE = "location";
// In bytes; control_text cuts longer input to this length.
constexpr std::size_t DIALOG_TEXT_LIMIT = 80;
constexpr int MSG_UNKNOWN_ZONE = 906;
constexpr int MSG_CANNOT_KEEP_DAYLIGHT_SAVING = 907;
constexpr int MSG_DATABASE_FULL = 910;
// Named zones reach from -12 to +14 hours.
constexpr double ZONE_WEST_LIMIT = CITY_ZONE_WEST_LIMIT;
constexpr double ZONE_EAST_LIMIT = CITY_ZONE_EAST_LIMIT;
// The standard offsets of the zone list are those of 1 January 2025.
constexpr JulianDay ZONE_LIST_DATE = 2460676.5;

// What the dialog keeps while it is open.
struct SetLocationState {
    // The name whose values the fields now show, squeezed and cut as in name_list_changed; empty
    // right after opening.
    std::string last_shown_name;
    // This code and the next follow the radio buttons, and accept_set_location stores them without
    // asking the buttons.
    std::int16_t lat_code = HEMISPHERE_NORTH;
    std::int16_t lon_code = HEMISPHERE_WEST;
};

// Outlives the dialog, so open_set_location must reset every member before the next use.
SetLocationState state;

// Callers pass their own __LINE__, which tells one failing control call from another; inside
// set_field and check_radio it is the helper's line, not that of its caller.
void check_dialog(bool ok, long line) {
    fail_if(!ok, MSG_DIALOG_ERROR, MODULE, line);
}

// `format` must take exactly one int. The buffer is ample for "%d", whose longest result is 11
// characters and the NUL.
void set_field(Dialog& dialog, int control, const char* format, int value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    check_dialog(dialog.set_text(control, text), __LINE__);
}

// The check must come before the text is used, because a control that gives no text leaves the
// optional empty.
std::string control_text(const Dialog& dialog, int control) {
    std::optional<std::string> text = dialog.text(control);
    check_dialog(text.has_value(), __LINE__);
    if (text->size() > DIALOG_TEXT_LIMIT) {
        text->resize(DIALOG_TEXT_LIMIT);
    }
    return *text;
}

// The zone names whose standard offset is `hours`, the city's `zone`
// shown in the field.
void show_zone_list(Dialog& dialog, double hours, const std::string& zone) {
    // Without clearing, the names for the previous offset would stay in the list beside the new
    // ones.
    check_dialog(dialog.list_clear(CONTROL_ZONE_NAME), __LINE__);
    for (const std::string& name : zones_with_standard_offset(hours, ZONE_LIST_DATE)) {
        // A refused name only shortens the list; the zone field is still set below, and a name
        // missing from the list can be typed.
        if (dialog.list_add(CONTROL_ZONE_NAME, name) < 0) {
            break;
        }
    }
    check_dialog(dialog.set_text(CONTROL_ZONE_NAME, zone), __LINE__);
}

// The list for the offset typed in the Time Zone field, the zone kept.
void time_zone_changed(Dialog& dialog) {
    // Runs on each edit of the field, so the text may be half typed; while it does not read as a
    // number the old list stays.
    double hours = 0.0;
    bool failed = false;
    read_real_field(dialog, CONTROL_TIME_ZONE, hours, failed);
    if (!failed) {
        // Read before show_zone_list clears the list, then put back by it, so changing the offset
        // does not lose the zone name.
        const std::string zone = dialog.text(CONTROL_ZONE_NAME).value_or("");
        show_zone_list(dialog, hours, zone);
    }
}

// Fills every value field for `name`. A name not in the table, such as a new city being typed,
// resets them all to zero, north and west, so nothing of the previous city is carried into the new
// one.
void show_name_values(Dialog& dialog, const std::string& name) {
    if (const CityRecord* city = find_city(name)) {
        state.lat_code = city->lat_hemisphere;
        state.lon_code = city->lon_hemisphere;
        show_city_fields(dialog, city->lat_deg, city->lat_min, city->lat_sec, city->lat_hemisphere,
                         city->lon_deg, city->lon_min, city->lon_sec, city->lon_hemisphere,
                         city->time_zone, city->elevation);
        show_zone_list(dialog, city->time_zone, city_zone(city->name));
    } else {
        state.lat_code = HEMISPHERE_NORTH;
        state.lon_code = HEMISPHERE_WEST;
        show_city_fields(dialog, 0, 0, 0, HEMISPHERE_NORTH, 0, 0, 0, HEMISPHERE_WEST, 0.0, 0);
        show_zone_list(dialog, 0.0, "");
    }
}

// An edit takes the typed text; any other notification takes the selected row. With no row
// selected the text stays empty and counts as an unknown name.
void name_list_changed(Dialog& dialog, int notification) {
    std::string text;
    if (notification == EDIT_CHANGED) {
        text = dialog.text(CONTROL_CITY_NAME).value_or("");
    } else {
        const int selected = dialog.list_selection(CONTROL_CITY_NAME);
        if (selected >= 0) {
            text = dialog.list_text(CONTROL_CITY_NAME, selected).value_or("");
        }
    }
    squeeze_blanks(text);
    // Names in the table are at most this long, so a longer text could not match its city.
    if (text.size() > CITY_NAME_LENGTH) {
        text.resize(CITY_NAME_LENGTH);
    }
    // Values the user has already changed must survive when the name stays the same: going from
    // "Paris" to "paris" reloads nothing.
    if (equal_ignoring_case(text, state.last_shown_name)) {
        return;
    }
    state.last_shown_name = text;
    show_name_values(dialog, text);
}

void open_set_location(Dialog& dialog) {
    // A name left from the last opening would make name_list_changed return early, and that city
    // would show the zeros set below.
    state.last_shown_name.clear();
    check_dialog(dialog.limit_text(CONTROL_CITY_NAME, static_cast<int>(CITY_NAME_LENGTH)),
                 __LINE__);
    // In one go: thousands of cities added one by one would sort the list
    // again for each.
    std::vector<std::string> names;
    names.reserve(city_table().count());
    for (const CityRecord& city : city_table().cities) {
        names.emplace_back(city.name);
    }
    // Without the list the dialog is useless, so it ends at once with -1, before any field is
    // filled.
    if (!dialog.list_add_all(CONTROL_CITY_NAME, names)) {
        dialog.end(-1);
        return;
    }
    int selected = dialog.list_find(CONTROL_CITY_NAME, current_city_name());
    // The current city may be absent from the list; the first row is taken then, and an empty list
    // gets no selection.
    if (selected < 0 && dialog.list_count(CONTROL_CITY_NAME) > 0) {
        selected = 0;
    }
    if (selected >= 0) {
        check_dialog(dialog.list_select(CONTROL_CITY_NAME, selected), __LINE__);
    }
    // The zeros stand when no city can be selected: the empty name then equals the cleared
    // last_shown_name and name_list_changed does nothing.
    state.lat_code = HEMISPHERE_NORTH;
    state.lon_code = HEMISPHERE_WEST;
    show_city_fields(dialog, 0, 0, 0, HEMISPHERE_NORTH, 0, 0, 0, HEMISPHERE_WEST, 0.0, 0);
    check_dialog(dialog.set_checked(CONTROL_DAYLIGHT_SAVING, daylight_saving_chosen()), __LINE__);
    check_dialog(dialog.focus(CONTROL_CITY_NAME), __LINE__);
    // The name list gaining the focus shows the selected city.
    name_list_changed(dialog, LIST_SELECTION_CHANGED);
}

// Every check comes before the first store. A refusal returns without ending the dialog, so the
// user can correct the field and nothing has changed in location_edit or the table.
void accept_set_location(Dialog& dialog, bool save) {
    // Set even when a check then refuses the input; a later Cancel sets it to true again.
    command_params().cancelled = false;
    std::string name = control_text(dialog, CONTROL_CITY_NAME);
    squeeze_blanks(name);
    if (name.empty()) {
        field_error(dialog, CONTROL_CITY_NAME, MSG_LOCATION_NAME, true);
        return;
    }
    // Done before the lookup so that find_city, store_city and set_city_zone all get the same
    // spelling: "A|B" is searched and stored as "A/B".
    name = clean_city_name(name);
    // A new city past the limit is refused before anything changes.
    if (find_city(name) == nullptr && city_table().count() >= CITY_LIMIT) {
        dialog.message_box(load_string(MSG_DATABASE_FULL), load_string(MSG_ERROR_CAPTION),
                           MessageIcon::exclamation, MessageButtons::ok);
        dialog.focus(CONTROL_CITY_NAME);
        return;
    }

    // A copy for this attempt, since check_fields takes the rows writable and checked_value picks
    // the results out of them by control id.
    std::array<FieldCheck, SET_LOCATION_CHECKS.size()> checks = SET_LOCATION_CHECKS;
    const int rows = static_cast<int>(checks.size());
    bool failed = false;
    check_fields(dialog, rows, checks.data(), failed);
    if (failed) {
        return;
    }
    const auto value = [&](int control) { return checked_value(checks.data(), rows, control); };
    const std::int16_t lat_deg = value(CONTROL_LAT_DEG), lat_min = value(CONTROL_LAT_MIN),
                       lat_sec = value(CONTROL_LAT_SEC);
    const std::int16_t lon_deg = value(CONTROL_LON_DEG), lon_min = value(CONTROL_LON_MIN),
                       lon_sec = value(CONTROL_LON_SEC);
    const std::int16_t elevation = value(CONTROL_ELEVATION);

    double time_zone = 0.0;
    read_real_field(dialog, CONTROL_TIME_ZONE, time_zone, failed);
    if (failed) {
        field_error(dialog, CONTROL_TIME_ZONE, MSG_INVALID_NUMBER, true);
        return;
    }
    std::string zone = control_text(dialog, CONTROL_ZONE_NAME);
    squeeze_blanks(zone);
    // Only there to satisfy look_up_zone; the rule itself is fetched again by apply_site_clock.
    const UtcOffsetRule* rule = nullptr;
    // Just `unknown` is refused. On a machine without a zone database the name cannot be checked
    // and is accepted as typed.
    if (!zone.empty() && look_up_zone(zone, rule) == ZoneLookup::unknown) {
        // Refused, the name in the message; the field selected.
        dialog.message_box(fill_string(MSG_UNKNOWN_ZONE, zone.c_str()),
                           load_string(MSG_ERROR_CAPTION), MessageIcon::exclamation,
                           MessageButtons::ok);
        dialog.focus(CONTROL_ZONE_NAME);
        dialog.select_all_text(CONTROL_ZONE_NAME);
        return;
    }
    // A named zone may lie beyond +12 hours (+13, +14 in the Pacific).
    const double east_limit = zone.empty() ? 12.0 : ZONE_EAST_LIMIT;
    // With the zone field blank, 12 passes and 13 is refused; with a zone named, 13 passes too.
    if (time_zone < ZONE_WEST_LIMIT || time_zone > east_limit) {
        field_error(dialog, CONTROL_TIME_ZONE, MSG_TIME_ZONE, true);
        return;
    }
    // The poles are the limit: 90 0 0 passes, 90 0 1 does not. The longitude check below does the
    // same at 180.
    if (lat_deg == 90 && lat_min + lat_sec > 0) {
        field_error(dialog, CONTROL_LAT_DEG, MSG_LATITUDE, true);
        return;
    }
    if (lon_deg == 180 && lon_min + lon_sec > 0) {
        field_error(dialog, CONTROL_LON_DEG, MSG_LONGITUDE, true);
        return;
    }

    // The first write to location_edit, reached only with all fields accepted; this is what keeps
    // the Location unchanged after Cancel.
    Location& edit = location_edit;
    copy_city_name(edit.name, name);
    // For example 48 51 24 gives 48 + 0.85 + 0.00667 = 48.85667. The value has no sign for the
    // direction, which is in the hemisphere code.
    edit.latitude = lat_deg + lat_min / 60.0 + lat_sec / 3600.0;
    edit.longitude = lon_deg + lon_min / 60.0 + lon_sec / 3600.0;
    edit.time_zone = time_zone;
    edit.elevation = elevation;
    edit.lat_hemisphere = static_cast<std::uint8_t>(state.lat_code);
    edit.lon_hemisphere = static_cast<std::uint8_t>(state.lon_code);
    // With `loading` false an existing city of this name is overwritten and the name becomes
    // current.
    store_city(false, name, lat_deg, lat_min, lat_sec, state.lat_code, lon_deg, lon_min, lon_sec,
               state.lon_code, time_zone, elevation);
    // A blank field is passed on as an empty zone, which apply_site_clock treats as no zone.
    set_city_zone(name, zone);
    std::string error;
    // Failing to keep the choice is reported but does not stop the dialog from closing, as the
    // city is already stored.
    if (!set_daylight_saving_chosen(dialog.checked(CONTROL_DAYLIGHT_SAVING).value_or(false),
                                    error)) {
        show_message_with_detail(desktop().main_window(), MSG_CANNOT_KEEP_DAYLIGHT_SAVING, error);
    }
    // The result is not needed here: save_cities shows its own message, and after a failure the
    // database stays marked modified, so it can be saved later.
    if (save) {
        save_cities();
    }
    dialog.end(1);
}

// Sets both buttons of a pair explicitly, so the result does not depend on which was on before.
void check_radio(Dialog& dialog, int on, int off) {
    check_dialog(dialog.set_checked(on, true), __LINE__);
    check_dialog(dialog.set_checked(off, false), __LINE__);
}

// A control `width` dialog units wide (four per average character).
ControlSpec sized(ControlSpec desc, int width) {
    // `desc` is passed by value, so this changes and returns a copy.
    desc.width = width;
    return desc;
}

}  // namespace

const DialogTemplate& set_location_template() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The "\xB0" labels are the degree sign as one ISO 8859-1 byte, not UTF-8.
    static const DialogTemplate TEMPLATE{
        "DIAL_SET_LOCATION",
        "Set Location",
        {
            {114, ControlKind::label, "&Location:", 0, 0, 1},
            sized({CONTROL_CITY_NAME, ControlKind::combo, "", 0, 1, 6, true}, 96),
            {116, ControlKind::label, "L&atitude:", 1, 0, 1},
            sized({CONTROL_LAT_DEG, ControlKind::edit, "", 1, 1, 1}, 22),
            {113, ControlKind::label, "\xB0", 1, 2, 1},
            sized({CONTROL_LAT_MIN, ControlKind::edit, "", 1, 3, 1}, 16),
            {119, ControlKind::label, "'", 1, 4, 1},
            sized({CONTROL_LAT_SEC, ControlKind::edit, "", 1, 5, 1}, 16),
            {121, ControlKind::label, "\"", 1, 6, 1},
            {CONTROL_NORTH, ControlKind::radio, "&North", 2, 1, 2, false, 1},
            {CONTROL_SOUTH, ControlKind::radio, "So&uth", 2, 3, 2, false, 1},
            {126, ControlKind::label, "Longi&tude:", 3, 0, 1},
            sized({CONTROL_LON_DEG, ControlKind::edit, "", 3, 1, 1}, 22),
            {125, ControlKind::label, "\xB0", 3, 2, 1},
            sized({CONTROL_LON_MIN, ControlKind::edit, "", 3, 3, 1}, 16),
            {129, ControlKind::label, "'", 3, 4, 1},
            sized({CONTROL_LON_SEC, ControlKind::edit, "", 3, 5, 1}, 16),
            {131, ControlKind::label, "\"", 3, 6, 1},
            {CONTROL_WEST, ControlKind::radio, "&West", 4, 1, 2, false, 2},
            {CONTROL_EAST, ControlKind::radio, "&East", 4, 3, 2, false, 2},
            {137, ControlKind::label, "Ele&vation above Sea Level:", 5, 0, 1},
            sized({CONTROL_ELEVATION, ControlKind::edit, "", 5, 1, 2}, 28),
            {140, ControlKind::label, "Meters", 5, 3, 2},
            {135, ControlKind::label, "Time &Zone:", 6, 0, 1},
            sized({CONTROL_TIME_ZONE, ControlKind::edit, "", 6, 1, 2}, 28),
            {139, ControlKind::label, "Hours", 6, 3, 2},
            {144, ControlKind::label, "Zone na&me:", 7, 0, 1},
            sized({CONTROL_ZONE_NAME, ControlKind::combo, "", 7, 1, 6, true}, 96),
            {CONTROL_DAYLIGHT_SAVING, ControlKind::check, "Use &daylight saving time", 8, 0, 4},
            {DIALOG_OK, ControlKind::default_button, "&OK", 9, 0, 1},
            {CONTROL_SAVE, ControlKind::button, "&Save", 9, 1, 3},
            {DIALOG_CANCEL, ControlKind::button, "&Cancel", 9, 4, 3},
        },
    };
    return TEMPLATE;
}

// Changes controls only. The callers here set the hemisphere codes in `state` themselves, and
// must, or the stored hemisphere would differ from the one shown.
void show_city_fields(Dialog& dialog, int lat_deg, int lat_min, int lat_sec, int lat_code,
                      int lon_deg, int lon_min, int lon_sec, int lon_code, double time_zone,
                      int elevation) {
    set_field(dialog, CONTROL_LAT_DEG, "%d", lat_deg);
    set_field(dialog, CONTROL_LAT_MIN, "%02d", lat_min);
    set_field(dialog, CONTROL_LAT_SEC, "%02d", lat_sec);
    set_field(dialog, CONTROL_LON_DEG, "%d", lon_deg);
    set_field(dialog, CONTROL_LON_MIN, "%02d", lon_min);
    set_field(dialog, CONTROL_LON_SEC, "%02d", lon_sec);
    show_real_field(dialog, time_zone, 6, 2, CONTROL_TIME_ZONE);
    set_field(dialog, CONTROL_ELEVATION, "%d", elevation);
    // Any latitude code but 0 shows South, and below any longitude code but 2 shows East,
    // including the 0 of a zero-filled record.
    if (lat_code != HEMISPHERE_NORTH) {
        check_radio(dialog, CONTROL_SOUTH, CONTROL_NORTH);
    } else {
        check_radio(dialog, CONTROL_NORTH, CONTROL_SOUTH);
    }
    if (lon_code == HEMISPHERE_WEST) {
        check_radio(dialog, CONTROL_WEST, CONTROL_EAST);
    } else {
        check_radio(dialog, CONTROL_EAST, CONTROL_WEST);
    }
}

// Returns true for events it has handled and false for the rest.
bool DIAL_SET_LOCATION(Dialog& dialog, const DialogEvent& event) {
    switch (event.kind) {
    case DialogEventKind::init:
        open_set_location(dialog);
        return true;
    case DialogEventKind::help_request: {
        // The daylight-saving box and the zone list share a topic of their own; help asked from
        // any other control opens the general one.
        const bool zone_topic =
            event.control == CONTROL_DAYLIGHT_SAVING || event.control == CONTROL_ZONE_NAME;
        const bool shown = desktop().help(
            program_file_path(load_string(MSG_HELP_FILE)), HelpCommand::context,
            zone_topic ? DAYLIGHT_SAVING_HELP_CONTEXT : SET_LOCATION_HELP_CONTEXT, "");
        fail_if(!shown, MSG_HELP_ERROR, MODULE, __LINE__);
        return true;
    }
    case DialogEventKind::command:
        switch (event.control) {
        case CONTROL_CITY_NAME:
            name_list_changed(dialog, event.notification);
            return true;
        case CONTROL_TIME_ZONE:
            // Other notifications of this field need no work but still count as handled.
            if (event.notification == EDIT_CHANGED) {
                time_zone_changed(dialog);
            }
            return true;
        case CONTROL_NORTH:
        case CONTROL_SOUTH:
            // The code is kept together with the buttons because accepting reads only the code.
            state.lat_code = event.control == CONTROL_NORTH ? HEMISPHERE_NORTH : HEMISPHERE_SOUTH;
            check_radio(dialog, event.control,
                        event.control == CONTROL_NORTH ? CONTROL_SOUTH : CONTROL_NORTH);
            return true;
        case CONTROL_WEST:
        case CONTROL_EAST:
            state.lon_code = event.control == CONTROL_WEST ? HEMISPHERE_WEST : HEMISPHERE_EAST;
            check_radio(dialog, event.control,
                        event.control == CONTROL_WEST ? CONTROL_EAST : CONTROL_WEST);
            return true;
        case DIALOG_OK:
        case CONTROL_SAVE:
            accept_set_location(dialog, event.control == CONTROL_SAVE);
            return true;
        case DIALOG_CANCEL:
            command_params().cancelled = true;
            dialog.end(0);
            return true;
        default:
            return false;
        }
    case DialogEventKind::swatch_paint:
        return false;
    }
    return false;
}

int run_set_location(Location& location) {
    location_edit = location;
    const int result = desktop().run_dialog(set_location_template(), DIAL_SET_LOCATION);
    // Copied back whatever the result; after Cancel or a failed opening the copy still equals what
    // was passed in.
    location = location_edit;
    // Must follow the copy back, because the zone is looked up by the city name now in `location`.
    // After Cancel the zone already set is left alone.
    if (result == 1) {
        apply_site_clock(location);
    }
    return result;
}

}  // namespace obk
