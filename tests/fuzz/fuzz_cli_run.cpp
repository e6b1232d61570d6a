// Whole `orbisk report` runs from any argument vector (the input cut at NUL
// bytes): the report's name, then its options, as the command line hands
// them over; the quick reports (calendar, easter, introduction) run to the
// end.  A run ends with status 0 or with a message saying why not.
#include <sstream>

#include "app/cli_report.h"
#include "desktop/headless/headless.h"
#include "fuzz_support.h"
#include "location/city_database.h"
#include "location/city_lines.h"
#include "location/set_location_dialog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    obk::fuzz::write_input("CITIES.DAT",
                           "Dakar\nDakar               |14|40| 0|N| 17|26| 0|W|  22|0.00\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> words = obk::fuzz::split(obk::fuzz::as_text(data, size), '\0');
    if (words.empty() ||
        (words[0] != "calendar" && words[0] != "easter" && words[0] != "introduction")) {
        return 0;
    }
    const obk::fuzz::InScratchFolder here;
    // A desktop per run, as each run of the program has its own.
    obk::HeadlessDesktop desk;
    desk.set_program_directory(obk::fuzz::scratch_folder());
    desk.set_local_time(obk::LocalDateTime{2024, 3, 15, 21, 30, 0});
    obk::set_desktop(&desk);
    std::ostringstream out;
    std::ostringstream err;
    const int status = obk::run_report_command(words, desk, out, err, false);
    OBK_FUZZ_CHECK(status == 0 || !err.str().empty());
    const std::string message = err.str();
    for (const char c : message) {
        OBK_FUZZ_CHECK(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F));
    }
    obk::free_cities();
    obk::set_desktop(nullptr);
    return 0;
}
