/*
 * Turns one line of city text into a CityRecord and back, doing its own number and letter parsing
 * so that the C locale has no influence. Raw bytes pass through decode_city_text first;
 * parse_city_line then takes the fields strictly left to right, with a CityLineReader carrying the
 * position from call to call. Parsing is lenient and clips only to what the types hold, so
 * hold_city_in_range has to follow with the same line and record to bring the values into range
 * and word what was odd. format_city_line and encode_city_text make the way back. Nothing is kept
 * between calls.
 */
#include "location/city_lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <vector>

#include "base/string_table_parse.h"
#include "base/text.h"
#include "drawing/surface.h"
#include "format/format.h"

namespace obk {

namespace {

bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// C0 controls other than white space, DEL and the C1 controls.
bool is_control(char c) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass the test below 0x20, so
    // accented letters would count as controls without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && !is_white(c)) || (byte >= 0x7F && byte < 0xA0);
}

// A number as the messages show it, whatever the locale.
std::string number_text(double value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// Holds `value` to `low`..`high`; false when it had to.
template <typename T>
bool hold(T& value, T low, T high) {
    const T held = std::clamp(value, low, high);
    const bool inside = held == value;
    value = held;
    return inside;
}

// Degrees, minutes and seconds of one coordinate held in range; the first
// value out of it, in words, or empty.
std::string hold_coordinate(const char* what, std::int16_t& degrees, std::int16_t& minutes,
                            std::int16_t& seconds, std::int16_t most_degrees) {
    // The text is built before the values are held, since the message has to quote them as they
    // were read.
    const std::string read = std::to_string(degrees) + " " + std::to_string(minutes) + "' " +
                             std::to_string(seconds) + "\"";
    bool inside = hold<std::int16_t>(degrees, 0, most_degrees);
    // hold stands before the && so that it runs even when an earlier value was out of range; the
    // other way round, the minutes and seconds could stay unheld.
    inside = hold<std::int16_t>(minutes, 0, 59) && inside;
    inside = hold<std::int16_t>(seconds, 0, 59) && inside;
    // Both are within 0..59 by now, so the sum is positive exactly when one of them is not zero. A
    // latitude of 90 30' 0" becomes 90 0' 0", and 95 10' 0" ends there too.
    if (degrees == most_degrees && minutes + seconds > 0) {
        minutes = 0;
        seconds = 0;
        inside = false;
    }
    if (inside) {
        return {};
    }
    return std::string("a ") + what + " of " + read + ", taken as " + std::to_string(degrees) +
           " " + std::to_string(minutes) + "' " + std::to_string(seconds) + "\"";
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
        // The cap keeps a long run of digits from overflowing, yet lies beyond the 16-bit range,
        // so the final clamp still gives the limit: "70000" becomes 32767 and "-70000" becomes
        // -32768.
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
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The sign is already consumed and std::from_chars would accept a minus of its own, so this
    // test also rejects "--5". ".5" is a number, "." alone is not.
    const bool starts_number =
        i < text.size() &&
        (is_digit(text[i]) || (text[i] == '.' && i + 1 < text.size() && is_digit(text[i + 1])));
    if (!starts_number) {
        return 0.0;
    }
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value,
                                        std::chars_format::general);
    (void)end;
    // A number too large for a double, such as "1e999", also ends here and gives 0.
    if (error != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

void copy_city_name(char (&target)[CITY_NAME_LENGTH + 1], const std::string& name) {
    // The defaulted comparison of CityRecord looks at the whole array, so leftovers behind a
    // shorter name would make equal cities differ.
    std::fill(std::begin(target), std::end(target), '\0');
    copy_far_string(target, sizeof target, name.c_str());
}

std::string decode_city_text(std::string_view bytes) {
    // The choice is made for the whole text passed in: one invalid sequence makes all of it count
    // as ISO 8859-1.
    return is_valid_utf8(bytes) ? utf8_to_latin1(bytes) : std::string(bytes);
}

std::string encode_city_text(std::string_view latin1) {
    return latin1_to_utf8(latin1);
}

std::string clean_city_name(std::string_view name) {
    // A NUL would end the stored name early, even at its first character.
    std::string text;
    std::copy_if(name.begin(), name.end(), std::back_inserter(text),
                 [](char c) { return c != '\0'; });
    // Squeezing comes before the cut so that surplus blanks do not use up the 20 characters.
    squeeze_blanks(text);
    if (text.size() > CITY_NAME_LENGTH) {
        text.resize(CITY_NAME_LENGTH);
    }
    // The cut can leave a blank at the end, which a squeezed search never has.
    trim_blanks(text);
    // A bar inside a stored name would shift every later field when the line is read again. Both
    // replacements are one for one, so the length limit still holds.
    std::replace(text.begin(), text.end(), '|', '/');
    std::replace_if(text.begin(), text.end(), is_control, '?');
    return text;
}

std::string hold_city_in_range(std::string_view line, CityRecord& record) {
    std::vector<std::string> odd;
    // Ten bars make eleven fields; surplus fields are not reported.
    const auto fields = static_cast<int>(std::count(line.begin(), line.end(), '|')) + 1;
    if (fields < CITY_LINE_FIELDS) {
        odd.push_back("only " + std::to_string(fields) + " of the " +
                      std::to_string(CITY_LINE_FIELDS) + " fields");
    }
    // The name is taken from the line because the one in the record has already had its control
    // characters replaced.
    const std::string_view name = line.substr(0, line.find('|'));
    if (std::any_of(name.begin(), name.end(), is_control)) {
        odd.emplace_back("control characters in the name, shown as '?'");
    }
    // A braced list is evaluated left to right, so latitude is reported before longitude. Its
    // elements are const; the loop takes a copy, which can then be moved.
    for (std::string held :
         {hold_coordinate("latitude", record.lat_deg, record.lat_min, record.lat_sec, 90),
          hold_coordinate("longitude", record.lon_deg, record.lon_min, record.lon_sec, 180)}) {
        if (!held.empty()) {
            odd.push_back(std::move(held));
        }
    }
    const std::int16_t elevation = record.elevation;
    if (!hold<std::int16_t>(record.elevation, CITY_LOWEST_ELEVATION, CITY_HIGHEST_ELEVATION)) {
        odd.push_back("an elevation of " + std::to_string(elevation) + " m, taken as " +
                      std::to_string(record.elevation));
    }
    const double zone = record.time_zone;
    if (!hold(record.time_zone, CITY_ZONE_WEST_LIMIT, CITY_ZONE_EAST_LIMIT)) {
        odd.push_back("a time zone of " + number_text(zone) + " hours, taken as " +
                      number_text(record.time_zone));
    }
    std::string text;
    for (const std::string& what : odd) {
        text += (text.empty() ? "" : ", ") + what;
    }
    return text;
}

std::string_view next_city_field(CityLineReader& line) {
    if (line.exhausted) {
        return {};
    }
    const std::size_t bar = line.rest.find('|');
    // Without a further bar the position is npos, and substr returns the whole remainder.
    std::string_view field = line.rest.substr(0, bar);
    if (bar == std::string_view::npos) {
        line.rest = {};
        // An empty remainder alone does not mean the end: after "a|" one empty last field is still
        // to come.
        line.exhausted = true;
    } else {
        line.rest.remove_prefix(bar + 1);
    }
    return field;
}

HemisphereFields read_hemisphere_fields(CityLineReader& line, Coordinate coordinate) {
    HemisphereFields fields;
    fields.degrees = leading_integer(next_city_field(line));
    fields.minutes = leading_integer(next_city_field(line));
    fields.seconds = leading_integer(next_city_field(line));
    const std::string_view letter = next_city_field(line);
    const char first = letter.empty() ? '\0' : letter[0];
    // Only ASCII letters are folded to upper case; an empty field gives NUL and falls to the
    // default.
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
        fields.hemisphere = coordinate == Coordinate::latitude ? HEMISPHERE_NORTH : HEMISPHERE_WEST;
        break;
    }
    return fields;
}

bool parse_city_line(std::string_view line, CityRecord& record) {
    CityLineReader reader{line};
    const std::string name = clean_city_name(next_city_field(reader));
    if (name.empty()) {
        return false;
    }
    // Cleared only once a name is found, so the caller's record is untouched when the result is
    // false, and a reused record keeps no old values.
    record = CityRecord{};
    copy_city_name(record.name, name);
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
    // In the line the elevation comes before the time zone, the reverse of their order in the
    // record.
    record.elevation = leading_integer(next_city_field(reader));
    record.time_zone = leading_real(next_city_field(reader));
    return true;
}

std::string format_city_line(const CityRecord& record) {
    // "%2.2f" through to_chars, which ignores the C library's locale.
    char zone[400];
    // Even the largest double needs only 309 digits before the point, so the buffer suffices; one
    // byte is held back for the terminating NUL.
    auto [end, error] =
        std::to_chars(zone, zone + sizeof zone - 1, record.time_zone, std::chars_format::fixed, 2);
    if (error != std::errc()) {
        end = zone;
    }
    *end = '\0';
    char line[512];
    // The width of 20 pads the name with blanks, which clean_city_name removes on reading. The
    // letter tests are not symmetric: a zero-filled longitude hemisphere is written as E.
    std::snprintf(line, sizeof line, "%-20s|%2d|%2d|%2d|%c|%3d|%2d|%2d|%c|%4d|%2s", record.name,
                  record.lat_deg, record.lat_min, record.lat_sec,
                  record.lat_hemisphere != HEMISPHERE_NORTH ? 'S' : 'N', record.lon_deg,
                  record.lon_min, record.lon_sec,
                  record.lon_hemisphere == HEMISPHERE_WEST ? 'W' : 'E', record.elevation, zone);
    return line;
}

}  // namespace obk
