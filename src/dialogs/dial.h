// Parameter dialogs: the record of dialog values shared by every command
// (CommandParams), the table-driven check of integer fields, the helpers that
// put dates, times and numbers into fields in the regional formats and read
// them back, and the thirteen command dialogs.  Years 1000-3000 (the binary
// star -4000..32000); integer fields are signed 16-bit numbers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "desktop/desktop.h"
#include "dialogs/templates.h"
#include "drawing/surface.h"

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

// The tables, rows in checking order.  Dialogs work on a copy.
inline constexpr std::array<FieldCheck, 1> YEAR_CHECKS = {{{113, 1000, 3000, MSG_YEAR, 0}}};
inline constexpr std::array<FieldCheck, 2> YEAR_MONTH_CHECKS = {{
    {113, 1000, 3000, MSG_YEAR, 0},
    {115, 1, 12, MSG_MONTH, 0},
}};
inline constexpr std::array<FieldCheck, 3> YEAR_MR_CHECKS = {{
    {113, 1000, 3000, MSG_YEAR, 0},
    {115, 1, 12, MSG_MONTH, 0},
    {117, 1, 12, MSG_MONTH, 0},
}};
inline constexpr std::array<FieldCheck, 2> YEAR_RANGE_CHECKS = {{
    {115, 1000, 3000, MSG_YEAR, 0},
    {117, 1000, 3000, MSG_YEAR, 0},
}};
inline constexpr std::array<FieldCheck, 3> PLANETS_CHECKS = {{
    {113, 1000, 3000, MSG_YEAR, 0},
    {115, 1, 12, MSG_MONTH, 0},
    {117, 1, 12, MSG_MONTH, 0},
}};
inline constexpr std::array<FieldCheck, 2> PLANET_ANGLE_CHECKS = {{
    {113, 1000, 3000, MSG_YEAR, 0},
    {115, 1, 12, MSG_MONTH, 0},
}};
inline constexpr std::array<FieldCheck, 2> PLANET_APSIDES_CHECKS = {{
    {128, 1000, 3000, MSG_YEAR, 0},
    {130, 1000, 3000, MSG_YEAR, 0},
}};
inline constexpr std::array<FieldCheck, 2> JM_GRAPH_CHECKS = {{
    {113, 1000, 3000, MSG_YEAR, 0},
    {114, 1, 12, MSG_MONTH, 0},
}};
inline constexpr std::array<FieldCheck, 5> DN_MOVIE_CHECKS = {{
    {113, 1000, 3000, MSG_YEAR, 0},
    {114, 1, 12, MSG_MONTH, 0},
    {115, 1, 31, MSG_DAY, 0},
    {116, 0, 23, MSG_HOURS, 0},
    {117, 0, 59, MSG_MINUTES, 0},
}};
inline constexpr std::array<FieldCheck, 6> JM_MOVIES_CHECKS = {{
    {113, 1000, 3000, MSG_YEAR, 0},
    {114, 1, 12, MSG_MONTH, 0},
    {115, 1, 31, MSG_DAY, 0},
    {116, 0, 23, MSG_HOURS, 0},
    {117, 0, 59, MSG_MINUTES, 0},
    {140, -64, 64, MSG_TIME_SPEED, 0},
}};
inline constexpr std::array<FieldCheck, 7> EC_MOVIES_CHECKS = {{
    {113, 1000, 3000, MSG_YEAR, 0},
    {114, 1, 12, MSG_MONTH, 0},
    {115, 1, 31, MSG_DAY, 0},
    {116, 0, 23, MSG_HOURS, 0},
    {117, 0, 59, MSG_MINUTES, 0},
    {140, -64, 64, MSG_TIME_SPEED, 0},
    {142, 5, 90, MSG_VIEW_ANGLE, 0},
}};
inline constexpr std::array<FieldCheck, 7> PL_MOVIE_CHECKS = {{
    {113, 1000, 3000, MSG_YEAR, 0},
    {114, 1, 12, MSG_MONTH, 0},
    {115, 1, 31, MSG_DAY, 0},
    {116, 0, 23, MSG_HOURS, 0},
    {117, 0, 59, MSG_MINUTES, 0},
    {150, -64, 64, MSG_TIME_SPEED, 0},
    {153, 5, 90, MSG_VIEW_ANGLE, 0},
}};
inline constexpr std::array<FieldCheck, 3> BS_MOVIE_CHECKS = {{
    {113, -4000, 32000, MSG_BINARY_YEAR, 0},
    {140, -64, 64, MSG_TIME_SPEED, 0},
    {142, 5, 90, MSG_VIEW_ANGLE, 0},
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

// --------------------------------------------------------- CommandParams

// The dialog values shared by all commands; only OK of a dialog (and
// fix_day) changes them.  Months 1-12, hours 0-23 local time, bodies by
// BodyId, moons 0 Io .. 3 Callisto.
struct CommandParams {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::int16_t time_speed = 64;  // -64..64
    std::int16_t view_angle = 90;  // degrees, 5..90
    std::int16_t title = 0;        // string number of the caption, set by the shell
    std::int16_t stop_year = 0;
    std::int16_t stop_month = 12;
    std::int16_t binary_star = 0;  // 0..9
    std::int16_t binary_year = 0;
    std::int16_t star = -1;            // catalogue number; -1 none yet
    std::int16_t pending_command = 0;  // set by the shell
    SmallSet planets = 0x7FCu;         // Earth .. Pluto (2..10)
    SmallSet moons = 0xFFFFu;          // 0..15; 0..3 used
    SmallSet sky_objects = 0xFFBu;     // 0, 1, 3..11
    std::uint8_t dn_step = 4;          // 0 real time .. 4 one month
    std::uint8_t distance_from = 0;    // 0 the Earth, 1 the Sun
    std::uint8_t main_planet = 3;      // Mercury
    std::uint8_t tracked_body = 0;     // 0 Sun, 1 Moon, 3..10, 11 star
    std::uint8_t free_view = 1;
    bool show_earth = false;  // DIAL_PLANETS options, set by the shell
    bool label_moons = true;
    bool show_months = false;
    bool show_distance = false;
    bool turbo = false;
    bool label_planets = true;
    bool cancelled = false;
    friend bool operator==(const CommandParams&, const CommandParams&) = default;
};

// Every field to its initial value; day, month, year, hour and minute (and
// stop_year, binary_year) from the desktop's clock (read_clock_fields).
void set_command_defaults(CommandParams& params);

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

// Shows or hides a control (862 when missing).  Hidden fields keep their text.
void show_control(Dialog& dialog, int control, bool show);

// Check box first_control + (k - first_bit) checked when k is in `set`, for
// k = first_bit..last_bit; and the reverse.
void set_check_boxes(Dialog& dialog, SmallSet set, int first_bit, int last_bit, int first_control);
SmallSet read_check_boxes(Dialog& dialog, int first_bit, int first_control, int last_bit);

// A small number: "%3d" for width 3 (time speeds), "%2d" for width 2 (view
// angles), right-aligned in `width` characters otherwise.
void show_number_field(Dialog& dialog, int value, int width, int control);

// printf formats of month and day fields: "%02d" where the regional short
// date has two-digit months (days), else "%2d".
struct DateFieldFormats {
    const char* month;
    const char* day;
};
DateFieldFormats date_field_formats();

// The year "%4d" into 113, the month into 114 and the day into 115 (regional
// digits), the hour into 116 ("%02d" with the regional leading zero of
// hours, else "%2d"), the minute "%02d" into 117.
void show_date_time_fields(Dialog& dialog, int day, int year, int month, int hour, int minute);
void show_year_month_fields(Dialog& dialog, int year, int month, int year_control,
                            int month_control);
void show_year_months_fields(Dialog& dialog, int year, int first_month, int last_month,
                             int year_control, int first_month_control, int last_month_control);
void show_year_range_fields(Dialog& dialog, int first_year, int last_year, int first_control,
                            int last_control);

// format_fixed(value, width, precision) with every blank removed.
void show_real_field(Dialog& dialog, double value, int width, int precision, int control);

// Reads a real number from the start of the field (at most 80 characters),
// the regional decimal separator or '.', in single precision and up to the
// first character that cannot continue it.  `failed` when no finite number
// starts the text; `value` is left alone then.
void read_real_field(Dialog& dialog, int control, double& value, bool& failed);

// The desktop clock's local date and time; the seconds are dropped, never
// rounded into the minute.
void read_clock_fields(std::int16_t& day, std::int16_t& month, std::int16_t& year,
                       std::int16_t& hour, std::int16_t& minute);

// The day becomes 1 when it is not a date of its month and year.
void fix_day(CommandParams& params);

// Puts a stored range in order: swaps the two values when the second is
// smaller than the first.
void order_range(std::int16_t& first, std::int16_t& second);

// ------------------------------------------------------- command dialogs

// The help topic of a dialog (the help file's context number).
int command_dialog_help_context(CommandDialog which);

// Runs a command dialog modally on the desktop with `params`: it opens with
// the stored values (caption from params.title where the template has
// none), checks its fields on OK and stores them, and on Cancel only sets
// params.cancelled.  Returns the desktop's result: DIALOG_OK, DIALOG_CANCEL, or -1
// when the dialog could not be created or filled (fatal 698 for the shell).
// DIAL_PLANETS reads params.show_earth, show_months and show_distance;
// DIAL_EC_MOVIES reads params.pending_command (63 hides the view angle).
int run_command_dialog(CommandDialog which, CommandParams& params);

// The dialog procedures, named after their templates.  They work on the
// params of the run_command_dialog that runs them.
bool DIAL_YEAR(Dialog& dialog, const DialogEvent& event);
bool DIAL_YEAR_MONTH(Dialog& dialog, const DialogEvent& event);
bool DIAL_YEAR_MR(Dialog& dialog, const DialogEvent& event);
bool DIAL_YEAR_RANGE(Dialog& dialog, const DialogEvent& event);
bool DIAL_PLANETS(Dialog& dialog, const DialogEvent& event);
bool DIAL_PLANET_ANGLE(Dialog& dialog, const DialogEvent& event);
bool DIAL_PLANET_APSIDES(Dialog& dialog, const DialogEvent& event);
bool DIAL_JM_GRAPH(Dialog& dialog, const DialogEvent& event);
bool DIAL_DN_MOVIE(Dialog& dialog, const DialogEvent& event);
bool DIAL_EC_MOVIES(Dialog& dialog, const DialogEvent& event);
bool DIAL_JM_MOVIES(Dialog& dialog, const DialogEvent& event);
bool DIAL_PL_MOVIE(Dialog& dialog, const DialogEvent& event);
bool DIAL_BS_MOVIE(Dialog& dialog, const DialogEvent& event);

// The number of named stars the planetarium's star list must hold.
inline constexpr int PLANETARIUM_STAR_COUNT = 284;

// Forgets the state of a dialog that was left by an exception (tests).
void reset_dialogs();

}  // namespace obk
