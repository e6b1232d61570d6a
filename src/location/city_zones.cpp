/*
 * Turns text of "name|zone" lines into a map and back, and answers which zone a city has. Parsing,
 * formatting and lookup build their keys with city_zone_key, so a name finds its entry whatever
 * its letter case. Names are UTF-8 in the file and single-byte in memory, converted on the way in
 * and out.
 */
#include "location/city_zones.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "base/text.h"
#include "location/city_lines.h"

namespace obk {

namespace {

constexpr const char* ZONE_FILE_NAME = "CITIES.TZ";
constexpr std::size_t ZONE_NAME_LIMIT = 64;

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string city_zone_key(const std::string& name) {
    std::string key = clean_city_name(name);
    for (char& c : key) {
        // ASCII letters only: the names are single-byte text.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

std::string city_zone_file_path(const std::string& city_file_path) {
    const std::size_t slash = city_file_path.rfind('/');
    // Keeping the slash in the folder part makes "data/CITIES.DAT" give "data/CITIES.TZ"; a path
    // without a slash gives the bare file name.
    return (slash == std::string::npos ? std::string() : city_file_path.substr(0, slash + 1)) +
           ZONE_FILE_NAME;
}

CityZones parse_city_zones(const std::string& text) {
    CityZones zones;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Splitting at the last bar leaves earlier ones in the name: "A|B|Europe/London" is stored
        // under "a/b", as clean_city_name turns a bar into a slash.
        const std::size_t bar = line.rfind('|');
        if (bar == std::string::npos) {
            continue;
        }
        const std::string name = decode_city_text(trimmed(line.substr(0, bar)));
        const std::string zone = trimmed(line.substr(bar + 1));
        if (name.empty() || zone.empty() || zone.size() > ZONE_NAME_LIMIT) {
            continue;
        }
        // emplace leaves an existing entry alone, which is what lets the first line win.
        zones.emplace(city_zone_key(name), zone);
    }
    return zones;
}

std::string format_city_zones(const std::vector<CityRecord>& cities, const CityZones& zones) {
    std::string text = "# Time zones of the cities of CITIES.DAT: name|IANA zone\n";
    CityZones written;
    for (const CityRecord& city : cities) {
        const std::string key = city_zone_key(city.name);
        const auto found = zones.find(key);
        // Cities whose names share a key get one line, the first, because a later one would be
        // ignored on reading.
        if (found == zones.end() || written.count(key) != 0) {
            continue;
        }
        written.emplace(key, found->second);
        text += encode_city_text(city.name) + "|" + found->second + "\n";
    }
    return text;
}

CityZones read_city_zone_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parse_city_zones(text.str());
}

std::string zone_of_city(const CityZones& zones, const std::string& name) {
    const auto found = zones.find(city_zone_key(name));
    return found == zones.end() ? std::string() : found->second;
}

}  // namespace obk
