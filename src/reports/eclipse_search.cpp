#include "reports/eclipse_search.h"

#include <cmath>

#include "astro/moon.h"
#include "astro/riseset.h"
#include "base/errors.h"
#include "format/format.h"
#include "reports/report_records.h"
#include "reports/report_time.h"

namespace obk {

namespace {

// The phase list is the report engine's data, the eclipses this module's.
constexpr const char* PHASES_MODULE = "reports";
constexpr const char* ECLIPSES_MODULE = "reports2";
constexpr int MSG_INTERNAL_ERROR = 690;

constexpr int STR_SOLAR_DATE = 831;
constexpr int STR_SUN_RISE = 832;
constexpr int STR_SUN_SET = 833;
constexpr int STR_SOLAR_MAXIMUM = 834;
constexpr int STR_TOTAL = 835;
constexpr int STR_ANNULAR = 836;
constexpr int STR_ANNULAR_TOTAL = 837;
constexpr int STR_PARTIAL = 838;
constexpr int STR_NORTHERN = 839;
constexpr int STR_SOUTHERN = 840;
constexpr int STR_LUNAR_DATE = 842;
constexpr int STR_MOON_RISE = 843;
constexpr int STR_MOON_SET = 844;
constexpr int STR_MAGNITUDE = 845;
constexpr int STR_PARTIAL_BEGINS = 846;
constexpr int STR_TOTAL_BEGINS = 847;
constexpr int STR_LUNAR_MAXIMUM = 848;
constexpr int STR_TOTAL_ENDS = 849;
constexpr int STR_PARTIAL_ENDS = 850;

// The scan: 50 moments over the year and a month on either side, closer
// together than a lunation, so that no phase is missed.
constexpr int SCAN_STEPS = 50;
constexpr int SCAN_PHASES = 4;
// The lunation number of moon_phase_time: trunc((year - 1900) x 12.3685).
constexpr double LUNATION_EPOCH = 1900.0;
constexpr double LUNATIONS_PER_YEAR = 12.3685;

// Limits of the eclipse method, Earth radii (Meeus, Astronomical Formulae
// for Calculators): gamma beyond 1.5432 + u misses the Earth, within
// 0.9972 the shadow axis meets it.
constexpr double SOLAR_LIMIT = 1.5432;
constexpr double CENTRAL_LIMIT = 0.9972;
constexpr double ANNULAR_LIMIT = 0.0047;
constexpr double ANNULAR_TOTAL_FACTOR = 0.00464;
// Lunar: the penumbral and umbral radii less u, and the umbra's scale.
constexpr double PENUMBRA_RADIUS = 1.0129;
constexpr double UMBRA_RADIUS = 0.4679;
constexpr double MAGNITUDE_SCALE = 0.5450;

// Distances of F from a node (degrees): a certain eclipse below the first,
// none beyond the second.
constexpr double NODE_CERTAIN = 13.9;
constexpr double NODE_NEVER = 21.0;
constexpr double NODE_SINE_LIMIT = 0.36;

void record_eclipse(EclipseMarkList& marks, std::uint8_t kind, JulianDay maximum) {
    marks.marks[static_cast<std::size_t>(marks.count)] = EclipseMark{kind, maximum};
    marks.count += 1;
    fail_if(marks.count >= ECLIPSE_MARK_ROOM, MSG_INTERNAL_ERROR, ECLIPSES_MODULE, __LINE__);
}

// A contact time of day brought into [0, 24) hours.
double clock_hours(double hours) {
    return normalize_degrees(15.0 * hours) / 15.0;
}

void append_time(DrawSurface& surface, int string_number, double hours, ReportBuffer& buffer) {
    report_append(surface, fill_string(string_number, format_hours_minutes(hours).c_str()), buffer);
}

// The semi-duration (hours) of a phase of a lunar eclipse whose shadow
// radius is `radius`; 0 when the Moon does not reach that shadow.
double semi_duration(double radius, double gamma, double n) {
    const double d = radius * radius - gamma * gamma;
    return d >= 0.0 ? std::sqrt(d) / n : 0.0;
}

}  // namespace

void add_moon_phase(const MoonPhaseEvent& event, MoonPhaseList& phases) {
    for (std::int16_t k = 0; k < phases.count; ++k) {
        if (phases.events[static_cast<std::size_t>(k)].true_time == event.true_time) {
            return;
        }
    }
    phases.events[static_cast<std::size_t>(phases.count)] = event;
    phases.count += 1;
    fail_if(phases.count >= MOON_PHASE_ROOM, MSG_INTERNAL_ERROR, PHASES_MODULE, __LINE__);
}

void scan_moon_phases(DrawSurface& surface, RunControl& run, std::int16_t year,
                      MoonPhaseList& phases, int phase, bool almanac, double offset, double scale) {
    // A press before the scan began is not a request to stop it.
    run.stop_key_pressed();
    phases.count = 0;
    const double t0 = year - 1.0 / 12.0;
    const double t1 = year + 1.0 + 1.0 / 12.0;
    // moon_phase_time depends on its moment only through the lunation
    // number, so a step that stays in the lunation of the step before finds
    // the same four phases again, which add_moon_phase would drop.
    std::int32_t last_lunation = 0;
    for (int i = 0; i < SCAN_STEPS; ++i) {
        const double moment = t0 + (t1 - t0) * i / SCAN_STEPS;
        const auto lunation =
            static_cast<std::int32_t>((moment - LUNATION_EPOCH) * LUNATIONS_PER_YEAR);
        const bool same_lunation = i > 0 && lunation == last_lunation;
        last_lunation = lunation;
        for (int p = 0; p < SCAN_PHASES; ++p) {
            report_progress(surface, phase, almanac,
                            offset + scale * nested_progress_fraction(i, 0, SCAN_STEPS - 1, p, 0,
                                                                      SCAN_PHASES - 1, 1, 1, 1));
            // The scan is too quick between steps to poll; the stop key
            // sets the Stop flag, which carries it to the generator that
            // called.
            if (run.stop_key_pressed()) {
                run.request_stop();
                return;
            }
            if (same_lunation) {
                continue;
            }
            MoonPhaseEvent event;
            event.phase = static_cast<std::uint8_t>(p);
            moon_phase_time(moment, p, event.F, event.M, event.M1, event.T, event.mean_time,
                            event.true_time);
            // The theory gives dynamical time; everything shown is in UT.
            const double delta_t_days =
                delta_t_hours(calendar_from_jd(event.true_time).year) / 24.0;
            event.true_time -= delta_t_days;
            event.mean_time -= delta_t_days;
            add_moon_phase(event, phases);
        }
    }
}

void find_year_eclipses(DrawSurface& surface, RunControl& run, std::int16_t year, Location location,
                        MoonPhaseList& phases, EclipseMarkList& marks, int phase, bool almanac,
                        double offset, double scale) {
    scan_moon_phases(surface, run, year, phases, phase, almanac, offset, scale);
    if (run.stop_requested()) {
        return;
    }
    ReportBuffer unused;  // collecting writes nothing
    evaluate_eclipses(surface, year, phases, true, marks, location, ECLIPSE_BOTH, unused);
}

void evaluate_eclipses(DrawSurface& surface, std::int16_t year, const MoonPhaseList& phases,
                       bool collecting, EclipseMarkList& marks, Location location, int kind,
                       ReportBuffer& buffer) {
    marks.count = 0;
    // Every new and full moon of the list is judged, those of the months
    // either side of the year too: an eclipse belongs to the year of the
    // local date of its maximum, which the judges decide, and the mean
    // phase can fall on the other side of a year's end from it.
    for (std::int16_t k = 0; k < phases.count; ++k) {
        const MoonPhaseEvent& e = phases.events[static_cast<std::size_t>(k)];
        if (e.phase == PHASE_FULL_MOON && !eclipse_impossible(e.F)) {
            lunar_eclipse(surface, e, year, collecting || kind != ECLIPSE_LUNAR, marks, location,
                          buffer);
        }
    }
    for (std::int16_t k = 0; k < phases.count; ++k) {
        const MoonPhaseEvent& e = phases.events[static_cast<std::size_t>(k)];
        if (e.phase == PHASE_NEW_MOON && !eclipse_impossible(e.F)) {
            solar_eclipse(surface, e, year, collecting || kind != ECLIPSE_SOLAR, marks, location,
                          buffer);
        }
    }
}

bool eclipse_impossible(double F) {
    const double f = normalize_degrees(F);
    const double d0 = std::fabs(f);
    const double d1 = std::fabs(f - 180.0);
    const double d2 = std::fabs(f - 360.0);
    if (d0 < NODE_CERTAIN || d1 < NODE_CERTAIN || d2 < NODE_CERTAIN) {
        return false;
    }
    if (d0 > NODE_NEVER && d1 > NODE_NEVER && d2 > NODE_NEVER) {
        return true;
    }
    return std::fabs(sin_deg(f)) > NODE_SINE_LIMIT;
}

EclipseQuantities eclipse_quantities(double F, double M, double M1, double T, JulianDay mean_time) {
    EclipseQuantities q;
    q.maximum = mean_time + (0.1734 - 0.000393 * T) * sin_deg(M) + 0.0021 * sin_deg(2.0 * M) -
                0.4068 * sin_deg(M1) + 0.0161 * sin_deg(2.0 * M1) - 0.0051 * sin_deg(M + M1) -
                0.0074 * sin_deg(M - M1) - 0.0104 * sin_deg(2.0 * F);
    q.Ks = 5.19595 - 0.0048 * cos_deg(M) + 0.0020 * cos_deg(2.0 * M) - 0.3283 * cos_deg(M1) -
           0.0060 * cos_deg(M + M1) + 0.0041 * cos_deg(M - M1);
    q.Kc = 0.2070 * sin_deg(M) + 0.0024 * sin_deg(2.0 * M) - 0.0390 * sin_deg(M1) +
           0.0115 * sin_deg(2.0 * M1) - 0.0073 * sin_deg(M + M1) - 0.0067 * sin_deg(M - M1) +
           0.0117 * sin_deg(2.0 * F);
    q.gamma = q.Ks * sin_deg(F) + q.Kc * cos_deg(F);
    q.u = 0.0059 + 0.0046 * cos_deg(M) - 0.0182 * cos_deg(M1) + 0.0004 * cos_deg(2.0 * M1) -
          0.0005 * cos_deg(M + M1);
    return q;
}

// An empty line, the eclipse's local date (string `date_line`) and the
// rising and setting that day of `body` (0 the Sun, 1 the Moon).
void append_eclipse_day(DrawSurface& surface, int date_line, int body, int rise_line, int set_line,
                        const LocalMoment& local, Location location, ReportBuffer& buffer,
                        DayEvent& rise, DayEvent& set) {
    report_append(surface, "", buffer);
    report_append(surface,
                  fill_string(date_line, format_date(local.day, local.month, local.year).c_str()),
                  buffer);
    rise_set_events(body, local.day, local.month, local.year, rise, set, location);
    append_time(surface, rise_line, rise.hours, buffer);
    append_time(surface, set_line, set.hours, buffer);
}

void solar_eclipse(DrawSurface& surface, const MoonPhaseEvent& event, std::int16_t year, bool quiet,
                   EclipseMarkList& marks, Location location, ReportBuffer& buffer) {
    const EclipseQuantities q =
        eclipse_quantities(event.F, event.M, event.M1, event.T, event.mean_time);
    const LocalMoment local = local_moment(q.maximum, location);
    const double gamma = std::fabs(q.gamma);
    if (local.year != year || gamma > SOLAR_LIMIT + q.u) {
        return;
    }
    record_eclipse(marks, ECLIPSE_SOLAR, q.maximum);
    if (quiet) {
        return;
    }
    DayEvent rise;
    DayEvent set;
    append_eclipse_day(surface, STR_SOLAR_DATE, 0, STR_SUN_RISE, STR_SUN_SET, local, location,
                       buffer, rise, set);
    Record record{"solar-eclipses", "solar-eclipse", "Solar eclipse", {}};
    record.add("maximum", instant_at(q.maximum, location));
    append_time(surface, STR_SOLAR_MAXIMUM, local.hours, buffer);
    if (gamma < CENTRAL_LIMIT) {
        int kind = STR_ANNULAR;
        if (q.u < 0.0) {
            kind = STR_TOTAL;
        } else if (q.u <= ANNULAR_LIMIT) {
            const double w = ANNULAR_TOTAL_FACTOR * cos_deg(asin_deg(q.gamma));
            kind = q.u >= w ? STR_ANNULAR : STR_ANNULAR_TOTAL;
        }
        report_append(surface, load_string(kind), buffer);
        record.add("type", kind == STR_TOTAL     ? "total"
                           : kind == STR_ANNULAR ? "annular"
                                                 : "annular-total");
        record.add("magnitude", NoValue{});
    } else {
        const double magnitude = (SOLAR_LIMIT + q.u - gamma) / (0.5460 + 2.0 * q.u);
        report_append(surface, fill_string(STR_PARTIAL, format_fixed(magnitude, 2, 2).c_str()),
                      buffer);
        record.add("type", "partial");
        record.add("magnitude", Number{magnitude, 2});
    }
    report_append(surface, load_string(q.gamma >= 0.0 ? STR_NORTHERN : STR_SOUTHERN), buffer);
    report_append(surface, "", buffer);
    record.add("hemisphere", q.gamma >= 0.0 ? "northern" : "southern");
    record.add("sun_rise", event_instant(rise, location));
    record.add("sun_set", event_instant(set, location));
    report_record(buffer, std::move(record));
}

void lunar_eclipse(DrawSurface& surface, const MoonPhaseEvent& event, std::int16_t year, bool quiet,
                   EclipseMarkList& marks, Location location, ReportBuffer& buffer) {
    const EclipseQuantities q =
        eclipse_quantities(event.F, event.M, event.M1, event.T, event.mean_time);
    const LocalMoment local = local_moment(q.maximum, location);
    const double penumbra = PENUMBRA_RADIUS - q.u;
    const double umbra = UMBRA_RADIUS - q.u;
    const double n = 0.5458 + 0.0400 * cos_deg(event.M1);
    const double magnitude = (penumbra - std::fabs(q.gamma)) / MAGNITUDE_SCALE;
    const double partial = semi_duration(penumbra, q.gamma, n);
    const double total = semi_duration(umbra, q.gamma, n);
    if (local.year != year || magnitude <= 0.0) {
        return;
    }
    record_eclipse(marks, ECLIPSE_LUNAR, q.maximum);
    if (quiet) {
        return;
    }
    DayEvent rise;
    DayEvent set;
    append_eclipse_day(surface, STR_LUNAR_DATE, 1, STR_MOON_RISE, STR_MOON_SET, local, location,
                       buffer, rise, set);
    report_append(surface, fill_string(STR_MAGNITUDE, format_fixed(magnitude, 2, 2).c_str()),
                  buffer);
    // Each contact on the clock with the offset in force at it: a change
    // can fall during the eclipse.
    const auto contact = [&](double hours_from_maximum) {
        if (location.zone) {
            return local_moment(q.maximum + hours_from_maximum / 24.0, location).hours;
        }
        return clock_hours(local.hours + hours_from_maximum);
    };
    append_time(surface, STR_PARTIAL_BEGINS, contact(-partial), buffer);
    if (total > 0.0) {
        append_time(surface, STR_TOTAL_BEGINS, contact(-total), buffer);
    }
    append_time(surface, STR_LUNAR_MAXIMUM, contact(0.0), buffer);
    if (total > 0.0) {
        append_time(surface, STR_TOTAL_ENDS, contact(total), buffer);
    }
    append_time(surface, STR_PARTIAL_ENDS, contact(partial), buffer);
    report_append(surface, "", buffer);
    if (wants_records(buffer)) {
        const auto at = [&](double hours_from_maximum) -> RecordValue {
            return instant_at(q.maximum + hours_from_maximum / 24.0, location);
        };
        Record record{"lunar-eclipses", "lunar-eclipse", "Lunar eclipse", {}};
        record.add("maximum", at(0.0));
        record.add("type", total > 0.0 ? "total" : "partial");
        record.add("magnitude", Number{magnitude, 2});
        record.add("partial_begins", at(-partial));
        record.add("total_begins", total > 0.0 ? at(-total) : RecordValue{NoValue{}});
        record.add("total_ends", total > 0.0 ? at(total) : RecordValue{NoValue{}});
        record.add("partial_ends", at(partial));
        record.add("moon_rise", event_instant(rise, location));
        record.add("moon_set", event_instant(set, location));
        report_record(buffer, std::move(record));
    }
}

}  // namespace obk
