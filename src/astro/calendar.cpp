/*
 * Converts between civil dates and Julian Day numbers, and answers weekday, month length and
 * validity through that conversion; Easter is worked out by integer arithmetic alone. Both
 * directions change rules at the 1582 reform, one testing the date and the other the day number,
 * so the two limits must name the same day. The functions keep no state.
 */
#include "astro/calendar.h"

#include <cmath>
#include <cstdlib>

namespace obk {

namespace {

// First day of the Gregorian calendar as y * 10000 + m * 100 + d.
constexpr double GREGORIAN_START = 15821015.0;
// First Julian Day number (at noon) of a Gregorian date: 1582 October 15.
constexpr std::int32_t GREGORIAN_START_JD = 2299161;

// The truncated value must fit in 32 bits; the cast is undefined otherwise.
std::int32_t trunc32(double x) {
    return static_cast<std::int32_t>(x);
}

}  // namespace

std::int32_t mul_div(std::int16_t a, std::int16_t b, std::int16_t divisor) {
    // Even -32768 squared is only 2^30, so the product fits; the divisor must not be 0.
    const std::int32_t product = static_cast<std::int32_t>(a) * b;
    return product / divisor;
}

std::int32_t nearest_long(double x) {
    return trunc32(x + 0.5);
}

double square(double x) {
    return x * x;
}

double frac_part(double x) {
    return x - std::trunc(x);
}

double frac_positive(double x) {
    double f = x - std::trunc(x);
    // For -2.25 the fraction is -0.25, which becomes 0.75.
    if (f < 0.0) {
        f += 1.0;
    }
    return f;
}

double distance_2d(double x1, double y1, double x2, double y2) {
    return std::sqrt(square(x2 - x1) + square(y2 - y1));
}

double max_of(double a, double b) {
    return a > b ? a : b;
}

double min_of(double a, double b) {
    return a >= b ? b : a;
}

int sign_of(double x) {
    return x < 0.0 ? -1 : 1;
}

int is_odd(long n) {
    return (std::labs(n) % 2 == 1) ? 1 : 0;
}

double interpolate3(double y1, double y2, double y3, double n) {
    const double a = y2 - y1;
    const double b = y3 - y2;
    const double d = b - a;
    // For 1, 4, 9 and n = 0.5: a = 3, b = 5, d = 2, so the result is 4 + 0.25 * 9 = 6.25, the
    // square of 2.5.
    return y2 + (n / 2.0) * (a + b + n * d);
}

float dot3(Vec3 u, Vec3 v) {
    return u.x * v.x + u.y * v.y + u.z * v.z;
}

double angle_between(Vec3 u, Vec3 v) {
    // Single-precision unit vectors of nearly the same (or opposite)
    // direction can have a dot product just beyond 1 in magnitude, where the
    // arc cosine has no value.
    double d = dot3(u, v);
    if (d > 1.0) {
        d = 1.0;
    } else if (d < -1.0) {
        d = -1.0;
    }
    return acos_deg(d);
}

void polar_to_rect(double r, double angle, double& x, double& y) {
    x = r * cos_deg(angle);
    y = r * sin_deg(angle);
}

double normalize_degrees(double x) {
    double result = x;
    if (x < 0.0) {
        // For -750, n is 2 + 1 = 3 and the result 330.
        const double n = std::trunc(std::fabs(x) / 360.0) + 1.0;
        result = x + 360.0 * n;
    } else if (x >= 360.0) {
        result = x - 360.0 * std::trunc(x / 360.0);
    }
    // An exact negative multiple of 360 lands on 360, and rounding near a
    // multiple can land just outside either end: bring those back in.
    if (result >= 360.0) {
        result -= 360.0;
    } else if (result < 0.0) {
        result += 360.0;
    }
    return result;
}

double fold_to_latitude(double x) {
    double a = normalize_degrees(x);
    if (a >= 270.0) {
        a -= 360.0;
    }
    // Angles past 90 are mirrored: 170 gives 10 and 200 gives -20, while 350 has already become
    // -10 above.
    if (a > 90.0) {
        a = 180.0 - a;
    }
    return a;
}

JulianDay julian_day(double day, std::int16_t month, std::int16_t year) {
    int y = year;
    int m = month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (m == 1 || m == 2) {
        y -= 1;
        m += 12;
    }
    double b = 0.0;
    // The shifted year and month still compare in date order: 1583 January 1 reads as 15821301,
    // past the limit.
    if (y * 10000.0 + m * 100.0 + day >= GREGORIAN_START) {
        const int a = y / 100;
        b = 2 - a + a / 4;
    }
    // Truncation would round negative products up; for y = -1, -365.25 - 0.75 gives -366, the
    // rounding down that is needed.
    const double q = (y <= 0) ? 0.75 : 0.0;
    // For 2000 January 1.5, y = 1999, m = 13 and b = -13: 730134 + 428 + 1.5 + 1720994.5 - 13 =
    // 2451545.
    return trunc32(365.25 * y - q) + trunc32(30.6001 * (m + 1)) + day + 1720994.5 + b;
}

namespace {

// Meeus's inverse (Astronomical Algorithms, ch. 7); `gregorian_from` is the
// first day number counted in the Gregorian calendar.
CalendarDate date_from_jd(JulianDay jd, std::int32_t gregorian_from) {
    // Half a day moves the boundary from noon to midnight, so `z` counts civil days and `f` is the
    // time of day.
    const std::int32_t z = trunc32(jd + 0.5);
    const double f = frac_part(jd + 0.5);
    std::int32_t a = z;
    if (z >= gregorian_from) {
        const std::int32_t alpha = trunc32((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - alpha / 4;
    }
    const std::int32_t b = a + 1524;
    const std::int32_t g = trunc32((b - 122.1) / 365.25);
    const std::int32_t d = trunc32(365.25 * g);
    const std::int32_t e = trunc32((b - d) / 30.6001);
    CalendarDate date;
    date.day = b - d - trunc32(30.6001 * e) + f;
    // Values 14 and 15 of `e` are January and February, which belong to the following year; hence
    // the different year offset below.
    date.month = static_cast<std::int16_t>(e <= 13 ? e - 1 : e - 13);
    date.year = static_cast<std::int16_t>(date.month > 2 ? g - 4716 : g - 4715);
    return date;
}

}  // namespace

std::int16_t calendar_from_jd(JulianDay jd, double& day, std::int16_t& month, std::int16_t& year) {
    const CalendarDate date = calendar_from_jd(jd);
    day = date.day;
    month = date.month;
    year = date.year;
    return year;
}

CalendarDate calendar_from_jd(JulianDay jd) {
    return date_from_jd(jd, GREGORIAN_START_JD);
}

CalendarDate gregorian_from_jd(JulianDay jd) {
    // With the limit at 0, every day number in the valid range takes the Gregorian branch.
    return date_from_jd(jd, 0);
}

int day_of_week(std::int16_t day, std::int16_t month, std::int16_t year) {
    // 2000 January 1 begins at 2451544.5; adding 1.5 gives 2451546, whose remainder 6 is Saturday.
    return trunc32(julian_day(day, month, year) + 1.5) % 7;
}

int days_in_month(std::int16_t month, std::int16_t year) {
    if (month == 12) {
        return 31;
    }
    // Measuring from one first of the month to the next brings in leap days and the ten days
    // dropped in October 1582.
    return nearest_long(julian_day(1, static_cast<std::int16_t>(month + 1), year) -
                        julian_day(1, month, year));
}

void easter_date(std::int16_t year, std::int16_t& day, std::int16_t& month) {
    int n = 0;
    if (year >= 1583) {
        const int a = year % 19;
        const int b = year / 100;
        const int s = year % 100;
        const int d = b / 4;
        const int e = b % 4;
        const int f = (b + 8) / 25;
        const int g = (b - f + 1) / 3;
        const int h = (19 * a + b - d - g + 15) % 30;
        const int i = s / 4;
        const int k = s % 4;
        const int l = (32 + 2 * e + 2 * i - h - k) % 7;
        const int m = (a + 11 * h + 22 * l) / 451;
        n = h + l - 7 * m + 114;
    } else {
        const int a = year % 4;
        const int b = year % 7;
        const int s = year % 19;
        const int d = (19 * s + 15) % 30;
        const int e = (2 * a + 4 * b - d + 34) % 7;
        n = d + e + 114;
    }
    // For 2000, h = 29, l = 3 and m = 0, so n = 146: month 4 and day 22 + 1, April 23.
    month = static_cast<std::int16_t>(n / 31);
    day = static_cast<std::int16_t>(n % 31 + 1);
}

int is_valid_date(std::int16_t day, std::int16_t month, std::int16_t year) {
    double d = 0.0;
    std::int16_t m = 0;
    std::int16_t y = 0;
    // A date that does not exist comes back as another one: 2001 February 30 returns as March 2
    // and fails the comparison.
    calendar_from_jd(julian_day(day, month, year), d, m, y);
    return (year == y && month == m && day == trunc32(d)) ? 1 : 0;
}

double julian_centuries(JulianDay jd) {
    return (jd - 2415020.0) / 36525.0;
}

double delta_t_hours(std::int16_t year) {
    if (year >= 1710 && year <= 1980) {
        std::int16_t best = 32767;
        float minutes = 0.0f;
        for (const DeltaTRow& row : DELTA_T_TABLE) {
            const auto distance = static_cast<std::int16_t>(std::abs(year - row.year));
            // The strict comparison settles ties: 1720 is ten years from both 1710 and 1730 and
            // keeps the -0.2 of 1710.
            if (distance < best) {
                best = distance;
                minutes = row.minutes;
            }
        }
        return minutes / 60.0;
    }
    const double t = (julian_day(1, 1, year) - julian_day(1, 1, 1900)) / 36525.0;
    // The parabola gives minutes, hence the division: for 2000, t is nearly 1 and the sum about
    // 2.11 minutes.
    return (0.41 + 1.2053 * t + 0.4992 * t * t) / 60.0;
}

double et_from_ut(double hours, std::int16_t year) {
    return hours + delta_t_hours(year);
}

}  // namespace obk
