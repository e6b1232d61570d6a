// Numbers, angles and the calendar: the bottom layer of the astronomy core.
// Degree trigonometry; civil dates <-> Julian Days (Julian up to 1582 October
// 4, Gregorian from October 15); Easter; delta T. Valid from JD 0 (-4712 on).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace obk {

inline constexpr double PI = 3.141592653589793;

// The Julian Day number of a moment with its fraction (days begin at noon).
using JulianDay = double;

// A civil date in astronomical year numbering (year 0 is 1 BC). The day is
// whole where a date is meant and carries the fraction where a moment is.
struct CalendarDate {
    std::int16_t year = 0;
    std::int16_t month = 0;  // 1-12
    double day = 0.0;
};

// A direction as a single-precision unit vector.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// ---- numeric helpers -------------------------------------------------------

// a * b / divisor with a 32-bit product, the quotient truncated toward zero.
std::int32_t mul_div(std::int16_t a, std::int16_t b, std::int16_t divisor);
// x + 0.5 truncated toward zero (2.5 -> 3, -2.5 -> -2, -0.6 -> 0).
std::int32_t nearest_long(double x);
double square(double x);
// The fraction with the sign of x: x - trunc(x).
double frac_part(double x);
// The fraction in [0, 1).
double frac_positive(double x);
double distance_2d(double x1, double y1, double x2, double y2);
double max_of(double a, double b);
double min_of(double a, double b);
// -1 for x < 0, else +1 (zero gives +1).
int sign_of(double x);
// 1 if |n| is odd, else 0.
int is_odd(long n);
// Three-point interpolation in tabular values at equal steps; n is measured
// from y2 in units of the step.
double interpolate3(double y1, double y2, double y3, double n);

// Dot product of two directions (single precision, as the vectors are).
float dot3(Vec3 u, Vec3 v);
// Angle between two unit vectors, degrees in [0, 180] (the dot product is
// held to [-1, 1] against rounding).
double angle_between(Vec3 u, Vec3 v);

// ---- angles (degrees; radians only inside these helpers) -------------------

// Inline so that a sine and a cosine of the same angle can share their
// argument reduction.
inline double rad_to_deg(double x) {
    return x / PI * 180.0;
}
inline double sin_deg(double x) {
    return std::sin(x / 180.0 * PI);
}
inline double cos_deg(double x) {
    return std::cos(x / 180.0 * PI);
}
inline double tan_deg(double x) {
    return std::tan(x / 180.0 * PI);
}
inline double asin_deg(double x) {
    return std::asin(x) * 180.0 / PI;
}
inline double acos_deg(double x) {
    return std::acos(x) * 180.0 / PI;
}
inline double atan_deg(double x) {
    return std::atan(x) * 180.0 / PI;
}
// The direction of the point (x, y) in (-180, 180]: the abscissa comes first.
inline double atan2_deg(double x, double y) {
    return std::atan2(y, x) * 180.0 / PI;
}
void polar_to_rect(double r, double angle, double& x, double& y);
// The angle in [0, 360).
double normalize_degrees(double x);
// The angle folded into [-90, 90]; turns a declination held in [0, 360)
// (south -d as 360 - d) into a signed one.
double fold_to_latitude(double x);

// ---- calendar ---------------------------------------------------------------

// Julian Day of a civil date; day may carry the fraction of the day, so the
// moment ut hours (UT) is julian_day(day + ut / 24, month, year). Dates from
// 1582 October 15 on are Gregorian, earlier ones (October 5-14 included)
// Julian.
JulianDay julian_day(double day, std::int16_t month, std::int16_t year);
// The inverse: writes the day with its fraction, the month and the year, and
// returns the year.
std::int16_t calendar_from_jd(JulianDay jd, double& day, std::int16_t& month, std::int16_t& year);
CalendarDate calendar_from_jd(JulianDay jd);
// The same in the Gregorian calendar for every date, before its reform too
// (the proleptic calendar of ISO 8601 and iCalendar); valid from JD 0.
CalendarDate gregorian_from_jd(JulianDay jd);
// 0 Sunday ... 6 Saturday.
int day_of_week(std::int16_t day, std::int16_t month, std::int16_t year);
// 28 to 31 (21 for October 1582, the month of the reform).
int days_in_month(std::int16_t month, std::int16_t year);
// Easter Sunday of a year (positive years): Gregorian rule from 1583, Julian
// rule up to 1582.
void easter_date(std::int16_t year, std::int16_t& day, std::int16_t& month);
// 1 if the date exists in the calendar in force, else 0.
int is_valid_date(std::int16_t day, std::int16_t month, std::int16_t year);
// Julian centuries of 36525 days from JD 2415020.0 (1900 January 0.5).
double julian_centuries(JulianDay jd);

// ---- delta T (ephemeris time minus universal time) --------------------------

struct DeltaTRow {
    std::int16_t year;
    float minutes;  // ET - UT, minutes of time
};

// Ascending years; on a tie of distance the earlier row wins.
inline constexpr DeltaTRow DELTA_T_TABLE[] = {
    {1710, -0.2f}, {1730, -0.1f}, {1750, 0.0f},  {1770, 0.1f}, {1800, 0.1f}, {1840, 0.0f},
    {1870, 0.0f},  {1880, -0.1f}, {1895, -0.1f}, {1903, 0.0f}, {1912, 0.2f}, {1927, 0.4f},
    {1940, 0.4f},  {1950, 0.5f},  {1965, 0.6f},  {1971, 0.7f}, {1977, 0.8f}, {1980, 0.85f},
};
static_assert(sizeof(DELTA_T_TABLE) / sizeof(DELTA_T_TABLE[0]) == 18);

// ET - UT in hours for a year: the nearest table row within 1710-1980, a
// parabola in centuries from 1900 outside.
double delta_t_hours(std::int16_t year);
// hours (UT) + delta T: the same moment in ephemeris time, hours.
double et_from_ut(double hours, std::int16_t year);

}  // namespace obk
