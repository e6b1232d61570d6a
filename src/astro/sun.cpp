/*
 * Finds the Sun's place by evaluating polynomials in time for its mean elements, solving Kepler's
 * equation for the ellipse, and adding small periodic corrections to longitude and distance. The
 * corrected longitude is then turned into right ascension and declination. sun_position keeps its
 * last inputs and outputs in one static memo, and the equinox search and the equation of time go
 * through it and replace what it holds. The memo has no lock, so calls must come from one thread
 * at a time.
 */
#include "astro/sun.h"

#include <cmath>

#include "astro/coords.h"

namespace obk {

namespace {

// A polynomial in T, Julian centuries from 1900 January 0.5, summed from the
// constant term up.
struct Polynomial {
    double c0;
    double c1;
    double c2;
    double c3;
};

double evaluate(const Polynomial& p, double t) {
    return p.c0 + p.c1 * t + p.c2 * t * t + p.c3 * t * t * t;
}

// Degrees, degrees per century, per century squared, per century cubed.
constexpr Polynomial SUN_MEAN_LONGITUDE = {279.69668, 36000.76892, 0.0003025, 0.0};
constexpr Polynomial SUN_MEAN_ANOMALY = {358.47583, 35999.04975, -0.000150, -0.0000033};
// Dimensionless, per century, per century squared.
constexpr Polynomial EARTH_ECCENTRICITY = {0.01675104, -0.0000418, -0.000000126, 0.0};

// The order must match the rows of SUN_ARGUMENTS, since each name is an index there and into
// ArgumentValues; the assert below the table checks only the number of rows.
enum SunArgument { ARG_A, ARG_B, ARG_K, ARG_D, ARG_E, ARG_H, ARG_COUNT };

// Arguments of the periodic terms: A and B (Venus), K (Jupiter), D (the
// Moon), E (long period), H; degrees, degrees per century, per century squared.
constexpr Polynomial SUN_ARGUMENTS[] = {
    {153.23, 22518.7541, 0.0, 0.0}, {216.57, 45037.5082, 0.0, 0.0},
    {312.69, 32964.3577, 0.0, 0.0}, {350.74, 445267.1142, -0.00144, 0.0},
    {231.19, 20.20, 0.0, 0.0},      {353.40, 65928.7155, 0.0, 0.0},
};
static_assert(sizeof(SUN_ARGUMENTS) / sizeof(SUN_ARGUMENTS[0]) == ARG_COUNT);

// A periodic term: amplitude times the sine or cosine of one argument.
struct SunTerm {
    double amplitude;
    bool use_sine;
    int argument;
};

// Perturbations in longitude, degrees.
constexpr SunTerm SUN_LONGITUDE_TERMS[] = {
    {0.00134, false, ARG_A}, {0.00154, false, ARG_B}, {0.00200, false, ARG_K},
    {0.00179, true, ARG_D},  {0.00178, true, ARG_E},
};
static_assert(sizeof(SUN_LONGITUDE_TERMS) / sizeof(SUN_LONGITUDE_TERMS[0]) == 5);

// Perturbations in the radius vector, astronomical units.
constexpr SunTerm SUN_RADIUS_TERMS[] = {
    {0.00000543, true, ARG_A},  {0.00001575, true, ARG_B}, {0.00001627, true, ARG_K},
    {0.00003076, false, ARG_D}, {0.00000927, true, ARG_H},
};
static_assert(sizeof(SUN_RADIUS_TERMS) / sizeof(SUN_RADIUS_TERMS[0]) == 5);

// The terms in longitude and in the radius vector share their arguments, so
// each argument's sine and cosine are taken once.
struct ArgumentValues {
    double sine[ARG_COUNT];
    double cosine[ARG_COUNT];
};

double sum_terms(const SunTerm* terms, int count, const ArgumentValues& values) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        const int k = terms[i].argument;
        sum += terms[i].amplitude * (terms[i].use_sine ? values.sine[k] : values.cosine[k]);
    }
    return sum;
}

// Apparent semi-diameter of the Sun at 1 AU, degrees (959.63 arcseconds).
constexpr double SEMIDIAMETER_1AU = 0.2665638888888889;

struct SunMemo {
    bool valid = false;
    double ut = 0.0;
    std::int16_t day = 0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    bool apparent = false;
    double ra = 0.0;
    double dec = 0.0;
    double longitude = 0.0;
    double distance = 0.0;
    double semidiameter = 0.0;
    double mean_anomaly = 0.0;
    long computations = 0;
};

SunMemo memo;

}  // namespace

void reset_sun_memo() {
    memo = SunMemo{};
}

long sun_position_computations() {
    return memo.computations;
}

