// The checks of a dialog's integer fields: the messages the dialogs show,
// one validation table per command dialog (the field, its range and its
// message, rows in checking order), and the check that runs a table over a
// dialog's fields.  Years 1000-3000 (the binary star -4000..32000); integer
// fields are signed 16-bit numbers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "desktop/desktop.h"
#include "dialogs/templates.h"

namespace obk {

// ------------------------------------------------------------ messages

inline constexpr int MSG_LOCATION_NAME = 36;  // "Must enter location name"
inline constexpr int MSG_YEAR = 53;           // "Year must be between 1000 and 3000"
inline constexpr int MSG_MONTH = 54;
inline constexpr int MSG_DAY = 55;
inline constexpr int MSG_HOURS = 56;
inline constexpr int MSG_MINUTES = 57;
inline constexpr int MSG_INVALID_DATE = 58;
inline constexpr int MSG_INVALID_NUMBER = 59;
inline constexpr int MSG_TIME_SPEED = 60;
inline constexpr int MSG_VIEW_ANGLE = 61;
inline constexpr int MSG_ERROR_CAPTION = 62;  // "Orbisk - Error"
inline constexpr int MSG_SELECT_PLANET = 65;
inline constexpr int MSG_SELECT_MOON = 68;
inline constexpr int MSG_STOP_MONTH = 69;
inline constexpr int MSG_STOP_YEAR = 79;
inline constexpr int MSG_SELECT_BINARY = 104;
inline constexpr int MSG_BINARY_YEAR = 105;
inline constexpr int MSG_SELECT_VIEW = 107;
inline constexpr int MSG_SELECT_STAR = 108;
inline constexpr int MSG_TURBO = 109;
inline constexpr int MSG_LATITUDE = 110;
inline constexpr int MSG_LONGITUDE = 111;
inline constexpr int MSG_ARC_MINUTES = 112;
inline constexpr int MSG_ARC_SECONDS = 113;
inline constexpr int MSG_TIME_ZONE = 114;
inline constexpr int MSG_ELEVATION = 115;
inline constexpr int MSG_INTERNAL_ERROR = 690;
inline constexpr int MSG_HELP_ERROR = 854;
inline constexpr int MSG_DIALOG_ERROR = 862;
inline constexpr int MSG_HELP_FILE = 853;  // "obk.hlp"

// ------------------------------------------------------ validation tables

// One row of a validation table: an integer field, its accepted range and
// the message shown when it is outside; `value` receives the field's
// number when it passes.
struct FieldCheck {
    std::uint16_t control;
    std::int16_t minimum;
    std::int16_t maximum;
    std::uint16_t message;
    std::int16_t value;
};

// The rows of the date and time group (DIAL_DN_MOVIE, DIAL_EC_MOVIES,
// DIAL_JM_MOVIES, DIAL_PL_MOVIE), in checking order.
inline constexpr std::array<FieldCheck, 5> DATE_TIME_CHECKS = {{
    {CTL_YEAR, 1000, 3000, MSG_YEAR, 0},
    {CTL_MONTH, 1, 12, MSG_MONTH, 0},
    {CTL_DAY, 1, 31, MSG_DAY, 0},
    {CTL_HOUR, 0, 23, MSG_HOURS, 0},
    {CTL_MINUTE, 0, 59, MSG_MINUTES, 0},
}};

// The date and time rows followed by `more`.
template <std::size_t N>
constexpr std::array<FieldCheck, DATE_TIME_CHECKS.size() + N>
date_time_checks_and(const std::array<FieldCheck, N>& more) {
    std::array<FieldCheck, DATE_TIME_CHECKS.size() + N> table{};
    std::size_t k = 0;
    for (const FieldCheck& row : DATE_TIME_CHECKS) {
        table[k++] = row;
    }
    for (const FieldCheck& row : more) {
        table[k++] = row;
    }
    return table;
}

// The tables, rows in checking order.  Dialogs work on a copy.
inline constexpr std::array<FieldCheck, 1> YEAR_CHECKS = {{
    {CTL_YEAR_FIELD, 1000, 3000, MSG_YEAR, 0},
}};
inline constexpr std::array<FieldCheck, 2> YEAR_MONTH_CHECKS = {{
    {CTL_YEAR_FIELD, 1000, 3000, MSG_YEAR, 0},
    {CTL_MONTH_FIELD, 1, 12, MSG_MONTH, 0},
}};
inline constexpr std::array<FieldCheck, 3> YEAR_MR_CHECKS = {{
    {CTL_YEAR_FIELD, 1000, 3000, MSG_YEAR, 0},
    {CTL_MONTH_FIELD, 1, 12, MSG_MONTH, 0},
    {CTL_STOP_MONTH_FIELD, 1, 12, MSG_MONTH, 0},
}};
inline constexpr std::array<FieldCheck, 2> YEAR_RANGE_CHECKS = {{
    {CTL_START_YEAR_FIELD, 1000, 3000, MSG_YEAR, 0},
    {CTL_STOP_YEAR_FIELD, 1000, 3000, MSG_YEAR, 0},
}};
inline constexpr std::array<FieldCheck, 3> PLANETS_CHECKS = YEAR_MR_CHECKS;
inline constexpr std::array<FieldCheck, 2> PLANET_ANGLE_CHECKS = YEAR_MONTH_CHECKS;
inline constexpr std::array<FieldCheck, 2> PLANET_APSIDES_CHECKS = {{
    {CTL_APSIDES_START_YEAR, 1000, 3000, MSG_YEAR, 0},
    {CTL_APSIDES_STOP_YEAR, 1000, 3000, MSG_YEAR, 0},
}};
inline constexpr std::array<FieldCheck, 2> JM_GRAPH_CHECKS = {{
    {CTL_YEAR, 1000, 3000, MSG_YEAR, 0},
    {CTL_MONTH, 1, 12, MSG_MONTH, 0},
}};
inline constexpr std::array<FieldCheck, 5> DN_MOVIE_CHECKS = DATE_TIME_CHECKS;
inline constexpr std::array<FieldCheck, 6> JM_MOVIES_CHECKS =
    date_time_checks_and(std::array<FieldCheck, 1>{{
        {CTL_SPEED, -64, 64, MSG_TIME_SPEED, 0},
    }});
inline constexpr std::array<FieldCheck, 7> EC_MOVIES_CHECKS =
    date_time_checks_and(std::array<FieldCheck, 2>{{
        {CTL_SPEED, -64, 64, MSG_TIME_SPEED, 0},
        {CTL_ANGLE, 5, 90, MSG_VIEW_ANGLE, 0},
    }});
inline constexpr std::array<FieldCheck, 7> PL_MOVIE_CHECKS =
    date_time_checks_and(std::array<FieldCheck, 2>{{
        {CTL_PL_SPEED, -64, 64, MSG_TIME_SPEED, 0},
        {CTL_PL_ANGLE, 5, 90, MSG_VIEW_ANGLE, 0},
    }});
inline constexpr std::array<FieldCheck, 3> BS_MOVIE_CHECKS = {{
    {CTL_BINARY_YEAR, -4000, 32000, MSG_BINARY_YEAR, 0},
    {CTL_SPEED, -64, 64, MSG_TIME_SPEED, 0},
    {CTL_ANGLE, 5, 90, MSG_VIEW_ANGLE, 0},
}};
inline constexpr std::array<FieldCheck, 7> SET_LOCATION_CHECKS = {{
    {117, 0, 90, MSG_LATITUDE, 0},
    {118, 0, 59, MSG_ARC_MINUTES, 0},
    {120, 0, 59, MSG_ARC_SECONDS, 0},
    {127, 0, 180, MSG_LONGITUDE, 0},
    {128, 0, 59, MSG_ARC_MINUTES, 0},
    {130, 0, 59, MSG_ARC_SECONDS, 0},
    {138, -400, 8900, MSG_ELEVATION, 0},
}};

// The validation table a command dialog checks on OK (the planets dialog's
// boxes and lists are checked besides).
std::span<const FieldCheck> dialog_validation_table(CommandDialog which);

// ---------------------------------------------------- field validation

// The number a field's text holds: optional blanks, an optional sign,
// digits, optional blanks; nothing else, and within -32768..32767.
bool parse_field_integer(const std::string& text, std::int16_t& value);

// Checks rows 0..count-1 of `table` in order; the first field whose text is
// not a signed 16-bit number gets message 59, the first out of its range
// the row's message (field_error with its text selected); checking stops
// there with `failed` true.  Passing rows receive their value.
void check_fields(Dialog& dialog, int count, FieldCheck* table, bool& failed);

// The value a passed row received (fail_if 690 for a control not in it).
std::int16_t checked_value(const FieldCheck* table, int count, int control);

// Shows `message` under "Orbisk - Error" owned by the dialog, focuses
// `control` and, with `select`, selects its whole text.  A control that
// cannot be found or focused is fatal (862).
void field_error(Dialog& dialog, int control, int message, bool select);

}  // namespace obk
