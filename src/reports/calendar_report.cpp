/*
 * Writes a year's months as grids of text, seven day cells to a line, and on request the same
 * events as data records. report_calendar first searches the whole year for phases, eclipses and
 * seasons, then lays each month's Julian Days into an array of week slots and prints it one text
 * row at a time. calendar_cell_text adds one cell's share of a row and asks the three on-day
 * lookups for events on that local date. Setting times pass from one row to the next through a
 * file-wide state, so the rows of a week must be written in ascending order.
 */
#include "reports/calendar_report.h"

#include <cmath>
#include <cstdio>

#include "astro/riseset.h"
#include "astro/sun.h"
#include "base/string_table.h"
#include "format/format.h"
#include "format/names.h"
#include "reports/report_records.h"
#include "reports/report_time.h"

namespace obk {

namespace {

constexpr int STR_SUNRISE = 656;
constexpr int STR_SUNSET = 657;
constexpr int STR_MOONRISE = 658;
constexpr int STR_MOONSET = 659;
constexpr int STR_SOLAR_ECLIPSE = 660;  // 661 for a lunar one
constexpr int STR_RULE = 662;
constexpr int STR_WEEKDAYS = 663;
constexpr int STR_TITLE = 664;

// One past the season indexes 0..3, so it cannot be mistaken for a real one.
constexpr int NO_SEASON = 4;
// A bar and nine blanks, CALENDAR_CELL_WIDTH characters in all; a different length would shift the
// cells to its right out of their columns.
constexpr const char* EMPTY_CELL = "|         ";

// The share of the progress that the phase and eclipse search takes.
constexpr double SEARCH_SHARE = 0.1;

struct CalendarState {
    // Sunset and moonset per weekday column, from the row that computed
    // the rising.
    double set_times[7] = {};
};

// Lives across calls of calendar_cell_text. One slot per weekday serves both bodies: row 2 stores
// the sunset, row 3 prints it, and only then does row 4 overwrite it with the moonset for row 5.
CalendarState state;

// The label format is handed to snprintf as it stands, so it must take exactly two strings, the
// label and then the time. A result longer than 39 characters is cut off.
void append_labelled_time(std::string& line, const char* label_format, const std::string& label,
                          double hours) {
    char text[40];
    std::snprintf(text, sizeof text, label_format, label.c_str(),
                  format_hours_minutes(hours).c_str());
    line += text;
}

// The records of one month of the calendar: a record of each day's
// risings and settings, then the Moon's phases, the eclipses and the
// equinox or solstice whose local date falls in the month.
void month_records(std::int16_t month, std::int16_t year, Location location,
                   const std::array<JulianDay, 4>& seasons, const MoonPhaseList& phases,
                   const EclipseMarkList& eclipses, ReportBuffer& buffer) {
    static constexpr const char* PHASE_KINDS[4] = {"new-moon", "first-quarter", "full-moon",
                                                   "last-quarter"};
    static constexpr const char* PHASE_TITLES[4] = {"New moon", "First quarter", "Full moon",
                                                    "Last quarter"};
    static constexpr const char* SEASON_KINDS[4] = {"march-equinox", "june-solstice",
                                                    "september-equinox", "december-solstice"};
    static constexpr const char* SEASON_TITLES[4] = {"March equinox", "June solstice",
                                                     "September equinox", "December solstice"};
    // The times are computed afresh for each day, since the grid's state holds no more than one
    // setting per weekday by now.
    for (int d = 1; d <= days_in_month(month, year); ++d) {
        const auto day = static_cast<std::int16_t>(d);
        DayEvent sun_rise;
        DayEvent sun_set;
        DayEvent moon_rise;
        DayEvent moon_set;
        rise_set_events(0, day, month, year, sun_rise, sun_set, location);
        rise_set_events(1, day, month, year, moon_rise, moon_set, location);
        Record record{"calendar", "day", "", {}};
        record.add("date", CivilDate{year, month, d});
        record.add("sun_rise", event_instant(sun_rise, location));
        record.add("sun_set", event_instant(sun_set, location));
        record.add("moon_rise", event_instant(moon_rise, location));
        record.add("moon_set", event_instant(moon_set, location));
        report_record(buffer, std::move(record));
    }
    // Compares the local date, not the UT one. For a site five hours behind UT, an event at 02:00
    // UT on 1 March belongs to February, as it does in the grid.
    const auto in_month = [&](JulianDay jd) {
        const LocalMoment t = local_moment(jd, location);
        return t.month == month && t.year == year;
    };
    for (std::int16_t k = 0; k < phases.count; ++k) {
        const MoonPhaseEvent& e = phases.events[static_cast<std::size_t>(k)];
        // The phase number indexes tables of four names, so it is checked before it is used.
        if (e.phase < 4 && in_month(e.true_time)) {
            Record record{"calendar", PHASE_KINDS[e.phase], PHASE_TITLES[e.phase], {}};
            record.add("time", instant_at(e.true_time, location));
            report_record(buffer, std::move(record));
        }
    }
    for (std::int16_t k = 0; k < eclipses.count; ++k) {
        const EclipseMark& mark = eclipses.marks[static_cast<std::size_t>(k)];
        if (in_month(mark.maximum)) {
            const bool solar = mark.kind == ECLIPSE_SOLAR;
            Record record{"calendar",
                          solar ? "solar-eclipse" : "lunar-eclipse",
                          solar ? "Solar eclipse" : "Lunar eclipse",
                          {}};
            record.add("maximum", instant_at(mark.maximum, location));
            report_record(buffer, std::move(record));
        }
    }
    for (std::size_t k = 0; k < seasons.size(); ++k) {
        if (in_month(seasons[k])) {
            Record record{"calendar", SEASON_KINDS[k], SEASON_TITLES[k], {}};
            record.add("time", instant_at(seasons[k], location));
            report_record(buffer, std::move(record));
        }
    }
}

}  // namespace

// `hours` is left as it was when nothing matches, so the result has to be tested first. The year
// is not compared: the caller passes the four instants of a single year.
int season_on_day(int day, int month, const std::array<JulianDay, 4>& seasons, Location location,
                  double& hours) {
    int found = NO_SEASON;
    for (int k = 0; k < 4; ++k) {
        const LocalMoment t = local_moment(seasons[static_cast<std::size_t>(k)], location);
        if (t.day == day && t.month == month) {
            found = k;
            hours = t.hours;
        }
    }
    return found;
}

// Both outputs keep their old values when the result is false. The scan runs through the whole
// list without stopping at a match.
bool phase_on_day(int day, int month, int year, const MoonPhaseList& phases, Location location,
                  int& phase, double& hours) {
    bool found = false;
    for (std::int16_t k = 0; k < phases.count; ++k) {
        const MoonPhaseEvent& e = phases.events[static_cast<std::size_t>(k)];
        const LocalMoment t = local_moment(e.true_time, location);
        if (t.day == day && t.month == month && t.year == year) {
            found = true;
            phase = e.phase;
            hours = t.hours;
        }
    }
    return found;
}

// Works as phase_on_day does, but the eclipse kind itself is the result and ECLIPSE_NONE stands
// for no match; `hours` is then untouched.
int eclipse_on_day(int day, int month, int year, const EclipseMarkList& eclipses, Location location,
                   double& hours) {
    int kind = ECLIPSE_NONE;
    for (std::int16_t k = 0; k < eclipses.count; ++k) {
        const EclipseMark& mark = eclipses.marks[static_cast<std::size_t>(k)];
        const LocalMoment t = local_moment(mark.maximum, location);
        if (t.day == day && t.month == month && t.year == year) {
            kind = mark.kind;
            hours = t.hours;
        }
    }
    return kind;
}

void calendar_cell_text(JulianDay day_jd, int row, int weekday, Location location,
                        std::string& line, const std::array<JulianDay, 4>& seasons,
                        const MoonPhaseList& phases, const EclipseMarkList& eclipses) {
    double day_with_fraction = 0.0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    calendar_from_jd(day_jd, day_with_fraction, month, year);
    // The calendar conversion returns the day with its fraction; the whole part is the date.
    const auto day = static_cast<std::int16_t>(std::floor(day_with_fraction));
    // A reference into the shared state, so that rows 2 and 4 write the slot which rows 3 and 5
    // read.
    double& kept = state.set_times[weekday];
    switch (row) {
    case 1: {
        char text[16];
        // A bar, a blank, two digits and an empty string padded to six make ten characters: day 5
        // gives the bar, two blanks, the 5 and six blanks.
        std::snprintf(text, sizeof text, "| %2d%*s", day, 6, "");
        line += text;
        break;
    }
    case 2:
    case 4: {
        double rise = 0.0;
        // One call yields both times: the rising is printed now, and the setting goes into the
        // column's slot for the next row.
        rise_set(row == 2 ? 0 : 1, day, month, year, &rise, &kept, location);
        append_labelled_time(line, "|%2s: %s", load_string(row == 2 ? STR_SUNRISE : STR_MOONRISE),
                             rise);
        break;
    }
    case 3:
    case 5:
        // Nothing is computed here. Without the preceding row for the same day, the slot would
        // still hold another day's or body's time, or the initial 0.
        append_labelled_time(line, "|%2s: %s", load_string(row == 3 ? STR_SUNSET : STR_MOONSET),
                             kept);
        break;
    case 6: {
        int phase = 0;
        double hours = 0.0;
        if (phase_on_day(day, month, year, phases, location, phase, hours)) {
            append_labelled_time(line, "|%s: %s", phase_abbrev(phase), hours);
        } else {
            line += EMPTY_CELL;
        }
        break;
    }
    case 7: {
        double hours = 0.0;
        const int kind = eclipse_on_day(day, month, year, eclipses, location, hours);
        if (kind != ECLIPSE_NONE) {
            // The eclipse kind is added to the string number, so the label strings must lie in the
            // same order as the kinds.
            append_labelled_time(line, "|%2s: %s", load_string(STR_SOLAR_ECLIPSE + kind), hours);
        } else {
            line += EMPTY_CELL;
        }
        break;
    }
    case 8: {
        double hours = 0.0;
        const int season = season_on_day(day, month, seasons, location, hours);
        if (season != NO_SEASON) {
            // No blank follows the colon, unlike the other rows, which leaves the season label one
            // more character within the same cell width.
            append_labelled_time(line, "|%s:%s", season_abbrev(season), hours);
        } else {
            line += EMPTY_CELL;
        }
        break;
    }
    default:
        break;
    }
}

void report_calendar(DrawSurface& surface, RunControl& run, std::int16_t year,
                     std::int16_t first_month, std::int16_t last_month, Location location,
                     ReportBuffer& buffer, int phase, bool almanac) {
    report_month_span_heading(surface, location, STR_TITLE, first_month, last_month, year, buffer);
    report_append(surface, "", buffer);

    MoonPhaseList phases;
    EclipseMarkList eclipses;
    // Runs once for the whole year, since all the months share the two lists. It reports progress
    // from 0 to SEARCH_SHARE.
    find_year_eclipses(surface, run, year, location, phases, eclipses, phase, almanac, 0.0,
                       SEARCH_SHARE);
    // A stopped search may leave the lists incomplete, so no month is printed from them.
    if (run.stop_requested()) {
        return;
    }
    std::array<JulianDay, 4> seasons{};
    equinoxes_solstices(year, seasons);

    for (int m = first_month; m <= last_month; ++m) {
        const auto month = static_cast<std::int16_t>(m);
        const JulianDay first_day = julian_day(1, month, year);
        const int days = days_in_month(month, year);
        // The weekday of the 1st is also its slot in the first week. A month of 31 days starting
        // on Saturday fills slots 6 to 36, well within the 42.
        const int first_cell = day_of_week(1, month, year);
        JulianDay cells[CALENDAR_CELLS];
        for (JulianDay& cell : cells) {
            // Marks a slot without a day. The exact comparisons with -1.0 further down work
            // because the value is assigned, never calculated.
            cell = -1.0;
        }
        for (int d = 0; d < days; ++d) {
            cells[first_cell + d] = first_day + d;
        }
        int weeks = 0;
        for (int r = 0; r < 6; ++r) {
            // The first week counts even when its Sunday is blank. Days are contiguous, so a later
            // week exists exactly when its Sunday slot is filled: 28 days from a Sunday give 4
            // weeks, 31 days from a Saturday give 6.
            if (r == 0 || cells[7 * r] != -1.0) {
                weeks = r + 1;
            }
        }

        std::string month_name;
        load_month_name(m, month_name);
        char heading[96];
        std::snprintf(heading, sizeof heading, "%s        %4d", month_name.c_str(), year);
        std::string month_title = heading;
        centre_line(month_title);
        report_append(surface, "", buffer);
        report_append(surface, month_title, buffer);
        report_append(surface, "", buffer);
        report_append(surface, load_string(STR_WEEKDAYS), buffer);
        report_append(surface, load_string(STR_RULE), buffer);

        for (int w = 1; w <= weeks; ++w) {
            // The buffer takes whole lines, so each text row is built across all seven days before
            // the next begins. Ascending order also puts the risings before the settings that
            // depend on them.
            for (int row = 1; row <= CALENDAR_ROWS; ++row) {
                if (run.poll(false)) {
                    return;
                }
                // Squeezes the grid's own fraction into what the search left over: halfway through
                // the grid is 0.5 * 0.9 + 0.1 = 0.55.
                report_progress(surface, phase, almanac,
                                nested_progress_fraction(m, first_month, last_month, w, 1, weeks,
                                                         row, 1, CALENDAR_ROWS) *
                                        (1.0 - SEARCH_SHARE) +
                                    SEARCH_SHARE);
                std::string line;
                for (int weekday = 0; weekday < 7; ++weekday) {
                    const JulianDay cell = cells[7 * (w - 1) + weekday];
                    if (cell == -1.0) {
                        line += EMPTY_CELL;
                    } else {
                        calendar_cell_text(cell, row, weekday, location, line, seasons, phases,
                                           eclipses);
                    }
                }
                // Each cell brings only its left bar, so the line needs this one to close
                // Saturday.
                line += '|';
                report_append(surface, line, buffer);
            }
            report_append(surface, load_string(STR_RULE), buffer);
        }
        if (wants_records(buffer)) {
            month_records(month, year, location, seasons, phases, eclipses, buffer);
        }
        // Every finished month ends its own page; a stop during the grid returns before this
        // break.
        report_page_break(surface, buffer);
    }
}

void reset_calendar_state() {
    state = CalendarState{};
}

}  // namespace obk
