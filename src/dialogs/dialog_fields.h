// A dialog's fields as the dialog procedures fill and read them: texts,
// check boxes and radio buttons addressed by control id (a control the
// dialog lacks is fatal 862), and dates, times and numbers put into fields
// in the regional formats and read back.
#pragma once

#include <string>

#include "desktop/desktop.h"
#include "drawing/surface.h"

namespace obk {

// `value` in the printf `format` (one int conversion).
std::string number_text(const char* format, int value);

void put_text(Dialog& dialog, int control, const std::string& text);
void put_check(Dialog& dialog, int control, bool checked);
bool is_checked(Dialog& dialog, int control);
void enable_control(Dialog& dialog, int control, bool enabled);

// Checks radio `chosen` of the buttons first..last and clears the others.
void check_radio(Dialog& dialog, int first, int last, int chosen);

// Shows or hides a control.  Hidden fields keep their text.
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

}  // namespace obk
