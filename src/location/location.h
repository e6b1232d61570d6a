// The observing site: the city database CITIES.DAT (one text line per city,
// the first line naming the current city), the table it is read into, the
// Location record filled from the current city, and the Set Location dialog.
// Coordinates are degrees, minutes and seconds with hemisphere codes; any
// number of cities; the file is replaced atomically when it is saved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astro/site.h"
#include "desktop/desktop.h"

namespace obk {

// Hemisphere codes: the indexes of the direction letters N, S, W, E.
inline constexpr std::int16_t HEMISPHERE_NORTH = 0;
inline constexpr std::int16_t HEMISPHERE_SOUTH = 1;
inline constexpr std::int16_t HEMISPHERE_WEST = 2;
inline constexpr std::int16_t HEMISPHERE_EAST = 3;

// Longest city name in characters (single-byte ISO 8859-1).
inline constexpr std::size_t CITY_NAME_LENGTH = 20;

struct CityRecord {
    char name[CITY_NAME_LENGTH + 1] = {};  // zero-filled after the name
    std::int16_t lat_deg = 0;
    std::int16_t lat_min = 0;
    std::int16_t lat_sec = 0;
    std::int16_t lat_hemisphere = 0;  // 0 north, 1 south
    std::int16_t lon_deg = 0;
    std::int16_t lon_min = 0;
    std::int16_t lon_sec = 0;
    std::int16_t lon_hemisphere = 0;  // 2 west, 3 east (0 when zero-filled)
    double time_zone = 0.0;           // hours, local standard time - UT
    std::int16_t elevation = 0;       // metres above sea level
    friend bool operator==(const CityRecord&, const CityRecord&) = default;
};

// The cities in the order they were read or added; never sorted, only grows.
struct CityTable {
    std::vector<CityRecord> cities;
    std::size_t count() const { return cities.size(); }
};

// ---- the city database -----------------------------------------------------

// Reads CITIES.DAT (the user's copy in the user data folder when there is
// one, else the one shipped in the program's data folder) into the table and sets the
// site fields of `location` from the current city.  A missing file shows
// message 41 and leaves the single city "No name" at 0 N, 0 W; a file
// without any city line falls back to that city too.
void load_cities(Location& location);

// The first city whose name equals `name` (blanks squeezed) without regard
// to case; null when there is none.  The pointer is valid until the next
// city is added.
const CityRecord* find_city(const std::string& name);

// Adds a city, or when not `loading` and a city of that name exists,
// overwrites the first such city and makes the name current; a change seen
// from the dialog marks the database modified.  Degrees, minutes and
// seconds; hemisphere codes as above; time zone in hours; elevation in metres.
void store_city(bool loading, const std::string& name, std::int16_t lat_deg, std::int16_t lat_min,
                std::int16_t lat_sec, std::int16_t lat_hemisphere, std::int16_t lon_deg,
                std::int16_t lon_min, std::int16_t lon_sec, std::int16_t lon_hemisphere,
                double time_zone, std::int16_t elevation);

// Writes the current city's name and every city to CITIES.NEW in the user
// data folder (made when missing), then renames it over the user's CITIES.DAT
// in one step; the shipped file is never written.  On any failure CITIES.DAT
// is unchanged, message 44 (or 45 when the new file cannot be closed) is
// shown with the file's path and the system's reason, and the database
// stays marked modified.  True when the file was replaced.
bool save_cities();

// When the database was modified: asks "Save city location database?" and
// saves on Yes.
void ask_save_cities();

const CityTable& city_table();
std::string current_city_name();
bool cities_modified();

// Releases the table and forgets the current city, the modified mark and the
// dialog's state (window destruction and tests).
void free_cities();

// ---- the lines of CITIES.DAT ------------------------------------------------

// The "|" fields of one line, read in order; past the last field every
// field is empty.
struct CityLineReader {
    std::string_view rest;
    bool exhausted = false;
};

enum class Coordinate { latitude, longitude };

struct HemisphereFields {
    std::int16_t degrees = 0;
    std::int16_t minutes = 0;
    std::int16_t seconds = 0;
    std::int16_t hemisphere = 0;
};

// The next field of the line (empty when there is none).
std::string_view next_city_field(CityLineReader& line);

// The next four fields: degrees, minutes and seconds as integers (0 when a
// field is missing or not a number), then the hemisphere letter N, S, W or E
// in either case, accepted for either coordinate.  Any other letter gives
// north for a latitude and west for a longitude.
HemisphereFields read_hemisphere_fields(CityLineReader& line, Coordinate coordinate);

// One city line (single-byte text, line end removed) as a record.  False
// when its name field is empty or blank, which ends the list.
bool parse_city_line(std::string_view line, CityRecord& record);

// One city as its line of the file, without the line end:
// "%-20s|%2d|%2d|%2d|%c|%3d|%2d|%2d|%c|%4d|%2.2f" with '.' as the decimal
// point whatever the locale.  Single-byte text.
std::string format_city_line(const CityRecord& record);

// A line of the file as single-byte text: UTF-8 when it is valid UTF-8
// (characters beyond ISO 8859-1 become '?'), else already ISO 8859-1.
std::string decode_city_text(std::string_view bytes);

// Single-byte text as UTF-8, as the file is written.
std::string encode_city_text(std::string_view latin1);

// A name as the table keeps it: NULs dropped, blanks squeezed, cut to 20
// characters, no trailing blank; a '|' (the field separator) becomes '/'.
std::string clean_city_name(std::string_view name);

// ---- the Location -------------------------------------------------------------

// Name, latitude and longitude (degrees + minutes / 60 + seconds / 3600)
// with their hemispheres, time zone and elevation from the city; the view
// fields of `location` are left as they are.
void set_location_from_city(Location& location, const CityRecord& city);

// The copy of the Location that the Set Location dialog edits.
extern Location location_edit;

// The site `name` (UTF-8, as typed on a command line) from CITIES.DAT, or
// the file's current city when `name` is empty.  Reads the file on its own,
// leaving the table above alone.  False with a one-line UTF-8 `error` when
// the file cannot be read or has no such city.
bool site_from_city_file(const std::string& name, Location& site, std::string& error);

// ---- the Set Location dialog ---------------------------------------------------

// Control ids of DIAL_SET_LOCATION.
inline constexpr int CONTROL_CITY_NAME = 115;
inline constexpr int CONTROL_LAT_DEG = 117;
inline constexpr int CONTROL_LAT_MIN = 118;
inline constexpr int CONTROL_LAT_SEC = 120;
inline constexpr int CONTROL_NORTH = 122;
inline constexpr int CONTROL_SOUTH = 123;
inline constexpr int CONTROL_LON_DEG = 127;
inline constexpr int CONTROL_LON_MIN = 128;
inline constexpr int CONTROL_LON_SEC = 130;
inline constexpr int CONTROL_WEST = 132;
inline constexpr int CONTROL_EAST = 133;
inline constexpr int CONTROL_TIME_ZONE = 136;
inline constexpr int CONTROL_ELEVATION = 138;
inline constexpr int CONTROL_SAVE = 141;
inline constexpr int SET_LOCATION_HELP_CONTEXT = 300;

// The template "Set Location".
const DialogTemplate& set_location_template();

// The dialog procedure: edits location_edit and stores the city on OK
// and Save (Save also writes the file).  Ends with 1 for OK and Save, 0 for
// Cancel, -1 when the name list cannot be filled.
bool DIAL_SET_LOCATION(Dialog& dialog, const DialogEvent& event);

// Puts a city's values into the dialog: degrees "%d", minutes and seconds
// "%02d", the time zone (hours) with two decimals in the regional format,
// the elevation (metres) "%d", and the hemisphere buttons.
void show_city_fields(Dialog& dialog, int lat_deg, int lat_min, int lat_sec, int lat_code,
                      int lon_deg, int lon_min, int lon_sec, int lon_code, double time_zone,
                      int elevation);

// Location, Set Location: copies `location` into location_edit, runs the
// dialog on the desktop and copies location_edit back (unchanged after
// Cancel).  The dialog sets the cancelled flag of the command parameters
// (false after OK and Save, true after Cancel).  Returns the dialog's
// result: 1 for OK and Save, 0 for Cancel, -1 when it could not be created
// or filled, which the caller reports as fatal.
int run_set_location(Location& location);

}  // namespace obk
