#include "reports/moon_apsides_report.h"

#include <array>
#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "astro/moon.h"
#include "base/string_table.h"
#include "format/format.h"
#include "reports/eclipse_search.h"
#include "reports/report_records.h"
#include "reports/report_time.h"

namespace obk {

namespace {

constexpr int STR_APSIS_NAME = 641;  // + APSIS_APOGEE or APSIS_PERIGEE
constexpr int STR_TITLE = 643;
constexpr int STR_HEAD = 644;
constexpr int STR_LINE = 645;

// The daily samples run from two days before the range to two days after
// it, so that every day from the one before the range to the one after it
// can be tested against both neighbours: an apsis whose 0h UT extremum lies
// just outside the range can still fall inside it in local time.
constexpr int SAMPLES_BEFORE = 2;
constexpr int SAMPLES_AFTER = 2;
// At most 366 days in a range.
constexpr int MAX_DAILY = 366 + SAMPLES_BEFORE + SAMPLES_AFTER;
constexpr int REFINE_HOURS = 23;
constexpr double DAILY_SHARE = 0.26;

// Distance of the Moon at a moment given as a Julian Day (UT), km.
double distance_at(JulianDay jd) {
    double day = 0.0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    calendar_from_jd(jd, day, month, year);
    const double whole = std::floor(day);
    return moon_distance_km((day - whole) * 24.0, static_cast<std::int16_t>(whole), month, year);
}

}  // namespace

double moon_apparent_diameter(double distance_km) {
    return MOON_RADIUS_KM_ARCSEC / distance_km / 3600.0 * 2.0;
}

void report_moon_apsides(DrawSurface& surface, RunControl& run, Location location,
                         std::int16_t year, std::int16_t first_month, std::int16_t last_month,
                         ReportBuffer& buffer, int phase, bool almanac) {
    report_month_span_heading(surface, location, STR_TITLE, first_month, last_month, year, buffer);
    report_append(surface, "", buffer);
    report_append(surface, load_string(STR_HEAD), buffer);
    report_append(surface, "", buffer);

    const JulianDay start = julian_day(1.0, first_month, year);
    const JulianDay end = day_after_months(last_month, year) - 1.0;
    const JulianDay first_sample = start - SAMPLES_BEFORE;
    const JulianDay last_sample = end + SAMPLES_AFTER;
    const int samples = static_cast<int>(std::lround(last_sample - first_sample)) + 1;

    report_progress(surface, phase, almanac, 0.0);
    std::array<double, MAX_DAILY> daily{};
    for (int i = 0; i < samples; ++i) {
        if (run.poll(false)) {
            return;
        }
        const JulianDay jd = first_sample + i;
        report_progress(surface, phase, almanac,
                        progress_fraction(first_sample, last_sample, jd) * DAILY_SHARE);
        daily[static_cast<std::size_t>(i)] = distance_at(jd);
    }

    const int last_examined = samples - 2;
    for (int i = 1; i <= last_examined; ++i) {
        if (run.poll(false)) {
            return;
        }
        report_progress(surface, phase, almanac,
                        progress_fraction(0, last_examined, i) * (1.0 - DAILY_SHARE) + DAILY_SHARE);
        const double before = daily[static_cast<std::size_t>(i - 1)];
        const double here = daily[static_cast<std::size_t>(i)];
        const double after = daily[static_cast<std::size_t>(i + 1)];
        int kind = 0;
        if (here > before && here > after) {
            kind = APSIS_APOGEE;
        } else if (here < before && here < after) {
            kind = APSIS_PERIGEE;
        } else {
            continue;
        }

        const JulianDay t0 = first_sample + i;
        int best_hour = -REFINE_HOURS;
        double best = distance_at(t0 - REFINE_HOURS / 24.0);
        for (int h = -REFINE_HOURS + 1; h <= REFINE_HOURS; ++h) {
            const double d = distance_at(t0 + h / 24.0);
            if (kind == APSIS_APOGEE ? d > best : d < best) {
                best = d;
                best_hour = h;
            }
        }

        const JulianDay local =
            t0 + (best_hour + utc_offset_at(location, t0 + best_hour / 24.0)) / 24.0;
        CalendarDate date = calendar_from_jd(local);
        double whole = std::floor(date.day);
        long hour = nearest_long((date.day - whole) * 24.0);
        // A local instant from half past 23 on (half-hour zones) rounds to
        // hour 0 of the next day, not to an hour 24 of this one.
        if (hour >= 24) {
            date = calendar_from_jd(local + 1.0 / 24.0);
            whole = std::floor(date.day);
            hour = 0;
        }
        // The range is a range of local dates of the report's year.
        if (date.year != year || date.month < first_month || date.month > last_month) {
            continue;
        }
        const std::string date_text = format_date(static_cast<int>(whole), date.month, date.year);
        const std::string name = load_string(STR_APSIS_NAME + kind);
        const std::string diameter = format_fixed(moon_apparent_diameter(best), 1, 4);
        report_append(surface,
                      fill_string(STR_LINE, date_text.c_str(), static_cast<int>(hour), name.c_str(),
                                  static_cast<long>(best), diameter.c_str()),
                      buffer);
        if (wants_records(buffer)) {
            const bool apogee = kind == APSIS_APOGEE;
            Record record{"moon-apsides",
                          apogee ? "apogee" : "perigee",
                          apogee ? "Moon at apogee" : "Moon at perigee",
                          {}};
            record.add("time", instant_at(t0 + best_hour / 24.0, location));
            record.add("distance_km", static_cast<std::int64_t>(best));
            record.add("diameter_deg", Number{moon_apparent_diameter(best), 4});
            report_record(buffer, std::move(record));
        }
    }
    report_page_break(surface, buffer);
    report_progress(surface, phase, almanac, 1.0);
}

}  // namespace obk
