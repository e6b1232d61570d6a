// WORLDMAP.pbm from any bytes, read as the Day and Night movie reads it.
#include "desktop/headless/headless.h"
#include "fuzz_support.h"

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
    if (std::unique_ptr<obk::Picture> map = desk->load_picture(path)) {
        const obk::Size got = map->size();
        OBK_FUZZ_CHECK(got.width > 0 && got.height > 0);
        map->context();
    }
    return 0;
}
