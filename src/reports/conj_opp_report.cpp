/*
 * Finds the dates when planets line up with the Sun or stand opposite it, in two passes. The first
 * fills a table with daily longitudes and gaps for all chosen planets; the second looks in it,
 * planet by planet, for days where the gap is smallest. refine then scans the hours around such a
 * day, and the result is kept if the gap is small enough and the local date lies in the requested
 * months. Each kept event becomes a text line and, if wanted, a record. The gap column serves
 * conjunctions first and is then overwritten for oppositions, so that order matters.
 */
#include "reports/conj_opp_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/coords.h"
#include "astro/planets.h"
#include "astro/sun.h"
#include "base/text.h"
#include "format/format.h"
#include "format/names.h"
#include "reports/report_records.h"
#include "reports/report_strings.h"
#include "reports/report_time.h"

namespace obk {

namespace {

constexpr int STR_SUPERIOR = 670;
constexpr int STR_INFERIOR = 671;
constexpr int STR_CONJUNCTION = 672;
constexpr int STR_OPPOSITION = 673;
// The tag is added to this number, so TAG_TRANSIT gives 674 and TAG_OCCULTATION 675.
constexpr int STR_TRANSIT = 674;
constexpr int STR_TITLE = 676;
constexpr int STR_HEADINGS = 677;
constexpr int STR_LINE = 678;
constexpr int STR_NO_EVENT = 679;

constexpr int EVENT_CONJUNCTION = 0;
constexpr int EVENT_OPPOSITION = 1;
constexpr int TAG_TRANSIT = 0;
constexpr int TAG_OCCULTATION = 1;
constexpr int TAG_NONE = 2;

// Shares of the progress bar: the daily pass, then the events of the
// planets by body number.
constexpr double DAILY_SHARE = 0.69;
// Together with DAILY_SHARE this makes 1, so the bar ends full.
constexpr double EVENT_SHARE = 0.31;
// A minimum of the gap farther than this from the Sun (or the point
// opposite) is no event, degrees.
constexpr double LARGEST_GAP = 1.0;
// Larger than any real gap, so the first instant scanned always replaces it.
constexpr double NO_GAP_YET = 1000.0;
constexpr int HOURS_SCANNED = 48;
// The scanned instants lie on whole hours; half a second more keeps one
// that rounds just below an hour (or a local midnight) on its own hour.
constexpr double HALF_SECOND = 0.5 / 86400.0;

// One day of the search, at 0h UT: the Sun's longitude and, for each chosen
// planet, its longitude and gap (single precision, as the table always was).
struct DailyRow {
    float sun_longitude = 0.0f;
    // Indexed directly by body number. Entries of planets that were not chosen stay 0 and are
    // never read.
    std::array<float, BODY_PLUTO + 1> longitude{};
    std::array<float, BODY_PLUTO + 1> gap{};
};

struct Event {
    double instant = 0.0;      // UT Julian Day of the smallest gap
    double gap = NO_GAP_YET;   // degrees
    double illuminated = 0.0;  // the planet's, at that instant
    int tag = TAG_NONE;
};

// The hourly scan from the day before day `day` to the day after; false
// when `run` says stop.
bool refine(RunControl& run, JulianDay day, int body, int kind, Event& best) {
    // Takes 49 instants: h = 0 is a day before, h = 24 the day itself and h = 48 a day after. Both
    // sides are needed because the true minimum can fall before or after the daily sample.
    for (int h = 0; h <= HOURS_SCANNED; ++h) {
        if (run.poll(false)) {
            return false;
        }
        const JulianDay t = day - 1.0 + h / 24.0;
        const BodyPlace sun = body_place(t, BODY_SUN);
        const BodyPlace planet = body_place(t, body);
        // The sum is not brought back into range, since angle_gap copes with it: the Sun at 170
        // gives 350, and a planet at -10 is then 360 away, a gap of 0.
        const double sun_longitude =
            kind == EVENT_OPPOSITION ? sun.longitude + 180.0 : sun.longitude;
        const double g = angle_gap(sun_longitude, planet.longitude);
        // The strict comparison keeps the earliest of equal gaps.
        if (g < best.gap) {
            best.instant = t;
            best.gap = g;
            best.illuminated = planet.illuminated_fraction;
            // Cleared with every better instant, so the tag describes the final one and not an
            // earlier candidate.
            best.tag = TAG_NONE;
            // Declinations run from 0 to 360, so they need angle_gap as well: 1 and 359.5 are 1.5
            // degrees apart, not 358.5.
            if (kind == EVENT_CONJUNCTION && angle_gap(sun.dec, planet.dec) <= sun.semidiameter) {
                // A planet less than half lit shows its dark side and so is nearer than the Sun;
                // otherwise it is beyond the Sun.
                best.tag = planet.illuminated_fraction < 0.5 ? TAG_TRANSIT : TAG_OCCULTATION;
            }
        }
    }
    return true;
}

// Mercury and Venus are told apart by their light: mostly lit means beyond the Sun, hence
// superior. Exactly half counts as inferior.
int event_name(int body, int kind, double illuminated) {
    if (kind == EVENT_OPPOSITION) {
        return STR_OPPOSITION;
    }
    if (body == BODY_MERCURY || body == BODY_VENUS) {
        return illuminated > 0.5 ? STR_SUPERIOR : STR_INFERIOR;
    }
    return STR_CONJUNCTION;
}

}  // namespace

double angle_gap(double a, double b) {
    // Takes the shorter way round: 359 and 1 differ by 358, which gives 2. The second absolute
    // value serves differences above 360, such as 400, which gives 40.
    const double d = std::fabs(a - b);
    return std::min(d, std::fabs(360.0 - d));
}

BodyPlace body_place(JulianDay jd, int body) {
    const CalendarDate date = calendar_from_jd(jd);
    // The position routines want the day and the hour apart: day 15.75 becomes day 15, 18 h.
    const double whole_day = std::trunc(date.day);
    const double hour = (date.day - whole_day) * 24.0;
    const auto day = static_cast<std::int16_t>(whole_day);

    BodyPlace place;
    if (body == BODY_SUN) {
        double longitude = 0.0;
        double distance = 0.0;
        double mean_anomaly = 0.0;
        sun_position(hour, day, date.month, date.year, true, &place.ra, &place.dec, &longitude,
                     &distance, &place.semidiameter, &mean_anomaly);
    } else {
        // These outputs are required by the call but not used here.
        double delta = 0.0;
        double elongation = 0.0;
        double helio_lat = 0.0;
        double helio_lon = 0.0;
        double radius = 0.0;
        planet_position(body, hour, day, date.month, date.year, true, place.ra, place.dec, delta,
                        place.illuminated_fraction, elongation, helio_lat, helio_lon, radius);
    }
    double latitude = 0.0;
    equatorial_to_ecliptic(place.ra, place.dec, hour, day, date.month, date.year, place.longitude,
                           latitude);
    return place;
}

void report_planet_conj_opp(DrawSurface& surface, RunControl& run, std::int16_t year,
                            std::int16_t first_month, std::int16_t last_month, Location location,
                            SmallSet planets, ReportBuffer& buffer, int phase, bool almanac) {
    report_month_span_heading(surface, location, STR_TITLE, first_month, last_month, year, buffer);
    report_append(surface, "", buffer);
    report_append(surface, "", buffer);

    // From two days before the first of the first month to the second day
    // of the month after the last one; day i (1..n) is span_start + i - 1.
    const JulianDay span_start = julian_day(1.0, first_month, year) - 2.0;
    // The margins give each day of the months neighbours to compare with and leave room for the
    // shift to local time. January alone runs from 30 December to 2 February, so n is 35.
    const JulianDay span_end = day_after_months(last_month, year) + 1.0;
    const std::int32_t n = nearest_long(span_end - span_start + 1.0);

    report_progress(surface, phase, almanac, 0.0);
    // Row i of the table is day i; row 0 is not used.
    std::vector<DailyRow> table(static_cast<std::size_t>(n) + 1);
    for (std::int32_t i = 1; i <= n; ++i) {
        if (run.poll(false)) {
            return;
        }
        report_progress(surface, phase, almanac, progress_fraction(1, n, i) * DAILY_SHARE);
        const JulianDay day = span_start + i - 1;
        DailyRow& row = table[static_cast<std::size_t>(i)];
        row.sun_longitude = static_cast<float>(body_place(day, BODY_SUN).longitude);
        for (int body = BODY_MERCURY; body <= BODY_PLUTO; ++body) {
            if (small_set_has(planets, body)) {
                row.longitude[body] = static_cast<float>(body_place(day, body).longitude);
                row.gap[body] =
                    static_cast<float>(angle_gap(row.sun_longitude, row.longitude[body]));
            }
        }
    }

    for (int body = BODY_MERCURY; body <= BODY_PLUTO; ++body) {
        if (!small_set_has(planets, body)) {
            continue;
        }
        if (run.poll(false)) {
            return;
        }
        report_append(surface, "", buffer);
        report_append(surface, load_body_name(body), buffer);
        report_append(surface, "", buffer);

        // The headings wait for the first accepted event, so a planet without one gets the
        // no-event line instead.
        bool any = false;
        const bool inner = body == BODY_MERCURY || body == BODY_VENUS;
        // For Mercury and Venus both bounds are the conjunction, so the loop runs once.
        for (int kind = EVENT_CONJUNCTION; kind <= (inner ? EVENT_CONJUNCTION : EVENT_OPPOSITION);
             ++kind) {
            if (kind == EVENT_OPPOSITION) {
                // The distance from the point opposite the Sun.
                for (std::int32_t i = 1; i <= n; ++i) {
                    DailyRow& row = table[static_cast<std::size_t>(i)];
                    // Replaces this planet's conjunction gaps, which are no longer needed; the
                    // longitudes stay as computed.
                    row.gap[body] = static_cast<float>(
                        angle_gap(row.sun_longitude + 180.0, row.longitude[body]));
                }
            }
            // Starts at 2 and ends at n - 1 because each day is compared with both neighbours.
            for (std::int32_t i = 2; i <= n - 1; ++i) {
                const float gap = table[static_cast<std::size_t>(i)].gap[body];
                // Only a smaller neighbour rules a day out, so a minimum shared by two equal days
                // is not missed.
                if (gap > table[static_cast<std::size_t>(i) - 1].gap[body] ||
                    gap > table[static_cast<std::size_t>(i) + 1].gap[body]) {
                    continue;
                }
                Event best;
                if (!refine(run, span_start + i - 1, body, kind, best)) {
                    return;
                }
                if (best.gap > LARGEST_GAP) {
                    continue;
                }
                const CalendarDate local = calendar_from_jd(
                    best.instant + utc_offset_at(location, best.instant) / 24.0 + HALF_SECOND);
                const double whole_day = std::trunc(local.day);
                // The margin days can yield events outside the request. The year is tested too,
                // because in a run over all twelve months an event on 31 December of the year
                // before would pass on its month alone.
                if (local.month < first_month || local.month > last_month || local.year != year) {
                    continue;
                }
                if (!any) {
                    report_append(surface, load_string(STR_HEADINGS), buffer);
                    report_append(surface, "", buffer);
                    any = true;
                }
                char hour[8];
                std::snprintf(hour, sizeof hour, "%2d",
                              static_cast<int>((local.day - whole_day) * 24.0));
                const std::string tag =
                    best.tag == TAG_NONE ? std::string() : load_string(STR_TRANSIT + best.tag);
                report_append(
                    surface,
                    fill_string(
                        STR_LINE,
                        format_date(static_cast<int>(whole_day), local.month, local.year).c_str(),
                        hour, load_string(event_name(body, kind, best.illuminated)).c_str(),
                        tag.c_str()),
                    buffer);
                if (wants_records(buffer)) {
                    const int name = event_name(body, kind, best.illuminated);
                    const char* what = name == STR_OPPOSITION ? "opposition"
                                       : name == STR_SUPERIOR ? "superior-conjunction"
                                       : name == STR_INFERIOR ? "inferior-conjunction"
                                                              : "conjunction";
                    // Records hold UTF-8, while the text line above takes the Latin-1 name
                    // unchanged.
                    const std::string planet = latin1_to_utf8(load_body_name(body));
                    std::string title = planet + " " + what;
                    // The record's kind keeps its hyphens, the title gets blanks:
                    // "inferior-conjunction" reads "inferior conjunction".
                    for (char& c : title) {
                        c = c == '-' ? ' ' : c;
                    }
                    Record record{"conj-opp", what, title, {}};
                    record.add("time", instant_at(best.instant, location));
                    record.add("planet", planet);
                    record.add("gap_deg", Number{best.gap, 4});
                    record.add("transit", best.tag == TAG_NONE ? RecordValue{NoValue{}}
                                                               : RecordValue{latin1_to_utf8(tag)});
                    report_record(buffer, std::move(record));
                }
            }
        }
        if (!any) {
            report_append(surface, load_string(STR_NO_EVENT), buffer);
        }
        // Body numbers run from 3 to 10, so Mercury brings the bar to 0.3 * 0.31 + 0.69 = 0.783
        // and Pluto to 1.
        report_progress(surface, phase, almanac, body / 10.0 * EVENT_SHARE + DAILY_SHARE);
    }
    report_progress(surface, phase, almanac, 1.0);
    report_page_break(surface, buffer);
}

}  // namespace obk
