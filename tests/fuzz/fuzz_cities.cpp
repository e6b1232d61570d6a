// CITIES.DAT as the program reads it at start-up, from any bytes: the table
// read is usable, and saving it and reading it back gives the same table.
#include <cstring>

#include "desktop/headless/headless.h"
#include "format/format.h"
#include "fuzz_support.h"
#include "location/city_database.h"
#include "location/city_lines.h"
#include "location/set_location_dialog.h"

namespace {

obk::HeadlessDesktop* desk = nullptr;

void expect_usable(const obk::CityRecord& city) {
    const std::size_t length = strnlen(city.name, sizeof city.name);
    OBK_FUZZ_CHECK(length > 0 && length <= obk::CITY_NAME_LENGTH);
    OBK_FUZZ_CHECK(city.lat_hemisphere >= 0 && city.lat_hemisphere <= 3);
    OBK_FUZZ_CHECK(city.lon_hemisphere >= 0 && city.lon_hemisphere <= 3);
    // Every value held to what the program can use.
    OBK_FUZZ_CHECK(city.lat_deg >= 0 && city.lat_deg <= 90);
    OBK_FUZZ_CHECK(city.lon_deg >= 0 && city.lon_deg <= 180);
    for (std::int16_t part : {city.lat_min, city.lat_sec, city.lon_min, city.lon_sec}) {
        OBK_FUZZ_CHECK(part >= 0 && part <= 59);
    }
    OBK_FUZZ_CHECK(city.elevation >= obk::CITY_LOWEST_ELEVATION &&
                   city.elevation <= obk::CITY_HIGHEST_ELEVATION);
    OBK_FUZZ_CHECK(city.time_zone >= obk::CITY_ZONE_WEST_LIMIT &&
                   city.time_zone <= obk::CITY_ZONE_EAST_LIMIT);
    for (std::size_t k = 0; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(city.name[k]);
        OBK_FUZZ_CHECK(byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\v' ||
                       byte == '\f' || byte == '\r');
        OBK_FUZZ_CHECK(byte < 0x7F || byte >= 0xA0);
    }
}

std::vector<obk::CityRecord> loaded() {
    obk::free_cities();
    obk::Location location{};
    obk::load_cities(location);
    return obk::city_table().cities;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    desk = new obk::HeadlessDesktop;
    desk->set_program_directory(obk::fuzz::scratch_folder());
    std::filesystem::create_directories(obk::fuzz::scratch_folder() + "data/orbisk");
    obk::set_desktop(desk);
    obk::reset_format_settings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The user's own city file: the one the program reads and saves.
    obk::fuzz::write_input("data/orbisk/CITIES.DAT", obk::fuzz::as_text(data, size));
    const std::vector<obk::CityRecord> first = loaded();
    OBK_FUZZ_CHECK(!first.empty() && first.size() <= obk::CITY_LIMIT);
    for (const obk::CityRecord& city : first) {
        expect_usable(city);
        obk::format_city_line(city);
    }
    // What is saved reads back as it was saved (a second round changes nothing).
    if (obk::save_cities()) {
        const std::vector<obk::CityRecord> second = loaded();
        const std::string current = obk::current_city_name();
        if (obk::save_cities()) {
            const std::vector<obk::CityRecord> third = loaded();
            OBK_FUZZ_CHECK(third == second);
            OBK_FUZZ_CHECK(obk::current_city_name() == current);
        }
    }
    obk::free_cities();
    desk->clear_message_boxes();
    return 0;
}
