#include "movies/stars.h"

namespace obk {

std::unique_ptr<StarCatalogue> load_star_catalogue() {
    // The catalogue reader and STARS.DAT are not built yet: no catalogue.
    return nullptr;
}

}  // namespace obk
