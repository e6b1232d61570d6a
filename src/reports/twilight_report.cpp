/*
 * Prints one row for every seventh day of the span: sunrise, sunset, and the beginning and end of
 * three twilights. For each date the times come from rise_set_events and altitude_crossing_events,
 * are formatted for the row, and are then reused for the record so that both agree on which times
 * exist. twilight_duration is a separate closed formula for the length of a twilight. A stop by
 * the user ends the report before its page break and final progress call.
 */
#include "reports/twilight_report.h"

#include <cmath>

#include "astro/calendar.h"
#include "astro/coords.h"
#include "astro/planets.h"
#include "astro/riseset.h"
#include "astro/sun.h"
#include "base/string_table.h"
#include "format/format.h"
#include "reports/eclipse_search.h"
#include "reports/report_records.h"
#include "reports/report_time.h"

namespace obk {

namespace {

constexpr int STR_TITLE = 646;
constexpr int STR_HEAD_1 = 647;
constexpr int STR_HEAD_2 = 648;
constexpr int STR_LINE = 649;
constexpr int STR_NO_TIME = 651;

constexpr int STEP_DAYS = 7;
// Sidereal hours of hour angle to solar hours.
constexpr double SOLAR_PER_SIDEREAL = 0.9973;
// Hours that put both ends of a twilight outside the day.
constexpr double NEVER = 100.0;

}  // namespace

double twilight_duration(double latitude, double declination, double zenith_distance) {
    // Hour angle, in degrees, of the Sun's centre on the geometric horizon, without refraction or
    // the radius of the disc.
    const double h0 = acos_deg(-tan_deg(latitude) * tan_deg(declination));
    // Cosine of the hour angle at which the Sun stands at the zenith distance. Outside -1..1 no
    // such angle exists, and the Sun stays above or below that height all day.
    const double k = (cos_deg(zenith_distance) - sin_deg(latitude) * sin_deg(declination)) /
                     (cos_deg(latitude) * cos_deg(declination));
    if (std::fabs(k) <= 1.0) {
        // Degrees divided by 15 are sidereal hours. On the equator with declination 0 and zenith
        // distance 108 the angles are 108 and 90, so 18 / 15 * 0.9973 gives about 1.197 hours.
        return (acos_deg(k) - h0) / 15.0 * SOLAR_PER_SIDEREAL;
    }
    // Taken from a sunrise at 6 this gives -94, and added to a sunset at 18 it gives 118;
    // format_twilight_time shows both as no time.
    return NEVER;
}

void format_twilight_time(double hours, std::string& out) {
    // Written so that a NaN fails the test as well.
    if (!(hours >= 0.0 && hours < 24.0)) {
        out = load_string(STR_NO_TIME);
        return;
    }
    format_hours_minutes(hours, out);
}

void report_twilight(DrawSurface& surface, RunControl& run, Location location, std::int16_t year,
                     std::int16_t first_month, std::int16_t last_month, ReportBuffer& buffer,
                     int phase, bool almanac) {
    report_month_span_heading(surface, location, STR_TITLE, first_month, last_month, year, buffer);
    report_append(surface, "", buffer);
    report_append(surface, "", buffer);
    report_append(surface, load_string(STR_HEAD_1), buffer);
    report_append(surface, load_string(STR_HEAD_2), buffer);
    report_append(surface, "", buffer);

    const JulianDay start = julian_day(1.0, first_month, year);
    // The last day of the span itself, because the loop includes `end`.
    const JulianDay end = day_after_months(last_month, year) - 1.0;
    // Depressions of 18, 12 and 6 degrees, darkest first. This order is shared by the row's
    // columns and by NAMES below.
    const double depressions[3] = {ZENITH_ASTRONOMICAL - 90.0, ZENITH_NAUTICAL - 90.0,
                                   ZENITH_CIVIL - 90.0};

    report_progress(surface, phase, almanac, 0.0);
    // Steps from the first day of the span, not by calendar weeks: January alone gives the 1st,
    // 8th, 15th, 22nd and 29th.
    for (JulianDay jd = start; jd <= end; jd += STEP_DAYS) {
        if (run.poll(false)) {
            return;
        }
        report_progress(surface, phase, almanac, progress_fraction(start, end, jd));
        const CalendarDate date = calendar_from_jd(jd);
        const auto day = static_cast<std::int16_t>(date.day);
        const std::string date_text = format_date(day, date.month, date.year);

        DayEvent rise;
        DayEvent set;
        rise_set_events(0, day, date.month, date.year, rise, set, location);
        const std::string rise_text = format_hours_minutes(rise.hours);
        const std::string set_text = format_hours_minutes(set.hours);

        std::string begins[3];
        std::string ends[3];
        DayEvent begin_events[3];
        DayEvent end_events[3];
        // The crossing is asked for by altitude, so a depression of 18 is passed as -18.
        for (int t = 0; t < 3; ++t) {
            // The Sun's centre at the depression: -1 (no time) where it
            // does not get there on the date.
            altitude_crossing_events(BODY_SUN, day, date.month, date.year, -depressions[t],
                                     begin_events[t], end_events[t], location);
            format_twilight_time(begin_events[t].hours, begins[t]);
            format_twilight_time(end_events[t].hours, ends[t]);
        }
        report_append(surface,
                      fill_string(STR_LINE, date_text.c_str(), rise_text.c_str(), set_text.c_str(),
                                  begins[0].c_str(), ends[0].c_str(), begins[1].c_str(),
                                  ends[1].c_str(), begins[2].c_str(), ends[2].c_str()),
                      buffer);
        if (wants_records(buffer)) {
            // event_instant turns away only hours of exactly -1; this stricter test matches
            // format_twilight_time, so a dashed column never carries an instant in the record.
            const auto at = [&](const DayEvent& event) -> RecordValue {
                // As the text: a time outside the day is no time.
                if (!(event.hours >= 0.0 && event.hours < 24.0)) {
                    return NoValue{};
                }
                return event_instant(event, location);
            };
            Record record{"twilight", "day", "", {}};
            record.add("date", CivilDate{date.year, date.month, day});
            record.add("sun_rise", event_instant(rise, location));
            record.add("sun_set", event_instant(set, location));
            static constexpr const char* NAMES[3] = {"astronomical", "nautical", "civil"};
            for (int t = 0; t < 3; ++t) {
                record.add(std::string(NAMES[t]) + "_begins", at(begin_events[t]));
                record.add(std::string(NAMES[t]) + "_ends", at(end_events[t]));
            }
            report_record(buffer, std::move(record));
        }
    }
    report_page_break(surface, buffer);
    // The weekly steps need not land on `end`: in January the last one is 28 / 30, about 0.93, so
    // the bar is filled here.
    report_progress(surface, phase, almanac, 1.0);
}

}  // namespace obk
