/*
 * Lists the solar or the lunar eclipses of a range of years under a site header and title. For
 * each year find_year_eclipses fills the phase and eclipse lists, and evaluate_eclipses then
 * reports from them the one kind asked for.
 */
#include "reports/eclipse_reports.h"

#include <string>

#include "format/format.h"
#include "reports/eclipse_search.h"
#include "reports/report_strings.h"

namespace obk {

namespace {

constexpr int STR_SOLAR_TITLE = 830;
constexpr int STR_LUNAR_TITLE = 841;

}  // namespace

void report_eclipses(DrawSurface& surface, RunControl& run, Location location, bool lunar,
                     std::int16_t first_year, std::int16_t last_year, ReportBuffer& buffer,
                     int phase, bool almanac) {
    report_site_header(surface, location, buffer);
    std::string title = fill_string(lunar ? STR_LUNAR_TITLE : STR_SOLAR_TITLE,
                                    format_year_span(first_year, last_year).c_str());
    centre_line(title);
    report_append(surface, title, buffer);
    report_append(surface, "", buffer);
    report_append(surface, "", buffer);

    // Each year gets an equal part of the progress bar: 2001 to 2004 gives 0.25 each. A single
    // year takes the whole bar, and a reversed range never reaches the division.
    const double share = first_year < last_year ? 1.0 / (last_year - first_year + 1) : 1.0;
    double offset = 0.0;
    MoonPhaseList phases;
    EclipseMarkList marks;
    for (int y = first_year; y <= last_year; ++y) {
        if (run.poll(false)) {
            return;
        }
        const auto year = static_cast<std::int16_t>(y);
        find_year_eclipses(surface, run, year, location, phases, marks, phase, almanac, offset,
                           share);
        // The search can end early on a stop, so its lists are not evaluated then.
        if (run.stop_requested()) {
            return;
        }
        evaluate_eclipses(surface, year, phases, false, marks, location,
                          lunar ? ECLIPSE_LUNAR : ECLIPSE_SOLAR, buffer);
        offset += share;
    }
    report_page_break(surface, buffer);
    // Sets the bar to exactly full, whatever rounding the added shares have gathered.
    report_progress(surface, phase, almanac, 1.0);
}

}  // namespace obk
