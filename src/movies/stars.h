// The planetarium's star catalogue STARS.DAT: 37100 bytes beside the
// program, signature words at both ends and 32-byte star records, read
// whole into one block.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace obk {

// The file's bytes as read.
struct StarCatalogue {
    std::vector<std::uint8_t> bytes;
};

// Reads STARS.DAT from the program's directory; none when it cannot be read.
std::unique_ptr<StarCatalogue> load_star_catalogue();

}  // namespace obk
