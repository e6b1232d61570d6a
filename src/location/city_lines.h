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
// characters, no trailing blank; a '|' (the field separator) becomes '/'.
std::string clean_city_name(std::string_view name);

// Sets a record's (or a Location's) name: zero-filled, cut to 20 characters.
void copy_city_name(char (&target)[CITY_NAME_LENGTH + 1], const std::string& name);

}  // namespace obk
