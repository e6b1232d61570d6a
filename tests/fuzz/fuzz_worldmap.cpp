// WORLDMAP.pbm from any bytes, read as the Day and Night movie reads it.
#include "desktop/headless/headless.h"
#include "fuzz_support.h"
#include "movies/world_map_file.h"

namespace {
obk::HeadlessDesktop* desk = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    desk = new obk::HeadlessDesktop;
    desk->set_program_directory(obk::fuzz::scratch_folder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = obk::fuzz::write_input("WORLDMAP.pbm", obk::fuzz::as_text(data, size));
    // A map the movie's check accepts is one the desktop loads, of a size
    // in the accepted range.
    const bool accepted = !obk::world_map_problem(path).has_value();
    std::unique_ptr<obk::Picture> map = desk->load_picture(path);
    OBK_FUZZ_CHECK(!accepted || map != nullptr);
    if (map != nullptr) {
        const obk::Size got = map->size();
        OBK_FUZZ_CHECK(got.width > 0 && got.height > 0);
        OBK_FUZZ_CHECK(!accepted || (got.width >= obk::WORLD_MAP_MIN_WIDTH &&
                                     got.width <= obk::WORLD_MAP_MAX_WIDTH &&
                                     got.height >= obk::WORLD_MAP_MIN_HEIGHT &&
                                     got.height <= obk::WORLD_MAP_MAX_HEIGHT));
        map->context();
    }
    return 0;
}
