// The star catalogue STARS.DAT as the program holds it: the record of each
// star (J2000 place, direction vector, name and constellation numbers, dot
// radius and the planetarium's run-time fields) and the loaded catalogue.
// Names are strings 200 + name number, constellations strings 500 + number.
#pragma once

#include <cstdint>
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

// The stars in file order; the record index is the star's catalogue number.
struct StarCatalogue {
    std::vector<StarRecord> stars;
};

// The loaded catalogue, or null while it is absent.
const StarCatalogue* star_catalogue();

// Makes `catalogue` the loaded one (the loader and tests call this).
void install_star_catalogue(StarCatalogue catalogue);
// Frees the catalogue: it is absent again.
void free_star_catalogue();

}  // namespace obk
