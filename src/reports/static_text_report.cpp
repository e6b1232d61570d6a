/*
 * Copies a run of string-table entries into the report, the first as centred title and the rest as
 * lines. Each entry may be swapped for another wording, skipped, or have its decimal marks filled
 * in before it is printed. The record sink gets the same texts, but without centring and with a
 * fixed dot.
 */
#include "reports/static_text_report.h"

#include <string>

#include "base/string_table.h"
#include "format/format.h"
#include "reports/report_records.h"

namespace obk {

void report_static_text(DrawSurface& surface, RunControl& run, ReportBuffer& buffer, int first,
                        int last, int phase, bool almanac) {
    // A count of 0 makes the swapped range empty, so the other two zeros have no effect.
    report_static_text(surface, run, buffer, first, last, phase, almanac, 0, 0, 0);
}

void report_static_text(DrawSurface& surface, RunControl& run, ReportBuffer& buffer, int first,
                        int last, int phase, bool almanac, int swap_first, int with_first,
                        int count) {
    const char* report = phase == PHASE_INTRODUCTION ? "introduction" : "planet-data";
    std::string title = load_string(first);
    // Recorded before centre_line changes the title in place.
    report_text_record(buffer, report, title);
    centre_line(title);
    report_append(surface, title, buffer);
    for (int n = first + 1; n <= last; ++n) {
        if (run.poll(false)) {
            return;
        }
        report_progress(surface, phase, almanac, progress_fraction(first + 1, last, n));
        // With swap_first 710, with_first 800 and count 3, entries 710 to 712 are read from 800 to
        // 802 and 713 is itself again.
        const bool swapped = n >= swap_first && n < swap_first + count;
        std::string text = load_string(swapped ? with_first + (n - swap_first) : n);
        if (text == "!") {
            continue;
        }
        if (wants_records(buffer)) {
            // The data keep a dot for the decimal separator.
            std::string data = text;
            for (char& c : data) {
                c = c == '#' ? '.' : c;
            }
            report_text_record(buffer, report, data);
        }
        const char decimal = intl_decimal_char(false);
        for (char& c : text) {
            if (c == '#') {
                c = decimal;
            }
        }
        report_append(surface, text, buffer);
    }
    report_page_break(surface, buffer);
}

}  // namespace obk
