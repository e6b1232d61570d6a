// The Calendar report: a month sheet per month of a year, a grid of weeks
// whose day cells hold sunrise, sunset, moonrise, moonset, the lunar phase,
// an eclipse and an equinox or solstice in the site's local time. 1000-3000.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "astro/calendar.h"
#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/eclipse_search.h"
#include "reports/report_buffer.h"

namespace obk {

// Every grid line: seven cells of CALENDAR_CELL_WIDTH characters, each
// beginning with '|', and the closing '|'.
inline constexpr int CALENDAR_CELL_WIDTH = 10;
inline constexpr int CALENDAR_LINE_WIDTH = 7 * CALENDAR_CELL_WIDTH + 1;
inline constexpr int CALENDAR_CELLS = 42;
inline constexpr int CALENDAR_ROWS = 8;

// The report for months first_month..last_month (1..12) of `year` (phase 2).
void report_calendar(DrawSurface& surface, RunControl& run, std::int16_t year,
                     std::int16_t first_month, std::int16_t last_month, Location location,
                     ReportBuffer& buffer, int phase, bool almanac);

// Appends row `row` (1..8) of the cell of the day beginning at `day_jd`
// (Julian Day of 0h of the local date) in weekday column `weekday` (0
// Sunday .. 6 Saturday) to `line`. Row 2 and row 4 keep the day's sunset
// and moonset for rows 3 and 5 of the same column. `seasons` are the
// instants (Julian Days, UT) of the March equinox, June solstice,
// September equinox and December solstice.
void calendar_cell_text(JulianDay day_jd, int row, int weekday, Location location,
                        std::string& line, const std::array<JulianDay, 4>& seasons,
                        const MoonPhaseList& phases, const EclipseMarkList& eclipses);

// The equinox or solstice (0..3, 4 for none) on the local date day/month
// of the site's zone; its local time of day (hours) into `hours`. The last
// match wins.
int season_on_day(int day, int month, const std::array<JulianDay, 4>& seasons, Location location,
                  double& hours);

// Whether a principal phase falls on the local date; its number (0 new
// moon .. 3 last quarter) and local time (hours) of the last match.
bool phase_on_day(int day, int month, int year, const MoonPhaseList& phases, Location location,
                  int& phase, double& hours);

// ECLIPSE_SOLAR or ECLIPSE_LUNAR for an eclipse whose maximum falls on the
// local date, ECLIPSE_NONE for none; its local time (hours) of the last
// match.
int eclipse_on_day(int day, int month, int year, const EclipseMarkList& eclipses, Location location,
                   double& hours);

// Forgets the kept setting times (tests).
void reset_calendar_state();

}  // namespace obk
