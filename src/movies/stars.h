// The star catalogue STARS.DAT as the program holds it: the record of each
// star (J2000 place, direction vector, name and constellation numbers, dot
// radius and the planetarium's run-time fields) and the loaded catalogue.
// Names are strings 200 + name number, constellations strings 500 + number.
// The file: 37100 bytes, little-endian, signature words at both ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "astro/calendar.h"

namespace obk {

// One 32-byte record of STARS.DAT, in the file's field order.
struct StarRecord {
    float right_ascension = 0.0f;    // hours, equinox 2000.0
    float declination = 0.0f;        // degrees, equinox 2000.0
    Vec3 vector;                     // direction; the apparent place once computed
    std::int16_t name = 0;           // 0 no name, else string 200 + name
    std::int16_t scene_x = 0;        // run time
    std::int16_t scene_y = 0;        // run time
    std::uint8_t radius = 0;         // dot radius, logical units
    std::uint8_t computed = 0;       // apparent place computed (run time)
    std::int16_t in_view = 0;        // run time
    std::uint8_t constellation = 0;  // 0-87: string 500 + number
    std::uint8_t unused = 0;
};
static_assert(sizeof(StarRecord) == 32);

inline constexpr const char* STAR_FILE = "STARS.DAT";
inline constexpr std::size_t STAR_FILE_SIZE = 37100;
inline constexpr int MAX_STARS = 1159;
inline constexpr std::uint16_t STAR_SIGNATURE_1 = 0xC4D4;
inline constexpr std::uint16_t STAR_SIGNATURE_2 = 0x1209;

// The stars in file order; the record index is the star's catalogue number.
struct StarCatalogue {
    std::vector<StarRecord> stars;
};

// The loaded catalogue, or null while it is absent.
const StarCatalogue* star_catalogue();

// Reads the catalogue file at `path` and makes it the loaded one; false,
// with the catalogue absent, when the file cannot be read, is not exactly
// STAR_FILE_SIZE bytes, a signature word differs, or its star count is
// negative or above MAX_STARS.
bool load_star_catalogue(const std::string& path);

// Makes `catalogue` the loaded one (the loader and tests call this).
void install_star_catalogue(StarCatalogue catalogue);
// Frees the catalogue: it is absent again.
void free_star_catalogue();

}  // namespace obk
