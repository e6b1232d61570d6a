/*
 * Keeps the table of cities in memory, loads it from the city file, saves it back, and runs the
 * dialog that edits the current place. The load, the save and the dialog meet in one file-wide
 * state, which also remembers which file the table came from. load_cities has to come first: it
 * fills the table, picks the current city and records the file's identity, which save_cities
 * checks before it replaces anything. The dialog works on location_edit and changes the table
 * through store_city. site_from_city_file reads the file by itself and leaves that state alone.
 */
#include "location/location.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <new>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "astro/calendar.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/file_replace.h"
#include "base/string_table.h"
#include "base/string_table_parse.h"
#include "base/text.h"
#include "base/user_files.h"
#include "desktop/busy_cursor.h"
#include "desktop/error_messages.h"
#include "dialogs/command_dialogs.h"
#include "drawing/surface.h"
#include "format/format.h"
#include "shell/main_window.h"

namespace obk {

// The dialog's working copy. run_set_location copies the caller's location in and back out, and
// accept_set_location writes to it only after its checks have passed, so a cancelled dialog hands
// back the values it was given.
Location location_edit{};

namespace {

constexpr const char* MODULE = "location";

constexpr int MSG_OUT_OF_MEMORY = 35;
// This entry and MSG_NEW_CITY_FILE hold file names that are appended to a folder, not text shown
// to the user.
constexpr int MSG_CITY_FILE = 40;
constexpr int MSG_CANNOT_LOAD = 41;
constexpr int MSG_NO_NAME = 42;
constexpr int MSG_NEW_CITY_FILE = 43;
constexpr int MSG_CANNOT_SAVE = 44;
constexpr int MSG_CANNOT_CLOSE = 45;
constexpr int MSG_SAVE_QUESTION = 46;
constexpr int MSG_PRODUCT_NAME = 52;

// The first line of the file is at most 80 characters; more than this of
// any line is never needed, and a damaged file cannot make us hold more.
constexpr std::size_t LINE_KEEP_LIMIT = 1024;
constexpr std::size_t DIALOG_TEXT_LIMIT = 80;

struct LocationState {
    CityTable table;
    std::string current_city_name;
    // Set by store_city when it is not loading and cleared by a successful save; ask_save_cities
    // asks its question only while this is set.
    bool cities_modified = false;
    // The file the table came from, when it was read whole: a save may
    // replace that file, never one the program did not read whole.
    bool read_whole = false;
    // Device and inode identify the file itself, so a different file put at the same path is
    // noticed. They stay 0 when the file was not read whole.
    dev_t device = 0;
    ino_t inode = 0;
    std::string unread;  // why not
    // The Set Location dialog while it is open.
    std::string last_shown_name;
    // The hemispheres chosen in the dialog. accept_set_location reads these and not the radio
    // buttons, so code that changes the buttons has to change these too.
    std::int16_t lat_code = HEMISPHERE_NORTH;
    std::int16_t lon_code = HEMISPHERE_WEST;
};

LocationState state;

bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Leading blanks, a sign and digits, read as far as they go, as "%d" would;
// 0 when there is no digit.  Held to the 16-bit range.
std::int16_t leading_integer(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_white(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
        // The cap stops a long run of digits from overflowing, yet lies beyond the 16-bit range so
        // that the clamp below still takes effect: "99999999" stops at 100000 and becomes 32767.
        value = std::min(value * 10 + (text[i] - '0'), 100000L);
    }
    if (negative) {
        value = -value;
    }
    return static_cast<std::int16_t>(std::clamp(value, -32768L, 32767L));
}

// A decimal number with '.' at the start of the text (leading blanks
// allowed), read as far as it goes; 0 when there is none.  Only digits
// start a number, so "nan" and "inf" are not numbers.
double leading_real(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_white(text[i])) {
        ++i;
    }
    bool negative = false;
    // The sign is taken by hand because from_chars does not accept a '+'. The check that follows
    // then turns away a second sign, so "--5" gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const bool starts_number =
        i < text.size() &&
        (is_digit(text[i]) || (text[i] == '.' && i + 1 < text.size() && is_digit(text[i + 1])));
    if (!starts_number) {
        return 0.0;
    }
    double value = 0.0;
    // from_chars ignores the locale, so '.' is the decimal point everywhere. It stops at the first
    // character that does not fit: "5.50 h" gives 5.5.
    auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value,
                                        std::chars_format::general);
    (void)end;
    // A number too large for a double, such as "1e999", ends here and counts as 0.
    if (error != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

void copy_name(char (&target)[CITY_NAME_LENGTH + 1], const std::string& name) {
    // Clearing the whole array first leaves no tail of a longer earlier name behind a shorter new
    // one.
    std::fill(std::begin(target), std::end(target), '\0');
    copy_far_string(target, sizeof target, name.c_str());
}

// Cleans the wanted name the way stored names were cleaned, so an overlong name is cut at the same
// place and still matches. The first match in table order is returned, or null. The pointer leads
// into the table: adding a city can move the records, so do not keep it across a store_city call.
CityRecord* find_city_slot(const std::string& name) {
    const std::string wanted = clean_city_name(name);
    for (CityRecord& city : state.table.cities) {
        if (equal_ignoring_case(city.name, wanted)) {
            return &city;
        }
    }
    return nullptr;
}

// Far more than the largest city file the format allows (1,365 lines of
// some 60 bytes); a bigger one is not a city file.
constexpr std::size_t CITY_FILE_LIMIT = 16 * 1024 * 1024;

// The next line of `text` from `at`, its line end (and a carriage return
// before it) removed.  False at the end of the text.
bool next_line(const std::string& text, std::size_t& at, std::string& line) {
    if (at >= text.size()) {
        return false;
    }
    std::size_t end = text.find('\n', at);
    // The last line may lack a line end; it then runs to the end of the text.
    if (end == std::string::npos) {
        end = text.size();
    }
    line.assign(text, at, std::min(end - at, LINE_KEEP_LIMIT));
    // Moves past the whole line even when only its first LINE_KEEP_LIMIT characters were kept, so
    // the rest is not taken for another line. After a last line without a line end this is one
    // beyond the size, which is why the test at the top uses >=.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// What one reading of the city file gave. It is kept apart from the shared state so that
// load_cities and site_from_city_file can use the same reader and each decide what to do with a
// failure.
struct CityFileContents {
    std::string current_name;  // cleaned, single-byte
    std::vector<CityRecord> cities;
    std::string unread;  // why the file was not read whole (empty: it was)
    dev_t device = 0;    // the file read, when it was
    ino_t inode = 0;
};

// False when the file cannot be opened, is no regular file (a FIFO or a
// device would block or never end) or reading it fails; the cities read
// before a failure are kept, and `unread` says why.
bool read_city_file(const std::string& path, CityFileContents& contents) {
    std::string text;
    if (std::optional<std::string> failed = read_regular_file(path, text, CITY_FILE_LIMIT)) {
        contents.unread = *failed;
    }
    std::size_t at = 0;
    std::string line;
    if (next_line(text, at, line)) {
        // A UTF-8 byte order mark would otherwise become part of the current city's name, and no
        // city would match it.
        if (line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        contents.current_name = clean_city_name(decode_city_text(line));
        CityRecord city;
        // The list ends at the first line without a name, such as a blank one. Reusing `city` is
        // fine because parse_city_line resets the record before filling it.
        while (next_line(text, at, line) && parse_city_line(decode_city_text(line), city)) {
            contents.cities.push_back(city);
        }
    }
    struct stat info {};
    if (contents.unread.empty() && ::stat(path.c_str(), &info) == 0) {
        contents.device = info.st_dev;
        contents.inode = info.st_ino;
    }
    return contents.unread.empty();
}

// The city named on the file's first line, else the first city listed, and null only when there
// are none. The pointer is valid only as long as `contents` is.
const CityRecord* current_city_of(const CityFileContents& contents) {
    for (const CityRecord& city : contents.cities) {
        if (equal_ignoring_case(city.name, contents.current_name)) {
            return &city;
        }
    }
    return contents.cities.empty() ? nullptr : &contents.cities.front();
}

// The user's own copy, written by the first save; the shipped one until then.
std::string user_city_file_path() {
    return user_data_directory() + load_string(MSG_CITY_FILE);
}

// The user's copy is used only if it can be read. If it exists but cannot be read, the shipped
// file is loaded instead, and save_cities then refuses to replace the user's copy, because its
// device and inode are not those of the file loaded.
std::string city_file_path() {
    const std::string own = user_city_file_path();
    // Looked at, not opened: opening a FIFO standing there would block.
    if (::access(own.c_str(), R_OK) == 0) {
        return own;
    }
    return program_file_path(load_string(MSG_CITY_FILE));
}

// ---- dialog helpers

void check_dialog(bool ok, long line) {
    // The callers pass their own __LINE__, so the error names the place of the failed dialog call
    // and not this helper.
    fail_if(!ok, MSG_DIALOG_ERROR, MODULE, line);
}

void set_field(Dialog& dialog, int control, const char* format, int value) {
    // The longest int, "-2147483648", takes 11 characters and its terminator, so 16 are enough for
    // the formats used.
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    check_dialog(dialog.set_text(control, text), __LINE__);
}

std::string control_text(const Dialog& dialog, int control) {
    std::optional<std::string> text = dialog.text(control);
    check_dialog(text.has_value(), __LINE__);
    if (text->size() > DIALOG_TEXT_LIMIT) {
        text->resize(DIALOG_TEXT_LIMIT);
    }
    return *text;
}

// Shows the values of a known city, or zeros with north and west for an unknown one. The state's
// hemisphere codes are set here because show_city_fields only changes the controls; without that,
// accepting would store the codes of the city shown before.
void show_name_values(Dialog& dialog, const std::string& name) {
    if (const CityRecord* city = find_city(name)) {
        state.lat_code = city->lat_hemisphere;
        state.lon_code = city->lon_hemisphere;
        show_city_fields(dialog, city->lat_deg, city->lat_min, city->lat_sec, city->lat_hemisphere,
                         city->lon_deg, city->lon_min, city->lon_sec, city->lon_hemisphere,
                         city->time_zone, city->elevation);
    } else {
        state.lat_code = HEMISPHERE_NORTH;
        state.lon_code = HEMISPHERE_WEST;
        show_city_fields(dialog, 0, 0, 0, HEMISPHERE_NORTH, 0, 0, 0, HEMISPHERE_WEST, 0.0, 0);
    }
}

void name_list_changed(Dialog& dialog, int notification) {
    std::string text;
    // While the user types, the name is taken from the edit text; for other notifications it is
    // the selected row of the list. With no row selected the text stays empty.
    if (notification == EDIT_CHANGED) {
        text = dialog.text(CONTROL_CITY_NAME).value_or("");
    } else {
        const int selected = dialog.list_selection(CONTROL_CITY_NAME);
        if (selected >= 0) {
            text = dialog.list_text(CONTROL_CITY_NAME, selected).value_or("");
        }
    }
    squeeze_blanks(text);
    if (text.size() > CITY_NAME_LENGTH) {
        text.resize(CITY_NAME_LENGTH);
    }
    // The fields are refilled only when the name really changes. Without this, going from "London"
    // to "london" would overwrite coordinates the user has just typed.
    if (equal_ignoring_case(text, state.last_shown_name)) {
        return;
    }
    state.last_shown_name = text;
    show_name_values(dialog, text);
}

void open_set_location(Dialog& dialog) {
    // A name left from the last time the dialog was open would make name_list_changed return early
    // and leave the fields at zero.
    state.last_shown_name.clear();
    check_dialog(dialog.limit_text(CONTROL_CITY_NAME, static_cast<int>(CITY_NAME_LENGTH)),
                 __LINE__);
    for (const CityRecord& city : state.table.cities) {
        // If the list cannot take a city, the dialog ends with -1, which is neither the 1 of an
        // accepted dialog nor the 0 of a cancelled one.
        if (dialog.list_add(CONTROL_CITY_NAME, city.name) < 0) {
            dialog.end(-1);
            return;
        }
    }
    int selected = dialog.list_find(CONTROL_CITY_NAME, state.current_city_name);
    // When the current city is not in the list, the first row is selected, so that the dialog
    // opens with some city shown whenever there is one.
    if (selected < 0 && dialog.list_count(CONTROL_CITY_NAME) > 0) {
        selected = 0;
    }
    if (selected >= 0) {
        check_dialog(dialog.list_select(CONTROL_CITY_NAME, selected), __LINE__);
    }
    // These defaults stay when nothing is selected: the name is then empty, equals the cleared
    // last_shown_name, and name_list_changed returns without filling the fields.
    state.lat_code = HEMISPHERE_NORTH;
    state.lon_code = HEMISPHERE_WEST;
    show_city_fields(dialog, 0, 0, 0, HEMISPHERE_NORTH, 0, 0, 0, HEMISPHERE_WEST, 0.0, 0);
    check_dialog(dialog.focus(CONTROL_CITY_NAME), __LINE__);
    // The name list gaining the focus shows the selected city.
    name_list_changed(dialog, LIST_SELECTION_CHANGED);
}

// Checks the fields in turn and stops at the first error with the dialog still open. Nothing is
// stored before the last check has passed, so a rejected entry leaves both location_edit and the
// table as they were.
void accept_set_location(Dialog& dialog, bool save) {
    command_params().cancelled = false;
    std::string name = control_text(dialog, CONTROL_CITY_NAME);
    squeeze_blanks(name);
    if (name.empty()) {
        field_error(dialog, CONTROL_CITY_NAME, MSG_LOCATION_NAME, true);
        return;
    }
    name = clean_city_name(name);

    // Every attempt works on its own copy of the check table, so nothing from an earlier failed
    // attempt reaches checked_value.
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
    if (time_zone < -12.0 || time_zone > 12.0) {
        field_error(dialog, CONTROL_TIME_ZONE, MSG_TIME_ZONE, true);
        return;
    }
    // The pole itself is allowed, but nothing beyond it: 90 degrees 0' 0" passes and 90 degrees 0'
    // 1" does not. Longitude is treated likewise at 180.
    if (lat_deg == 90 && lat_min + lat_sec > 0) {
        field_error(dialog, CONTROL_LAT_DEG, MSG_LATITUDE, true);
        return;
    }
    if (lon_deg == 180 && lon_min + lon_sec > 0) {
        field_error(dialog, CONTROL_LON_DEG, MSG_LONGITUDE, true);
        return;
    }

    Location& edit = location_edit;
    copy_name(edit.name, name);
    // Dividing by 60.0 and 3600.0 keeps the fractions that integer division would drop. The
    // hemisphere is stored separately and gives the angle no sign.
    edit.latitude = lat_deg + lat_min / 60.0 + lat_sec / 3600.0;
    edit.longitude = lon_deg + lon_min / 60.0 + lon_sec / 3600.0;
    edit.time_zone = time_zone;
    edit.elevation = elevation;
    edit.lat_hemisphere = static_cast<std::uint8_t>(state.lat_code);
    edit.lon_hemisphere = static_cast<std::uint8_t>(state.lon_code);
    // Not loading, so a city of this name is overwritten or a new one added, and it becomes the
    // current city. This changes memory only; the file is written by save_cities.
    store_city(false, name, lat_deg, lat_min, lat_sec, state.lat_code, lon_deg, lon_min, lon_sec,
               state.lon_code, time_zone, elevation);
    // The result is not needed here: on failure save_cities shows its own message and leaves
    // cities_modified as it was, so ask_save_cities can still offer to save the change.
    if (save) {
        save_cities();
    }
    dialog.end(1);
}

// Sets both buttons of a pair explicitly, so that exactly one is on whatever was checked before.
void check_radio(Dialog& dialog, int on, int off) {
    check_dialog(dialog.set_checked(on, true), __LINE__);
    check_dialog(dialog.set_checked(off, false), __LINE__);
}

}  // namespace

// ------------------------------------------------------------ text and lines

std::string decode_city_text(std::string_view bytes) {
    // Bytes that are not valid UTF-8 are taken to be single-byte text already, so files in either
    // encoding load. In "Zürich" the two bytes C3 BC become FC, while a lone FC followed by 'r' is
    // not valid UTF-8 and is kept as it is.
    return is_valid_utf8(bytes) ? utf8_to_latin1(bytes) : std::string(bytes);
}

std::string encode_city_text(std::string_view latin1) {
    return latin1_to_utf8(latin1);
}

// Brings a name into the form in which it is stored and compared. The order matters: blanks are
// squeezed before the cut so that they do not use up the allowed length, and the ends are trimmed
// after it.
std::string clean_city_name(std::string_view name) {
    // A NUL would end the stored name early, even at its first character.
    std::string text;
    std::copy_if(name.begin(), name.end(), std::back_inserter(text),
                 [](char c) { return c != '\0'; });
    squeeze_blanks(text);
    if (text.size() > CITY_NAME_LENGTH) {
        text.resize(CITY_NAME_LENGTH);
    }
    // The cut can leave a blank at the end, which a squeezed search never has.
    trim_blanks(text);
    // A bar would end the name field when the line is read back. Replacing it by one character
    // keeps the length within the limit just applied.
    std::replace(text.begin(), text.end(), '|', '/');
    return text;
}

// Hands out the fields of a line one by one as views into the caller's text, which must outlive
// them. "a||b" gives "a", an empty field and "b"; after that it gives empty fields for as long as
// it is asked, so a short line needs no special case.
std::string_view next_city_field(CityLineReader& line) {
    if (line.exhausted) {
        return {};
    }
    const std::size_t bar = line.rest.find('|');
    // Without a bar the position is npos, and substr then takes all that is left.
    std::string_view field = line.rest.substr(0, bar);
    if (bar == std::string_view::npos) {
        line.rest = {};
        line.exhausted = true;
    } else {
        line.rest.remove_prefix(bar + 1);
    }
    return field;
}

HemisphereFields read_hemisphere_fields(CityLineReader& line, Coordinate coordinate) {
    HemisphereFields fields;
    // Each call uses up one field, so these statements have to stay in the order of the file:
    // degrees, minutes, seconds, letter. A missing number reads as 0.
    fields.degrees = leading_integer(next_city_field(line));
    fields.minutes = leading_integer(next_city_field(line));
    fields.seconds = leading_integer(next_city_field(line));
    const std::string_view letter = next_city_field(line);
    const char first = letter.empty() ? '\0' : letter[0];
    switch (first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first) {
    case 'N':
        fields.hemisphere = HEMISPHERE_NORTH;
        break;
    case 'S':
        fields.hemisphere = HEMISPHERE_SOUTH;
        break;
    case 'W':
        fields.hemisphere = HEMISPHERE_WEST;
        break;
    case 'E':
        fields.hemisphere = HEMISPHERE_EAST;
        break;
    default:
        // A missing or unknown letter counts as north for a latitude and as west for a longitude,
        // the same defaults the dialog uses for an unknown city.
        fields.hemisphere = coordinate == Coordinate::latitude ? HEMISPHERE_NORTH : HEMISPHERE_WEST;
        break;
    }
    return fields;
}

// Fails only when the name is empty, and then leaves `record` untouched. Fields that are missing
// become 0 or the default hemisphere. For example "London|51|30|0|N|0|7|0|W|25|0.00" gives 51 30 0
// north, 0 7 0 west, elevation 25 and time zone 0.
bool parse_city_line(std::string_view line, CityRecord& record) {
    CityLineReader reader{line};
    const std::string name = clean_city_name(next_city_field(reader));
    if (name.empty()) {
        return false;
    }
    record = CityRecord{};
    copy_name(record.name, name);
    const HemisphereFields lat = read_hemisphere_fields(reader, Coordinate::latitude);
    const HemisphereFields lon = read_hemisphere_fields(reader, Coordinate::longitude);
    record.lat_deg = lat.degrees;
    record.lat_min = lat.minutes;
    record.lat_sec = lat.seconds;
    record.lat_hemisphere = lat.hemisphere;
    record.lon_deg = lon.degrees;
    record.lon_min = lon.minutes;
    record.lon_sec = lon.seconds;
    record.lon_hemisphere = lon.hemisphere;
    // In the file the elevation comes before the time zone, the reverse of the order of
    // store_city's parameters.
    record.elevation = leading_integer(next_city_field(reader));
    record.time_zone = leading_real(next_city_field(reader));
    return true;
}

// Writes the fields in the order in which parse_city_line reads them. The widths only pad with
// blanks, which reading skips or trims again.
std::string format_city_line(const CityRecord& record) {
    // "%2.2f" through to_chars, which ignores the C library's locale.
    char zone[400];
    // With two decimals the largest double takes 313 characters, so the buffer holds any finite
    // value; one byte is held back for the terminator. A time zone of 5.5 becomes "5.50".
    auto [end, error] =
        std::to_chars(zone, zone + sizeof zone - 1, record.time_zone, std::chars_format::fixed, 2);
    if (error != std::errc()) {
        end = zone;
    }
    *end = '\0';
    char line[512];
    // Only two letters are possible for each coordinate: a latitude code other than north is
    // written as 'S', and a longitude code other than west as 'E'. show_city_fields chooses its
    // radio buttons by the same tests.
    std::snprintf(line, sizeof line, "%-20s|%2d|%2d|%2d|%c|%3d|%2d|%2d|%c|%4d|%2s", record.name,
                  record.lat_deg, record.lat_min, record.lat_sec,
                  record.lat_hemisphere != HEMISPHERE_NORTH ? 'S' : 'N', record.lon_deg,
                  record.lon_min, record.lon_sec,
                  record.lon_hemisphere == HEMISPHERE_WEST ? 'W' : 'E', record.elevation, zone);
    return line;
}

// ------------------------------------------------------------- the database

void load_cities(Location& location) {
    state.table.cities.clear();
    state.current_city_name.clear();

    CityFileContents contents;
    // Cities read before a failure are still used below, but read_whole is then false, and that
    // keeps save_cities from replacing a file of which the table holds only a part.
    state.read_whole = read_city_file(city_file_path(), contents);
    state.device = contents.device;
    state.inode = contents.inode;
    state.unread = contents.unread;
    if (!state.read_whole) {
        show_message(desktop().main_window(), MSG_CANNOT_LOAD, false);
    }
    state.current_city_name = contents.current_name;
    for (const CityRecord& city : contents.cities) {
        // Loading appends without looking for the name, so repeated names stay separate records
        // and find_city returns the first of them. It also leaves cities_modified alone.
        store_city(true, city.name, city.lat_deg, city.lat_min, city.lat_sec, city.lat_hemisphere,
                   city.lon_deg, city.lon_min, city.lon_sec, city.lon_hemisphere, city.time_zone,
                   city.elevation);
    }
    // The program needs one city: a file without any gets the one a
    // missing file gets.
    if (state.table.cities.empty()) {
        store_city(true, load_string(MSG_NO_NAME), 0, 0, 0, HEMISPHERE_NORTH, 0, 0, 0,
                   HEMISPHERE_WEST, 0.0, 0);
    }
    const CityRecord* current = find_city(state.current_city_name);
    if (current == nullptr) {
        // A current name that matches no city is replaced by the first one. The table is never
        // empty here, because a nameless default city was added above if needed.
        current = &state.table.cities.front();
        state.current_city_name = current->name;
    }
    set_location_from_city(location, *current);
}

const CityRecord* find_city(const std::string& name) {
    return find_city_slot(name);
}

// When loading, appends a record and touches nothing else. Otherwise it overwrites the city of the
// same name, or adds one, makes it the current city and notes whether the file now differs from
// memory.
void store_city(bool loading, const std::string& name, std::int16_t lat_deg, std::int16_t lat_min,
                std::int16_t lat_sec, std::int16_t lat_hemisphere, std::int16_t lon_deg,
                std::int16_t lon_min, std::int16_t lon_sec, std::int16_t lon_hemisphere,
                double time_zone, std::int16_t elevation) {
    const std::string clean = clean_city_name(name);
    CityRecord* slot = loading ? nullptr : find_city_slot(clean);
    if (slot == nullptr) {
        try {
            slot = &state.table.cities.emplace_back();
        } catch (const std::bad_alloc&) {
            // This call must not return, because `slot` is still null and is used right below.
            fail_if(true, MSG_OUT_OF_MEMORY, MODULE, __LINE__);
        }
    }
    // Taken before the fields are overwritten, to tell a real change from a repeat: storing the
    // current city again with the same values does not set cities_modified, and the user is not
    // asked to save. For a new city this is the empty record.
    const CityRecord previous = *slot;
    copy_name(slot->name, clean);
    slot->lat_deg = lat_deg;
    slot->lat_min = lat_min;
    slot->lat_sec = lat_sec;
    slot->lat_hemisphere = lat_hemisphere;
    slot->lon_deg = lon_deg;
    slot->lon_min = lon_min;
    slot->lon_sec = lon_sec;
    slot->lon_hemisphere = lon_hemisphere;
    slot->time_zone = time_zone;
    slot->elevation = elevation;
    if (!loading) {
        // Choosing another city alone counts as a change, because the current name is the first
        // line of the file.
        if (!equal_ignoring_case(clean, state.current_city_name)) {
            state.current_city_name = clean;
            state.cities_modified = true;
        }
        if (!(*slot == previous)) {
            state.cities_modified = true;
        }
    }
}

// Builds the whole text in memory, makes sure the file at the user's path may be replaced, creates
// the folder and then swaps the new file in. Returns false after showing a message if a step
// fails; cities_modified is cleared only on success.
bool save_cities() {
    set_busy_cursor(1);
    Window* owner = desktop().main_window();
    const std::string directory = user_data_directory();
    // The new file is written in the same folder as the old one, since a rename cannot cross from
    // one file system to another.
    const std::string new_path = directory + load_string(MSG_NEW_CITY_FILE);
    const std::string path = user_city_file_path();
    // The failure exits go through here, so the busy cursor set above is taken back before the
    // message appears.
    const auto fail = [owner](int message, const std::string& detail) {
        set_busy_cursor(0);
        show_message_with_detail(owner, message, detail);
        return false;
    };

    std::string text = encode_city_text(state.current_city_name) + "\n";
    for (const CityRecord& city : state.table.cities) {
        text += encode_city_text(format_city_line(city));
        text += '\n';
    }

    // A file standing there that the table did not come from whole (a read
    // failed part-way, it could not be opened, another file was read) is
    // not replaced: its cities would be lost.
    struct stat standing {};
    // When nothing stands at the path, as on the first save after loading the shipped file, stat
    // fails and the save goes on. Otherwise device and inode must both match those of the file
    // loaded or last saved.
    if (::stat(path.c_str(), &standing) == 0 &&
        !(state.read_whole && standing.st_dev == state.device && standing.st_ino == state.inode)) {
        return fail(MSG_CANNOT_SAVE,
                    path + ": not read whole when it was loaded" +
                        (state.unread.empty() ? std::string() : " (" + state.unread + ")") +
                        ", so it is not replaced");
    }
    std::string reason;
    if (!make_directories(directory, reason)) {
        return fail(MSG_CANNOT_SAVE, reason);
    }
    // One rename replaces the old file: there is never a moment without a
    // complete CITIES.DAT.
    const std::optional<FileReplaceError> error = replace_file(path, text, new_path);
    if (error) {
        const bool closing = error->step == FileReplaceError::Step::close;
        const bool renaming = error->step == FileReplaceError::Step::rename;
        // Until the rename the trouble is with the new file, so that path is named; a failed
        // rename names the file that was to be replaced.
        return fail(closing ? MSG_CANNOT_CLOSE : MSG_CANNOT_SAVE,
                    file_error_text(renaming ? path : new_path, error->error_number));
    }
    set_busy_cursor(0);
    state.cities_modified = false;
    // The file saved is now the one the table holds whole.
    if (::stat(path.c_str(), &standing) == 0) {
        state.read_whole = true;
        // The rename put a different file at the path, with its own inode. Without recording it
        // here, the next save would not recognise its own file and would refuse.
        state.device = standing.st_dev;
        state.inode = standing.st_ino;
        state.unread.clear();
    }
    return true;
}

// Asks only when something has changed. After "no" the flag stays set, so a later call asks again.
void ask_save_cities() {
    if (!state.cities_modified) {
        return;
    }
    const MessageAnswer answer = desktop().message_box(
        desktop().main_window(), load_string(MSG_SAVE_QUESTION), load_string(MSG_PRODUCT_NAME),
        MessageIcon::question, MessageButtons::yes_no);
    if (answer == MessageAnswer::yes) {
        save_cities();
    }
}

// Gives the live table, not a copy: later calls to store_city, load_cities or free_cities show
// through the reference.
const CityTable& city_table() {
    return state.table;
}

std::string current_city_name() {
    return state.current_city_name;
}

bool cities_modified() {
    return state.cities_modified;
}

void free_cities() {
    // Also forgets which file was read, so until load_cities runs again save_cities will not
    // replace a user file that exists.
    state = LocationState{};
}

// ------------------------------------------------------------- the Location

void set_location_from_city(Location& location, const CityRecord& city) {
    copy_name(location.name, city.name);
    // The angle is the plain sum of its parts: 40 degrees 42' 36" gives 40 + 0.7 + 0.01 = 40.71. A
    // southern or eastern place gets no sign from this; the hemisphere fields carry the direction.
    location.latitude = city.lat_deg + city.lat_min / 60.0 + city.lat_sec / 3600.0;
    location.lat_hemisphere = static_cast<std::uint8_t>(city.lat_hemisphere);
    location.longitude = city.lon_deg + city.lon_min / 60.0 + city.lon_sec / 3600.0;
    location.lon_hemisphere = static_cast<std::uint8_t>(city.lon_hemisphere);
    location.time_zone = city.time_zone;
    location.elevation = city.elevation;
}

// Looks a city up in the file directly, without the loaded table and without a message box; the
// reason for a failure goes into `error`. Unlike load_cities it does not accept a partly read
// file. `site` is written only on success.
bool site_from_city_file(const std::string& name, Location& site, std::string& error) {
    const std::string path = city_file_path();
    CityFileContents contents;
    if (!read_city_file(path, contents)) {
        error = "cannot read the city database " + path + ": " + contents.unread;
        return false;
    }
    const CityRecord* city = nullptr;
    // An empty name asks for the file's current city, or for its first one when the current name
    // matches none.
    if (name.empty()) {
        city = current_city_of(contents);
    } else {
        // The caller's name is UTF-8, while the names read from the file are single-byte, so it is
        // converted before it is cleaned and compared.
        const std::string wanted = clean_city_name(utf8_to_latin1(name));
        for (const CityRecord& candidate : contents.cities) {
            if (equal_ignoring_case(candidate.name, wanted)) {
                city = &candidate;
                break;
            }
        }
    }
    if (city == nullptr) {
        error = name.empty() ? "no city in the city database " + path
                             : "unknown city \"" + name + "\": it is not in " + path;
        return false;
    }
    set_location_from_city(site, *city);
    return true;
}

// ------------------------------------------------------------------ dialog

namespace {

// A control `width` dialog units wide (four per average character).
ControlSpec sized(ControlSpec desc, int width) {
    desc.width = width;
    return desc;
}

}  // namespace

const DialogTemplate& set_location_template() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Its texts are single-byte, where "\xB0" is the degree sign.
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
            {DIALOG_OK, ControlKind::default_button, "&OK", 7, 0, 1},
            {CONTROL_SAVE, ControlKind::button, "&Save", 7, 1, 3},
            {DIALOG_CANCEL, ControlKind::button, "&Cancel", 7, 4, 3},
        },
    };
    return TEMPLATE;
}