void sun_position(double ut, std::int16_t day, std::int16_t month, std::int16_t year, bool apparent,
                  double* ra, double* dec, double* longitude, double* distance,
                  double* semidiameter, double* mean_anomaly) {
    if (!(memo.valid && memo.ut == ut && memo.day == day && memo.month == month &&
          memo.year == year && memo.apparent == apparent)) {
        memo.valid = true;
        memo.ut = ut;
        memo.day = day;
        memo.month = month;
        memo.year = year;
        memo.apparent = apparent;
        ++memo.computations;

        // The UT hour becomes a fraction of the day, so 12 h on the 5th is day 5.5; delta T comes
        // in hours and is added as days.
        const JulianDay jde = julian_day(day + ut / 24.0, month, year) + delta_t_hours(year) / 24.0;
        const double t = julian_centuries(jde);

        double et_day = 0.0;
        std::int16_t et_month = 0;
        std::int16_t et_year = 0;
        // The conversion to equatorial coordinates takes a date and an hour, and delta T can carry
        // the moment past midnight: 23.99 h on 31 December plus 0.02 h is 0.01 h on 1 January.
        calendar_from_jd(jde, et_day, et_month, et_year);
        const auto et_whole_day = static_cast<std::int16_t>(et_day);
        const double et_ut = frac_part(et_day) * 24.0;

        const double l = normalize_degrees(evaluate(SUN_MEAN_LONGITUDE, t));
        const double m = normalize_degrees(evaluate(SUN_MEAN_ANOMALY, t));
        const double e = evaluate(EARTH_ECCENTRICITY, t);

        const double ecc = normalize_degrees(solve_kepler(m, e));
        const double nu = true_anomaly(e, ecc);
        // l - m is the longitude of perigee, to which the true anomaly is added. The sum can leave
        // [0, 360), so it is wrapped once the periodic terms are in.
        double lon = l + nu - m;
        double r = 1.0000002 * (1.0 - e * cos_deg(ecc));

        ArgumentValues values;
        for (int i = 0; i < ARG_COUNT; ++i) {
            const double x = evaluate(SUN_ARGUMENTS[i], t);
            values.sine[i] = sin_deg(x);
            values.cosine[i] = cos_deg(x);
        }
        lon += sum_terms(SUN_LONGITUDE_TERMS, 5, values);
        lon = normalize_degrees(lon);
        // The constant is aberration and the sine term nutation. They come after the wrap, so a
        // longitude of 0.001 can end slightly below 0.
        if (apparent) {
            lon = lon - 0.00569 - 0.00479 * sin_deg(259.18 - 1934.142 * t);
        }
        double sun_ra = 0.0;
        double sun_dec = 0.0;
        ecliptic_to_equatorial(et_ut, et_whole_day, et_month, et_year, lon, 0.0, apparent, sun_ra,
                               sun_dec);
        r += sum_terms(SUN_RADIUS_TERMS, 5, values);

        memo.ra = sun_ra;
        memo.dec = sun_dec;
        memo.longitude = lon;
        memo.distance = r;
        memo.semidiameter = SEMIDIAMETER_1AU / r;
        memo.mean_anomaly = m;
    }
    *ra = memo.ra;
    *dec = memo.dec;
    *longitude = memo.longitude;
    *distance = memo.distance;
    *semidiameter = memo.semidiameter;
    *mean_anomaly = memo.mean_anomaly;
}

double solve_kepler(double mean_anomaly, double e) {
    const double m = mean_anomaly;
    double ecc = m;
    double delta = 0.0;
    int steps = 0;
    // e sin E comes out in radians, so e is scaled to match M and E in degrees. With M = 90 and e
    // = 0.0167 the first step is 0.9568, as cos 90 is 0. The step is applied before it is tested,
    // and the body runs at most KEPLER_MAX_STEPS times.
    do {
        delta = (m + rad_to_deg(e) * sin_deg(ecc) - ecc) / (1.0 - e * cos_deg(ecc));
        ecc += delta;
    } while (std::fabs(delta) > 0.00000001 && ++steps < KEPLER_MAX_STEPS);
    return ecc;
}

double true_anomaly(double e, double ecc_anomaly) {
    // The half-angle formula needs e below 1. The arc tangent lies between -90 and 90, and
    // normalising restores the right half of the circle: with e = 0, E = 200 gives -80, doubled
    // -160, then 200.
    return normalize_degrees(
        2.0 * atan_deg(std::sqrt((1.0 + e) / (1.0 - e)) * tan_deg(ecc_anomaly / 2.0)));
}

double radius_from_anomaly(double a, double e, double ecc_anomaly) {
    return a * (1.0 - e * cos_deg(ecc_anomaly));
}

void equinoxes_solstices(std::int16_t year, std::array<JulianDay, 4>& jd) {
    for (int k = 0; k < 4; ++k) {
        // A first guess spaced by quarters of the mean tropical year: 2000 with k = 0 gives
        // 2451625.7, which the loop then corrects.
        JulianDay j = (year + k / 4.0) * 365.2422 + 1721141.3;
        double corr = 0.0;
        do {
            double day = 0.0;
            std::int16_t month = 0;
            std::int16_t y = 0;
            calendar_from_jd(j, day, month, y);
            const double ut = frac_part(day) * 24.0;
            double ra = 0.0;
            double dec = 0.0;
            double lambda = 0.0;
            double distance = 0.0;
            double semidiameter = 0.0;
            double anomaly = 0.0;
            sun_position(ut, static_cast<std::int16_t>(day), month, y, true, &ra, &dec, &lambda,
                         &distance, &semidiameter, &anomaly);
            // The Sun should stand at 90 k degrees. It moves one radian in about 58 days, so 1
            // degree past the target steps back 1.01 days. The sine also makes 359 count as 1
            // degree short of 0.
            corr = 58.0 * sin_deg(90.0 * k - lambda);
            j += corr;
        } while (std::fabs(corr) > 0.001);
        jd[k] = j;
    }
}

double equation_of_time(std::int16_t day, std::int16_t month, std::int16_t year) {
    double ra = 0.0;
    double dec = 0.0;
    double longitude = 0.0;
    double distance = 0.0;
    double semidiameter = 0.0;
    double anomaly = 0.0;
    sun_position(12.0, day, month, year, true, &ra, &dec, &longitude, &distance, &semidiameter,
                 &anomaly);
    const double g = normalize_degrees(15.0 * ra) / 15.0;
    // g serves as the sidereal time at which the Sun is on the Greenwich meridian, so gst_to_ut
    // gives the UT of its transit: 11.75 h yields +0.25 h.
    return 12.0 - gst_to_ut(g, day, month, year);
}

}  // namespace obk
