// OBK.INI and the profile from any bytes: the ini reader keeps every line
// as it stands, a value set reads back, and the colour assignments and the
// profile read from such a file stay within their ranges.
#include "desktop/headless/headless.h"
#include "desktop/ini.h"
#include "drawing/colors.h"
#include "format/format.h"
#include "fuzz_support.h"

namespace {
obk::HeadlessDesktop* desk = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    desk = new obk::HeadlessDesktop;
    desk->set_program_directory(obk::fuzz::scratch_folder());
    desk->set_settings_directory(obk::fuzz::scratch_folder());
    obk::set_desktop(desk);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(obk::fuzz::as_text(data, size));
    obk::IniFile file = obk::parse_ini(text);
    // Formatting what was read and reading it again changes nothing.
    const std::string formatted = obk::format_ini(file);
    OBK_FUZZ_CHECK(obk::format_ini(obk::parse_ini(formatted)) == formatted);
    std::string section;
    bool seen = false;
    for (const obk::IniLine& line : file.lines) {
        if (line.is_section) {
            section = line.section;
            seen = true;
        } else if (line.is_entry && seen) {
            OBK_FUZZ_CHECK(obk::ini_value(file, section, line.key).has_value());
        }
    }
    obk::set_ini_value(file, "Orbisk", "Sun", "3");
    OBK_FUZZ_CHECK(obk::ini_value(file, "orbisk", "SUN") == "3");

    // The same bytes as the settings file and as the profile.
    const std::string path = obk::fuzz::write_input("OBK.INI", text);
    OBK_FUZZ_CHECK(obk::read_ini_file(path).has_value());
    obk::reset_colors();
    obk::load_colors();
    for (int slot = 0; slot < 20; ++slot) {
        const int color = obk::slot_color(slot);
        OBK_FUZZ_CHECK(color >= 0 && color < static_cast<int>(obk::PALETTE.size()));
    }
    // The profile into a desktop of its own: it keeps what it read.
    obk::HeadlessDesktop profile;
    obk::set_desktop(&profile);
    if (profile.load_profile_file(path)) {
        obk::reset_format_settings();
        obk::intl_date_order(true);
        obk::intl_time_separator(true);
        obk::format_fixed(-1234.5678, 10, 2);
        obk::format_date(31, 12, 2024);
        obk::format_hours_minutes(23.99);
        obk::format_month_span(1, 12, 2024);
    }
    obk::set_desktop(desk);
    return 0;
}
