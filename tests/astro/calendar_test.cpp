/*
 * Checks the calendar, angle, number, vector and Delta T helpers against published examples,
 * hand-worked values and properties that must hold over long ranges. The calendar tests turn on
 * the change from 4 October 1582, Julian, to 15 October, Gregorian: a table of known dates is
 * converted both ways, and a separate day counter then walks seven thousand years beside the
 * library. The later tests pin down edge cases such as ties, signs, range ends and rounding, which
 * callers could otherwise see change unnoticed.
 */
#include "astro/calendar.h"
#include "format/names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "base/string_table.h"

namespace obk {
namespace {

// The day carries the time as a fraction, so 1.5 is noon on the 1st. Years are astronomical: 0 is
// 1 BC and -1 is 2 BC.
struct DateCase {
    double day;
    std::int16_t month;
    std::int16_t year;
    double jd;
    const char* source;
};

// Meeus, Astronomical Algorithms (2nd ed.), chapter 7, unless said otherwise.
constexpr DateCase DATE_CASES[] = {
    {1.5, 1, 2000, 2451545.0, "J2000.0"},
    {4.81, 10, 1957, 2436116.31, "Sputnik, example 7.a"},
    {27.5, 1, 333, 1842713.0, "example 7.b"},
    {15.0, 10, 1582, 2299160.5, "first Gregorian day"},
    {4.0, 10, 1582, 2299159.5, "last Julian day"},
    {1.0, 1, 1900, 2415020.5, "table 7"},
    {1.0, 1, 1600, 2305447.5, "table 7"},
    {31.0, 12, 1600, 2305812.5, "table 7"},
    {10.3, 4, 837, 2026871.8, "table 7"},
    {31.0, 12, -123, 1676496.5, "table 7"},
    {1.0, 1, -122, 1676497.5, "table 7"},
    {12.5, 7, -1000, 1356001.0, "table 7"},
    {29.0, 2, -1000, 1355866.5, "table 7"},
    {17.9, 8, -1001, 1355671.4, "table 7"},
    {1.5, 1, -4712, 0.0, "table 7, the origin"},
    {1.0, 1, 0, 1721057.5, "year 0 (1 BC), 366 days after 1 January -1"},
    {1.0, 1, -1, 1720692.5, "table 7 spacing: year -1 is common"},
    {28.63, 5, -584, 1507900.13, "table 7"},
    {19.5, 6, 1988, 2447332.0, "table 7"},
    {27.0, 1, 1987, 2446822.5, "table 7"},
};

TEST(JulianDay, WorkedDatesBothWays) {
    for (const DateCase& c : DATE_CASES) {
        SCOPED_TRACE(c.source);
        // A millionth of a day is about 0.09 seconds, which leaves room for rounding in fractions
        // such as 4.81.
        EXPECT_NEAR(julian_day(c.day, c.month, c.year), c.jd, 1e-6);

        double day = 0.0;
        std::int16_t month = 0;
        std::int16_t year = 0;
        // The year comes back twice, as the return value and through the reference, and the two
        // must agree.
        const std::int16_t returned = calendar_from_jd(c.jd, day, month, year);
        EXPECT_NEAR(day, c.day, 1e-6);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(year, c.year);
        EXPECT_EQ(returned, c.year);

        const CalendarDate date = calendar_from_jd(c.jd);
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_NEAR(date.day, c.day, 1e-6);
    }
}

TEST(JulianDay, ReformDatesAreTakenAsJulian) {
    // 1582 October 5-14 never existed; they count on in the Julian calendar,
    // so October 5 is the same day as October 15.
    EXPECT_DOUBLE_EQ(julian_day(5, 10, 1582), julian_day(15, 10, 1582));
    // 4.0 October is 2299159.5 in the table above; 10.5 days more make 2299170.0.
    EXPECT_DOUBLE_EQ(julian_day(14.5, 10, 1582), 2299170.0);
}

// An independent day-by-day walk through the calendar in force: the Julian
// leap rule up to 1582 October 4, then October 15 and the Gregorian rule.
struct Walker {
    int year;
    int month;
    int day;

