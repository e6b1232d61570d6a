/*
 * Turns parsed command-line options into the arguments of three planet report generators and calls
 * them. Two of the reports take one year and a span of months and share run_months_report, which
 * gets the generator as a function pointer. The third takes a span of years and a narrower range
 * of bodies. In each case the checks come first and stop at the first failure, so a refused run
 * leaves the buffer untouched and `error` holds one message.
 */
#include "app/cli_planet_reports.h"

#include <cstdint>
#include <optional>

#include "app/cli_months.h"
#include "astro/planets.h"
#include "base/string_table.h"
#include "dialogs/command_dialogs.h"
#include "reports/conj_opp_report.h"
#include "reports/planet_apsides_report.h"
#include "reports/planet_view_report.h"

namespace obk {

namespace {

constexpr int MSG_NO_PLANET = 65;

// The string table holds Latin-1 text, while error messages leave here as UTF-8, so the conversion
// belongs with the lookup.
std::string message(int number) {
    return latin1_to_utf8(load_string(number));
}

// The bodies first..last of --planets (all of them when it is not given),
// as the dialog's check boxes read them.
bool chosen_planets(const CliOptions& options, int first, int last, SmallSet& planets,
                    std::string& error) {
    // Without --planets the set has every bit on, and the loop below then cuts it down to
    // first..last.
    const SmallSet given = options.planets.value_or(~SmallSet{0});
    planets = 0;
    // Both ends are included. A body given outside the range is dropped without a message as long
    // as one inside it remains.
    for (int body = first; body <= last; ++body) {
        if (small_set_has(given, body)) {
            planets = small_set_add(planets, body);
        }
    }
    if (planets == 0) {
        error = message(MSG_NO_PLANET);
        return false;
    }
    return true;
}

// The planet dialog's fields in its checking order: the year, the start
// and stop months, their order, then the planets.
bool check_year_months(const CliOptions& options, int current_year, std::int16_t& year,
                       std::int16_t& first_month, std::int16_t& last_month, SmallSet& planets,
                       std::string& error) {
    // The planets are looked at only once the year and months pass, so a command line wrong in
    // both is told about the months.
    if (!checked_year_months(PLANETS_CHECKS, options, current_year, year, first_month, last_month,
                             error)) {
        return false;
    }
    return chosen_planets(options, BODY_MERCURY, BODY_PLUTO, planets, error);
}

using MonthsReport = void (*)(DrawSurface&, RunControl&, std::int16_t, std::int16_t, std::int16_t,
                              Location, SmallSet, ReportBuffer&, int, bool);

bool run_months_report(MonthsReport report, int phase, const CliOptions& options,
                       DrawSurface& surface, RunControl& control, ReportBuffer& buffer,
                       int current_year, std::string& error) {
    std::int16_t year = 0;
    std::int16_t first = 0;
    std::int16_t last = 0;
    SmallSet planets = 0;
    Location site;
    // The site is resolved last, and || skips it when an earlier check has already filled `error`.
    if (!check_year_months(options, current_year, year, first, last, planets, error) ||
        !resolve_cli_site(options, site, error)) {
        return false;
    }
    report(surface, control, year, first, last, site, planets, buffer, phase, false);
    return true;
}

}  // namespace

bool run_cli_planet_view(const CliOptions& options, DrawSurface& surface, RunControl& control,
                         ReportBuffer& buffer, int current_year, std::string& error) {
    return run_months_report(report_planet_view_info, PHASE_PLANET_VIEW_INFO, options, surface,
                             control, buffer, current_year, error);
}

bool run_cli_conj_opp(const CliOptions& options, DrawSurface& surface, RunControl& control,
                      ReportBuffer& buffer, int current_year, std::string& error) {
    return run_months_report(report_planet_conj_opp, PHASE_PLANET_CONJ_OPP, options, surface,
                             control, buffer, current_year, error);
}

bool run_cli_planet_apsides(const CliOptions& options, DrawSurface& surface, RunControl& control,
                            ReportBuffer& buffer, int current_year, std::string& error) {
    std::int16_t first = 0;
    std::int16_t last = 0;
    SmallSet planets = 0;
    Location site;
    // The same order with years in place of months. Earth to Saturn is the range here, so
    // --planets naming just Pluto is refused although the other two reports take it.
    if (!check_year_range(options, current_year, first, last, error) ||
        !chosen_planets(options, BODY_EARTH, BODY_SATURN, planets, error) ||
        !resolve_cli_site(options, site, error)) {
        return false;
    }
    report_planet_apsides(surface, control, first, last, site, planets, buffer,
                          PHASE_PLANET_APSIDES, false);
    return true;
}

}  // namespace obk
