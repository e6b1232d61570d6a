/*
 * Builds the display text of numbers, dates, times and angles from cached regional settings. The
 * formatters call the intl readers with reload false, so a setting is read from the profile on
 * first use and again only after a reload or a reset. One file-level state object holds the cache
 * and the unit marks of hours mode. Three readers parse the same short-date pattern and cache
 * their own results, so after a change of pattern each of them has to be reloaded. The overloads
 * with an out parameter assign what the value-returning forms build.
 */
#include "format/format.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "base/string_table.h"
#include "base/text.h"
#include "desktop/desktop.h"

namespace obk {

namespace {

// Longer profile values are cut to this many characters before they are parsed, so the rest of an
// overlong date pattern has no effect.
constexpr std::size_t PROFILE_VALUE_LIMIT = 80;

// read_intl_char takes element 0 of its fallback when the value is empty, so a default used there
// needs at least one character.
constexpr char DEFAULT_DECIMAL[] = ".";
constexpr char DEFAULT_LEADING_ZERO[] = "1";
constexpr char DEFAULT_TIME_LEADING_ZERO[] = "0";
constexpr char DEFAULT_TIME_SEPARATOR[] = ":";
constexpr char DEFAULT_SHORT_DATE[] = "MM/dd/yyyy";

// Indexed by DATE_ORDER_*.
constexpr const char* DATE_ORDERS[] = {"dmy", "dym", "mdy", "myd", "ydm", "ymd"};
// intl_date_order tries six entries and returns the index that matches, so the number and order of
// the texts must agree with the DATE_ORDER constants.
static_assert(sizeof(DATE_ORDERS) / sizeof(DATE_ORDERS[0]) == 6);

// A single ISO 8859-1 byte. format_dm cuts by bytes, so a two-byte sign would shift its cut.
constexpr char DEGREE_SIGN = '\xB0';
constexpr int STRING_MINUTE_MARK = 197;
constexpr int STRING_SECOND_MARK = 198;
constexpr int STRING_HOUR_MARK = 199;

// The must_read flags start true and turn false once a setting has been read; marks_loaded works
// the other way round. Assigning a fresh object therefore marks everything as unread.
struct FormatState {
    bool decimal_must_read = true;
    char decimal = '.';
    bool leading_zero_must_read = true;
    bool leading_zero = true;
    bool time_leading_zero_must_read = true;
    bool time_leading_zero = false;
    bool time_separator_must_read = true;
    char time_separator = ':';
    bool date_separator_must_read = true;
    char date_separator = '/';
    bool date_order_must_read = true;
    int date_order = DATE_ORDER_MDY;
    bool date_digits_must_read = true;
    bool day_two_digits = true;
    bool month_two_digits = true;

    // The unit marks of hours mode; the string table does not change while
    // the program runs, so they are loaded once.
    bool marks_loaded = false;
    std::string hour_mark;
    std::string minute_mark;
    std::string second_mark;
};

FormatState state;

std::string read_intl(const char* key, const char* fallback) {
    std::string value = desktop().profile_string("intl", key, fallback);
    if (value.size() > PROFILE_VALUE_LIMIT)
        value.resize(PROFILE_VALUE_LIMIT);
    return value;
}

// A key that is present but empty would otherwise put a NUL character into
// every formatted number or time; it is taken as the default instead.
char read_intl_char(const char* key, const char* fallback) {
    const std::string value = read_intl(key, fallback);
    return value.empty() ? fallback[0] : value[0];
}

// The profile's integer reading: leading blanks, an optional sign, digits;
// anything else reads as 0.
bool read_intl_is_one(const char* key, const char* fallback) {
    const std::string value = read_intl(key, fallback);
    std::size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    // "01" ends at 1 and is true; "10" reaches 10, leaves the loop and is false; "1x" stops at the
    // x and is true.
    long number = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        number = number * 10 + (value[i] - '0');
        if (number > 1)
            break;  // only "is it 1" matters; no overflow
    }
    return !negative && number == 1;
}

// The test is case-sensitive: 'm', 'D' and 'Y' count as other characters.
bool is_date_letter(char c) {
    return c == 'M' || c == 'd' || c == 'y';
}

// printf's "%*.*s": cut to `precision` characters, then right-aligned in
// `width`.
std::string cut_and_align(std::string_view text, int width, int precision) {
    // Width and precision become unsigned here, so they must not be negative; format_fixed raises
    // negative arguments to 0 before it calls.
    const std::size_t cut = static_cast<std::size_t>(precision);
    if (text.size() > cut)
        text = text.substr(0, cut);
    std::string out;
    if (text.size() < static_cast<std::size_t>(width)) {
        out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
    }
    out += text;
    return out;
}

// "%*.*f" in the C locale whatever the process locale is (the Qt front end
// sets the user's locale, and the regional separator is applied here).
std::string print_fixed(double value, int width, int precision) {
    // 309 integer digits at most for a finite double, plus sign and point.
    std::vector<char> digits(static_cast<std::size_t>(precision) + 320);
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, precision);
    // to_chars writes no closing NUL, so the length has to come from result.ptr.
    std::string_view text(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
    std::string out;
    if (text.size() < static_cast<std::size_t>(width)) {
        out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
    }
    out += text;
    return out;
}

// The value of a printed integer part (blanks, sign, digits) is zero.
bool integer_part_is_zero(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    // Blanks alone or a bare sign are not a zero. The caller removes the last character when the
    // answer is true, so that character must be a digit.
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (text[i] != '0')
            return false;
    }
    return true;
}

