/*
 * Moves values between the program and the text fields, check boxes and radio buttons of a dialog.
 * The show functions turn numbers into text, with regional settings deciding leading zeros in
 * dates and hours, and pass it to put_text; read_real_field and read_check_boxes go the other way.
 * A control that cannot be reached raises MSG_DIALOG_ERROR through fail_if, while unusable text in
 * a real field is only reported to the caller through a flag.
 */
#include "dialogs/dialog_fields.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "base/errors.h"
#include "desktop/error_messages.h"
#include "dialogs/field_checks.h"
#include "dialogs/templates.h"
#include "format/format.h"

namespace obk {

namespace {

constexpr const char* MODULE = "dial";

}  // namespace

// The format must consume exactly one int, since it reaches snprintf unchecked; text beyond 31
// characters would be cut off.
std::string number_text(const char* format, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

void put_text(Dialog& dialog, int control, const std::string& text) {
    fail_if(!dialog.set_text(control, text), MSG_DIALOG_ERROR, MODULE, __LINE__);
}

void put_check(Dialog& dialog, int control, bool checked) {
    fail_if(!dialog.set_checked(control, checked), MSG_DIALOG_ERROR, MODULE, __LINE__);
}

bool is_checked(Dialog& dialog, int control) {
    const std::optional<bool> checked = dialog.checked(control);
    // This has to come before the dereference, because an empty optional holds no state to return.
    fail_if(!checked.has_value(), MSG_DIALOG_ERROR, MODULE, __LINE__);
    return *checked;
}

void enable_control(Dialog& dialog, int control, bool enabled) {
    fail_if(!dialog.enable(control, enabled), MSG_DIALOG_ERROR, MODULE, __LINE__);
}

// Checks radio `chosen` of the buttons first..last and clears the others.
void check_radio(Dialog& dialog, int first, int last, int chosen) {
    // Numbers in the range without a control are skipped, so a group may have gaps.
    for (int control = first; control <= last; ++control) {
        if (dialog.has_control(control)) {
            put_check(dialog, control, control == chosen);
        }
    }
    // The loop passes silently over a missing button, so the chosen one is tested separately;
    // otherwise the group could end up with nothing selected.
    fail_if(!dialog.has_control(chosen), MSG_DIALOG_ERROR, MODULE, __LINE__);
}

void show_control(Dialog& dialog, int control, bool show) {
    fail_if(!dialog.show(control, show), MSG_DIALOG_ERROR, MODULE, __LINE__);
}

// Bits map to consecutive controls: with first_bit 2 and first_control 120, bit 5 goes to control
// 123.
void set_check_boxes(Dialog& dialog, SmallSet set, int first_bit, int last_bit, int first_control) {
    for (int k = first_bit; k <= last_bit; ++k) {
        put_check(dialog, first_control + (k - first_bit), small_set_has(set, k));
    }
}

// The parameter order differs from set_check_boxes: first_control comes before last_bit here. All
// are ints, so the compiler will not notice a swap.
SmallSet read_check_boxes(Dialog& dialog, int first_bit, int first_control, int last_bit) {
    SmallSet set = 0;
    for (int k = first_bit; k <= last_bit; ++k) {
        if (is_checked(dialog, first_control + (k - first_bit))) {
            set = small_set_add(set, k);
        }
    }
    return set;
}

void show_number_field(Dialog& dialog, int value, int width, int control) {
    char buffer[32];
    // The width is a minimum: 5 in width 3 becomes two blanks and the digit, and a longer number
    // is written whole.
    std::snprintf(buffer, sizeof buffer, "%*d", width, value);
    put_text(dialog, control, buffer);
}

DateFieldFormats date_field_formats() {
    bool day_two_digits = false;
    bool month_two_digits = false;
    intl_date_digits(false, day_two_digits, month_two_digits);
    // March shows as "03" or as a blank and "3". The pointers refer to string literals, so they
    // stay valid after the return.
    return DateFieldFormats{month_two_digits ? "%02d" : "%2d", day_two_digits ? "%02d" : "%2d"};
}

// Mind the argument order, day, year, month; five plain ints make a mix-up compile.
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

void show_real_field(Dialog& dialog, double value, int width, int precision, int control) {
    std::string text = format_fixed(value, width, precision);
    // format_fixed may pad on the left to reach the width; without the blanks the number starts at
    // the field's edge.
    remove_blanks(text);
    put_text(dialog, control, text);
}

void read_real_field(Dialog& dialog, int control, double& value, bool& failed) {
    const std::optional<std::string> field = dialog.text(control);
    fail_if(!field.has_value(), MSG_DIALOG_ERROR, MODULE, __LINE__);
    // The limit counts leading blanks too, as it is applied before they are skipped.
    std::string text = field->substr(0, 80);
    const char separator = intl_decimal_char(false);
    // from_chars ignores the locale and knows only '.', so with a decimal comma "12,5" becomes
    // "12.5". A typed '.' stays as it is, which is why both forms are accepted.
    for (char& c : text) {
        if (c == separator) {
            c = '.';
        }
    }
    std::size_t i = 0;
    // from_chars skips neither leading white space nor a plus sign, so both are stepped over by
    // hand; a minus it reads itself.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    if (i < text.size() && text[i] == '+') {
        ++i;
    }
    float number = 0.0f;
    const char* first = text.data() + i;
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(first, end, number);
    // "inf" and "nan" read as numbers too; no field of the program means them.
    if (read.ec != std::errc{} || read.ptr == first || !std::isfinite(number)) {
        failed = true;
        return;
    }
    failed = false;
    // The value keeps float precision after widening, so "0.1" does not equal the double constant
    // 0.1.
    value = static_cast<double>(number);
}

}  // namespace obk
