#include "movies/stars.h"

#include <memory>
#include <utility>

namespace obk {

namespace {

// Reading STARS.DAT belongs to the planetarium module, not built yet: until
// then the catalogue is absent unless installed.
struct StarState {
    std::unique_ptr<StarCatalogue> catalogue;
};

StarState state;

}  // namespace

const StarCatalogue* star_catalogue() {
    return state.catalogue.get();
}

void install_star_catalogue(StarCatalogue catalogue) {
    state.catalogue = std::make_unique<StarCatalogue>(std::move(catalogue));
}

void free_star_catalogue() {
    state.catalogue.reset();
}

}  // namespace obk
