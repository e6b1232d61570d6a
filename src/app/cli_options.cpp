/*
 * Turns the words typed after a sub-command into a CliOptions record, then into the years and the
 * site a report works with. parse_cli_options walks the words once, each option going through a
 * small reader for integers, decimals, sets or angles, and joins the loose site parts into one
 * CliSite at the end. Callers can refuse options they do not use through the names kept in
 * `given`, and can look for repeated ones in the raw words. check_year_range and resolve_cli_site
 * work on the filled record, so they come after a successful parse. Failures return false with the
 * reason in `error`.
 */
#include "app/cli_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/cli_common.h"
#include "base/string_table.h"
#include "base/text_format.h"
#include "dialogs/command_dialogs.h"
#include "location/city_database.h"
#include "location/site_clock.h"
#include "shell/command_options.h"

namespace obk {

namespace {

constexpr int STR_FIRST_BODY = 870;  // 870 + BodyId
constexpr int STR_FIRST_MOON = 124;  // "1:  Io" ... "4:  Callisto"
// The highest number accepted, not a count: bodies run from 0 to 10, strings 870 to 880.
// MOON_COUNT is a count, so its caller passes MOON_COUNT - 1.
constexpr int LAST_BODY = 10;
constexpr int MOON_COUNT = 4;
constexpr int MSG_UNKNOWN_ZONE = 906;

// The string table holds Latin-1 and error messages are UTF-8, so table text is converted here
// before it is joined to the words typed.
std::string message(int number) {
    return latin1_to_utf8(load_string(number));
}

// A whole word as a signed integer.  The dialogs' fields hold 16 bits, but
// a larger number is read too, so that its range check names the range
// ("--year 99999" is out of the years, not an invalid number).
bool read_int(const std::string& text, int& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts a leading "-" but not a "+", so the plus is stepped over by hand.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    long parsed = 0;
    const auto result = std::from_chars(begin, end, parsed);
    // The whole word must be used up: "12x" stops at the "x" and is refused. The limit of a
    // thousand million either way fits a 32-bit int, so the cast below cannot change the number.
    if (begin == end || result.ec != std::errc{} || result.ptr != end || parsed < -1000000000 ||
        parsed > 1000000000) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// A whole word as a finite decimal number: an optional sign, digits with
// "." as the separator, an optional exponent; whatever the locale, and no
// blanks, hexadecimal ("0x28"), "inf" or "nan".
bool read_real(const std::string& text, double& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
    }
    double parsed = 0.0;
    const auto result = std::from_chars(begin, end, parsed, std::chars_format::general);
    if (begin == end || result.ec != std::errc{} || result.ptr != end || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

// Gives at least one part, so callers may use parts[0] and parts.back() unchecked. Empty parts are
// kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // At the last part `at` is npos; npos - start is then still a huge count, which substr
        // cuts to the end of the text.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// The name after the "n:  " prefix of a moon's menu text.
std::string moon_name(int moon) {
    // For "1:  Io" the last blank is at index 3, so the name is what follows from index 4, "Io". A
    // text without blanks is returned whole.
    const std::string text = load_string(STR_FIRST_MOON + moon);
    const std::size_t blank = text.find_last_of(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

// Reads a comma-separated list of numbers and names, mixed freely and in either case. Numbers
// count from 0, unlike the moons' menu texts: "--moons 0,Europa" puts in 0 and 1, and "1" means
// Europa, not Io. On a bad word `set` may be partly filled, so callers read into a local and store
// it only on success.
bool read_set(const std::string& option, const std::string& list, int last, bool moons,
              SmallSet& set, std::string& error) {
    set = 0;
    for (const std::string& word : split(list, ',')) {
        int number = -1;
        if (!read_int(word, number)) {
            number = -1;
            for (int n = 0; n <= last; ++n) {
                const std::string name = moons ? moon_name(n) : load_string(STR_FIRST_BODY + n);
                if (cli_lower(word) == cli_lower(name)) {
                    number = n;
                }
            }
        }
        // Catches both a number outside 0..last, such as 4 for the moons, and a word that matched
        // no name, which left -1. An empty word, as in "0,,2", ends here too.
        if (number < 0 || number > last) {
            error = option + ": no " + (moons ? "moon" : "body") + " named \"" + word + "\"";
            return false;
        }
        set = small_set_add(set, number);
    }
    return true;
}

// An angle as D[:M[:S]] or decimal degrees, either with a hemisphere
// letter or with a sign (negative for `negative_letter`), not both: "-40N"
// says two things at once and is refused like "-40S".
bool read_angle(const std::string& option, std::string text, char positive_letter,
                char negative_letter, int limit_message, double limit, double& degrees,
                bool& negative, std::string& error) {
    // Built once at the start because several of the checks below give this same message. For
    // --lat it names 0 to 90 and the letters N and S.
    const std::string invalid = option + ": " + message(MSG_INVALID_NUMBER) +
                                " (degrees from 0 to " + std::to_string(static_cast<int>(limit)) +
                                " as D:M:S or decimals, with " + positive_letter + " or " +
                                negative_letter + " or a sign, not both)";
    negative = false;
    bool lettered = false;
    if (!text.empty()) {
        // The letter is taken off first, in either case, so that the rest is only a number. The
        // cast to unsigned char is needed because toupper is undefined for negative values other
        // than EOF.
        const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
        if (last == positive_letter || last == negative_letter) {
            negative = last == negative_letter;
            lettered = true;
            text.pop_back();
        }
    }
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        // A second sign must be refused here, because the number readers take a sign of their own
        // and would let "--40" through as a negative value.
        if (lettered || text.size() == 1 || text[1] == '-' || text[1] == '+') {
            error = invalid;
            return false;
        }
        // The sign is kept apart from the number, since a whole-degree 0 cannot carry it: "-0:30"
        // becomes 0.5 degrees with `negative` set.
        negative = text[0] == '-';
        text.erase(0, 1);
    }
    const std::vector<std::string> parts = split(text, ':');
    if (parts.size() > 3) {
        error = invalid;
        return false;
    }
    double value = 0.0;
    if (parts.size() == 1) {
        if (!read_real(parts[0], value)) {
            error = invalid;
            return false;
        }
    } else {
        int whole[3] = {0, 0, 0};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Only the text's own first sign counts, so a minus inside a part, as in "40:-5", is
            // refused.
            if (!read_int(parts[i], whole[i]) || whole[i] < 0) {
                error = invalid;
                return false;
            }
        }
        if (whole[1] > 59 || whole[2] > 59) {
            error = option + ": " + message(whole[1] > 59 ? MSG_ARC_MINUTES : MSG_ARC_SECONDS);
            return false;
        }
        // "40:30:36S" gives 40 + 0.5 + 0.01 = 40.51 degrees with `negative` set. Parts not typed
        // stay 0, so "40:30" is 40.5.
        value = whole[0] + whole[1] / 60.0 + whole[2] / 3600.0;
    }
    // Tested on the sum, not on the degrees alone: 90:00:00 is a valid latitude, 90:00:01 is not.
    // `value` has no sign here, so one upper limit serves both hemispheres.
    if (value > limit) {
        error = option + ": " + message(limit_message);
        return false;
    }
    degrees = value;
    return true;
}

}  // namespace

namespace {

bool read_cli_options(const std::vector<std::string>& args, CliOptions& options,
                      std::string& error) {
    // The site's parts may come in any order, so they are gathered in locals and joined only after
    // the last word. The optionals record whether a part was given, which keeps "--lat 0" apart
    // from no --lat.
    std::optional<double> latitude;
    std::optional<double> longitude;
    bool south = false;
    bool west = false;
    std::optional<double> time_zone;
    std::optional<std::string> zone_name;
    std::optional<int> elevation;
    std::optional<std::string> name;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string option = args[i];
        std::string value;
        bool has_value = false;
        if (option.rfind("--", 0) != 0) {
            error = "unexpected argument \"" + option + "\"";
            return false;
        }
        if (option == "--dst") {
            // A flag: the word after it is not its value.
            options.given.push_back(option);
            options.dst = true;
            continue;
        }
        // Only the first "=" separates, so "--intl=KEY=VALUE" leaves "KEY=VALUE" as the value. The
        // value has to be copied before resize cuts it off the option.
        if (const std::size_t equals = option.find('='); equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
            // The next word is the value unless it looks like an option: "--lat -40" takes "-40",
            // while "--year --from" leaves --year without a value.
            has_value = true;
        } else if (i + 1 < args.size() && !is_option_word(args[i + 1])) {
            value = args[i + 1];
            has_value = true;
            ++i;
        }
        if (!has_value) {
            error = option + " needs a value";
            return false;
        }
        // Stored without any "=VALUE" part, so that unexpected_option can compare plain names.
        options.given.push_back(option);

        // Reads the current `value` into one of the integer fields. The field is set only on
        // success, so a refused word leaves it as it was.
        const auto integer = [&](std::optional<int>& field) {
            int number = 0;
            if (!read_int(value, number)) {
                error = option + ": " + message(MSG_INVALID_NUMBER);
                return false;
            }
            field = number;
            return true;
        };

        if (option == "--year") {
            if (!integer(options.year))
                return false;
        } else if (option == "--from") {
            if (!integer(options.from_year))
                return false;
        } else if (option == "--to") {
            if (!integer(options.to_year))
                return false;
        } else if (option == "--month") {
            if (!integer(options.month))
                return false;
        } else if (option == "--months") {
            const std::vector<std::string> parts = split(value, '-');
            int first = 0;
            int last = 0;
            // A single month serves as both ends: "4" gives 4 and 4, "3-5" gives 3 and 5. A
            // leading minus makes an empty first part, which read_int refuses.
            if (parts.size() > 2 || !read_int(parts[0], first) || !read_int(parts.back(), last)) {
                error = option + ": " + message(MSG_INVALID_NUMBER);
                return false;
            }
            options.first_month = first;
            options.last_month = last;
        } else if (option == "--planets") {
            SmallSet set = 0;
            if (!read_set(option, value, LAST_BODY, false, set, error))
                return false;
            options.planets = set;
        } else if (option == "--moons") {
            SmallSet set = 0;
            if (!read_set(option, value, MOON_COUNT - 1, true, set, error))
                return false;
            options.moons = set;
        } else if (option == "--site") {
            options.site_name = value;
        } else if (option == "--lat") {
            double degrees = 0.0;
            if (!read_angle(option, value, 'N', 'S', MSG_LATITUDE, 90.0, degrees, south, error))
                return false;
            latitude = degrees;
        } else if (option == "--lon") {
            double degrees = 0.0;
            if (!read_angle(option, value, 'E', 'W', MSG_LONGITUDE, 180.0, degrees, west, error))
                return false;
            longitude = degrees;
        } else if (option == "--tz") {
            double hours = 0.0;
            // Numbers are tried first; what is left must be "UTC" or contain a "/" to pass as a
            // zone name. The `continue` below skips the hour range, which has no meaning for a
            // name.
            if (!read_real(value, hours)) {
                // Not a number: the name of a zone, checked with the site.
                if (value.find('/') == std::string::npos && value != "UTC") {
                    error = option + ": " + message(MSG_INVALID_NUMBER) +
                            " (hours from -12 to 12, or a zone name such as Europe/London)";
                    return false;
                }
                zone_name = value;
                continue;
            }
            if (hours < -12.0 || hours > 12.0) {
                error = option + ": " + message(MSG_TIME_ZONE);
                return false;
            }
            time_zone = hours;
        } else if (option == "--elev") {
            if (!integer(elevation))
                return false;
            // This range also keeps the number within the 16 bits that location_from_cli_site
            // narrows it to.
            if (*elevation < -400 || *elevation > 8900) {
                error = option + ": " + message(MSG_ELEVATION);
                return false;
            }
        } else if (option == "--name") {
            // Converted before the length test, so that the limit of 20 counts characters and not
            // UTF-8 bytes: an "é" is two bytes as typed but one in Latin-1.
            const std::string text = utf8_to_latin1(value);
            if (text.empty()) {
                error = option + ": " + message(MSG_LOCATION_NAME);
                return false;
            }
            if (text.size() > 20) {
                error = option + ": a site name has at most 20 characters";
                return false;
            }
            if (std::any_of(text.begin(), text.end(), [](char c) {
                    // Without the cast, Latin-1 letters above 0x7F would be negative where char is
                    // signed and would be taken for control characters.
                    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                })) {
                error = option + ": a site name cannot hold control characters";
                return false;
            }
            name = text;
        } else if (option == "--date") {
            const std::vector<std::string> parts = split(value, '-');
            CliDate date;
            // Only three whole numbers are asked for here, so 2024-02-30 passes this point. A
            // minus before the year makes a fourth part and is refused.
            if (parts.size() != 3 || !read_int(parts[0], date.year) ||
                !read_int(parts[1], date.month) || !read_int(parts[2], date.day)) {
                error = option + ": expected YYYY-MM-DD";
                return false;
            }
            options.date = date;
        } else if (option == "--time") {
            const std::vector<std::string> parts = split(value, ':');
            CliTime time;
            if (parts.size() != 2 || !read_int(parts[0], time.hour) ||
                !read_int(parts[1], time.minute)) {
                error = option + ": expected HH:MM";
                return false;
            }
            options.time = time;
        } else if (option == "--speed") {
            if (!integer(options.speed))
                return false;
        } else if (option == "--view-angle") {
            if (!integer(options.view_angle))
                return false;
        } else if (option == "--format") {
            if (value != "text" && value != "csv" && value != "json" && value != "ics") {
                error = option + ": \"" + value + "\" is not one of text, csv, json, ics";
                return false;
            }
            options.format = value;
        } else if (option == "--intl") {
            const std::size_t equals = value.find('=');
            // The key may not be empty but the value may: "KEY=" is kept with an empty value,
            // "=VALUE" is refused. A further "=" stays in the value.
            if (equals == std::string::npos || equals == 0) {
                error = option + ": expected KEY=VALUE";
                return false;
            }
            options.intl.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else {
            error = "unknown option " + option;
            return false;
        }
    }

    // Even --elev or --name alone counts as the start of a typed site and so calls for --lat,
    // --lon and --tz. These two stay optional, defaulting to 0 metres and no name.
    const bool any_site_part = latitude || longitude || time_zone || zone_name || elevation || name;
    if (any_site_part) {
        if (!latitude || !longitude || (!time_zone && !zone_name)) {
            error = "a site needs --lat, --lon and --tz together";
            return false;
        }
        if (options.site_name) {
            error = "--site and --lat/--lon cannot be used together";
            return false;
        }
        CliSite site;
        site.latitude = *latitude;
        site.lat_hemisphere = south ? LAT_SOUTH : LAT_NORTH;
        site.longitude = *longitude;
        // An unsigned longitude without a letter is east, whatever default CliSite starts with:
        // "--lon 10" is 10 degrees east.
        site.lon_hemisphere = west ? LON_WEST : LON_EAST;
        // With a zone name the hours are only a placeholder 0 until put_zone replaces them.
        site.time_zone = time_zone.value_or(0.0);
        site.zone_name = zone_name.value_or("");
        site.elevation = elevation.value_or(0);
        site.name = name.value_or("");
        options.site = site;
    }
    return true;
}

}  // namespace

// Every failure of read_cli_options comes back through here, so the message is made printable in
// one place. After a failure `options` may still hold what was read before the bad word.
bool parse_cli_options(const std::vector<std::string>& args, CliOptions& options,
                       std::string& error) {
    if (read_cli_options(args, options, error)) {
        return true;
    }
    // The message quotes the words typed: one line, no terminal controls.
    error = printable(error);
    return false;
}

bool is_option_word(const std::string& word) {
    // "--40" is a mistyped number, not an option.
    return word.size() > 2 && word.rfind("--", 0) == 0 &&
           std::isalpha(static_cast<unsigned char>(word[2])) != 0;
}

std::string repeated_option(const std::vector<std::string>& args) {
    // The options that take no value.
    static const std::vector<std::string> FLAGS = {"--dst",  "--trails",   "--no-labels", "--turbo",
                                                   "--free", "--from-sun", "--no-numbers"};
    std::vector<std::string> seen;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (!is_option_word(args[k])) {
            continue;
        }
        const std::size_t equals = args[k].find('=');
        // Cut at the "=", so "--year=1990 --year 1991" counts as a repeat. Without an "=",
        // `equals` is npos and substr keeps the whole word.
        std::string option = args[k].substr(0, equals);
        if (std::find(seen.begin(), seen.end(), option) != seen.end() && option != "--intl") {
            return option;
        }
        seen.push_back(option);
        if (equals == std::string::npos &&
            std::find(FLAGS.begin(), FLAGS.end(), option) == FLAGS.end() && k + 1 < args.size() &&
            !is_option_word(args[k + 1])) {
            ++k;  // its value
        }
    }
    return {};
}

std::string unexpected_option(const CliOptions& options, const std::vector<std::string>& accepted) {
    for (const std::string& option : options.given) {
        if (std::find(accepted.begin(), accepted.end(), option) == accepted.end()) {
            return option;
        }
    }
    return {};
}

std::vector<std::string> cli_option_words(const char* text) {
    return registry_option_words(text);
}

bool check_year_range(const CliOptions& options, int current_year, std::int16_t& first,
                      std::int16_t& last, std::string& error) {
    // --from and --to win over --year, and a missing stop year falls back on the start. With 2024
    // as the current year, "--from 2030" gives 2030 to 2030, "--to 2030" gives 2024 to 2030, and
    // "--year 1990 --to 2000" gives 1990 to 2000.
    const int start = options.from_year.value_or(options.year.value_or(current_year));
    const int stop = options.to_year.value_or(options.year.value_or(start));
    // The year-range dialog's rows: the start year, then the stop year.
    const int years[] = {start, stop};
    // The option each year came from, which the message names.
    const char* start_option = options.from_year ? "--from" : "--year";
    // Follows the same order of fallbacks as `stop`, so that the message names an option that
    // really supplied the year.
    const char* stop_option = options.to_year ? "--to" : options.year ? "--year" : start_option;
    const char* named[] = {start_option, stop_option};
    // The row number also indexes `years` and `named`, so the table must keep the order start,
    // stop and have no more than these two rows.
    for (std::size_t k = 0; k < YEAR_RANGE_CHECKS.size(); ++k) {
        const FieldCheck& row = YEAR_RANGE_CHECKS[k];
        if (years[k] < row.minimum || years[k] > row.maximum) {
            error = std::string(named[k]) + ": " + message(row.message);
            return false;
        }
    }
    if (stop < start) {
        error = std::string(stop_option) + ": " + message(MSG_STOP_YEAR);
        return false;
    }
    // Narrowed only after the range checks, whose limits fit in 16 bits.
    first = static_cast<std::int16_t>(start);
    last = static_cast<std::int16_t>(stop);
    return true;
}

std::string site_option_prefix(const CliOptions& options) {
    // A typed site is tested first, as in resolve_cli_site, so the prefix names the source that
    // was actually used.
    return options.site ? "--lat: " : options.site_name ? "--site: " : "";
}

Location location_from_cli_site(const CliSite& site) {
    Location location;
    // One byte of the array is held back for the terminating zero; a longer name would be cut, not
    // overrun the record.
    const std::size_t length = std::min(site.name.size(), sizeof location.name - 1);
    std::copy_n(site.name.begin(), length, location.name);
    location.lat_hemisphere = site.lat_hemisphere;
    location.lon_hemisphere = site.lon_hemisphere;
    location.latitude = site.latitude;
    location.longitude = site.longitude;
    location.time_zone = site.time_zone;
    location.elevation = static_cast<std::int16_t>(site.elevation);
    // The site options carry no view angle, so a fixed 90 degrees goes in; options.view_angle is
    // not looked at here.
    location.view_angle = 90.0;
    return location;
}

namespace {

// Puts the zone `name` on the site; false with a message for an unknown
// name or for a machine without a zone database.
bool put_zone(const std::string& name, Location& site, std::string& error) {
    const UtcOffsetRule* rule = nullptr;
    switch (look_up_zone(name, rule)) {
    case ZoneLookup::found:
        site.zone = rule;
        // The standard offset at J2000 stands for the fixed one.
        site.time_zone = rule->standard_hours(2451545.0);
        return true;
    case ZoneLookup::unknown:
        error =
            "--tz: " + latin1_to_utf8(fill_string(MSG_UNKNOWN_ZONE, utf8_to_latin1(name).c_str()));
        return false;
    case ZoneLookup::no_database:
        error = no_zone_database_message();
        // A failure here, unlike in resolve_cli_site's city branch: a site typed with a zone name
        // has no offset of its own to fall back on.
        return false;
    }
    return false;
}

}  // namespace

// Tries the typed site first, then the city file. A named zone is put on a typed site whether or
// not --dst is given; a city gets its zone rule only with --dst.
bool resolve_cli_site(const CliOptions& options, Location& site, std::string& error) {
    if (options.site) {
        site = location_from_cli_site(*options.site);
        if (!options.site->zone_name.empty()) {
            return put_zone(options.site->zone_name, site, error);
        }
        // Plain hours name no zone, so there is no rule from which summer time could be found.
        if (options.dst) {
            error = "--dst needs a city (--site) or a zone (--tz ZONE)";
            return false;
        }
        return true;
    }
    std::string zone;
    std::string warning;
    if (!site_from_city_file(options.site_name.value_or(""), site, error, &zone, &warning)) {
        // The message quotes the name typed and the file's path.
        error = site_option_prefix(options) + printable(error);
        return false;
    }
    // A warning does not stop the command: it goes to the error stream and the site is used.
    if (!warning.empty()) {
        std::fprintf(stderr, "orbisk: %s\n", printable(warning).c_str());
    }
    // Without --dst the city keeps the fixed offset from the city file, and the zone name found
    // with it is not used.
    if (!options.dst) {
        return true;
    }
    if (zone.empty()) {
        error = "--dst: the city has no time zone in CITIES.TZ";
        return false;
    }
    const UtcOffsetRule* rule = nullptr;
    switch (look_up_zone(zone, rule)) {
    case ZoneLookup::found:
        // Only the rule is added; site.time_zone keeps the city's own offset, where put_zone would
        // overwrite it.
        site.zone = rule;
        return true;
    case ZoneLookup::unknown:
        error = "--dst: " + latin1_to_utf8(fill_string(MSG_UNKNOWN_ZONE, zone.c_str()));
        return false;
    case ZoneLookup::no_database:
        // The city's fixed offset stands; one line says so.
        std::fprintf(stderr, "orbisk: %s\n", no_zone_database_message().c_str());
        return true;
    }
    return true;
}

}  // namespace obk
