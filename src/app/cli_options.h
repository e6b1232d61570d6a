// The options the command-line front end shares between its reports, graphs
// and movies: years, months, bodies, moons, the site, date and time, speeds
// and regional-format overrides, read from the words after the sub-command,
// and the parameter checks of the matching dialogs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "astro/site.h"
#include "base/text.h"
#include "drawing/surface.h"

namespace obk {

// A site given on the command line with --lat/--lon/--tz[/--elev/--name].
struct CliSite {
    double latitude = 0.0;  // degrees, not negative
    std::uint8_t lat_hemisphere = LAT_NORTH;
    double longitude = 0.0;  // degrees, not negative
    std::uint8_t lon_hemisphere = LON_WEST;
    double time_zone = 0.0;  // hours, local standard = UT + zone
    std::string zone_name;   // --tz ZONE: an IANA zone instead of the hours
    int elevation = 0;       // metres
    std::string name;        // at most 20 characters
};

struct CliDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct CliTime {
    int hour = 0;
    int minute = 0;
};

// Every option as given; absent ones stay empty.  The names of the options
// given, in order, are kept in `given` so that a sub-command can refuse the
// ones it does not use.
struct CliOptions {
    std::optional<int> year;
    std::optional<int> from_year;
    std::optional<int> to_year;
    std::optional<int> month;
    std::optional<int> first_month;
    std::optional<int> last_month;
    std::optional<SmallSet> planets;       // BodyId numbers
    std::optional<SmallSet> moons;         // 0 Io, 1 Europa, 2 Ganymede, 3 Callisto
    std::optional<std::string> site_name;  // a city of the city database
    bool dst = false;                      // --dst: the city's named zone
    std::optional<CliSite> site;
    std::optional<CliDate> date;
    std::optional<CliTime> time;
    std::optional<int> speed;
    std::optional<int> view_angle;
    std::optional<std::string> format;                      // text, csv, json or ics
    std::vector<std::pair<std::string, std::string>> intl;  // key, value (UTF-8 as typed)
    std::vector<std::string> given;                         // option names, e.g. "--from"
};

// Reads `args` (the words after the report or graph name).  On a bad word,
// returns false with a one-line message in `error` (UTF-8).  Values are
// checked only for their form here; ranges are checked by the check_*
// functions with the dialogs' messages.
bool parse_cli_options(const std::vector<std::string>& args, CliOptions& options,
                       std::string& error);

// The blank-separated option words of a command of the registry, the word
// "site" standing for --site --lat --lon --tz --elev --name.
std::vector<std::string> cli_option_words(const char* text);

// True for a word that starts with "--" and a letter: an option, never an
// option's value.
bool is_option_word(const std::string& word);

// The first option of `args` (the words after a command's name) given a
// second time, or empty; --intl may be given any number of times.  The
// word after an option that takes a value is that value, not an option.
std::string repeated_option(const std::vector<std::string>& args);

// The first option of `options.given` that is not in `accepted`, or empty.
std::string unexpected_option(const CliOptions& options, const std::vector<std::string>& accepted);

// The year range of a report: --from/--to (or --year for both), each
// defaulting to `current_year` and the first year.  Checked as the
// year-range dialog does: each year in 1000..3000, then the stop year not
// before the start year.  False with the dialog's message in `error`.
bool check_year_range(const CliOptions& options, int current_year, std::int16_t& first,
                      std::int16_t& last, std::string& error);

// What a message about the site starts with: the option the site came
// from ("--lat: ", "--site: "), or nothing for the current city.
std::string site_option_prefix(const CliOptions& options);

// The site as a Location record (hemisphere codes, degrees, hours, metres).
Location location_from_cli_site(const CliSite& site);

// The site of the options: typed in (--lat/--lon/...), a city of CITIES.DAT
// by name (--site), or else the current city of CITIES.DAT.  False with a
// one-line message in `error` (UTF-8) when the city cannot be found.
bool resolve_cli_site(const CliOptions& options, Location& site, std::string& error);

}  // namespace obk
