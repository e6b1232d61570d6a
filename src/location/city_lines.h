// A city of the database and its line in CITIES.DAT: "|"-separated fields
// (name, latitude and longitude as degrees, minutes, seconds and a
// hemisphere letter, elevation, time zone), single-byte ISO 8859-1 text
// that the file holds as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace obk {

// Hemisphere codes: the indexes of the direction letters N, S, W, E.
inline constexpr std::int16_t HEMISPHERE_NORTH = 0;
inline constexpr std::int16_t HEMISPHERE_SOUTH = 1;
inline constexpr std::int16_t HEMISPHERE_WEST = 2;
inline constexpr std::int16_t HEMISPHERE_EAST = 3;

// Longest city name in characters (single-byte ISO 8859-1).
inline constexpr std::size_t CITY_NAME_LENGTH = 20;

// The most cities the database holds: the format's table of 24-byte
// records in one memory block under 64 KB.
inline constexpr std::size_t CITY_LIMIT = 1365;

// The fields of a whole city line.
inline constexpr int CITY_LINE_FIELDS = 11;

// The time zones in use on the Earth, in hours from UT.
inline constexpr double CITY_ZONE_WEST_LIMIT = -12.0;
inline constexpr double CITY_ZONE_EAST_LIMIT = 14.0;
// The elevations the Set Location dialog accepts, in metres.
inline constexpr int CITY_LOWEST_ELEVATION = -400;
inline constexpr int CITY_HIGHEST_ELEVATION = 8900;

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
// characters, no trailing blank; a '|' (the field separator) becomes '/',
// and a control character other than white space (C0, DEL and the C1
// range of ISO 8859-1) becomes '?', so that no name can steer a terminal.
std::string clean_city_name(std::string_view name);

// The format reads any value; a city read from `line` (single-byte text,
// line end removed) into `record` by parse_city_line is held here to what
// the program can use: degrees, minutes and seconds to 0..90 (0..180), 0..59
// and 0..59 (no more at 90 or 180 degrees), the elevation to -400..8900 m
// and the time zone to -12..14 hours.  What was odd (too few fields,
// control characters in the name, a value held in range), in words; empty
// when the line was sound.
std::string hold_city_in_range(std::string_view line, CityRecord& record);

// Sets a record's (or a Location's) name: zero-filled, cut to 20 characters.
void copy_city_name(char (&target)[CITY_NAME_LENGTH + 1], const std::string& name);

}  // namespace obk
