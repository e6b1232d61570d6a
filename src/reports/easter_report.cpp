/*
 * Writes a centred title and then one Easter date per year, each computed by easter_date and added
 * to the buffer as a line and, if wanted, as a record. The years are independent, so a stop
 * between two of them leaves complete lines behind.
 */
#include "reports/easter_report.h"

#include <string>

#include "astro/calendar.h"
#include "format/format.h"
#include "reports/report_records.h"
#include "reports/report_strings.h"

namespace obk {

namespace {

constexpr int STR_EASTER_TITLE = 194;

}  // namespace

void report_dates_of_easter(DrawSurface& surface, RunControl& run, std::int16_t first_year,
                            std::int16_t last_year, ReportBuffer& buffer, int phase, bool almanac) {
    std::string title =
        fill_string(STR_EASTER_TITLE, format_year_span(first_year, last_year).c_str());
    centre_line(title);
    report_append(surface, title, buffer);
    report_append(surface, "", buffer);

    report_progress(surface, phase, almanac, 0.0);
    // Counts in int and narrows for the call, so the step past the last year cannot overflow 16
    // bits.
    for (int year = first_year; year <= last_year; ++year) {
        if (run.poll(false)) {
            return;
        }
        report_progress(surface, phase, almanac, progress_fraction(first_year, last_year, year));
        std::int16_t day = 0;
        std::int16_t month = 0;
        easter_date(static_cast<std::int16_t>(year), day, month);
        report_append(surface, format_date(day, month, year), buffer);
        if (wants_records(buffer)) {
            Record record{"easter", "easter-sunday", "Easter Sunday", {}};
            // CivilDate takes year, month, day, the reverse of format_date above.
            record.add("date", CivilDate{year, month, day});
            report_record(buffer, std::move(record));
        }
    }
    report_page_break(surface, buffer);
}

}  // namespace obk
