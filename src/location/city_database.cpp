#include "location/city_database.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "astro/calendar.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/file_replace.h"
#include "base/name_match.h"
#include "base/string_table.h"
#include "base/string_table_parse.h"
#include "base/text.h"
#include "base/user_files.h"
#include "desktop/busy_cursor.h"
#include "desktop/error_messages.h"
#include "format/format.h"
#include "location/city_zones.h"
#include "shell/main_window.h"

namespace obk {

namespace {

constexpr const char* MODULE = "location";

constexpr int MSG_OUT_OF_MEMORY = 35;
constexpr int MSG_CITY_FILE = 40;
constexpr int MSG_CANNOT_LOAD = 41;
constexpr int MSG_NO_NAME = 42;
constexpr int MSG_NEW_CITY_FILE = 43;
constexpr int MSG_CANNOT_SAVE = 44;
constexpr int MSG_CANNOT_CLOSE = 45;
constexpr int MSG_SAVE_QUESTION = 46;
constexpr int MSG_PRODUCT_NAME = 52;
constexpr int MSG_ODD_CITIES = 909;

// The first line of the file is at most 80 characters; more than this of
// any line is never needed, and a damaged file cannot make us hold more.
constexpr std::size_t LINE_KEEP_LIMIT = 1024;

struct CityDatabase {
    CityTable table;
    std::string current_city_name;
    bool cities_modified = false;
    CityZones zones;
    // The file the table came from, when it was read whole: a save may
    // replace that file, never one the program did not read whole.
    bool read_whole = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string unread;  // why not
};

CityDatabase state;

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
// before it) removed; `ended` tells whether a line end was there.  False at
// the end of the text.
bool next_line(const std::string& text, std::size_t& at, std::string& line, bool& ended) {
    if (at >= text.size()) {
        return false;
    }
    std::size_t end = text.find('\n', at);
    ended = end != std::string::npos;
    if (!ended) {
        end = text.size();
    }
    line.assign(text, at, std::min(end - at, LINE_KEEP_LIMIT));
    at = end + 1;
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

struct CityFileContents {
    std::string current_name;  // cleaned, single-byte
    std::vector<CityRecord> cities;
    std::string unread;  // why the file was not read whole (empty: it was)
    dev_t device = 0;    // the file read, when it was
    ino_t inode = 0;
    // Cities past the limit were left out: the table is not the whole file.
    bool cut_off = false;
    // What the reading changed or left out, naming the file and the first
    // line concerned (UTF-8; empty when nothing).
    std::string warning;
};

// What is odd about the lines of one file, gathered while it is read.
struct OddLines {
    std::size_t first_line = 0;  // 1-based; 0 while none was odd
    std::string first_what;
    std::size_t count = 0;

    void note(std::size_t line, std::string what) {
        if (count++ == 0) {
            first_line = line;
            first_what = std::move(what);
        }
    }
};

std::string line_reference(const std::string& path, std::size_t line) {
    return path + ", line " + std::to_string(line) + ": ";
}

// One warning for the reading of `path`: the cities left out past the
// limit, then the first odd line and how many there were.
std::string reading_warning(const std::string& path, std::size_t cut_at, const OddLines& odd) {
    std::string text;
    if (cut_at != 0) {
        text = line_reference(path, cut_at) + "the database holds at most " +
               std::to_string(CITY_LIMIT) + " cities; this line and the ones after it are left out";
    }
    if (odd.count != 0) {
        text += (text.empty() ? "" : "; ") + line_reference(path, odd.first_line) +
                latin1_to_utf8(odd.first_what);
        if (odd.count > 1) {
            text += " (" + std::to_string(odd.count) + " odd lines in all)";
        }
    }
    return text;
}

// False when the file cannot be opened, is no regular file (a FIFO or a
// device would block or never end) or reading it fails; the cities read
// before a failure are kept, and `unread` says why.  Every line is read as
// the format reads it, values held in range; a last line cut short (no
// line end and too few fields, as a write broken off leaves it) is left
// out, and so are the cities past the limit.
bool read_city_file(const std::string& path, CityFileContents& contents) {
    std::string text;
    if (std::optional<std::string> failed = read_regular_file(path, text, CITY_FILE_LIMIT)) {
        contents.unread = *failed;
    }
    std::size_t at = 0;
    std::string line;
    bool ended = false;
    OddLines odd;
    std::size_t cut_at = 0;
    if (next_line(text, at, line, ended)) {
        if (line.rfind("\xEF\xBB\xBF", 0) == 0) {
            line.erase(0, 3);
        }
        contents.current_name = clean_city_name(decode_city_text(line));
        CityRecord city;
        for (std::size_t number = 2; next_line(text, at, line, ended); ++number) {
            const std::string decoded = decode_city_text(line);
            if (!parse_city_line(decoded, city)) {
                break;
            }
            const std::string what = hold_city_in_range(decoded, city);
            const bool cut_short =
                !ended && std::count(decoded.begin(), decoded.end(), '|') + 1 < CITY_LINE_FIELDS;
            if (cut_short) {
                odd.note(number, "the last line is cut short (" + what + "); it is left out");
                break;
            }
            if (contents.cities.size() == CITY_LIMIT) {
                cut_at = number;
                contents.cut_off = true;
                break;
            }
            if (!what.empty()) {
                odd.note(number, what);
            }
            contents.cities.push_back(city);
        }
    }
    contents.warning = reading_warning(path, cut_at, odd);
    struct stat info {};
    if (contents.unread.empty() && ::stat(path.c_str(), &info) == 0) {
        contents.device = info.st_dev;
        contents.inode = info.st_ino;
    }
    return contents.unread.empty();
}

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

std::string city_file_path() {
    std::string own = user_city_file_path();
    // Looked at, not opened: opening a FIFO standing there would block.
    if (::access(own.c_str(), R_OK) == 0) {
        return own;
    }
    return program_file_path(load_string(MSG_CITY_FILE));
}

}  // namespace

void load_cities(Location& location) {
    state.table.cities.clear();
    state.current_city_name.clear();

    CityFileContents contents;
    const std::string path = city_file_path();
    const bool read = read_city_file(path, contents);
    // A table cut off at the limit is not the whole file either: a save
    // must not replace the file and lose the cities left out.
    state.read_whole = read && !contents.cut_off;
    state.device = contents.device;
    state.inode = contents.inode;
    state.unread = read && contents.cut_off
                       ? "it holds more than " + std::to_string(CITY_LIMIT) + " cities"
                       : contents.unread;
    if (!read) {
        show_message(desktop().main_window(), MSG_CANNOT_LOAD, false);
    }
    if (!contents.warning.empty()) {
        show_message_with_detail(desktop().main_window(), MSG_ODD_CITIES, contents.warning);
    }
    state.zones = read_city_zone_file(city_zone_file_path(path));
    state.current_city_name = contents.current_name;
    for (const CityRecord& city : contents.cities) {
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
        current = &state.table.cities.front();
        state.current_city_name = current->name;
    }
    set_location_from_city(location, *current);
}

const CityRecord* find_city(const std::string& name) {
    return find_city_slot(name);
}

bool store_city(bool loading, const std::string& name, std::int16_t lat_deg, std::int16_t lat_min,
                std::int16_t lat_sec, std::int16_t lat_hemisphere, std::int16_t lon_deg,
                std::int16_t lon_min, std::int16_t lon_sec, std::int16_t lon_hemisphere,
                double time_zone, std::int16_t elevation) {
    const std::string clean = clean_city_name(name);
    CityRecord* slot = loading ? nullptr : find_city_slot(clean);
    if (slot == nullptr) {
        if (state.table.cities.size() >= CITY_LIMIT) {
            return false;
        }
        try {
            slot = &state.table.cities.emplace_back();
        } catch (const std::bad_alloc&) {
            fail_if(true, MSG_OUT_OF_MEMORY, MODULE, __LINE__);
        }
    }
    const CityRecord previous = *slot;
    copy_city_name(slot->name, clean);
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
        if (!equal_ignoring_case(clean, state.current_city_name)) {
            state.current_city_name = clean;
            state.cities_modified = true;
        }
        if (!(*slot == previous)) {
            state.cities_modified = true;
        }
    }
    return true;
}

bool save_cities() {
    set_busy_cursor(1);
    Window* owner = desktop().main_window();
    const std::string directory = user_data_directory();
    const std::string new_path = directory + load_string(MSG_NEW_CITY_FILE);
    const std::string path = user_city_file_path();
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
    // not replaced: its cities would be lost.  Whatever is not a regular
    // file is never the file that was read, even where its inode number is
    // the freed one's again.
    struct stat standing {};
    if (::stat(path.c_str(), &standing) == 0 &&
        !(state.read_whole && S_ISREG(standing.st_mode) && standing.st_dev == state.device &&
          standing.st_ino == state.inode)) {
        return fail(MSG_CANNOT_SAVE,
                    path + ": not read whole when it was loaded" +
                        (state.unread.empty() ? std::string() : " (" + state.unread + ")") +
                        ", so it is not replaced");
    }
    std::string reason;
    if (!make_directories(directory, reason)) {
        return fail(MSG_CANNOT_SAVE, reason);
    }
    // The zones first: a failure there leaves CITIES.DAT as it was (a
    // zone file newer than its cities only names cities it has).
    const std::string zone_path = city_zone_file_path(path);
    const std::optional<FileReplaceError> zone_error = replace_file(
        zone_path, format_city_zones(state.table.cities, state.zones), zone_path + ".NEW");
    if (zone_error) {
        return fail(zone_error->step == FileReplaceError::Step::close ? MSG_CANNOT_CLOSE
                                                                      : MSG_CANNOT_SAVE,
                    file_error_text(zone_path, zone_error->error_number));
    }
    // One rename replaces the old file: there is never a moment without a
    // complete CITIES.DAT.
    const std::optional<FileReplaceError> error = replace_file(path, text, new_path);
    if (error) {
        const bool closing = error->step == FileReplaceError::Step::close;
        const bool renaming = error->step == FileReplaceError::Step::rename;
        return fail(closing ? MSG_CANNOT_CLOSE : MSG_CANNOT_SAVE,
                    file_error_text(renaming ? path : new_path, error->error_number));
    }
    set_busy_cursor(0);
    state.cities_modified = false;
    // The file saved is now the one the table holds whole.
    if (::stat(path.c_str(), &standing) == 0) {
        state.read_whole = true;
        state.device = standing.st_dev;
        state.inode = standing.st_ino;
        state.unread.clear();
    }
    return true;
}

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

std::string city_zone(const std::string& name) {
    return zone_of_city(state.zones, name);
}

void set_city_zone(const std::string& name, const std::string& zone) {
    const std::string key = city_zone_key(name);
    const std::string before = zone_of_city(state.zones, name);
    if (zone.empty()) {
        state.zones.erase(key);
    } else {
        state.zones[key] = zone;
    }
    if (before != zone) {
        state.cities_modified = true;
    }
}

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
    state = CityDatabase{};
}

