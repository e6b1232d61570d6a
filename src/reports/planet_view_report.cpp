/*
 * Tabulates the sky position and visibility of each chosen planet at weekly steps through a range
 * of months. The report turns the months into a first and a last day, then walks that range afresh
 * for every planet, giving each its own heading and page. For each step a helper computes the
 * day's events and position once, and both the optional record and the printed line are built from
 * those values.
 */
#include "reports/planet_view_report.h"

#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "astro/planets.h"
#include "astro/riseset.h"
#include "base/text.h"
#include "format/format.h"
#include "format/names.h"
#include "reports/report_records.h"
#include "reports/report_strings.h"
#include "reports/report_time.h"

namespace obk {

namespace {

constexpr int STR_TITLE = 680;
constexpr int STR_HEADINGS = 681;
constexpr int STR_LINE = 682;
constexpr int STEP_DAYS = 7;

// Besides returning the text it may write a record to `buffer`, and as the caller appends the text
// afterwards, the record comes before its line.
std::string one_line(int body, JulianDay jd, Location location, ReportBuffer& buffer) {
    // `jd` is at 0h, so the day has no fraction to lose in the cast, and the position below is
    // asked for at hour 0.0 of the same date.
    const CalendarDate date = calendar_from_jd(jd);
    const auto day = static_cast<std::int16_t>(date.day);

    DayEvent rise;
    DayEvent set;
    rise_set_events(body, day, date.month, date.year, rise, set, location);

    double ra = 0.0;
    double dec = 0.0;
    double delta = 0.0;
    double illuminated = 0.0;
    double elongation = 0.0;
    double helio_lat = 0.0;
    double helio_lon = 0.0;
    double radius = 0.0;
    planet_position(body, 0.0, day, date.month, date.year, true, ra, dec, delta, illuminated,
                    elongation, helio_lat, helio_lon, radius);
    // Both angles are brought into their usual ranges before use, so that the record and the line
    // agree.
    dec = fold_to_latitude(dec);
    // Right ascension is in hours, so it goes through degrees to be wrapped: -1.5 h becomes -22.5
    // degrees, then 337.5, then 22.5 h.
    ra = normalize_degrees(15.0 * ra) / 15.0;
    if (wants_records(buffer)) {
        Record record{"planet-view", "day", "", {}};
        record.add("date", CivilDate{date.year, date.month, day});
        record.add("planet", latin1_to_utf8(load_body_name(body)));
        record.add("rise", event_instant(rise, location));
        record.add("set", event_instant(set, location));
        record.add("ra_hours", Number{ra, 5});
        record.add("dec_deg", Number{dec, 4});
        record.add("elongation_deg", Number{elongation, 4});
        record.add("illuminated", Number{illuminated, 3});
        record.add("distance_au", Number{delta, 5});
        report_record(buffer, std::move(record));
    }

    return fill_string(STR_LINE, format_date(day, date.month, date.year).c_str(),
                       format_hours_minutes(rise.hours).c_str(),
                       format_hours_minutes(set.hours).c_str(), format_dms(ra, false).c_str(),
                       format_dms(dec, true).c_str(), format_dms(elongation, true).c_str(),
                       format_fixed(illuminated, 1, 3).c_str(), format_fixed(delta, 2, 5).c_str());
}

}  // namespace

void report_planet_view_info(DrawSurface& surface, RunControl& run, std::int16_t year,
                             std::int16_t first_month, std::int16_t last_month, Location location,
                             SmallSet planets, ReportBuffer& buffer, int phase, bool almanac) {
    report_month_span_heading(surface, location, STR_TITLE, first_month, last_month, year, buffer);
    report_append(surface, "", buffer);

    report_progress(surface, phase, almanac, 0.0);

    // The range ends on the last day of the last month.
    const JulianDay start = julian_day(1.0, first_month, year);
    const JulianDay end = day_after_months(last_month, year) - 1.0;
    // Must match the number of passes of the day loop, or the progress would end early or
    // overshoot. January spans 30 days from first to last, and 30 / 7 + 1 in whole numbers is 5:
    // days 1, 8, 15, 22 and 29.
    const auto steps = static_cast<std::int32_t>(std::floor(end - start)) / STEP_DAYS + 1;

    for (int body = BODY_MERCURY; body <= BODY_PLUTO; ++body) {
        if (!small_set_has(planets, body)) {
            continue;
        }
        std::string name = load_body_name(body);
        // Pads the name in place, which is why the records load the plain name again.
        centre_line(name);
        report_append(surface, name, buffer);
        report_append(surface, "", buffer);
        report_append(surface, load_string(STR_HEADINGS), buffer);
        report_append(surface, "", buffer);

        std::int32_t k = 1;
        // The step carries on across month ends: in a range from January, 29 January is followed
        // by 5 February.
        for (JulianDay jd = start; jd <= end; jd += STEP_DAYS, ++k) {
            if (run.poll(false)) {
                return;
            }
            // Only two loops are nested here, so the third level is a single step, 1 of 1..1.
            report_progress(
                surface, phase, almanac,
                nested_progress_fraction(body, BODY_MERCURY, BODY_PLUTO, k, 1, steps, 1, 1, 1));
            report_append(surface, one_line(body, jd, location, buffer), buffer);
        }
        report_page_break(surface, buffer);
    }
    // The loop reaches the full fraction only at Pluto's last line, so a selection without Pluto
    // needs this call to complete the progress.
    report_progress(surface, phase, almanac, 1.0);
}

}  // namespace obk
