// The city database CITIES.DAT (one text line per city, the first line
// naming the current city), the table it is read into, and the observing
// site (the Location record) made from one of its cities.  Any number of
// cities; the file is replaced atomically when it is saved.
#pragma once

#include <string>
#include <vector>

#include "astro/site.h"
#include "location/city_lines.h"

namespace obk {

// The cities in the order they were read or added; never sorted, only grows.
struct CityTable {
    std::vector<CityRecord> cities;
    std::size_t count() const { return cities.size(); }
};

// Reads CITIES.DAT (the user's copy in the user data folder when there is
// one, else the one shipped in the program's data folder) into the table and sets the
// site fields of `location` from the current city.  A missing file shows
// message 41 and leaves the single city "No name" at 0 N, 0 W; a file
// without any city line falls back to that city too.  At most CITY_LIMIT
// cities are read (the file is then not replaced by a save); values are
// held in range and a last line cut short is left out
// (hold_city_in_range).  Either shows one message naming the file and the
// first line concerned.
void load_cities(Location& location);

// The first city whose name equals `name` (blanks squeezed) without regard
// to case; null when there is none.  The pointer is valid until the next
// city is added.
const CityRecord* find_city(const std::string& name);

// Adds a city, or when not `loading` and a city of that name exists,
// overwrites the first such city and makes the name current; a change seen
// from the dialog marks the database modified.  Degrees, minutes and
// seconds; hemisphere codes as above; time zone in hours; elevation in metres.
// False, with nothing changed, when a new city would go past CITY_LIMIT.
bool store_city(bool loading, const std::string& name, std::int16_t lat_deg, std::int16_t lat_min,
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

// Releases the table and forgets the current city and the modified mark
// (window destruction and tests).
void free_cities();

// ---- the site from a city ----------------------------------------------------

// Name, latitude and longitude (degrees + minutes / 60 + seconds / 3600)
// with their hemispheres, time zone and elevation from the city; the view
// fields of `location` are left as they are.
void set_location_from_city(Location& location, const CityRecord& city);

// The site `name` (UTF-8, as typed on a command line) from CITIES.DAT, or
// the file's current city when `name` is empty.  The name is matched as
// match_name does: case and accents ignored, a city of that very name
// first, else the one city whose name starts so.  Reads the file on its
// own, leaving the table above alone.  False with a one-line UTF-8 `error`
// when the file cannot be read, has no such city or several (listed).
// `zone`, when given, receives the city's zone name from CITIES.TZ (empty
// when it has none); `warning`, when given, what load_cities would show of
// the reading (one UTF-8 line, empty when nothing).
bool site_from_city_file(const std::string& name, Location& site, std::string& error,
                         std::string* zone = nullptr, std::string* warning = nullptr);

// ---- the zones of the cities (CITIES.TZ, location/city_zones.h) -------------

// The IANA zone of the city `name` of the table, empty when it has none.
std::string city_zone(const std::string& name);

// Gives the city `name` the zone `zone` (empty: none) and marks the
// database modified when that changes it; saved with the cities.
void set_city_zone(const std::string& name, const std::string& zone);

}  // namespace obk
