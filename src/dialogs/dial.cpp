/*
 * Runs the command dialogs over one CommandParams record. run_command_dialog points the shared
 * DialState at the record and gives the desktop the matching DIAL_ procedure, which then receives
 * one event at a time. common_step handles help, Cancel and the start of init, and its Step tells
 * the procedure whether to fill its fields, check and store, or look at a control. On OK the
 * numbers are first checked into a fresh table, then compared with each other, and stored last, so
 * a rejected entry changes nothing in the record but `cancelled`.
 */
#include "dialogs/dial.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "astro/calendar.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "format/clock.h"
#include "format/format.h"
#include "movies/stars.h"

namespace obk {

namespace {

constexpr const char* MODULE = "dial";

// The values the open dialog works on before OK stores them.
struct DialState {
    // Not owned. It points at the caller's record while run_command_dialog is running and is null
    // otherwise, which params() treats as an internal error.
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
    // Runs parallel to the star list of DIAL_PL_MOVIE: element i is the catalogue index of the
    // star shown as list entry i.
    std::vector<std::int16_t> star_of_entry;
};

// One instance at file scope, because a dialog procedure receives just the dialog and the event
// and has to find its working values between calls. It therefore serves one running dialog at a
// time.
DialState state;

// The way the procedures reach the record. It stops with an internal error if a procedure is
// called outside run_command_dialog, instead of following a null pointer.
CommandParams& params() {
    fail_if(state.params == nullptr, MSG_INTERNAL_ERROR, MODULE, __LINE__);
    return *state.params;
}

// `format` must consume exactly one int. The buffer is ample for the short formats used here, and
// snprintf would cut a longer result rather than overrun it.
std::string number_text(const char* format, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// This and the next helpers turn a refused control operation into MSG_DIALOG_ERROR, so a control
// number that does not match the dialog's template shows up at once instead of leaving a blank
// field.
void put_text(Dialog& dialog, int control, const std::string& text) {
    fail_if(!dialog.set_text(control, text), MSG_DIALOG_ERROR, MODULE, __LINE__);
}

void put_check(Dialog& dialog, int control, bool checked) {
    fail_if(!dialog.set_checked(control, checked), MSG_DIALOG_ERROR, MODULE, __LINE__);
}

bool is_checked(Dialog& dialog, int control) {
    const std::optional<bool> checked = dialog.checked(control);
    fail_if(!checked.has_value(), MSG_DIALOG_ERROR, MODULE, __LINE__);
    return *checked;
}

void enable_control(Dialog& dialog, int control, bool enabled) {
    fail_if(!dialog.enable(control, enabled), MSG_DIALOG_ERROR, MODULE, __LINE__);
}

// Checks radio `chosen` of the buttons first..last and clears the others.
void check_radio(Dialog& dialog, int first, int last, int chosen) {
    // Numbers without a control are skipped, so a group may have gaps in its numbering;
    // DIAL_PL_MOVIE relies on this for its range 130 to 141. The chosen button itself has to
    // exist, which is tested after the loop.
    for (int control = first; control <= last; ++control) {
        if (dialog.has_control(control)) {
            put_check(dialog, control, control == chosen);
        }
    }
    fail_if(!dialog.has_control(chosen), MSG_DIALOG_ERROR, MODULE, __LINE__);
}

void open_help(int context) {
    // The two strings are joined as they are, so any path separator between them must already be
    // part of one of them.
    const std::string help_file = desktop().program_directory() + load_string(MSG_HELP_FILE);
    const bool shown = desktop().help(help_file, HelpCommand::context, context, "");
    fail_if(!shown, MSG_HELP_ERROR, MODULE, __LINE__);
}

// Where a command dialog's event leaves the procedure after the handling
// every dialog shares.
enum class Step {
    done,     // handled here: help, Cancel
    open,     // init: the caption is set, the dialog fills its fields
    ok,       // OK: cancelled cleared, the dialog checks and stores
    command,  // another control
    ignored,  // not for this dialog
};

// Called first by each procedure, with the same CommandDialog value that selects its template and
// help topic. Done means the procedure should return true, ignored that it should return false;
// the other results leave work for the procedure.
Step common_step(Dialog& dialog, const DialogEvent& event, CommandDialog which) {
    switch (event.kind) {
    case DialogEventKind::init: {
        // Working values from an earlier init must not leak into this one, but the record pointer
        // was set by run_command_dialog before the dialog opened and has to survive the reset.
        CommandParams* running = state.params;
        state = DialState{};
        state.params = running;
        // One template can serve several commands: when it has no caption of its own, the string
        // number in `title` supplies it.
        if (command_dialog_template(which).caption.empty()) {
            dialog.set_caption(load_string(params().title));
        }
        return Step::open;
    }
    case DialogEventKind::help_request:
        open_help(command_dialog_help_context(which));
        return Step::done;
    case DialogEventKind::swatch_paint:
        return Step::ignored;
    case DialogEventKind::command:
        break;
    }
    if (event.control == DIALOG_CANCEL) {
        params().cancelled = true;
        dialog.end(DIALOG_CANCEL);
        return Step::done;
    }
    if (event.control == DIALOG_OK) {
        // Cleared before the fields are checked, so it stays false while a rejected entry is being
        // corrected. Cancel sets it again.
        params().cancelled = false;
        return Step::ok;
    }
    return Step::command;
}

// The validation of the dialog's table on a fresh copy; true when all pass.
template <std::size_t N>
bool fields_pass(Dialog& dialog, std::array<FieldCheck, N>& table) {
    // check_fields sets the flag on both of its outcomes; starting from true means that a path
    // which forgot to set it would count as a failure. On success the table holds the parsed
    // values for value_of.
    bool failed = true;
    check_fields(dialog, static_cast<int>(N), table.data(), failed);
    return !failed;
}

// Meaningful after fields_pass has returned true; before that the row still holds whatever the
// table was initialised with. A control that has no row is an internal error.
template <std::size_t N>
std::int16_t value_of(const std::array<FieldCheck, N>& table, int control) {
    return checked_value(table.data(), static_cast<int>(N), control);
}

void take_params_date_time() {
    const CommandParams& p = params();
    state.day = p.day;
    state.month = p.month;
    state.year = p.year;
    state.hour = p.hour;
    state.minute = p.minute;
}

void show_working_date_time(Dialog& dialog) {
    show_date_time_fields(dialog, state.day, state.year, state.month, state.hour, state.minute);
}

// The Now button: the clock into the working values and the fields only.
void show_now(Dialog& dialog) {
    // The record is not touched, so pressing Now and then Cancel leaves the stored date and time
    // as they were. OK reads the fields again and does not use these working values.
    read_clock_fields(state.day, state.month, state.year, state.hour, state.minute);
    show_working_date_time(dialog);
}

// OK of a dialog with a date and time: an impossible date keeps it open.
template <std::size_t N>
bool date_is_valid(Dialog& dialog, const std::array<FieldCheck, N>& table) {
    // Catches what a range check on single fields cannot: day 30 and month 2 may each be in range
    // and still make no date. The table must have rows for day, month and year and must have
    // passed fields_pass.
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

// Returns true so that a procedure can close the dialog and report the event as handled in one
// statement.
bool ends_with_ok(Dialog& dialog) {
    dialog.end(DIALOG_OK);
    return true;
}

// A command of a dialog with the Now button: true when it was the button,
// whose clock time has then been shown.
bool pressed_now(Dialog& dialog, const DialogEvent& event) {
    if (event.control == CTL_NOW) {
        show_now(dialog);
        return true;
    }
    return false;
}

// OK of a dialog with a range: a stop value below the start value is the
// error `message` on the stop field; true when they are in order.
template <std::size_t N>
bool stop_not_before_start(Dialog& dialog, const std::array<FieldCheck, N>& table, int start,
                           int stop, int message) {
    // Equal values pass, so a range from 3 to 3 is accepted as a single month or year.
    if (value_of(table, stop) < value_of(table, start)) {
        field_error(dialog, stop, message, true);
        return false;
    }
    return true;
}

}  // namespace

// ------------------------------------------------------ CommandParams

void set_command_defaults(CommandParams& params) {
    params = CommandParams{};
    read_clock_fields(params.day, params.month, params.year, params.hour, params.minute);
    // Both copies need the year just read from the clock. stop_month is not set here and keeps its
    // initial 12, so the default range runs from the current month to December.
    params.stop_year = params.year;
    params.binary_year = params.year;
}

// ---------------------------------------------------- field validation

bool parse_field_integer(const std::string& text, std::int16_t& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digits = i;
    long number = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        number = number * 10 + (text[i] - '0');
        // The limit is one above the int16 maximum so that -32768 can still be read. Testing after
        // each digit also keeps `number` small: it is at most 32768 before the next
        // multiplication, so a long row of digits cannot overflow it.
        if (number > 32768) {
            return false;
        }
        ++i;
    }
    // No digit was consumed, so the text was empty, blank, a lone sign or something other than a
    // number.
    if (i == digits) {
        return false;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i != text.size()) {
        return false;
    }
    const long signed_number = negative ? -number : number;
    // Sorts out the one magnitude the loop let through for both signs: "32768" is refused here,
    // "-32768" passes.
    if (signed_number > 32767) {
        return false;
    }
    value = static_cast<std::int16_t>(signed_number);
    return true;
}

// Goes through the rows in table order and stops at the first bad one, so the user sees one
// message at a time and the row order decides which comes first. Rows before the bad one already
// have their new values, the rest do not, which is why the table is usable just when `failed`
// comes back false.
void check_fields(Dialog& dialog, int count, FieldCheck* table, bool& failed) {
    for (int row = 0; row < count; ++row) {
        FieldCheck& check = table[row];
        const std::optional<std::string> text = dialog.text(check.control);
        fail_if(!text.has_value(), MSG_DIALOG_ERROR, MODULE, __LINE__);
        std::int16_t value = 0;
        if (!parse_field_integer(*text, value)) {
            field_error(dialog, check.control, MSG_INVALID_NUMBER, true);
            failed = true;
            return;
        }
        // Both limits are inclusive. A number out of range gets the row's own message, whereas
        // text that is no number gets the common one above.
        if (value < check.minimum || value > check.maximum) {
            field_error(dialog, check.control, check.message, true);
            failed = true;
            return;
        }
        check.value = value;
    }
    failed = false;
}

std::int16_t checked_value(const FieldCheck* table, int count, int control) {
    for (int row = 0; row < count; ++row) {
        if (table[row].control == control) {
            return table[row].value;
        }
    }
    // Reaching this point means that the code asks for a control its table does not list, a
    // mismatch between procedure and table and not a user error.
    fail_if(true, MSG_INTERNAL_ERROR, MODULE, __LINE__);
    return 0;
}

// The message box comes first; when it has been answered, the focus goes to the control to be
// corrected. Pass `select` as true for edit fields, so that typing replaces the bad text, and
// false for check boxes, radio buttons and lists, as the callers here do.
void field_error(Dialog& dialog, int control, int message, bool select) {
    dialog.message_box(load_string(message), load_string(MSG_ERROR_CAPTION),
                       MessageIcon::exclamation, MessageButtons::ok);
    fail_if(!dialog.focus(control), MSG_DIALOG_ERROR, MODULE, __LINE__);
    if (select) {
        fail_if(!dialog.select_all_text(control), MSG_DIALOG_ERROR, MODULE, __LINE__);
    }
}

void show_control(Dialog& dialog, int control, bool show) {
    fail_if(!dialog.show(control, show), MSG_DIALOG_ERROR, MODULE, __LINE__);
}

// Bit k belongs to control first_control + (k - first_bit), so the boxes must be numbered without
// gaps. With bits 3 to 10 starting at 125, bit 6 is box 128. Bits outside the range have no effect
// on the dialog.
void set_check_boxes(Dialog& dialog, SmallSet set, int first_bit, int last_bit, int first_control) {
    for (int k = first_bit; k <= last_bit; ++k) {
        put_check(dialog, first_control + (k - first_bit), small_set_has(set, k));
    }
}

// The inverse of set_check_boxes, but with last_bit as the last argument instead of first_control.
// Both are plain ints, so the compiler does not notice a swap. Bits outside the range are absent
// from the result, even if the stored set had them.
SmallSet read_check_boxes(Dialog& dialog, int first_bit, int first_control, int last_bit) {
    SmallSet set = 0;
    for (int k = first_bit; k <= last_bit; ++k) {
        if (is_checked(dialog, first_control + (k - first_bit))) {
            set = small_set_add(set, k);
        }
    }
    return set;
}

namespace {
// The checked boxes as read_check_boxes reads them into `set`; none checked
// is the error `message` on `error_control`, and false.
bool read_some_checked(Dialog& dialog, int first_bit, int first_control, int last_bit,
                       int error_control, int message, SmallSet& set) {
    // `set` is overwritten even when the result is false, so callers pass a local variable and
    // copy it to the record later.
    set = read_check_boxes(dialog, first_bit, first_control, last_bit);
    if (set == 0) {
        field_error(dialog, error_control, message, false);
        return false;
    }
    return true;
}
}  // namespace

// `width` is a minimum: 64 at width 3 becomes " 64", and -64 fills the three places exactly.
void show_number_field(Dialog& dialog, int value, int width, int control) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*d", width, value);
    put_text(dialog, control, buffer);
}

DateFieldFormats date_field_formats() {
    bool day_two_digits = false;
    bool month_two_digits = false;
    intl_date_digits(false, day_two_digits, month_two_digits);
    // The structure takes the month's format first, while intl_date_digits reports the day first.
    // Both formats are strings, so exchanging them here would compile.
    return DateFieldFormats{month_two_digits ? "%02d" : "%2d", day_two_digits ? "%02d" : "%2d"};
}

// Note the order day, year, month in the arguments; they are ints, so a wrong order is not caught
// by the compiler. The dialog must have the controls CTL_YEAR, CTL_MONTH, CTL_DAY, CTL_HOUR and
// CTL_MINUTE.
void show_date_time_fields(Dialog& dialog, int day, int year, int month, int hour, int minute) {
    const DateFieldFormats formats = date_field_formats();
    put_text(dialog, CTL_YEAR, number_text("%4d", year));
    put_text(dialog, CTL_MONTH, number_text(formats.month, month));
    put_text(dialog, CTL_DAY, number_text(formats.day, day));
    put_text(dialog, CTL_HOUR, number_text(intl_time_leading_zero(false) ? "%02d" : "%2d", hour));
    put_text(dialog, CTL_MINUTE, number_text("%02d", minute));
}

void show_year_month_fields(Dialog& dialog, int year, int month, int year_control,
                            int month_control) {
    put_text(dialog, year_control, number_text("%4d", year));
    put_text(dialog, month_control, number_text(date_field_formats().month, month));
}

void show_year_months_fields(Dialog& dialog, int year, int first_month, int last_month,
                             int year_control, int first_month_control, int last_month_control) {
    const DateFieldFormats formats = date_field_formats();
    put_text(dialog, year_control, number_text("%4d", year));
    put_text(dialog, first_month_control, number_text(formats.month, first_month));
    put_text(dialog, last_month_control, number_text(formats.month, last_month));
}

void show_year_range_fields(Dialog& dialog, int first_year, int last_year, int first_control,
                            int last_control) {
    put_text(dialog, first_control, number_text("%4d", first_year));
    put_text(dialog, last_control, number_text("%4d", last_year));
}

// The padding that `width` may add is taken out again before the text is shown, so the number
// starts at the left edge of the field.
void show_real_field(Dialog& dialog, double value, int width, int precision, int control) {
    std::string text = format_fixed(value, width, precision);
    remove_blanks(text);
    put_text(dialog, control, text);
}

// Reads a decimal number written with the user's own decimal character. On failure `value` keeps
// its old contents and `failed` is true; unlike check_fields it shows no message, which is left to
// the caller.
void read_real_field(Dialog& dialog, int control, double& value, bool& failed) {
    const std::optional<std::string> field = dialog.text(control);
    fail_if(!field.has_value(), MSG_DIALOG_ERROR, MODULE, __LINE__);
    std::string text = field->substr(0, 80);
    const char separator = intl_decimal_char(false);
    // from_chars accepts just the point as decimal character, whatever the locale. With a comma as
    // separator, "1,5" becomes "1.5" here.
    for (char& c : text) {
        if (c == separator) {
            c = '.';
        }
    }
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    // from_chars takes a leading minus but not a plus, and it does not skip blanks, so both are
    // stepped over by hand.
    if (i < text.size() && text[i] == '+') {
        ++i;
    }
    float number = 0.0f;
    const char* first = text.data() + i;
    const char* end = text.data() + text.size();
    // Reading ends at the first character that does not belong to the number, and the rest of the
    // text is not examined. The number is read in float precision and widened afterwards, so "0.1"
    // arrives as the float nearest to 0.1.
    const std::from_chars_result read = std::from_chars(first, end, number);
    // "inf" and "nan" read as numbers too; no field of the program means them.
    if (read.ec != std::errc{} || read.ptr == first || !std::isfinite(number)) {
        failed = true;
        return;
    }
    failed = false;
    value = static_cast<double>(number);
}

void read_clock_fields(std::int16_t& day, std::int16_t& month, std::int16_t& year,
                       std::int16_t& hour, std::int16_t& minute) {
    double fractional_day = 0.0;
    calendar_from_jd(now_julian_day(), fractional_day, month, year);
    // The clock counts whole seconds, but the Julian Day round trip can
    // leave 12:30:00 a hair below its second (12:29:59.99999); counting the
    // seconds to the nearest one first keeps 12:30 and still drops 23:59:59
    // to 23:59.
    const long long seconds = std::llround(fractional_day * 86400.0);
    day = static_cast<std::int16_t>(seconds / 86400);
    const long long of_day = seconds % 86400;
    hour = static_cast<std::int16_t>(of_day / 3600);
    minute = static_cast<std::int16_t>(of_day % 3600 / 60);
}

// For dialogs that change the year or month without offering a day. A stored 29 February 2024
// becomes 1 February when the year is set to 2023; a day that still exists is kept.
void fix_day(CommandParams& params) {
    if (is_valid_date(params.day, params.month, params.year) == 0) {
        params.day = 1;
    }
}

void order_range(std::int16_t& first, std::int16_t& second) {
    if (second < first) {
        std::swap(first, second);
    }
}

// ------------------------------------------------------- command dialogs

int command_dialog_help_context(CommandDialog which) {
    switch (which) {
    case CommandDialog::year:
        return 1015;
    case CommandDialog::year_month:
        return 1016;
    case CommandDialog::year_mr:
        return 1017;
    case CommandDialog::year_range:
        return 1018;
    case CommandDialog::planets:
        return 1008;
    case CommandDialog::planet_angle:
        return 506;
    case CommandDialog::planet_apsides:
        return 407;
    case CommandDialog::jm_graph:
        return 500;
    case CommandDialog::dn_movie:
        return 605;
    case CommandDialog::ec_movies:
        return 604;
    case CommandDialog::jm_movies:
        return 602;
    case CommandDialog::pl_movie:
        return 600;
    case CommandDialog::bs_movie:
        return 606;
    }
    return 0;
}

// Returns what the desktop's run_dialog gives back. The procedures end their dialogs with
// DIALOG_OK, DIALOG_CANCEL or, when a list could not be filled, -1.
int run_command_dialog(CommandDialog which, CommandParams& params) {
    // Indexed by the numeric value of CommandDialog, so this order has to match the enumeration. A
    // new dialog must be inserted at the same place in both.
    static const DialogProc procedures[COMMAND_DIALOG_COUNT] = {
        DIAL_YEAR,         DIAL_YEAR_MONTH,     DIAL_YEAR_MR,  DIAL_YEAR_RANGE, DIAL_PLANETS,
        DIAL_PLANET_ANGLE, DIAL_PLANET_APSIDES, DIAL_JM_GRAPH, DIAL_DN_MOVIE,   DIAL_EC_MOVIES,
        DIAL_JM_MOVIES,    DIAL_PL_MOVIE,       DIAL_BS_MOVIE};
    // Ties the record pointer to this call: the destructor clears the state on a normal return and
    // also when an exception passes through, so no pointer to the caller's record is left behind.
    // Copying is disabled because a second object would clear the state too early.
    struct Running {
        explicit Running(CommandParams& p) {
            state = DialState{};
            state.params = &p;
        }
        ~Running() { state = DialState{}; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(params);
    return desktop().run_dialog(command_dialog_template(which),
                                procedures[static_cast<std::size_t>(which)]);
}

// The simplest of the procedures and the pattern for the others: true means the event was handled,
// false leaves it to the desktop. A failed check also returns true, but without calling
// dialog.end, so the dialog stays open.
bool DIAL_YEAR(Dialog& dialog, const DialogEvent& event) {
    switch (common_step(dialog, event, CommandDialog::year)) {
    case Step::open:
        put_text(dialog, 113, number_text("%4d", params().year));
        return true;
    case Step::ok: {
        auto table = YEAR_CHECKS;
        if (!fields_pass(dialog, table)) {
            return true;
        }
        CommandParams& p = params();
        p.year = value_of(table, 113);
        fix_day(p);
        return ends_with_ok(dialog);
    }
    case Step::done:
        return true;
    case Step::command:
    case Step::ignored:
        return false;
    }
    return false;
}

bool DIAL_YEAR_MONTH(Dialog& dialog, const DialogEvent& event) {
    switch (common_step(dialog, event, CommandDialog::year_month)) {
    case Step::open:
        show_year_month_fields(dialog, params().year, params().month, 113, 115);
        return true;
    case Step::ok: {
        auto table = YEAR_MONTH_CHECKS;
        if (!fields_pass(dialog, table)) {
            return true;
        }
        CommandParams& p = params();
        p.year = value_of(table, 113);
        p.month = value_of(table, 115);
        fix_day(p);
        return ends_with_ok(dialog);
    }
    case Step::done:
        return true;
    case Step::command:
    case Step::ignored:
        return false;
    }
    return false;
}

bool DIAL_YEAR_MR(Dialog& dialog, const DialogEvent& event) {
    switch (common_step(dialog, event, CommandDialog::year_mr)) {
    case Step::open:
        // The stored months can be in reverse order, since other dialogs set month alone. They are
        // ordered in the working state, so the record stays as it is until OK.
        state.first = params().month;
        state.last = params().stop_month;
        order_range(state.first, state.last);
        show_year_months_fields(dialog, params().year, state.first, state.last, 113, 115, 117);
        return true;
    case Step::ok: {
        auto table = YEAR_MR_CHECKS;
        if (!fields_pass(dialog, table)) {
            return true;
        }
        // Must follow fields_pass, because it compares the numbers which that call has written
        // into the table.
        if (!stop_not_before_start(dialog, table, 115, 117, MSG_STOP_MONTH)) {
            return true;
        }
        CommandParams& p = params();
        p.year = value_of(table, 113);
        p.month = value_of(table, 115);
        p.stop_month = value_of(table, 117);
        fix_day(p);
        return ends_with_ok(dialog);
    }
    case Step::done:
        return true;
    case Step::command:
    case Step::ignored:
        return false;
    }
    return false;
}

bool DIAL_YEAR_RANGE(Dialog& dialog, const DialogEvent& event) {
    switch (common_step(dialog, event, CommandDialog::year_range)) {
    case Step::open:
        state.first = params().year;
        state.last = params().stop_year;
        order_range(state.first, state.last);
        // Control numbers have a meaning within one dialog: 115 and 117 are the start and stop
        // year here, but months in DIAL_YEAR_MR.
        show_year_range_fields(dialog, state.first, state.last, 115, 117);
        return true;
    case Step::ok: {
        auto table = YEAR_RANGE_CHECKS;
        if (!fields_pass(dialog, table)) {
            return true;
        }
        if (!stop_not_before_start(dialog, table, 115, 117, MSG_STOP_YEAR)) {
            return true;
        }
        CommandParams& p = params();
        p.year = value_of(table, 115);
        p.stop_year = value_of(table, 117);
        fix_day(p);
        return ends_with_ok(dialog);
    }
    case Step::done:
        return true;
    case Step::command:
    case Step::ignored:
        return false;
    }
    return false;
}

// DIAL_PLANETS: the bodies' check boxes start at 119 (Earth, body 2) when
// the Earth is offered, else at 120 (Mercury, body 3).
namespace {
constexpr int PLANETS_EARTH_BOX = 119;
constexpr int PLANETS_MERCURY_BOX = 120;
constexpr int PLANETS_FROM_EARTH = 128;
constexpr int PLANETS_FROM_SUN = 129;
constexpr int PLANETS_DISTANCE_GROUP = 130;

// From the Earth the Earth cannot be one of the planets.
void update_earth_box(Dialog& dialog) {
    if (!params().show_distance) {
        return;
    }
    if (state.choice == 0) {
        put_check(dialog, PLANETS_EARTH_BOX, false);
        enable_control(dialog, PLANETS_EARTH_BOX, false);
    } else {
        enable_control(dialog, PLANETS_EARTH_BOX, true);
    }
}
}  // namespace

// One template serves several commands; show_earth, show_months and show_distance, set before the
// dialog opens, decide which controls stay visible. The same flags have to be respected again on
// OK.
bool DIAL_PLANETS(Dialog& dialog, const DialogEvent& event) {
    const Step step = common_step(dialog, event, CommandDialog::planets);
    if (step == Step::done) {
        return true;
    }
    if (step == Step::ignored) {
        return false;
    }
    CommandParams& p = params();
    // These two must change together. Either way body k has box 117 + k: body 2 is box 119, body 3
    // is box 120 and body 10 is box 127.
    const int first_body = p.show_earth ? 2 : 3;
    const int first_box = p.show_earth ? PLANETS_EARTH_BOX : PLANETS_MERCURY_BOX;
    if (step == Step::open) {
        state.first = p.month;
        state.last = p.stop_month;
        order_range(state.first, state.last);
        if (!p.show_earth) {
            show_control(dialog, PLANETS_EARTH_BOX, false);
        }
        // Kept when the choice is hidden, so a later Planet Distance opens
        // with the choice last made there.
        state.choice = p.distance_from == 0 ? 0 : 1;
        if (p.show_distance) {
            check_radio(dialog, PLANETS_FROM_EARTH, PLANETS_FROM_SUN,
                        PLANETS_FROM_EARTH + state.choice);
        } else {
            show_control(dialog, PLANETS_DISTANCE_GROUP, false);
            show_control(dialog, PLANETS_FROM_EARTH, false);
            show_control(dialog, PLANETS_FROM_SUN, false);
        }
        if (!p.show_months) {
            for (int control = 114; control <= 117; ++control) {
                show_control(dialog, control, false);
            }
        }
        // Filled even when the month controls are hidden, because OK reads the months from the
        // table regardless of their visibility.
        show_year_months_fields(dialog, p.year, state.first, state.last, 113, 115, 117);
        set_check_boxes(dialog, p.planets, first_body, 10, first_box);
        // Has to come after set_check_boxes, which would otherwise put back the Earth's check mark
        // from the stored set.
        update_earth_box(dialog);
        return true;
    }
    if (step == Step::command) {
        if (event.control != PLANETS_FROM_EARTH && event.control != PLANETS_FROM_SUN) {
            return false;
        }
        check_radio(dialog, PLANETS_FROM_EARTH, PLANETS_FROM_SUN, event.control);
        state.choice = event.control == PLANETS_FROM_EARTH ? 0 : 1;
        update_earth_box(dialog);
        return true;
    }
    auto table = PLANETS_CHECKS;
    if (!fields_pass(dialog, table)) {
        return true;
    }
    if (!stop_not_before_start(dialog, table, 115, 117, MSG_STOP_MONTH)) {
        return true;
    }
    // The set read here replaces the stored one, so it holds just bodies this dialog offered:
    // without show_earth, bit 2 is not in it.
    SmallSet planets = read_check_boxes(dialog, first_body, first_box, 10);
    const bool from_earth = p.show_distance && state.choice == 0;
    if (from_earth) {
        planets = small_set_remove(planets, 2);
    }
    if (planets == 0) {
        // The focus should go to a box the user can operate. The Earth's box is hidden without
        // show_earth and disabled when distances are taken from the Earth; the error then goes to
        // Mercury's box.
        const bool earth_usable = p.show_earth && !from_earth;
        field_error(dialog, earth_usable ? PLANETS_EARTH_BOX : PLANETS_MERCURY_BOX,
                    MSG_SELECT_PLANET, false);
        return true;
    }
    p.year = value_of(table, 113);
    p.month = value_of(table, 115);
    p.stop_month = value_of(table, 117);
    p.planets = planets;
    p.distance_from = static_cast<std::uint8_t>(state.choice);
    fix_day(p);
    return ends_with_ok(dialog);
}

// DIAL_PLANET_ANGLE: radio 114 + body chooses the main planet (117 Mercury
// .. 124 Pluto), box 122 + body is that planet among the others.
bool DIAL_PLANET_ANGLE(Dialog& dialog, const DialogEvent& event) {
    const Step step = common_step(dialog, event, CommandDialog::planet_angle);
    if (step == Step::done) {
        return true;
    }
    if (step == Step::ignored) {
        return false;
    }
    CommandParams& p = params();
    if (step == Step::open) {
        state.main_planet = p.main_planet;
        show_year_month_fields(dialog, p.year, p.month, 113, 115);
        set_check_boxes(dialog, p.planets, 3, 10, 125);
        check_radio(dialog, 117, 124, 114 + state.main_planet);
        put_check(dialog, 122 + state.main_planet, false);
        enable_control(dialog, 122 + state.main_planet, false);
        return true;
    }
    if (step == Step::command) {
        if (event.control < 117 || event.control > 124) {
            return false;
        }
        // Uses the old main planet, so it must run before state.main_planet changes. The freed box
        // stays unchecked. Clicking the button already chosen enables its box here and disables it
        // again below.
        enable_control(dialog, 122 + state.main_planet, true);
        state.main_planet = event.control - 114;
        check_radio(dialog, 117, 124, event.control);
        // The box is 8 above its radio button, since the two groups start from 122 + body and 114
        // + body.
        put_check(dialog, event.control + 8, false);
        enable_control(dialog, event.control + 8, false);
        return true;
    }
    auto table = PLANET_ANGLE_CHECKS;
    if (!fields_pass(dialog, table)) {
        return true;
    }
    SmallSet planets = 0;
    // Box 125 is Mercury's. It is disabled when Mercury is the main planet, so an empty selection
    // then sends the focus to box 126.
    if (!read_some_checked(dialog, 3, 125, 10, state.main_planet == 3 ? 126 : 125,
                           MSG_SELECT_PLANET, planets)) {
        return true;
    }
    p.year = value_of(table, 113);
    p.month = value_of(table, 115);
    p.planets = planets;
    p.main_planet = static_cast<std::uint8_t>(state.main_planet);
    fix_day(p);
    return ends_with_ok(dialog);
}

bool DIAL_PLANET_APSIDES(Dialog& dialog, const DialogEvent& event) {
    switch (common_step(dialog, event, CommandDialog::planet_apsides)) {
    case Step::open:
        state.first = params().year;
        state.last = params().stop_year;
        order_range(state.first, state.last);
        show_year_range_fields(dialog, state.first, state.last, 128, 130);
        set_check_boxes(dialog, params().planets, 2, 7, 119);
        return true;
    case Step::ok: {
        auto table = PLANET_APSIDES_CHECKS;
        if (!fields_pass(dialog, table)) {
            return true;
        }
        if (!stop_not_before_start(dialog, table, 128, 130, MSG_STOP_YEAR)) {
            return true;
        }
        SmallSet planets = 0;
        if (!read_some_checked(dialog, 2, 119, 7, 119, MSG_SELECT_PLANET, planets)) {
            return true;
        }
        CommandParams& p = params();
        p.year = value_of(table, 128);
        p.stop_year = value_of(table, 130);
        // Replaces the stored set by bodies 2 to 7. With the six boxes checked, the default 0x7FC
        // becomes 0x0FC, and dialogs opened later show bodies 8 to 10 unchecked.
        p.planets = planets;
        fix_day(p);
        return ends_with_ok(dialog);
    }
    case Step::done:
        return true;
    case Step::command:
    case Step::ignored:
        return false;
    }
    return false;
}

bool DIAL_JM_GRAPH(Dialog& dialog, const DialogEvent& event) {
    switch (common_step(dialog, event, CommandDialog::jm_graph)) {
    case Step::open:
        // The month field is control 114 in this dialog, not 115 as in the other year and month
        // dialogs.
        show_year_month_fields(dialog, params().year, params().month, 113, 114);
        set_check_boxes(dialog, params().moons, 0, 3, 130);
        put_check(dialog, 141, params().label_moons);
        return true;
    case Step::ok: {
        auto table = JM_GRAPH_CHECKS;
        if (!fields_pass(dialog, table)) {
            return true;
        }
        SmallSet moons = 0;
        if (!read_some_checked(dialog, 0, 130, 3, 130, MSG_SELECT_MOON, moons)) {
            return true;
        }
        CommandParams& p = params();
        p.year = value_of(table, 113);
        p.month = value_of(table, 114);
        fix_day(p);
        // Just bits 0 to 3 can be set after OK: four checked boxes turn the default 0xFFFF into
        // 0x000F.
        p.moons = moons;
        p.label_moons = is_checked(dialog, 141);
        return ends_with_ok(dialog);
    }
    case Step::done:
        return true;
    case Step::command:
    case Step::ignored:
        return false;
    }
    return false;
}

bool DIAL_DN_MOVIE(Dialog& dialog, const DialogEvent& event) {
    const Step step = common_step(dialog, event, CommandDialog::dn_movie);
    if (step == Step::done) {
        return true;
    }
    if (step == Step::ignored) {
        return false;
    }
    CommandParams& p = params();
    if (step == Step::open) {
        state.step = p.dn_step;
        check_radio(dialog, 106, 110, 106 + state.step);
        take_params_date_time();
        show_working_date_time(dialog);
        return true;
    }
    if (step == Step::command) {
        // The Now button is tried first because its number is not one of the step buttons 106 to
        // 110, and the range test below would report it as not handled.
        if (pressed_now(dialog, event)) {
            return true;
        }
        if (event.control < 106 || event.control > 110) {
            return false;
        }
        check_radio(dialog, 106, 110, event.control);
        // The button number carries the value: 106 is step 0 and 110 is step 4, matching the
        // dn_step stored on OK.
        state.step = event.control - 106;
        return true;
    }
    auto table = DN_MOVIE_CHECKS;
    // || keeps the date test from reading the table before its values are complete. This dialog
    // has a day field, so an impossible date is reported to the user instead of being changed by
    // fix_day.
    if (!fields_pass(dialog, table) || !date_is_valid(dialog, table)) {
        return true;
    }
    store_date_time(p, table);
    p.dn_step = static_cast<std::uint8_t>(state.step);
    return ends_with_ok(dialog);
}

bool DIAL_EC_MOVIES(Dialog& dialog, const DialogEvent& event) {
    const Step step = common_step(dialog, event, CommandDialog::ec_movies);
    if (step == Step::done) {
        return true;
    }
    if (step == Step::ignored) {
        return false;
    }
    CommandParams& p = params();
    if (step == Step::open) {
        take_params_date_time();
        show_working_date_time(dialog);
        show_number_field(dialog, p.time_speed, 3, 140);
        show_number_field(dialog, p.view_angle, 2, 142);
        set_check_boxes(dialog, p.planets, 2, 10, 130);
        // The side view has no view angle to choose.
        if (p.pending_command == 63) {
            show_control(dialog, 142, false);
            show_control(dialog, 141, false);
            show_control(dialog, 143, false);
        }
        put_check(dialog, 161, p.label_planets);
        return true;
    }
    if (step == Step::command) {
        return pressed_now(dialog, event);
    }
    auto table = EC_MOVIES_CHECKS;
    if (!fields_pass(dialog, table)) {
        return true;
    }
    SmallSet planets = 0;
    // Nothing has been stored at this point, and the date test below may still refuse the entry.
    // That is why the planets go into a local set first.
    if (!read_some_checked(dialog, 2, 130, 10, 130, MSG_SELECT_PLANET, planets)) {
        return true;
    }
    if (!date_is_valid(dialog, table)) {
        return true;
    }
    store_date_time(p, table);
    p.time_speed = value_of(table, 140);
    p.view_angle = value_of(table, 142);
    p.planets = planets;
    p.label_planets = is_checked(dialog, 161);
    return ends_with_ok(dialog);
}

bool DIAL_JM_MOVIES(Dialog& dialog, const DialogEvent& event) {
    const Step step = common_step(dialog, event, CommandDialog::jm_movies);
    if (step == Step::done) {
        return true;
    }
    if (step == Step::ignored) {
        return false;
    }
    CommandParams& p = params();
    if (step == Step::open) {
        take_params_date_time();
        show_working_date_time(dialog);
        show_number_field(dialog, p.time_speed, 3, 140);
        set_check_boxes(dialog, p.moons, 0, 3, 130);
        put_check(dialog, 141, p.label_moons);
        return true;
    }
    if (step == Step::command) {
        // Now is the one control that needs work here. The check boxes keep their own state until
        // OK reads them, so other commands return false.
        return pressed_now(dialog, event);
    }
    auto table = JM_MOVIES_CHECKS;
    if (!fields_pass(dialog, table)) {
        return true;
    }
    SmallSet moons = 0;
    if (!read_some_checked(dialog, 0, 130, 3, 130, MSG_SELECT_MOON, moons)) {
        return true;
    }
    if (!date_is_valid(dialog, table)) {
        return true;
    }
    store_date_time(p, table);
    p.time_speed = value_of(table, 140);
    p.moons = moons;
    p.label_moons = is_checked(dialog, 141);
    return ends_with_ok(dialog);
}

namespace {
constexpr int PL_STAR_LABEL = 170;
constexpr int PL_STAR_LIST = 171;
constexpr int PL_FIRST_BODY = 130;
constexpr int PL_STAR_BODY = 11;

// Label and list are shown or hidden together. A hidden list keeps its entries and selection,
// which OK still reads.
void show_star_list(Dialog& dialog, bool shown) {
    show_control(dialog, PL_STAR_LABEL, shown);
    show_control(dialog, PL_STAR_LIST, shown);
}

// Every named star, by constellation and then in catalogue order, as
// "constellation/name"; false when the list refused an entry.
bool fill_star_list(Dialog& dialog) {
    state.star_of_entry.clear();
    const StarCatalogue* catalogue = star_catalogue();
    if (catalogue != nullptr) {
        // The outer loop runs over the 88 constellation numbers and scans the whole catalogue for
        // each, which groups the stars without sorting them. Stars with name number 0 have no name
        // and are left out.
        for (int constellation = 0; constellation <= 87; ++constellation) {
            for (std::size_t k = 0; k < catalogue->stars.size(); ++k) {
                const StarRecord& star = catalogue->stars[k];
                if (star.constellation != constellation || star.name == 0) {
                    continue;
                }
                const std::string entry =
                    load_string(500 + constellation) + "/" + load_string(200 + star.name);
                if (dialog.list_add(PL_STAR_LIST, entry) < 0) {
                    return false;
                }
                // Recorded after the list has accepted the entry, so the vector and the list stay
                // the same length.
                state.star_of_entry.push_back(static_cast<std::int16_t>(k));
            }
        }
    }
    // Compares the list itself with the expected number of stars. A missing catalogue leaves the
    // list empty and is caught here too.
    fail_if(dialog.list_count(PL_STAR_LIST) != PLANETARIUM_STAR_COUNT, MSG_INTERNAL_ERROR, MODULE,
            __LINE__);
    return true;
}

void select_star_entry(Dialog& dialog, std::int16_t star) {
    // With -1, no star chosen yet, the first entry is selected. A star that is not in the list
    // leaves the entry at -1, and OK then asks for a selection.
    int entry = star == -1 ? 0 : -1;
    for (std::size_t i = 0; i < state.star_of_entry.size() && entry < 0; ++i) {
        if (state.star_of_entry[i] == star) {
            entry = static_cast<int>(i);
        }
    }
    dialog.list_select(PL_STAR_LIST, entry);
}
}  // namespace

bool DIAL_PL_MOVIE(Dialog& dialog, const DialogEvent& event) {
    const Step step = common_step(dialog, event, CommandDialog::pl_movie);
    if (step == Step::done) {
        return true;
    }
    if (step == Step::ignored) {
        return false;
    }
    CommandParams& p = params();
    if (step == Step::open) {
        state.body = p.tracked_body;
        // The list must be filled before select_star_entry, which searches star_of_entry. If an
        // entry is refused, the dialog ends with -1 and the record is unchanged.
        if (!fill_star_list(dialog)) {
            dialog.end(-1);
            return true;
        }
        select_star_entry(dialog, p.star);
        take_params_date_time();
        show_working_date_time(dialog);
        show_number_field(dialog, p.time_speed, 3, 150);
        show_number_field(dialog, p.view_angle, 2, 153);
        // Three boxes stand for groups of sky objects, and one member is tested for each group: 0
        // for 0 and 1, 3 for 3 to 10, and 11 for itself. OK stores whole groups, so testing one
        // member is enough for sets made here.
        put_check(dialog, 160, small_set_has(p.sky_objects, 0));
        put_check(dialog, 161, small_set_has(p.sky_objects, 3));
        put_check(dialog, 162, small_set_has(p.sky_objects, 11));
        check_radio(dialog, PL_FIRST_BODY, 141, PL_FIRST_BODY + state.body);
        put_check(dialog, 151, p.turbo);
        // The box means tracking, the opposite of free_view, and is turned round again on OK.
        put_check(dialog, 142, p.free_view == 0);
        put_check(dialog, 173, p.label_planets);
        if (state.body != PL_STAR_BODY) {
            show_star_list(dialog, false);
        }
        return true;
    }
    if (step == Step::command) {
        if (pressed_now(dialog, event)) {
            return true;
        }
        // The range 130 to 141 may contain numbers without a button, so has_control is asked as
        // well; check_radio would otherwise stop with an error on such a number.
        if (event.control < PL_FIRST_BODY || event.control > 141 ||
            !dialog.has_control(event.control)) {
            return false;
        }
        check_radio(dialog, PL_FIRST_BODY, 141, event.control);
        state.body = event.control - PL_FIRST_BODY;
        show_star_list(dialog, state.body == PL_STAR_BODY);
        return true;
    }
    auto table = PL_MOVIE_CHECKS;
    if (!fields_pass(dialog, table)) {
        return true;
    }
    // The bits of this set are box positions, not sky objects: 0, 1 and 2 stand for boxes 160, 161
    // and 162. They are translated into sky objects below.
    SmallSet view = 0;
    if (!read_some_checked(dialog, 0, 160, 2, 160, MSG_SELECT_VIEW, view)) {
        return true;
    }
    const bool turbo = is_checked(dialog, 151);
    const bool tracking = is_checked(dialog, 142);
    // Turbo needs tracking switched on and a tracked body from 3 to 11, so bodies 0 and 1 are
    // refused. The focus goes to the control that has to change: box 142 or the button of the
    // chosen body.
    if (turbo) {
        if (!tracking) {
            field_error(dialog, 142, MSG_TURBO, false);
            return true;
        }
        if (state.body < 3 || state.body > PL_STAR_BODY) {
            field_error(dialog, PL_FIRST_BODY + state.body, MSG_TURBO, false);
            return true;
        }
    }
    if (!date_is_valid(dialog, table)) {
        return true;
    }
    // Required even when another body is tracked and the list is hidden. The first entry selected
    // for a star of -1 lets that case pass, and OK then stores this first star instead of -1.
    const int entry = dialog.list_selection(PL_STAR_LIST);
    if (entry < 0 || entry >= static_cast<int>(state.star_of_entry.size())) {
        field_error(dialog, PL_STAR_LIST, MSG_SELECT_STAR, false);
        return true;
    }
    store_date_time(p, table);
    p.time_speed = value_of(table, 150);
    p.view_angle = value_of(table, 153);
    p.tracked_body = static_cast<std::uint8_t>(state.body);
    p.free_view = tracking ? 0 : 1;
    p.turbo = turbo;
    p.star = state.star_of_entry[static_cast<std::size_t>(entry)];
    // Builds the set from whole groups. With the three boxes checked it is 0x003 for 0 and 1,
    // 0x800 for 11 and 0x7F8 for 3 to 10, together 0xFFB, the default of sky_objects.
    SmallSet sky = 0;
    if (small_set_has(view, 0)) {
        sky = small_set_add(small_set_add(sky, 0), 1);
    }
    if (small_set_has(view, 2)) {
        sky = small_set_add(sky, 11);
    }
    if (small_set_has(view, 1)) {
        for (int planet = 3; planet <= 10; ++planet) {
            sky = small_set_add(sky, planet);
        }
    }
    p.sky_objects = sky;
    p.label_planets = is_checked(dialog, 173);
    return ends_with_ok(dialog);
}

bool DIAL_BS_MOVIE(Dialog& dialog, const DialogEvent& event) {
    switch (common_step(dialog, event, CommandDialog::bs_movie)) {
    case Step::open: {
        const CommandParams& p = params();
        put_text(dialog, 113, number_text("%4d", p.binary_year));
        show_number_field(dialog, p.time_speed, 3, 140);
        show_number_field(dialog, p.view_angle, 2, 142);
        // Adds ten names in string order, so that the list position equals binary_star: position 4
        // is string 98. The list must not sort them, because OK stores the position as it is.
        for (int name = 94; name <= 103; ++name) {
            if (dialog.list_add(143, load_string(name)) < 0) {
                dialog.end(-1);
                return true;
            }
        }
        dialog.list_select(143, p.binary_star);
        return true;
    }
    case Step::ok: {
        auto table = BS_MOVIE_CHECKS;
        if (!fields_pass(dialog, table)) {
            return true;
        }
        const int selected = dialog.list_selection(143);
        if (selected < 0) {
            field_error(dialog, 143, MSG_SELECT_BINARY, false);
            return true;
        }
        CommandParams& p = params();
        // This dialog has its own year, separate from the `year` of the other dialogs, so the
        // stored date is not affected and fix_day is not needed.
        p.binary_year = value_of(table, 113);
        p.time_speed = value_of(table, 140);
        p.view_angle = value_of(table, 142);
        p.binary_star = static_cast<std::int16_t>(selected);
        return ends_with_ok(dialog);
    }
    case Step::done:
        return true;
    case Step::command:
    case Step::ignored:
        return false;
    }
    return false;
}

// Drops the working values and the record pointer. After this params() fails until
// run_command_dialog sets a record again, so it must not be called while a dialog is running.
void reset_dialogs() {
    state = DialState{};
}

}  // namespace obk
