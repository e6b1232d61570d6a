// What the command dialogs' procedures share: the values the open dialog
// works on, the handling every dialog does first (caption, help, Cancel,
// OK), and the steps of OK (the table's checks, a valid date, a range in
// order, at least one box checked).  For the procedures in dialogs/ only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "astro/calendar.h"
#include "dialogs/command_dialogs.h"

namespace obk {

// The values the open dialog works on before OK stores them.
struct DialState {
    CommandParams* params = nullptr;
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::int16_t first = 0;  // a range: first and last value
    std::int16_t last = 0;
    int choice = 0;       // DIAL_PLANETS: 0 from the Earth, 1 from the Sun
    int main_planet = 3;  // DIAL_PLANET_ANGLE
    int step = 0;         // DIAL_DN_MOVIE
    int body = 0;         // DIAL_PL_MOVIE
    std::vector<std::int16_t> star_of_entry;
};

// The state of the dialog run_command_dialog runs.
DialState& dial_state();

// The params of the running dialog (fatal 690 when none runs).
CommandParams& params();

// Where a command dialog's event leaves the procedure after the handling
// every dialog shares.
enum class Step {
    done,     // handled here: help, Cancel
    open,     // init: the caption is set, the dialog fills its fields
    ok,       // OK: cancelled cleared, the dialog checks and stores
    command,  // another control
    ignored,  // not for this dialog
};

Step common_step(Dialog& dialog, const DialogEvent& event, CommandDialog which);

// A dialog with nothing to do but fill its fields on opening and check and
// store them on OK: `open()` fills them, `ok()` returns what the procedure
// returns.
template <typename Open, typename Ok>
bool fill_and_check(Dialog& dialog, const DialogEvent& event, CommandDialog which, Open open,
                    Ok ok) {
    switch (common_step(dialog, event, which)) {
    case Step::open:
        open();
        return true;
    case Step::ok:
        return ok();
    case Step::done:
        return true;
    case Step::command:
    case Step::ignored:
        return false;
    }
    return false;
}

// The validation of the dialog's table on a fresh copy; true when all pass.
template <std::size_t N>
bool fields_pass(Dialog& dialog, std::array<FieldCheck, N>& table) {
    bool failed = true;
    check_fields(dialog, static_cast<int>(N), table.data(), failed);
    return !failed;
}

template <std::size_t N>
std::int16_t value_of(const std::array<FieldCheck, N>& table, int control) {
    return checked_value(table.data(), static_cast<int>(N), control);
}

// The stored date and time into the working values and the fields.
void take_params_date_time();
void show_working_date_time(Dialog& dialog);

// A command of a dialog with the Now button: true when it was the button,
// whose clock time has then been shown (the working values and the fields
// only).
bool pressed_now(Dialog& dialog, const DialogEvent& event);

// OK of a dialog with a date and time: an impossible date keeps it open.
template <std::size_t N>
bool date_is_valid(Dialog& dialog, const std::array<FieldCheck, N>& table) {
    if (is_valid_date(value_of(table, CTL_DAY), value_of(table, CTL_MONTH),
                      value_of(table, CTL_YEAR)) == 0) {
        field_error(dialog, CTL_DAY, MSG_INVALID_DATE, true);
        return false;
    }
    return true;
}

template <std::size_t N>
void store_date_time(CommandParams& p, const std::array<FieldCheck, N>& table) {
    p.year = value_of(table, CTL_YEAR);
    p.month = value_of(table, CTL_MONTH);
    p.day = value_of(table, CTL_DAY);
    p.hour = value_of(table, CTL_HOUR);
    p.minute = value_of(table, CTL_MINUTE);
}

// Ends the dialog with OK; true, for the procedure to return.
bool ends_with_ok(Dialog& dialog);

// OK of a dialog with a range: a stop value below the start value is the
// error `message` on the stop field; true when they are in order.
template <std::size_t N>
bool stop_not_before_start(Dialog& dialog, const std::array<FieldCheck, N>& table, int start,
                           int stop, int message) {
    if (value_of(table, stop) < value_of(table, start)) {
        field_error(dialog, stop, message, true);
        return false;
    }
    return true;
}

// The checked boxes as read_check_boxes reads them into `set`; none checked
// is the error `message` on `error_control`, and false.
bool read_some_checked(Dialog& dialog, int first_bit, int first_control, int last_bit,
                       int error_control, int message, SmallSet& set);

}  // namespace obk