    // Before 1582 every fourth year is a leap year, year 0 and negative years included: -1000 is
    // one, -1001 is not. 1582 itself is common under both rules, so the change within that year
    // does not matter here.
    static bool leap(int y) {
        if (y < 1582) {
            return ((y % 4) + 4) % 4 == 0;
        }
        return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    }
    int month_length() const {
        static constexpr int LENGTH[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return (month == 2 && leap(year)) ? 29 : LENGTH[month - 1];
    }
    void next() {
        // The day after 4 October 1582 is the 15th. The early return skips the normal step, which
        // would give the 5th.
        if (year == 1582 && month == 10 && day == 4) {
            day = 15;
            return;
        }
        // The day is raised first and then compared, so 31 December goes through both resets and
        // ends as 1 January of the next year.
        if (++day > month_length()) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
};

TEST(JulianDay, EveryDayFromMinus4000To3000RoundTrips) {
    Walker date{-4000, 1, 1};
    // 712 Julian years of 365.25 days after JD 0 (-4712 January 1.5).
    double previous = 260057.5 - 1.0;
    // The walk gives up after five failures, since one wrong rule could otherwise report millions
    // of dates.
    long failures = 0;
    while (date.year <= 3000 && failures < 5) {
        const auto d = static_cast<std::int16_t>(date.day);
        const auto m = static_cast<std::int16_t>(date.month);
        const auto y = static_cast<std::int16_t>(date.year);
        const JulianDay jd = julian_day(d, m, y);
        double back_day = 0.0;
        std::int16_t back_month = 0;
        std::int16_t back_year = 0;
        calendar_from_jd(jd, back_day, back_month, back_year);
        // Exact comparison is intended: midnight falls on a half, which a double holds without
        // error at this size. Each date must lie one day after the last, convert back to itself
        // and count as valid.
        const bool ok = jd - previous == 1.0 && back_day == date.day && back_month == date.month &&
                        back_year == date.year && is_valid_date(d, m, y) == 1;
        if (!ok) {
            ++failures;
            ADD_FAILURE() << date.year << "-" << date.month << "-" << date.day << ": jd " << jd
                          << " after " << previous << ", back " << back_year << "-" << back_month
                          << "-" << back_day;
        }
        // Moves on even after a failure, so that one bad day number does not make all later dates
        // fail.
        previous = jd;
        date.next();
    }
    EXPECT_EQ(failures, 0);
    // Shows that the walk reached its last day and did not stop early.
    EXPECT_DOUBLE_EQ(previous, julian_day(31, 12, 3000));
}

// Day numbers from Python's proleptic Gregorian date.toordinal() + 1721424.5.
TEST(JulianDay, GregorianDatesAlsoBeforeTheReform) {
    const struct {
        double jd;
        std::int16_t year;
        std::int16_t month;
        double day;
    } cases[] = {
        {1721425.5, 1, 1, 1.0},      {1842712.5, 333, 1, 28.0},   {2086307.5, 1000, 1, 6.0},
        {2299159.5, 1582, 10, 14.0}, {2299160.5, 1582, 10, 15.0}, {2460388.75, 2024, 3, 19.25},
    };
    for (const auto& c : cases) {
        // This conversion ignores the reform: 1842712.5 is 28 January 333 here, while the mixed
        // calendar of the first table makes it 27 January. Likewise 2299159.5 is 14 October 1582
        // here and 4 October there.
        const CalendarDate date = gregorian_from_jd(c.jd);
        EXPECT_EQ(date.year, c.year) << c.jd;
        EXPECT_EQ(date.month, c.month) << c.jd;
        EXPECT_DOUBLE_EQ(date.day, c.day) << c.jd;
    }
    // From the reform on both calendars are the same one.
    for (JulianDay jd = 2299160.5; jd < 2299160.5 + 3 * 146097; jd += 97.0) {
        // 146097 days are 400 Gregorian years, so the loop samples 1200 years, one date every 97
        // days.
        const CalendarDate a = gregorian_from_jd(jd);
        const CalendarDate b = calendar_from_jd(jd);
        ASSERT_TRUE(a.year == b.year && a.month == b.month && a.day == b.day) << jd;
    }
}

TEST(Calendar, DayOfWeek) {
    struct Case {
        std::int16_t day, month, year;
        int expected;
        const char* source;
    };
    // Sunday is 0. The two 1582 rows show that the week ran on unbroken, Thursday to Friday, while
    // the date jumped from 4 to 15.
    constexpr Case CASES[] = {
        {1, 1, 2000, 6, "Saturday"},
        {30, 6, 1954, 3, "Wednesday, Meeus example 7.e"},
        {4, 10, 1582, 4, "Thursday, the last Julian day"},
        {15, 10, 1582, 5, "Friday, the first Gregorian day"},
        {1, 1, 1900, 1, "Monday"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(day_of_week(c.day, c.month, c.year), c.expected);
    }
}

TEST(Calendar, DaysInMonth) {
    struct Case {
        std::int16_t month, year;
        int expected;
    };
    // 1500 has 29 days in February because the Julian rule still held, while 1900 has 28. October
    // 1582 counts only days that existed, 4 + 17 = 21.
    constexpr Case CASES[] = {
        {2, 1900, 28},  {2, 2000, 29},  {2, 1500, 29}, {2, 2023, 28},
        {12, 1999, 31}, {12, -500, 31}, {4, 2023, 30}, {1, 2023, 31},
        {11, 1582, 30}, {10, 1582, 21},  // the reform month: 1-4 and 15-31
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(days_in_month(c.month, c.year), c.expected) << c.month << "/" << c.year;
    }
}

TEST(Calendar, ValidDates) {
    struct Case {
        std::int16_t day, month, year;
        int expected;
    };
    // 10 October 1582 is not valid although julian_day still gives it a number, so a caller that
    // must refuse the gap has to ask is_valid_date.
    constexpr Case CASES[] = {
        {29, 2, 1900, 0},  {29, 2, 2000, 1},  {29, 2, 1500, 1},  {30, 2, 2000, 0},
        {31, 4, 2000, 0},  {31, 12, 2000, 1}, {10, 10, 1582, 0}, {4, 10, 1582, 1},
        {15, 10, 1582, 1}, {0, 3, 2000, 0},   {32, 1, 2000, 0},
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(is_valid_date(c.day, c.month, c.year), c.expected)
            << c.day << "/" << c.month << "/" << c.year;
    }
}

TEST(Calendar, EasterByBothRules) {
    struct Case {
        std::int16_t year, day, month;
        const char* source;
    };
    // The rows for 1582 and 1583 lie on either side of the change of rule. The years 179, 711 and
    // 1243 are 532 apart and so share 12 April.
    constexpr Case CASES[] = {
        {1991, 31, 3, "Gregorian"},
        {2000, 23, 4, "Gregorian"},
        {1818, 22, 3, "Gregorian, earliest possible"},
        {2285, 22, 3, "Gregorian, earliest possible"},
        {1943, 25, 4, "Gregorian, latest possible"},
        {1954, 18, 4, "Gregorian, Meeus chapter 8"},
        {2038, 25, 4, "Gregorian, Meeus chapter 8"},
        {1583, 10, 4, "first Gregorian year"},
        {1582, 15, 4, "Julian rule, last year"},
        {1000, 31, 3, "Julian rule"},
        {179, 12, 4, "Julian rule, Meeus chapter 8"},
        {711, 12, 4, "Julian rule, Meeus chapter 8 (the 532-year cycle)"},
        {1243, 12, 4, "Julian rule, Meeus chapter 8 (the 532-year cycle)"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.year);
        SCOPED_TRACE(c.source);
        std::int16_t day = 0;
        std::int16_t month = 0;
        easter_date(c.year, day, month);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(month, c.month);
        // Easter is a Sunday in the calendar of its year.
        EXPECT_EQ(day_of_week(day, month, c.year), 0);
    }
}

TEST(Calendar, EasterIsAlwaysASundayBetween22MarchAnd25April) {
    // The range crosses the change of rule, so the Sunday check covers Easter and the weekday in
    // both calendars.
    for (int y = 1; y <= 3000; ++y) {
        const auto year = static_cast<std::int16_t>(y);
        std::int16_t day = 0;
        std::int16_t month = 0;
        easter_date(year, day, month);
        ASSERT_TRUE((month == 3 && day >= 22) || (month == 4 && day <= 25)) << y;
        ASSERT_EQ(day_of_week(day, month, year), 0) << y;
    }
}

TEST(Angles, NormalizeDegrees) {
    struct Case {
        double x, expected;
    };
    // Whole turns are added or taken away: 725 - 720 = 5, and -1085 + 1440 = 355.
    constexpr Case CASES[] = {
        {-360.0, 0.0}, {360.0, 0.0},   {-0.5, 359.5},    {725.0, 5.0}, {0.0, 0.0},
        {-720.0, 0.0}, {359.5, 359.5}, {-1085.0, 355.0}, {1e-9, 1e-9},
    };
    for (const Case& c : CASES) {
        EXPECT_NEAR(normalize_degrees(c.x), c.expected, 1e-9) << c.x;
    }
}

TEST(Angles, NormalizeDegreesStaysInRangeAtMultiplesOf360) {
    // Tiny negative angles and values one rounding step from a multiple of
    // 360 must not come back as 360 or as a negative angle.
    const double inputs[] = {-1e-20,
                             -1e-14,
                             -360.0,
                             -3600.0,
                             std::nextafter(720.0, 0.0),
                             std::nextafter(360.0 * 1e6, 0.0),
                             std::nextafter(-360.0, 0.0),
                             -std::nextafter(720.0, 0.0)};
    // Adding 360 to -1e-20 rounds to exactly 360, so a plain wrap by addition would leave the
    // range. The range includes 0 but not 360, hence the two different comparisons.
    for (double x : inputs) {
        const double r = normalize_degrees(x);
        EXPECT_GE(r, 0.0) << x;
        EXPECT_LT(r, 360.0) << x;
    }
}

TEST(Angles, FoldToLatitude) {
    struct Case {
        double x, expected;
    };
    // Up to 90 the angle stays as it is, between 90 and 270 it becomes 180 - x, and above that x -
    // 360: 100 gives 80, 269 gives -89 and 350 gives -10. A full turn is dropped first, so 405
    // gives 45.
    constexpr Case CASES[] = {
        {350.0, -10.0}, {100.0, 80.0}, {269.0, -89.0}, {270.0, -90.0}, {90.0, 90.0},
        {-30.0, -30.0}, {180.0, 0.0},  {45.0, 45.0},   {405.0, 45.0},
    };
    for (const Case& c : CASES) {
        EXPECT_NEAR(fold_to_latitude(c.x), c.expected, 1e-12) << c.x;
    }
}

TEST(Angles, Atan2TakesTheAbscissaFirst) {
    // The order is x, then y, the reverse of std::atan2. Swapped arguments would turn 0 into 90
    // here, yet the last two checks, with equal arguments, would still pass.
    EXPECT_NEAR(atan2_deg(1.0, 0.0), 0.0, 1e-12);
    EXPECT_NEAR(atan2_deg(0.0, 1.0), 90.0, 1e-12);
    EXPECT_NEAR(atan2_deg(-1.0, 0.0), 180.0, 1e-12);
    EXPECT_NEAR(atan2_deg(0.0, -1.0), -90.0, 1e-12);
    EXPECT_NEAR(atan2_deg(1.0, 1.0), 45.0, 1e-12);
    EXPECT_NEAR(atan2_deg(-1.0, -1.0), -135.0, 1e-12);
}

TEST(Angles, DegreeTrigonometry) {
    EXPECT_NEAR(sin_deg(30.0), 0.5, 1e-15);
    EXPECT_NEAR(cos_deg(60.0), 0.5, 1e-15);
    EXPECT_NEAR(tan_deg(45.0), 1.0, 1e-15);
    EXPECT_NEAR(asin_deg(0.5), 30.0, 1e-12);
    EXPECT_NEAR(acos_deg(0.5), 60.0, 1e-12);
    EXPECT_NEAR(atan_deg(1.0), 45.0, 1e-12);
    EXPECT_NEAR(rad_to_deg(PI), 180.0, 1e-12);
    double x = 0.0;
    double y = 0.0;
    // Radius 2 at 120 degrees: x = 2 cos 120 = -1 and y = 2 sin 120, the square root of 3.
    polar_to_rect(2.0, 120.0, x, y);
    EXPECT_NEAR(x, -1.0, 1e-15);
    EXPECT_NEAR(y, std::sqrt(3.0), 1e-15);
}

TEST(Numbers, Helpers) {
    // The four results fit adding 0.5 and then cutting toward zero: -2.7 becomes -2.2 and then -2,
    // while 2.5 becomes 3.
    EXPECT_EQ(nearest_long(2.5), 3);
    EXPECT_EQ(nearest_long(-2.7), -2);
    EXPECT_EQ(nearest_long(-0.6), 0);
    EXPECT_EQ(nearest_long(-2.5), -2);
    // frac_part keeps the sign of its argument. frac_positive counts up from the whole number
    // below: -1.25 is -2 + 0.75.
    EXPECT_DOUBLE_EQ(frac_part(-1.25), -0.25);
    EXPECT_DOUBLE_EQ(frac_part(3.75), 0.75);
    EXPECT_DOUBLE_EQ(frac_positive(-1.25), 0.75);
    EXPECT_DOUBLE_EQ(frac_positive(3.75), 0.75);
    // The product needs 32 bits; the quotient is truncated toward zero.
    EXPECT_EQ(mul_div(30000, 3, 4), 22500);
    EXPECT_EQ(mul_div(-7, 3, 2), -10);
    EXPECT_EQ(mul_div(1000, 750, 1000), 750);
    // Zero counts as positive, so the result is never 0 for it.
    EXPECT_EQ(sign_of(0.0), 1);
    EXPECT_EQ(sign_of(-1e-300), -1);
    EXPECT_EQ(is_odd(-3), 1);
    EXPECT_EQ(is_odd(4), 0);
    EXPECT_DOUBLE_EQ(max_of(2.0, 3.0), 3.0);
    EXPECT_DOUBLE_EQ(min_of(2.0, 3.0), 2.0);
    EXPECT_DOUBLE_EQ(distance_2d(1.0, 1.0, 4.0, 5.0), 5.0);
}

// The last argument is measured from the middle value in steps of the table. The second check uses
// (1 - n) squared, which is 4, 1 and 0 at n = -1, 0 and 1, and 0.25 at n = 0.5.
TEST(Numbers, Interpolate3) {
    // Meeus example 3.a: the distance of Mars, 1992 November 8.
    EXPECT_NEAR(interpolate3(0.884226, 0.877366, 0.870531, 0.18125), 0.876125, 5e-7);
    // A parabola is reproduced exactly.
    EXPECT_NEAR(interpolate3(4.0, 1.0, 0.0, 0.5), 0.25, 1e-15);
}

TEST(Vectors, AngleBetween) {
    const Vec3 x{1.0f, 0.0f, 0.0f};
    const Vec3 y{0.0f, 1.0f, 0.0f};
    const Vec3 minus_x{-1.0f, 0.0f, 0.0f};
    EXPECT_NEAR(angle_between(x, y), 90.0, 1e-6);
    EXPECT_NEAR(angle_between(x, minus_x), 180.0, 1e-6);
    EXPECT_FLOAT_EQ(dot3(x, y), 0.0f);
}

TEST(Vectors, AngleOfAVectorWithItselfIsZeroNotNaN) {
    // The direction ra 4.5 h, dec 30.25 degrees as single-precision floats:
    // its dot product with itself rounds to 1.00000012.
    const Vec3 v{0x1.989dfp-1f, -0x1.01eeaap-1f, 0x1.528264p-2f};
    // Makes sure the vector still shows the problem: the arc cosine of a value above 1 is NaN, so
    // angle_between has to limit the product first. The opposite vector does the same at -1.
    ASSERT_GT(dot3(v, v), 1.0f);
    EXPECT_EQ(angle_between(v, v), 0.0);
    const Vec3 w{-v.x, -v.y, -v.z};
    ASSERT_LT(dot3(v, w), -1.0f);
    EXPECT_EQ(angle_between(v, w), 180.0);
}

TEST(DeltaT, TableRowsAndTies) {
    // On a tie of distance the earlier row wins.
    EXPECT_DOUBLE_EQ(delta_t_hours(1720), -0.2f / 60.0);
    EXPECT_DOUBLE_EQ(delta_t_hours(1740), -0.1f / 60.0);
    EXPECT_DOUBLE_EQ(delta_t_hours(1875), 0.0f / 60.0);
    EXPECT_DOUBLE_EQ(delta_t_hours(1907), 0.0f / 60.0);
    // The f suffix matters: 0.85f widened to double differs from 0.85 by far more than
    // EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(delta_t_hours(1979), 0.85f / 60.0);
    for (const DeltaTRow& row : DELTA_T_TABLE) {
        EXPECT_DOUBLE_EQ(delta_t_hours(row.year), row.minutes / 60.0) << row.year;
    }
    // Half a minute is added to the UT, both counted in hours.
    EXPECT_DOUBLE_EQ(et_from_ut(0.0, 1950), 0.5f / 60.0);
    EXPECT_DOUBLE_EQ(et_from_ut(12.0, 1950), 12.0 + 0.5f / 60.0);
}

TEST(DeltaT, PolynomialOutsideTheTable) {
    // 24.6 + 72.318 T + 29.952 T^2 seconds, T in centuries from 1900
    // January 1 to January 1 of the year.
    struct Case {
        std::int16_t year;
        double seconds;
    };
    // For 2000, T is almost 1, so the sum is 24.6 + 72.318 + 29.952 = 126.87. For 1709, T is about
    // -1.91 and the result is negative.
    constexpr Case CASES[] = {
        {1709, -4.26}, {1981, 102.83}, {2000, 126.87}, {1000, 1799.70}, {3000, 4444.13},
    };
    for (const Case& c : CASES) {
        EXPECT_NEAR(delta_t_hours(c.year) * 3600.0, c.seconds, 0.01) << c.year;
    }
}

TEST(Calendar, JulianCenturies) {
    // The epoch is 1900 January 0.5, half a day before the 2415020.5 of 1 January in the first
    // table.
    EXPECT_DOUBLE_EQ(julian_centuries(2415020.0), 0.0);
    EXPECT_DOUBLE_EQ(julian_centuries(2415020.0 + 36525.0), 1.0);
}

TEST(Calendar, MonthNamesComeFromTheStringTable) {
    for (int month = 1; month <= 12; ++month) {
        // The old text shows that the name is replaced, not added to.
        std::string name = "stale";
        load_month_name(month, name);
        EXPECT_EQ(name, load_string(173 + month)) << month;
    }
    std::string name;
    load_month_name(1, name);
    // Literal names are checked too, since the loop alone would pass if the string table held the
    // wrong text.
    EXPECT_EQ(name, "January");
    load_month_name(12, name);
    EXPECT_EQ(name, "December");
}

}  // namespace
}  // namespace obk