void set_location_from_city(Location& location, const CityRecord& city) {
    copy_city_name(location.name, city.name);
    location.latitude = city.lat_deg + city.lat_min / 60.0 + city.lat_sec / 3600.0;
    location.lat_hemisphere = static_cast<std::uint8_t>(city.lat_hemisphere);
    location.longitude = city.lon_deg + city.lon_min / 60.0 + city.lon_sec / 3600.0;
    location.lon_hemisphere = static_cast<std::uint8_t>(city.lon_hemisphere);
    location.time_zone = city.time_zone;
    location.elevation = city.elevation;
}

namespace {

// The names of `found` in UTF-8, separated by commas; past a dozen, the
// count of the rest.
std::string listed_names(const std::vector<std::string>& names,
                         const std::vector<std::size_t>& found) {
    constexpr std::size_t MOST_LISTED = 12;
    std::string text;
    for (std::size_t k = 0; k < found.size() && k < MOST_LISTED; ++k) {
        text += (k == 0 ? "" : ", ") + latin1_to_utf8(names[found[k]]);
    }
    if (found.size() > MOST_LISTED) {
        text += " and " + std::to_string(found.size() - MOST_LISTED) + " more";
    }
    return text;
}

}  // namespace

bool site_from_city_file(const std::string& name, Location& site, std::string& error,
                         std::string* zone, std::string* warning) {
    const std::string path = city_file_path();
    CityFileContents contents;
    if (!read_city_file(path, contents)) {
        error = "cannot read the city database " + path + ": " + contents.unread;
        return false;
    }
    if (warning != nullptr) {
        *warning = contents.warning;
    }
    const CityRecord* city = nullptr;
    if (name.empty()) {
        city = current_city_of(contents);
    } else {
        std::vector<std::string> names;
        for (const CityRecord& candidate : contents.cities) {
            names.push_back(candidate.name);
        }
        const NameMatch match = match_name(names, clean_city_name(utf8_to_latin1(name)));
        if (match.found.size() > 1) {
            error = "\"" + name + "\" names several cities: " + listed_names(names, match.found) +
                    "; give more of the name";
            return false;
        }
        if (match.unique()) {
            city = &contents.cities[match.found[0]];
        }
    }
    if (city == nullptr) {
        error = name.empty() ? "no city in the city database " + path
                             : "unknown city \"" + name + "\": it is not in " + path;
        return false;
    }
    set_location_from_city(site, *city);
    if (zone != nullptr) {
        *zone = zone_of_city(read_city_zone_file(city_zone_file_path(path)), city->name);
    }
    return true;
}

}  // namespace obk
