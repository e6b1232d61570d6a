// Reports, graphs and movies run from parameter sets at and past their
// limits: the first byte picks the kind, the second the name, and each pair
// after them an option and one of its edge values (years, months, dates,
// times, speeds, view angles, sizes, frames, latitudes, longitudes and time
// zones out to NaN and infinity).  The words go through the command line's
// own checks, as a user's would; a run ends with status 0 or with a message
// saying why not, and a movie or graph that succeeds leaves its pictures.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_graph.h"
#include "app/cli_movie.h"
#include "app/cli_report.h"
#include "desktop/headless/headless.h"
#include "fuzz_support.h"
#include "location/city_database.h"

namespace {

using Values = std::vector<const char*>;

const Values YEARS = {"-32768", "-1",   "0",    "999",  "1000",  "1001",  "1582",
                      "2024",   "2999", "3000", "3001", "32767", "999999"};
const Values MONTHS = {"-1", "0", "1", "2", "12", "13", "x"};
const Values MONTH_RANGES = {"1-12", "12-1", "0-12", "1-13", "6-6", "13-14", "2-1"};
const Values DATES = {"2024-03-15", "1000-01-01", "3000-12-31", "999-12-31",  "3001-01-01",
                      "2024-02-29", "2023-02-29", "2024-02-30", "2024-13-01", "2024-00-10",
                      "1582-10-10", "0-0-0",      "2024-12-32"};
const Values TIMES = {"00:00", "23:59", "24:00", "12:60", "-1:00", "23:-1", "99:99"};
const Values SPEEDS = {"-65", "-64", "-1", "0", "1", "64", "65", "32767"};
const Values VIEW_ANGLES = {"4", "5", "6", "45", "89", "90", "91", "0", "-90"};
const Values LATITUDES = {"0",         "90",  "90N", "90S",  "90.0001", "-90", "89:59:59S",
                          "60:00:01N", "nan", "inf", "-inf", "1e309",   "-0"};
const Values LONGITUDES = {"0",          "180", "180E", "180W", "180.0001", "-180",
                           "179:59:59E", "nan", "inf",  "-inf", "1e309"};
const Values ZONES = {"0",
                      "-12",
                      "12",
                      "12.0001",
                      "-12.5",
                      "11.99",
                      "nan",
                      "inf",
                      "UTC",
                      "Europe/London",
                      "Pacific/Kiritimati",
                      "Bad/Zone"};
const Values ELEVATIONS = {"-401", "-400", "0", "8900", "8901"};
const Values PLANETS = {"mercury", "earth", "pluto", "2,3,10", "", "1", "11"};
const Values MOONS = {"0", "3", "0,1,2,3", "4", "", "15"};
const Values SIZES = {"1x1", "16x12", "10000x1", "1x10000", "10001x1", "0x5", "640x480", "2x0"};
const Values FRAMES = {"1", "2", "3", "0", "-1", "100001"};
const Values STEPS = {"0", "1", "2", "3", "4", "5", "-1"};
const Values STARS = {"0", "9", "10", "-1", "Sirius", ""};
const Values OBJECTS = {"sun-moon", "planets", "stars", "sun-moon,planets,stars", "none", ""};
const Values TRACKS = {"sun", "moon", "mars", "pluto", "earth", "star", ""};
// --to is the --from year and a few more (a long range is only slow).
const Values TO_OFFSETS = {"-1", "0", "1", "2"};

struct Option {
    const char* name;
    const Values* values;  // null: a flag without a value
};

const std::array<Option, 28> OPTIONS = {{
    {"--year", &YEARS},      {"--from", &YEARS},          {"--to", &TO_OFFSETS},
    {"--month", &MONTHS},    {"--months", &MONTH_RANGES}, {"--date", &DATES},
    {"--time", &TIMES},      {"--speed", &SPEEDS},        {"--view-angle", &VIEW_ANGLES},
    {"--lat", &LATITUDES},   {"--lon", &LONGITUDES},      {"--tz", &ZONES},
    {"--elev", &ELEVATIONS}, {"--planets", &PLANETS},     {"--moons", &MOONS},
    {"--size", &SIZES},      {"--frames", &FRAMES},       {"--step", &STEPS},
    {"--star", &STARS},      {"--objects", &OBJECTS},     {"--track", &TRACKS},
    {"--trails", nullptr},   {"--no-labels", nullptr},    {"--turbo", nullptr},
    {"--free", nullptr},     {"--dst", nullptr},          {"--site", nullptr},
    {"--from-sun", nullptr},
}};

enum Kind { REPORT = 0, GRAPH = 1, MOVIE = 2 };

std::string frames_folder() {
    return obk::fuzz::scratch_folder() + "frames";
}

// The words of one run: the name, then the options the input picks.
std::vector<std::string> words_of(const std::uint8_t* data, std::size_t size,
                                  const std::vector<std::string>& names, Kind kind) {
    std::vector<std::string> words{names[data[1] % names.size()]};
    int from = 2024;
    for (std::size_t k = 2; k + 1 < size; k += 2) {
        const Option& option = OPTIONS[data[k] % OPTIONS.size()];
        words.emplace_back(option.name);
        if (option.values == nullptr) {
            if (std::string(option.name) == "--site") {
                words.emplace_back("Dakar");
            }
            continue;
        }
        const std::string value = (*option.values)[data[k + 1] % option.values->size()];
        if (std::string(option.name) == "--from") {
            from = std::atoi(value.c_str());
        }
        if (std::string(option.name) == "--to") {
            words.push_back(std::to_string(from + std::atoi(value.c_str())));
        } else {
            words.push_back(value);
        }
    }
    if (kind == MOVIE) {
        words.emplace_back("--out");
        words.push_back(frames_folder());
    } else if (kind == GRAPH) {
        words.emplace_back("--out");
        words.push_back(frames_folder() + "/graph.png");
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    obk::fuzz::write_input("CITIES.DAT",
                           "Dakar\nDakar               |14|40| 0|N| 17|26| 0|W|  22|0.00\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto kind = static_cast<Kind>(data[0] % 3);
    static const std::vector<std::string> reports = obk::cli_report_names();
    static const std::vector<std::string> graphs = obk::cli_graph_names();
    static const std::vector<std::string> movies = obk::cli_movie_names();
    const std::vector<std::string>& names =
        kind == REPORT ? reports : (kind == GRAPH ? graphs : movies);
    const std::vector<std::string> words = words_of(data, size, names, kind);

    std::error_code ignored;
    std::filesystem::remove_all(frames_folder(), ignored);
    std::filesystem::create_directories(frames_folder(), ignored);
    // A desktop per run, as each run of the program has its own.
    obk::HeadlessDesktop desk;
    // The program's data (stars, world map, cities) where the run names
    // them, else the scratch folder's one city.
    const char* home = std::getenv("ORBISK_HOME");
    desk.set_program_directory(home != nullptr ? std::string(home) + "/"
                                               : obk::fuzz::scratch_folder());
    desk.set_local_time(obk::LocalDateTime{2024, 3, 15, 21, 30, 0});
    obk::set_desktop(&desk);
    std::ostringstream out;
    std::ostringstream err;
    int status = 0;
    switch (kind) {
    case REPORT:
        status = obk::run_report_command(words, desk, out, err, false);
        break;
    case GRAPH:
        status = obk::run_graph_command(words, desk, err);
        break;
    case MOVIE:
        status = obk::run_movie_command(words, desk, err);
        break;
    }
    OBK_FUZZ_CHECK(status == 0 || !err.str().empty());
    if (status == 0 && kind != REPORT) {
        OBK_FUZZ_CHECK(!std::filesystem::is_empty(frames_folder(), ignored));
    }
    if (status == 0 && kind == REPORT) {
        OBK_FUZZ_CHECK(!out.str().empty());
    }
    obk::free_cities();
    obk::set_desktop(nullptr);
    return 0;
}
