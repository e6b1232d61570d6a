// Numbers, angles, times and dates as text, in the desktop's regional formats.
// The regional settings are read from the profile section "intl" on first
// use and cached until a reader is called with reload (settings changed);
// angles and right ascensions use fixed unit marks. Output is ISO 8859-1.
#pragma once

#include <string>

namespace obk {

// Date orders returned by intl_date_order.
constexpr int DATE_ORDER_DMY = 0;
constexpr int DATE_ORDER_DYM = 1;
constexpr int DATE_ORDER_MDY = 2;
constexpr int DATE_ORDER_MYD = 3;
constexpr int DATE_ORDER_YDM = 4;
constexpr int DATE_ORDER_YMD = 5;

// ---- regional settings ------------------------------------------------------
// Each reader returns its cached value; with reload true, or on first use,
// it reads the profile first. A missing key gives the desktop's defaults:
// ".", 1, 0, ":" and "MM/dd/yyyy".

// "sdecimal": the decimal separator.
char intl_decimal_char(bool reload);
// "iLzero": true when fractions below 1 keep their leading zero (0.25, not .25).
bool intl_leading_zero(bool reload);
// "itlzero": true when hours below 10 get a leading zero (06:30, not " 6:30").
bool intl_time_leading_zero(bool reload);
// "stime": the separator of hours and minutes.
char intl_time_separator(bool reload);
// "sshortdate": the first character that is not 'M', 'd' or 'y'; '/' if none.
char intl_date_separator(bool reload);
// "sshortdate": DATE_ORDER_DMY .. DATE_ORDER_YMD; DATE_ORDER_MDY when the
// setting matches no order.
int intl_date_order(bool reload);
// "sshortdate": two-digit day (more than one 'd') and month (more than one 'M').
void intl_date_digits(bool reload, bool& day_two_digits, bool& month_two_digits);

// Forgets every cached setting, so the next use reads the profile (tests).
void reset_format_settings();

// ---- formatters -------------------------------------------------------------

// The value with `precision` decimals (>= 0) and the regional separator; the
// integer part, sign included, right-aligned in exactly `width` characters
// (>= 0), cut to its first `width` characters when longer. Without the
// regional leading zero an integer part of 0 loses that '0'.
std::string format_fixed(double value, int width, int precision);
void format_fixed(double value, int width, int precision, std::string& out);

// A civil date in the regional order, separator and digit counts; the year
// always with "%4d".
std::string format_date(int day, int month, int year);
void format_date(int day, int month, int year, std::string& out);

// "<first of start_month> to <last of stop_month>" of one year; a stop month
// of 12 or more ends on 31 December. Julian calendar before 1582 October 15,
// Gregorian from then on, astronomical year numbering.
std::string format_month_span(int start_month, int stop_month, int year);
void format_month_span(int start_month, int stop_month, int year, std::string& out);

// "1991", or "1991 to 1992" when the years differ.
std::string format_year_span(int start_year, int stop_year);
void format_year_span(int start_year, int stop_year, std::string& out);

// Decimal hours as hours and minutes with the regional separator and leading
// zero; the sign is dropped, minutes are rounded (23.999 gives 24:00). Exactly
// -1.0 (no time) gives "None ".
std::string format_hours_minutes(double hours);
void format_hours_minutes(double hours, std::string& out);

// Sexagesimal text with seconds rounded and carried, a leading '-' or blank.
// degrees true: an angle in degrees, "-12\xB0" "30'00\""; false: a time or
// right ascension in hours, "  5h12m36s" (the marks are strings 199, 197, 198).
std::string format_dms(double value, bool degrees);
void format_dms(double value, bool degrees, std::string& out);

// The first seven characters of format_dms: in hours "  5h12m" with the
// minutes truncated, not rounded.
std::string format_dm(double value, bool degrees);
void format_dm(double value, bool degrees, std::string& out);

}  // namespace obk
