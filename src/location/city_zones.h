// The time zones of the cities: CITIES.TZ beside CITIES.DAT, one line per
// city that has one, "name|zone" (the city's name as in CITIES.DAT, UTF-8,
// and an IANA zone name such as "Europe/London").  CITIES.DAT keeps its own
// format untouched, so that every reader of it still reads it; a city
// without a line here keeps its fixed offset.  Lines starting with '#' and
// lines without a '|' are ignored.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "location/city_lines.h"

namespace obk {

// City name (single-byte, cleaned, lower case) -> zone name.
using CityZones = std::map<std::string, std::string>;

// The key of a city name in CityZones.
std::string city_zone_key(const std::string& name);

// The companion file of a city file: the same folder, CITIES.TZ.
std::string city_zone_file_path(const std::string& city_file_path);

// Reads the companion text; the first line for a city wins.
CityZones parse_city_zones(const std::string& text);

// The companion text for `cities` in their order (cities without a zone
// have no line).
std::string format_city_zones(const std::vector<CityRecord>& cities, const CityZones& zones);

// Reads the companion file; empty when it is missing or unreadable.
CityZones read_city_zone_file(const std::string& path);

// The zone of a city, empty when it has none.
std::string zone_of_city(const CityZones& zones, const std::string& name);

}  // namespace obk