// Changes the controls only; callers have to keep the state's hemisphere codes in step. Minutes
// and seconds show at least two digits, so 7 appears as "07".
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

// Passes each dialog event to its helper and returns true if it was handled. Besides the name
// list, only the radio buttons change state before the dialog is accepted; the number fields are
// not read until OK or Save.
bool DIAL_SET_LOCATION(Dialog& dialog, const DialogEvent& event) {
    switch (event.kind) {
    case DialogEventKind::init:
        open_set_location(dialog);
        return true;
    case DialogEventKind::help_request: {
        const bool shown = desktop().help(program_file_path(load_string(MSG_HELP_FILE)),
                                          HelpCommand::context, SET_LOCATION_HELP_CONTEXT, "");
        fail_if(!shown, MSG_HELP_ERROR, MODULE, __LINE__);
        return true;
    }
    case DialogEventKind::command:
        switch (event.control) {
        case CONTROL_CITY_NAME:
            name_list_changed(dialog, event.notification);
            return true;
        case CONTROL_NORTH:
        case CONTROL_SOUTH:
            // The code is recorded along with the buttons because accept_set_location stores the
            // code.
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
            // OK and Save take the same path through the checks and the table; Save also writes
            // the file.
            accept_set_location(dialog, event.control == CONTROL_SAVE);
            return true;
        case DIALOG_CANCEL:
            // location_edit and the table are left alone here, so ending is all that is needed to
            // drop what was typed.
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

// Copies back whatever the result, which is harmless after a cancel because location_edit still
// holds the values copied in. The handler ends the dialog with 1 when accepted, 0 when cancelled
// and -1 when the list could not be filled.
int run_set_location(Location& location) {
    location_edit = location;
    const int result = desktop().run_dialog(set_location_template(), DIAL_SET_LOCATION);
    location = location_edit;
    return result;
}

}  // namespace obk
