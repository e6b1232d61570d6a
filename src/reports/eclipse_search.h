// The search for the lunar phases and eclipses of a year: the principal
// phases from the mean lunation, then the classic low-precision eclipse
// method for hand calculation, each eclipse's block of report lines on
// request. Years 1000 to 3000.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "astro/site.h"
#include "base/run_control.h"
#include "base/string_table.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"
#include "reports/report_strings.h"

namespace obk {

inline constexpr std::uint8_t PHASE_NEW_MOON = 0;
inline constexpr std::uint8_t PHASE_FIRST_QUARTER = 1;
inline constexpr std::uint8_t PHASE_FULL_MOON = 2;
inline constexpr std::uint8_t PHASE_LAST_QUARTER = 3;

inline constexpr std::uint8_t ECLIPSE_SOLAR = 0;
inline constexpr std::uint8_t ECLIPSE_LUNAR = 1;
// evaluate_eclipses: both kinds; eclipse_on_day: no eclipse.
inline constexpr std::uint8_t ECLIPSE_BOTH = 2;
inline constexpr std::uint8_t ECLIPSE_NONE = 2;

// One principal phase as moon_phase_time gives it: angles in degrees,
// T in Julian centuries from 1900 January 0.5, instants in Julian Days.
struct MoonPhaseEvent {
    std::uint8_t phase = 0;  // PHASE_NEW_MOON .. PHASE_LAST_QUARTER
    double F = 0.0;          // the Moon's argument of latitude
    double M = 0.0;          // the Sun's mean anomaly
    double M1 = 0.0;         // the Moon's mean anomaly
    double T = 0.0;
    JulianDay true_time = 0.0;  // the corrected instant of the phase, UT
    JulianDay mean_time = 0.0;  // the mean instant of the phase, UT
};

// Room for 100 phases; a 100th is an internal error, so at most 99 stay.
inline constexpr int MOON_PHASE_ROOM = 100;
struct MoonPhaseList {
    std::array<MoonPhaseEvent, MOON_PHASE_ROOM> events{};
    std::int16_t count = 0;
};

struct EclipseMark {
    std::uint8_t kind = 0;    // ECLIPSE_SOLAR or ECLIPSE_LUNAR
    JulianDay maximum = 0.0;  // the instant of maximum eclipse
};

// Room for 20 eclipses; a 20th is an internal error, so at most 19 stay.
inline constexpr int ECLIPSE_MARK_ROOM = 20;
struct EclipseMarkList {
    std::array<EclipseMark, ECLIPSE_MARK_ROOM> marks{};
    std::int16_t count = 0;
};

// The eclipse quantities of one new or full moon.
struct EclipseQuantities {
    JulianDay maximum = 0.0;  // instant of maximum eclipse
    double Ks = 0.0;
    double Kc = 0.0;
    double gamma = 0.0;  // least distance of the shadow axis from the Earth's centre, Earth radii
    double u = 0.0;      // radius of the umbral cone in the fundamental plane, Earth radii
};

// The principal phases of the lunations from a month before `year` to a
// month after it, each once and in time order. Progress goes to the
// window as offset + scale x the scan's own fraction. The message queue is
// not polled: the stop key sets the Stop flag of `run` and ends the scan.
void scan_moon_phases(DrawSurface& surface, RunControl& run, std::int16_t year,
                      MoonPhaseList& phases, int phase, bool almanac, double offset, double scale);

// Appends `event` unless a stored one has exactly the same true time.
// Fatal 690 when the list would hold 100.
void add_moon_phase(const MoonPhaseEvent& event, MoonPhaseList& phases);

// scan_moon_phases, then, unless stopped, the eclipses of both kinds of the
// year into `marks` without writing anything.
void find_year_eclipses(DrawSurface& surface, RunControl& run, std::int16_t year, Location location,
                        MoonPhaseList& phases, EclipseMarkList& marks, int phase, bool almanac,
                        double offset, double scale);

// Judges every full moon (lunar) and then every new moon (solar) of
// `phases`, recording in `marks` (emptied first) the eclipses whose
// maximum falls in `year` on the site's clock. kind ECLIPSE_SOLAR or ECLIPSE_LUNAR
// writes that kind's blocks into `buffer` unless `collecting`;
// ECLIPSE_BOTH only records.
void evaluate_eclipses(DrawSurface& surface, std::int16_t year, const MoonPhaseList& phases,
                       bool collecting, EclipseMarkList& marks, Location location, int kind,
                       ReportBuffer& buffer);

// True when no eclipse can occur at a new or full moon with argument of
// latitude F (degrees, any value).
bool eclipse_impossible(double F);

// The time of maximum (Julian Day, the scale of mean_time) and Ks, Kc,
// gamma and u of the phase with the given F, M, M1 (degrees), T (Julian
// centuries) and mean time.
EclipseQuantities eclipse_quantities(double F, double M, double M1, double T, JulianDay mean_time);

// Judges one new moon (solar_eclipse) or full moon (lunar_eclipse): an
// eclipse whose maximum falls in `year` on the site's clock is recorded in
// `marks` (fatal 690 when they would hold 20) and,
// unless `quiet`, its block of lines is appended to `buffer`, with local
// dates and times of the site's zone. Penumbral lunar eclipses are not
// eclipses here.
void solar_eclipse(DrawSurface& surface, const MoonPhaseEvent& event, std::int16_t year, bool quiet,
                   EclipseMarkList& marks, Location location, ReportBuffer& buffer);
void lunar_eclipse(DrawSurface& surface, const MoonPhaseEvent& event, std::int16_t year, bool quiet,
                   EclipseMarkList& marks, Location location, ReportBuffer& buffer);

}  // namespace obk
