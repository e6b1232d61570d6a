// The command line from any argument vector (the input cut at NUL bytes
// into words): the option reader and the checks the sub-commands make of
// what it read.  Whole runs are fuzz_cli_run's.
#include "app/cli_options.h"
#include "desktop/headless/headless.h"
#include "format/format.h"
#include "fuzz_support.h"
#include "location/city_database.h"
#include "location/city_lines.h"
#include "location/set_location_dialog.h"

namespace {

// Passes each input through the option reader and, if it is accepted, hands the same options
// object to the later checks. The desktop is created once, before the first input, and shared by
// all of them, so its folder, clock and city file are set up only there.
obk::HeadlessDesktop* desk = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    desk = new obk::HeadlessDesktop;
    desk->set_program_directory(obk::fuzz::scratch_folder());
    // A fixed clock keeps results from depending on when the fuzzer runs.
    desk->set_local_time(obk::LocalDateTime{2024, 3, 15, 21, 30, 0});
    obk::set_desktop(desk);
    obk::fuzz::write_input("CITIES.DAT",
                           "Dakar\nDakar               |14|40| 0|N| 17|26| 0|W|  22|0.00\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> words = obk::fuzz::split(obk::fuzz::as_text(data, size), '\0');
    obk::CliOptions options;
    std::string error;
    if (!obk::parse_cli_options(words, options, error)) {
        OBK_FUZZ_CHECK(!error.empty());
        // A refusal needs a message, and that message must fit on one line.
        OBK_FUZZ_CHECK(error.find('\n') == std::string::npos);
    } else {
        obk::unexpected_option(options, {"--from", "--to", "--year"});
        std::int16_t first = 0;
        std::int16_t last = 0;
        // The bounds are checked only on success; a refused range is an acceptable outcome.
        if (obk::check_year_range(options, 2024, first, last, error)) {
            OBK_FUZZ_CHECK(first >= 1000 && last <= 3000 && first <= last);
        }
        // The site is optional, so it is tested before being dereferenced. The converted location
        // is discarded; the call itself is what is exercised.
        if (options.site) {
            const obk::Location site = obk::location_from_cli_site(*options.site);
            (void)site;
        }
        obk::Location site{};
        if (!obk::resolve_cli_site(options, site, error)) {
            OBK_FUZZ_CHECK(!error.empty());
        }
    }
    return 0;
}
