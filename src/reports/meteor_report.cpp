#include "reports/meteor_report.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "astro/moon.h"
#include "astro/sun.h"
#include "base/string_table.h"
#include "base/text.h"
#include "format/format.h"
#include "reports/eclipse_search.h"
#include "reports/report_records.h"
#include "reports/report_time.h"

namespace obk {

namespace {

constexpr int STR_TITLE = 652;
constexpr int STR_HEAD = 653;
constexpr int STR_LINE = 654;
constexpr int STR_NO_RATE = 655;
constexpr int STR_FIRST_NAME = 800;

// The days computed reach two days beyond each end of the range. A day can
// then be taken as the nearest only when both its neighbours were computed:
// the nearest of a shorter table may be only the last day it holds, while
// the Sun comes nearer still a day later, and the shower is dated wrongly.
// With the nearest day known on both sides of the range, a shower belongs to
// the range exactly when its local date does.
constexpr int DAYS_BEYOND = 2;
constexpr int MAX_DAYS = 366 + 2 * DAYS_BEYOND;
constexpr double DAILY_SHARE = 0.66;
constexpr char DEGREE_SIGN = '\xB0';

struct DaySun {
    JulianDay jd;      // 0h UT
    double longitude;  // degrees, equinox 2000.0
};

// The name without the blanks that pad it to its column.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Degrees between two longitudes, 0 to 180.
double angular_distance(double a, double b) {
    const double d = std::fabs(normalize_degrees(a - b));
    return d > 180.0 ? 360.0 - d : d;
}

}  // namespace

double sun_longitude_2000(std::int16_t day, std::int16_t month, std::int16_t year,
                          std::int16_t report_year) {
    double ra = 0.0;
    double dec = 0.0;
    double longitude = 0.0;
    double distance = 0.0;
    double semidiameter = 0.0;
    double anomaly = 0.0;
    sun_position(0.0, day, month, year, false, &ra, &dec, &longitude, &distance, &semidiameter,
                 &anomaly);
    return normalize_degrees(longitude - (report_year - 2000) * PRECESSION_PER_YEAR);
}

void report_meteor_showers(DrawSurface& surface, RunControl& run, Location location,
                           std::int16_t year, std::int16_t first_month, std::int16_t last_month,
                           ReportBuffer& buffer, int phase, bool almanac) {
    report_month_span_heading(surface, location, STR_TITLE, first_month, last_month, year, buffer);
    report_append(surface, "", buffer);
    report_append(surface, "", buffer);
    report_append(surface, load_string(STR_HEAD), buffer);
    report_append(surface, "", buffer);

    const JulianDay start = julian_day(1.0, first_month, year);
    const JulianDay end = day_after_months(last_month, year) - 1.0;

    report_progress(surface, phase, almanac, 0.0);
    std::array<DaySun, MAX_DAYS> days{};
    int computed = 0;
    const JulianDay first_day = start - DAYS_BEYOND;
    const JulianDay last_day = end + DAYS_BEYOND;
    for (JulianDay jd = first_day; jd <= last_day && computed < MAX_DAYS; jd += 1.0) {
        if (run.poll(false)) {
            return;
        }
        report_progress(surface, phase, almanac,
                        progress_fraction(first_day, last_day, jd) * DAILY_SHARE);
        const CalendarDate date = calendar_from_jd(jd);
        days[static_cast<std::size_t>(computed)] = {
            jd,
            sun_longitude_2000(static_cast<std::int16_t>(date.day), date.month, date.year, year)};
        ++computed;
    }

    for (int k = 0; k < METEOR_SHOWER_COUNT; ++k) {
        if (run.poll(false)) {
            return;
        }
        report_progress(surface, phase, almanac,
                        progress_fraction(0, METEOR_SHOWER_COUNT - 1, k) * (1.0 - DAILY_SHARE) +
                            DAILY_SHARE);
        const MeteorShower& shower = METEOR_SHOWERS[k];
        // A year and four days span more than a full turn of the Sun, so
        // the shower's longitude can be nearest twice: the day taken is a
        // nearest one (both neighbours farther or as far) whose local date
        // lies in the range, the nearest of those when there are two.
        const auto off = [&](const DaySun& day) {
            return angular_distance(shower.longitude, day.longitude);
        };
        const DaySun* best = nullptr;
        for (int i = 1; i + 1 < computed; ++i) {
            const DaySun& day = days[static_cast<std::size_t>(i)];
            const JulianDay local = local_from_ut(location, day.jd);
            // Every moment of the range's last local day is in the range.
            const bool in_range = local >= start && local < end + 1.0;
            const bool nearest = off(day) <= off(days[static_cast<std::size_t>(i - 1)]) &&
                                 off(day) < off(days[static_cast<std::size_t>(i + 1)]);
            if (in_range && nearest && (best == nullptr || off(day) < off(*best))) {
                best = &day;
            }
        }
        if (best == nullptr || off(*best) > METEOR_LONGITUDE_LIMIT) {
            continue;
        }
        const JulianDay local = local_from_ut(location, best->jd);

        const CalendarDate date = calendar_from_jd(local);
        const double whole = std::floor(date.day);
        const std::string date_text = format_date(static_cast<int>(whole), date.month, date.year);
        double lon = 0.0;
        double lat = 0.0;
        double parallax = 0.0;
        double semidiameter = 0.0;
        double illuminated = 0.0;
        double shadow = 0.0;
        double ra = 0.0;
        double dec = 0.0;
        moon_position((date.day - whole) * 24.0, static_cast<std::int16_t>(whole), date.month,
                      date.year, lon, lat, parallax, semidiameter, illuminated, shadow, ra, dec);
        const std::string fraction = format_fixed(illuminated, 1, 2);

        char rate[8];
        if (shower.zhr == -1) {
            std::snprintf(rate, sizeof rate, "%s", load_string(STR_NO_RATE).c_str());
        } else {
            std::snprintf(rate, sizeof rate, "%2d", shower.zhr);
        }
        std::string radiant_ra;
        char radiant_dec[8] = "";
        if (shower.ra_hours != -1) {
            radiant_ra = format_dm(shower.ra_hours + shower.ra_minutes / 60.0, false);
            std::snprintf(radiant_dec, sizeof radiant_dec, "%3d%c", shower.dec, DEGREE_SIGN);
        }
        char longitude[8];
        std::snprintf(longitude, sizeof longitude, "%3d",
                      static_cast<int>(nearest_long(best->longitude)));
        const std::string name = load_string(STR_FIRST_NAME + k);
        report_append(surface,
                      fill_string(STR_LINE, date_text.c_str(), name.c_str(), rate,
                                  radiant_ra.c_str(), radiant_dec, fraction.c_str(), longitude),
                      buffer);
        if (wants_records(buffer)) {
            const std::string shower_name = latin1_to_utf8(trimmed(name));
            Record record{"meteor-showers", "meteor-shower-maximum", shower_name + " maximum", {}};
            record.add("date", CivilDate{date.year, date.month, static_cast<int>(whole)});
            record.add("shower", shower_name);
            record.add("zhr", shower.zhr == -1 ? RecordValue{NoValue{}}
                                               : RecordValue{std::int64_t{shower.zhr}});
            record.add("radiant_ra_hours",
                       shower.ra_hours == -1
                           ? RecordValue{NoValue{}}
                           : RecordValue{Number{shower.ra_hours + shower.ra_minutes / 60.0, 4}});
            record.add("radiant_dec_deg", shower.ra_hours == -1
                                              ? RecordValue{NoValue{}}
                                              : RecordValue{std::int64_t{shower.dec}});
            record.add("moon_illuminated", Number{illuminated, 2});
            record.add("sun_longitude_deg", std::int64_t{nearest_long(best->longitude)});
            report_record(buffer, std::move(record));
        }
    }
    report_page_break(surface, buffer);
    report_progress(surface, phase, almanac, 1.0);
}

}  // namespace obk