// printf's "%<width>d" (blank-padded) or "%0<width>d" (zeros after the
// sign); formatting runs for every report line, so no printf here.
std::string print_int(int value, int width, bool zeros) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    std::string_view text(digits, static_cast<std::size_t>(end - digits));
    const std::size_t size = static_cast<std::size_t>(width);
    if (text.size() >= size)
        return std::string(text);
    std::string out;
    out.reserve(size);
    if (zeros) {
        // -5 at width 4: the sign goes out first, then 4 - 1 - 1 = 2 zeros, then the 5, which
        // gives -005.
        if (text.front() == '-') {
            out += '-';
            text.remove_prefix(1);
        }
        out.append(size - text.size() - out.size(), '0');
    } else {
        out.assign(size - text.size(), ' ');
    }
    out += text;
    return out;
}

// Up to 1582 every fourth year is a leap year, so 1500 is one here while 1700 is not. Year 0 and
// negative multiples of 4 count too, since their remainder is 0.
bool is_leap_year(int year) {
    // February belongs to the Gregorian calendar from 1583 on.
    if (year > 1582)
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return year % 4 == 0;
}

int days_of_month(int month, int year) {
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    static_assert(sizeof(DAYS) / sizeof(DAYS[0]) == 12);
    if (month == 2 && is_leap_year(year))
        return 29;
    // The month indexes the table directly and must be 1 to 12; format_month_span brings its stop
    // month into that range first.
    return DAYS[month - 1];
}

// Called from the hours branch of format_dms alone, so angles in degrees need no string table.
// reset_format_settings clears marks_loaded too, and the next use loads the marks again.
void load_unit_marks() {
    if (state.marks_loaded)
        return;
    // An absent text leaves its mark out rather than putting a NUL in the line.
    state.hour_mark = load_string(STRING_HOUR_MARK).substr(0, 1);
    state.minute_mark = load_string(STRING_MINUTE_MARK).substr(0, 1);
    state.second_mark = load_string(STRING_SECOND_MARK).substr(0, 1);
    state.marks_loaded = true;
}

}  // namespace

// ---- regional settings ------------------------------------------------------

char intl_decimal_char(bool reload) {
    if (reload || state.decimal_must_read) {
        state.decimal = read_intl_char("sdecimal", DEFAULT_DECIMAL);
        state.decimal_must_read = false;
    }
    return state.decimal;
}

bool intl_leading_zero(bool reload) {
    if (reload || state.leading_zero_must_read) {
        // An empty or non-numeric value reads as 0 and turns the leading zero off; unlike an empty
        // separator, it is not replaced by the default.
        state.leading_zero = read_intl_is_one("iLzero", DEFAULT_LEADING_ZERO);
        state.leading_zero_must_read = false;
    }
    return state.leading_zero;
}

bool intl_time_leading_zero(bool reload) {
    if (reload || state.time_leading_zero_must_read) {
        state.time_leading_zero = read_intl_is_one("itlzero", DEFAULT_TIME_LEADING_ZERO);
        state.time_leading_zero_must_read = false;
    }
    return state.time_leading_zero;
}

char intl_time_separator(bool reload) {
    if (reload || state.time_separator_must_read) {
        state.time_separator = read_intl_char("stime", DEFAULT_TIME_SEPARATOR);
        state.time_separator_must_read = false;
    }
    return state.time_separator;
}

char intl_date_separator(bool reload) {
    if (reload || state.date_separator_must_read) {
        const std::string value = read_intl("sshortdate", DEFAULT_SHORT_DATE);
        // Set before the scan, so that a reload with a pattern of date letters only gives the
        // slash and not the separator cached earlier.
        state.date_separator = '/';
        for (const char c : value) {
            if (!is_date_letter(c)) {
                state.date_separator = c;
                break;
            }
        }
        state.date_separator_must_read = false;
    }
    return state.date_separator;
}

