/*
 * Lists, for each chosen planet, the moments nearest to and farthest from the Sun that fall in a
 * span of years. The report steps a cycle number through each row of the terms table, turns it
 * into an instant with the row's polynomial, and keeps the instants inside a window set up once
 * for all planets. A helper words each one kept, and a record with the same distance follows when
 * the buffer wants records. A stop request ends the work at once and leaves the lines already
 * written in the buffer.
 */
#include "reports/planet_apsides_report.h"

#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "base/text.h"
#include "format/format.h"
#include "format/names.h"
#include "reports/report_records.h"
#include "reports/report_strings.h"

namespace obk {

// Cycles per year, then the JDE polynomial in k (days), counted from the
// first apsis after 1900 January 0.
const std::array<PlanetApsisTerms, 6> PLANET_APSIS_TERMS = {{
    {BODY_EARTH, 0.99997, 2415021.546, 365.2596413, 0.0000000152},
    {BODY_MERCURY, 4.15201, 2414995.007, 87.96934997, 0.0},
    {BODY_VENUS, 1.62549, 2415112.001, 224.7008454, -0.0000000304},
    {BODY_MARS, 0.53166, 2415097.251, 686.9958091, -0.0000001221},
    {BODY_JUPITER, 0.0843, 2416640.884, 4332.894375, 0.0001222},
    {BODY_SATURN, 0.03393, 2409773.47, 10764.1801, 0.0013033},
}};
static_assert(PLANET_APSIS_TERMS.size() == 6);

namespace {

// The kind (0 or 1) is added to this id, so the aphelion name must stay at 666.
constexpr int STR_PERIHELION = 665;
constexpr int STR_NO_APSIS = 667;
constexpr int STR_TITLE = 668;
constexpr int STR_LINE = 669;
constexpr int SLOT_RADIUS = 1;
// Cycles searched before and after those the rate gives for the years.
constexpr int CYCLE_MARGIN = 10;

// The two day numbers are not interchangeable: `local` gives the printed date, `jde` the moment at
// which the distance is computed.
std::string apsis_line(const PlanetApsisTerms& terms, int kind, double jde, double local) {
    const CalendarDate local_date = calendar_from_jd(local);
    const std::string date =
        format_date(static_cast<int>(local_date.day), local_date.month, local_date.year);

    const CalendarDate ut = calendar_from_jd(jde);
    // The time of day comes back as a fraction of the day, while planet_quantity takes a whole day
    // and hours: day 4.25 becomes day 4 and 6.0 hours.
    const double whole_day = std::trunc(ut.day);
    const double distance =
        planet_quantity(terms.body, (ut.day - whole_day) * 24.0,
                        static_cast<std::int16_t>(whole_day), ut.month, ut.year, SLOT_RADIUS);
    return fill_string(STR_LINE, date.c_str(), load_string(STR_PERIHELION + kind).c_str(),
                       format_fixed(distance, 2, 2).c_str());
}

}  // namespace

void report_planet_apsides(DrawSurface& surface, RunControl& run, std::int16_t first_year,
                           std::int16_t last_year, Location location, SmallSet planets,
                           ReportBuffer& buffer, int phase, bool almanac) {
    report_site_header(surface, location, buffer);
    std::string title = fill_string(STR_TITLE, format_year_span(first_year, last_year).c_str());
    centre_line(title);
    report_append(surface, title, buffer);
    report_append(surface, "", buffer);

    // The window holds the apsides whose UT instant falls in the years: its
    // ends are 0h UT of 1 January read on the site's clock, with the offset
    // in force at them (daylight saving in a southern January), as each
    // apsis is read with the offset in force at it.
    const JulianDay lo = local_from_ut(location, julian_day(1.0, 1, first_year));
    // Ends at 0h of the 1 January after the last year, so that all of 31 December is covered.
    const JulianDay hi =
        local_from_ut(location, julian_day(1.0, 1, static_cast<std::int16_t>(last_year + 1)));

    // Outside the Almanac this restarts the clock for the remaining time; the loop's own first
    // fraction is above 0 when the Earth is not chosen.
    report_progress(surface, phase, almanac, 0.0);
    // The table's order is the order of the sections, and the progress fraction rises steadily
    // only while its body numbers ascend.
    for (const PlanetApsisTerms& terms : PLANET_APSIS_TERMS) {
        if (!small_set_has(planets, terms.body)) {
            continue;
        }
        report_append(surface, "", buffer);
        report_append(surface, load_body_name(terms.body), buffer);
        // Shared by both kinds, so one aphelion is enough to suppress the "none" line.
        bool any = false;
        for (int kind = 0; kind <= 1; ++kind) {
            // Halves and whole steps are exact in a double, so repeated adding of 1.0 lands on
            // k_last itself.
            const double offset = 0.5 * kind;
            // Only a rough start, since the window test below makes the real choice. Mars in 2000
            // gives 100 * 0.53166, cut to 53, so k runs from 43 to 63, or 43.5 to 63.5 for
            // aphelia.
            const double k_first =
                std::trunc((first_year - 1900) * terms.rate) - CYCLE_MARGIN + offset;
            const double k_last =
                std::trunc((last_year - 1900) * terms.rate) + CYCLE_MARGIN + offset;
            for (double k = k_first; k <= k_last; k += 1.0) {
                if (run.poll(false)) {
                    return;
                }
                report_progress(
                    surface, phase, almanac,
                    nested_progress_fraction(terms.body, BODY_EARTH, BODY_SATURN, kind, 0, 1,
                                             static_cast<std::int32_t>(std::trunc(k)),
                                             static_cast<std::int32_t>(std::trunc(k_first)),
                                             static_cast<std::int32_t>(std::trunc(k_last))));
                const double jde = terms.a0 + terms.a1 * k + terms.a2 * k * k;
                const double local = local_from_ut(location, jde);
                // For Mars in 2000 with no zone offset, k = 53 gives about 2451508.03, before the
                // year opens at 2451544.5, and is dropped; k = 53.5 gives about 2451851.53 and is
                // kept.
                if (lo <= local && local <= hi) {
                    report_append(surface, apsis_line(terms, kind, jde, local), buffer);
                    if (wants_records(buffer)) {
                        // Body names are Latin-1, which suits the text lines; the record takes
                        // UTF-8.
                        const std::string planet = latin1_to_utf8(load_body_name(terms.body));
                        const CalendarDate ut = calendar_from_jd(jde);
                        const double whole_day = std::trunc(ut.day);
                        const double distance = planet_quantity(
                            terms.body, (ut.day - whole_day) * 24.0,
                            static_cast<std::int16_t>(whole_day), ut.month, ut.year, SLOT_RADIUS);
                        Record record{"planet-apsides",
                                      kind == 0 ? "perihelion" : "aphelion",
                                      planet + (kind == 0 ? " at perihelion" : " at aphelion"),
                                      {}};
                        record.add("time", instant_at(jde, location));
                        record.add("planet", planet);
                        record.add("distance_au", Number{distance, 2});
                        report_record(buffer, std::move(record));
                    }
                    any = true;
                }
            }
        }
        if (!any) {
            report_append(surface, load_string(STR_NO_APSIS), buffer);
        }
    }
    report_page_break(surface, buffer);
}

}  // namespace obk
