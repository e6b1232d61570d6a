/*
 * Prints four lines for each year, one per equinox or solstice, with the local time and the length
 * of a season taken as the difference of two neighbouring instants. Two sets of instants roll
 * forward through the loop, because one length reaches into the following year. Each event goes
 * out as text and, when the buffer has a sink, as a record. A stop by the user returns between
 * years, before the closing page break.
 */
#include "reports/seasons_report.h"

#include <array>
#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "astro/sun.h"
#include "base/string_table.h"
#include "base/text.h"
#include "format/format.h"
#include "reports/eclipse_search.h"
#include "reports/report_records.h"
#include "reports/report_time.h"

namespace obk {

namespace {

constexpr int STR_TITLE = 192;
constexpr int STR_EVENT_LINE = 193;
// Winter, Spring, Summer, Autumn: the season each event's line carries in
// the northern hemisphere.
constexpr int STR_FIRST_SEASON_NAME = 188;

// Indexed by the same k as the computed instants, 0 for March to 3 for December; the order must
// stay that of equinoxes_solstices.
constexpr const char* EVENT_KINDS[4] = {"march-equinox", "june-solstice", "september-equinox",
                                        "december-solstice"};
constexpr const char* EVENT_TITLES[4] = {"March equinox", "June solstice", "September equinox",
                                         "December solstice"};

}  // namespace

void report_seasons(DrawSurface& surface, RunControl& run, std::int16_t first_year,
                    std::int16_t last_year, Location location, ReportBuffer& buffer, int phase,
                    bool almanac) {
    report_site_header(surface, location, buffer);
    report_append(surface, "", buffer);
    std::string title = fill_string(STR_TITLE, format_year_span(first_year, last_year).c_str());
    centre_line(title);
    report_append(surface, title, buffer);
    report_append(surface, "", buffer);

    report_progress(surface, phase, almanac, 0.0);
    std::array<JulianDay, 4> instants{};
    std::array<JulianDay, 4> next_year{};
    // Loads the first year into `next_year`, because each round begins by moving that array into
    // `instants`.
    equinoxes_solstices(first_year, next_year);
    for (int y = first_year; y <= last_year; ++y) {
        if (run.poll(false)) {
            return;
        }
        // Years 2000 to 2004 give 0.25 at 2001; a report of one year shows 1 at once, since its
        // range is empty.
        report_progress(surface, phase, almanac, progress_fraction(first_year, last_year, y));
        // The following year's instants become this year's on the next round.
        instants = next_year;
        // Needed for the last year too: its winter ends at the March equinox of the year after,
        // even though that year is not printed.
        equinoxes_solstices(static_cast<std::int16_t>(y + 1), next_year);
        // The March line carries the winter that begins at this year's
        // December solstice; each other line the season its event ends.
        const double lengths[4] = {
            next_year[0] - instants[3],
            instants[1] - instants[0],
            instants[2] - instants[1],
            instants[3] - instants[2],
        };
        for (int k = 0; k < 4; ++k) {
            const LocalMoment local = local_moment(instants[static_cast<std::size_t>(k)], location);
            const std::string time = format_hours_minutes(local.hours);
            const std::string date = format_date(local.day, local.month, local.year);
            const std::string length = format_fixed(lengths[k], 6, 2);
            // South of the equator the seasons are the other way round.
            const int season_index = location.lat_hemisphere == LAT_SOUTH ? (k + 2) % 4 : k;
            // The names start at Winter, so in the south k = 0 reads entry 188 + 2, Summer, for
            // the March line. Only the name moves; the length stays lengths[k], as the same span
            // of days is summer there.
            const std::string season = load_string(STR_FIRST_SEASON_NAME + season_index);
            report_append(surface,
                          fill_string(STR_EVENT_LINE, season_abbrev(k).c_str(), date.c_str(),
                                      time.c_str(), season.c_str(), length.c_str()),
                          buffer);
            if (wants_records(buffer)) {
                Record record{"seasons", EVENT_KINDS[k], EVENT_TITLES[k], {}};
                // The record keeps the instant itself with its offset, not the rounded text of the
                // line.
                record.add("time", instant_at(instants[static_cast<std::size_t>(k)], location));
                record.add("season", latin1_to_utf8(season));
                record.add("season_days", Number{lengths[k], 2});
                report_record(buffer, std::move(record));
            }
        }
        report_append(surface, "", buffer);
    }
    report_page_break(surface, buffer);
}

}  // namespace obk