int intl_date_order(bool reload) {
    if (reload || state.date_order_must_read) {
        const std::string value = read_intl("sshortdate", DEFAULT_SHORT_DATE);
        std::string order;
        // The first character is taken whatever it is, so order.back() below has something to
        // compare with. Runs of a letter shrink to one: dd.MM.yyyy becomes dMy, which matches
        // "dmy" without regard to case and gives 0. A pattern that starts with a blank matches
        // nothing and stays month, day, year.
        if (!value.empty())
            order += value[0];
        for (std::size_t i = 1; i < value.size(); ++i) {
            if (is_date_letter(value[i]) && value[i] != order.back())
                order += value[i];
        }
        state.date_order = DATE_ORDER_MDY;
        for (int i = 0; i < 6; ++i) {
            if (equal_ignoring_case(order, DATE_ORDERS[i])) {
                state.date_order = i;
                break;
            }
        }
        state.date_order_must_read = false;
    }
    return state.date_order;
}

void intl_date_digits(bool reload, bool& day_two_digits, bool& month_two_digits) {
    if (reload || state.date_digits_must_read) {
        const std::string value = read_intl("sshortdate", DEFAULT_SHORT_DATE);
        // Letters are counted over the whole pattern: M/d/yyyy has one of each, so both flags
        // become false and format_date pads with a blank instead of a zero.
        int days = 0;
        int months = 0;
        for (const char c : value) {
            if (c == 'd')
                ++days;
            if (c == 'M')
                ++months;
        }
        state.day_two_digits = days > 1;
        state.month_two_digits = months > 1;
        state.date_digits_must_read = false;
    }
    day_two_digits = state.day_two_digits;
    month_two_digits = state.month_two_digits;
}

void reset_format_settings() {
    state = FormatState{};
}

// ---- formatters -------------------------------------------------------------

std::string format_fixed(double value, int width, int precision) {
    // Both limits must be in place before print_fixed and cut_and_align, which convert them to
    // unsigned sizes.
    if (width < 0)
        width = 0;
    if (precision < 0)
        precision = 0;
    std::string printed = print_fixed(value, width, precision);
    const std::size_t point = printed.find('.');
    // Precision 0, infinity and NaN print no point; the text is then returned as printed, without
    // the cut to width or the leading-zero rule.
    if (point == std::string::npos)
        return printed;

    // Both views point into printed, which must not change until out is complete.
    std::string_view integer_part(printed.data(), point);
    const std::string_view fraction(printed.data() + point + 1, printed.size() - point - 1);
    // With the leading zero off, 0.25 at width 3 and precision 2 has its integer part "0" emptied
    // and padded again to three blanks, giving "   .25". The sign survives: -0.5 gives "  -.50".
    if (!intl_leading_zero(false) && integer_part_is_zero(integer_part)) {
        integer_part.remove_suffix(1);
    }
    std::string out = cut_and_align(integer_part, width, width);
    out += intl_decimal_char(false);
    out += cut_and_align(fraction, precision, precision);
    return out;
}

std::string format_date(int day, int month, int year) {
    bool day_two_digits = true;
    bool month_two_digits = true;
    intl_date_digits(false, day_two_digits, month_two_digits);
    // Day and month take two characters either way, 05 or a blank and 5, so dates line up in
    // columns.
    const std::string d = print_int(day, 2, day_two_digits);
    const std::string m = print_int(month, 2, month_two_digits);
    const std::string y = print_int(year, 4, false);

    // The array starts as month, day, year, which is why DATE_ORDER_MDY has no case of its own and
    // ends in the default.
    const std::string* parts[3] = {&m, &d, &y};
    switch (intl_date_order(false)) {
    case DATE_ORDER_DMY:
        parts[0] = &d;
        parts[1] = &m;
        parts[2] = &y;
        break;
    case DATE_ORDER_DYM:
        parts[0] = &d;
        parts[1] = &y;
        parts[2] = &m;
        break;
    case DATE_ORDER_MYD:
        parts[0] = &m;
        parts[1] = &y;
        parts[2] = &d;
        break;
    case DATE_ORDER_YDM:
        parts[0] = &y;
        parts[1] = &d;
        parts[2] = &m;
        break;
    case DATE_ORDER_YMD:
        parts[0] = &y;
        parts[1] = &m;
        parts[2] = &d;
        break;
    default:
        break;
    }
    const char separator = intl_date_separator(false);
    std::string out = *parts[0];
    out += separator;
    out += *parts[1];
    out += separator;
    out += *parts[2];
    return out;
}

std::string format_month_span(int start_month, int stop_month, int year) {
    // The day before the first of the next month: a stop month of 12 or
    // more ends the year, a month below 1 counts back into earlier years.
    int end_month = stop_month;
    int end_year = year;
    if (stop_month >= 12) {
        end_month = 12;
    } else if (stop_month < 1) {
        // The number of years to go back. Stop month 0 gives 12 / 12 = 1, December of the year
        // before; -11 gives 23 / 12 = 1, January of that year; -12 gives 24 / 12 = 2, December two
        // years back.
        const int back = (12 - stop_month) / 12;
        end_month = stop_month + 12 * back;
        end_year = year - back;
    }
    // Only the stop month is brought into range; start_month is printed as the caller gave it.
    return format_date(1, start_month, year) + " to " +
           format_date(days_of_month(end_month, end_year), end_month, end_year);
}

std::string format_year_span(int start_year, int stop_year) {
    if (start_year == stop_year)
        return std::to_string(start_year);
    return std::to_string(start_year) + " to " + std::to_string(stop_year);
}

std::string format_hours_minutes(double hours) {
    // The marker must be tested before fabs, which would turn it into one o'clock. The trailing
    // blank makes the word five characters, as long as a time such as 06:30.
    if (hours == -1.0)
        return "None ";
    const double a = std::fabs(hours);
    int h = static_cast<int>(a);
    // 6.5 gives 0.5 * 60 + 0.5 = 30.5, so 30 minutes. 23.999 gives 60.44, so m is 60 and the carry
    // below makes it 24:00; the hour is not wrapped to 0.
    int m = static_cast<int>((a - h) * 60.0 + 0.5);
    if (m == 60) {
        h += 1;
        m = 0;
    }
    std::string out = print_int(h, 2, intl_time_leading_zero(false));
    out += intl_time_separator(false);
    out += print_int(m, 2, true);
    return out;
}

std::string format_dms(double value, bool degrees) {
    const double a = std::fabs(value);
    int d = static_cast<int>(a);
    int m = static_cast<int>((a - d) * 60.0);
    // Only the seconds are rounded; the minutes are truncated so that the remainder is left for
    // them. 5.21 gives d = 5, m = 12 from 12.6, and s = 36 from 36.5.
    int s = static_cast<int>((a - d - m / 60.0) * 3600.0 + 0.5);
    // Seconds carry before minutes, because the first carry can cause the second: 1.99999 starts
    // as 1, 59, 60, becomes 1, 60, 0 and ends as 2, 0, 0.
    if (s == 60) {
        m += 1;
        s = 0;
    }
    if (m == 60) {
        d += 1;
        m = 0;
    }
    // The sign is taken from the value and not from d, so -0.5 keeps its minus although its whole
    // part is 0.
    std::string out(1, value < 0.0 ? '-' : ' ');
    if (degrees) {
        out += print_int(d, 0, false);
        out += DEGREE_SIGN;
        out += print_int(m, 2, true);
        out += '\'';
        out += print_int(s, 2, true);
        out += '"';
    } else {
        load_unit_marks();
        // Hours are padded to two characters to keep the columns fixed, whereas degrees above take
        // just the digits they need.
        out += print_int(d, 2, false);
        out += state.hour_mark;
        out += print_int(m, 2, true);
        out += state.minute_mark;
        out += print_int(s, 2, true);
        out += state.second_mark;
    }
    return out;
}

std::string format_dm(double value, bool degrees) {
    std::string out = format_dms(value, degrees);
    // Seven characters are the sign, a two-digit whole part, its mark, two digits of minutes and
    // their mark. A value of 5.21 hours thus keeps "  5h12m" and loses "36s".
    if (out.size() > 7)
        out.resize(7);
    return out;
}

// ---- the same into the caller's text -----------------------------------------

void format_fixed(double value, int width, int precision, std::string& out) {
    // The new text is built first and then replaces the old content of out; nothing is appended.
    out = format_fixed(value, width, precision);
}
void format_date(int day, int month, int year, std::string& out) {
    out = format_date(day, month, year);
}
void format_month_span(int start_month, int stop_month, int year, std::string& out) {
    out = format_month_span(start_month, stop_month, year);
}
void format_year_span(int start_year, int stop_year, std::string& out) {
    out = format_year_span(start_year, stop_year);
}
void format_hours_minutes(double hours, std::string& out) {
    out = format_hours_minutes(hours);
}
void format_dms(double value, bool degrees, std::string& out) {
    out = format_dms(value, degrees);
}
void format_dm(double value, bool degrees, std::string& out) {
    out = format_dm(value, degrees);
}

}  // namespace obk
