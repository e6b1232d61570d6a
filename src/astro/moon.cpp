#include "astro/moon.h"

#include <array>
#include <cstdint>

#include "astro/calendar.h"
#include "astro/coords.h"
#include "astro/sun.h"

namespace obk {

namespace {

// Which power of the Earth's eccentricity factor multiplies a term: the
// terms that contain the Sun's mean anomaly once carry e, twice E2.
enum EccentricityFactor : std::uint8_t { NONE = 0, E1 = 1, E2 = 2 };

// One periodic term: coefficient times sin (or cos) of
// d D + m M + m1 M1 + f F, times the eccentricity factor.
struct LunarTerm {
    double coefficient;
    std::int8_t d;
    std::int8_t m;
    std::int8_t m1;
    std::int8_t f;
    EccentricityFactor factor;
};

// Longitude, degrees (sine terms), in summation order.
constexpr auto LONGITUDE_TERMS = std::to_array<LunarTerm>({
    //  coef       D   M  M1   F
    {+6.288750, 0, 0, 1, 0, NONE},    // M1
    {+1.274018, 2, 0, -1, 0, NONE},   // 2D - M1
    {+0.658309, 2, 0, 0, 0, NONE},    // 2D
    {+0.213616, 0, 0, 2, 0, NONE},    // 2M1
    {-0.185596, 0, 1, 0, 0, E1},      // M
    {-0.114336, 0, 0, 0, 2, NONE},    // 2F
    {+0.058793, 2, 0, -2, 0, NONE},   // 2D - 2M1
    {+0.057212, 2, -1, -1, 0, E1},    // 2D - M - M1
    {+0.053320, 2, 0, 1, 0, NONE},    // 2D + M1
    {+0.045874, 2, -1, 0, 0, E1},     // 2D - M
    {+0.041024, 0, -1, 1, 0, E1},     // M1 - M
    {-0.034718, 1, 0, 0, 0, NONE},    // D
    {-0.030465, 0, 1, 1, 0, E1},      // M + M1
    {+0.015326, 2, 0, 0, -2, NONE},   // 2D - 2F
    {-0.012528, 0, 0, 1, 2, NONE},    // 2F + M1
    {-0.010980, 0, 0, -1, 2, NONE},   // 2F - M1
    {+0.010674, 4, 0, -1, 0, NONE},   // 4D - M1
    {+0.010034, 0, 0, 3, 0, NONE},    // 3M1
    {+0.008548, 4, 0, -2, 0, NONE},   // 4D - 2M1
    {-0.007910, 2, 1, -1, 0, E1},     // M - M1 + 2D
    {-0.006783, 2, 1, 0, 0, E1},      // 2D + M
    {+0.005162, -1, 0, 1, 0, NONE},   // M1 - D
    {+0.005000, 1, 1, 0, 0, E1},      // M + D
    {+0.004049, 2, -1, 1, 0, E1},     // M1 - M + 2D
    {+0.003996, 2, 0, 2, 0, NONE},    // 2M1 + 2D
    {+0.003862, 4, 0, 0, 0, NONE},    // 4D
    {+0.003665, 2, 0, -3, 0, NONE},   // 2D - 3M1
    {+0.002695, 0, -1, 2, 0, E1},     // 2M1 - M
    {+0.002602, -2, 0, 1, -2, NONE},  // M1 - 2F - 2D
    {+0.002396, 2, -1, -2, 0, E1},    // 2D - M - 2M1
    {-0.002349, 1, 0, 1, 0, NONE},    // M1 + D
    {+0.002249, 2, -2, 0, 0, E2},     // 2D - 2M
    {-0.002125, 0, 1, 2, 0, E1},      // 2M1 + M
    {-0.002079, 0, 2, 0, 0, E2},      // 2M
    {+0.002059, 2, -2, -1, 0, E2},    // 2D - M1 - 2M
    {-0.001773, 2, 0, 1, -2, NONE},   // M1 + 2D - 2F
    {-0.001595, 2, 0, 0, 2, NONE},    // 2F + 2D
    {+0.001220, 4, -1, -1, 0, E1},    // 4D - M - M1
    {-0.001110, 0, 0, 2, 2, NONE},    // 2M1 + 2F
    {+0.000892, -3, 0, 1, 0, NONE},   // M1 - 3D
    {-0.000811, 2, 1, 1, 0, E1},      // M + M1 + 2D
    {+0.000761, 4, -1, -2, 0, E1},    // 4D - M - 2M1
    {+0.000717, 0, -2, 1, 0, E2},     // M1 - 2M
    {+0.000704, -2, -2, 1, 0, E2},    // M1 - 2M - 2D
    {+0.000693, 2, 1, -2, 0, E1},     // M - 2M1 + 2D
    {+0.000598, 2, -1, 0, -2, E1},    // 2D - M - 2F
    {+0.000550, 4, 0, 1, 0, NONE},    // M1 + 4D
    {+0.000538, 0, 0, 4, 0, NONE},    // 4M1
    {+0.000521, 4, -1, 0, 0, E1},     // 4D - M
    {+0.000486, -1, 0, 2, 0, NONE},   // 2M1 - D
});
static_assert(LONGITUDE_TERMS.size() == 50);

// Latitude, degrees (sine terms), in summation order.
constexpr auto LATITUDE_TERMS = std::to_array<LunarTerm>({
    //  coef       D   M  M1   F
    {+5.128189, 0, 0, 0, 1, NONE},    // F
    {+0.280606, 0, 0, 1, 1, NONE},    // M1 + F
    {+0.277693, 0, 0, 1, -1, NONE},   // M1 - F
    {+0.173238, 2, 0, 0, -1, NONE},   // 2D - F
    {+0.055413, 2, 0, -1, 1, NONE},   // 2D + F - M1
    {+0.046272, 2, 0, -1, -1, NONE},  // 2D - F - M1
    {+0.032573, 2, 0, 0, 1, NONE},    // 2D + F
    {+0.017198, 0, 0, 2, 1, NONE},    // 2M1 + F
    {+0.009267, 2, 0, 1, -1, NONE},   // 2D + M1 - F
    {+0.008823, 0, 0, 2, -1, NONE},   // 2M1 - F
    {+0.008247, 2, -1, 0, -1, E1},    // 2D - M - F
    {+0.004323, 2, 0, -2, -1, NONE},  // 2D - F - 2M1
    {+0.004200, 2, 0, 1, 1, NONE},    // 2D + F + M1
    {+0.003372, -2, -1, 0, 1, E1},    // F - M - 2D
    {+0.002472, 2, -1, -1, 1, E1},    // 2D + F - M - M1
    {+0.002222, 2, -1, 0, 1, E1},     // 2D + F - M
    {+0.002072, 2, -1, -1, -1, E1},   // 2D - F - M - M1
    {+0.001877, 0, -1, 1, 1, E1},     // F - M + M1
    {+0.001828, 4, 0, -1, -1, NONE},  // 4D - F - M1
    {-0.001803, 0, 1, 0, 1, E1},      // F + M
    {-0.001750, 0, 0, 0, 3, NONE},    // 3F
    {+0.001570, 0, -1, 1, -1, E1},    // M1 - M - F
    {-0.001487, 1, 0, 0, 1, NONE},    // F + D
    {-0.001481, 0, 1, 1, 1, E1},      // F + M + M1
    {+0.001417, 0, -1, -1, 1, E1},    // F - M - M1
    {+0.001350, 0, -1, 0, 1, E1},     // F - M
    {+0.001330, -1, 0, 0, 1, NONE},   // F - D
    {+0.001106, 0, 0, 3, 1, NONE},    // F + 3M1
    {+0.001020, 4, 0, 0, -1, NONE},   // 4D - F
    {+0.000833, 4, 0, -1, 1, NONE},   // F + 4D - M1
    {+0.000781, 0, 0, 1, -3, NONE},   // M1 - 3F
    {+0.000670, 4, 0, -2, 1, NONE},   // F + 4D - 2M1
    {+0.000606, 2, 0, 0, -3, NONE},   // 2D - 3F
    {+0.000597, 2, 0, 2, -1, NONE},   // 2D + 2M1 - F
    {+0.000492, 2, -1, 1, -1, E1},    // 2D + M1 - M - F
    {+0.000450, -2, 0, 2, -1, NONE},  // 2M1 - F - 2D
    {+0.000439, 0, 0, 3, -1, NONE},   // 3M1 - F
    {+0.000423, 2, 0, 2, 1, NONE},    // F + 2D + 2M1
    {+0.000422, 2, 0, -3, -1, NONE},  // 2D - F - 3M1
    {-0.000367, 2, 1, -1, 1, E1},     // M + F + 2D - M1
    {-0.000353, 2, 1, 0, 1, E1},      // M + F + 2D
    {+0.000331, 4, 0, 0, 1, NONE},    // F + 4D
    {+0.000317, 2, -1, 1, 1, E1},     // 2D + F - M + M1
    {+0.000306, 2, -2, 0, -1, E2},    // 2D - 2M - F
    {-0.000283, 0, 0, 1, 3, NONE},    // M1 + 3F
});
static_assert(LATITUDE_TERMS.size() == 45);

// Equatorial horizontal parallax, degrees (cosine terms), in summation order;
// the constant of the series is the first term.
constexpr auto PARALLAX_TERMS = std::to_array<LunarTerm>({
    //  coef       D   M  M1   F
    {+0.950724, 0, 0, 0, 0, NONE},   // constant
    {+0.051818, 0, 0, 1, 0, NONE},   // M1
    {+0.009531, 2, 0, -1, 0, NONE},  // 2D - M1
    {+0.007843, 2, 0, 0, 0, NONE},   // 2D
    {+0.002824, 0, 0, 2, 0, NONE},   // 2M1
    {+0.000857, 2, 0, 1, 0, NONE},   // 2D + M1
    {+0.000533, 2, -1, 0, 0, E1},    // 2D - M
    {+0.000401, 2, -1, -1, 0, E1},   // 2D - M - M1
    {+0.000320, 0, -1, 1, 0, E1},    // M1 - M
    {-0.000271, 1, 0, 0, 0, NONE},   // D
    {-0.000264, 0, 1, 1, 0, E1},     // M + M1
    {-0.000198, 0, 0, -1, 2, NONE},  // 2F - M1
    {+0.000173, 0, 0, 3, 0, NONE},   // 3M1
    {+0.000167, 4, 0, -1, 0, NONE},  // 4D - M1
    {-0.000111, 0, 1, 0, 0, E1},     // M
    {+0.000103, 4, 0, -2, 0, NONE},  // 4D - 2M1
    {-0.000084, -2, 0, 2, 0, NONE},  // 2M1 - 2D
    {-0.000083, 2, 1, 0, 0, E1},     // 2D + M
    {+0.000079, 2, 0, 2, 0, NONE},   // 2D + 2M1
    {+0.000072, 4, 0, 0, 0, NONE},   // 4D
    {+0.000064, 2, -1, 1, 0, E1},    // 2D - M + M1
    {-0.000063, 2, 1, -1, 0, E1},    // 2D + M - M1
    {+0.000041, 1, 1, 0, 0, E1},     // M + D
    {+0.000035, 0, -1, 2, 0, E1},    // 2M1 - M
    {-0.000033, -2, 0, 3, 0, NONE},  // 3M1 - 2D
    {-0.000030, 1, 0, 1, 0, NONE},   // M1 + D
    {-0.000029, -2, 0, 0, 2, NONE},  // 2F - 2D
    {-0.000029, 0, 1, 2, 0, E1},     // 2M1 + M
    {+0.000026, 2, -2, 0, 0, E2},    // 2D - 2M
    {-0.000023, -2, 0, 1, 2, NONE},  // 2F - 2D + M1
    {+0.000019, 4, -1, -1, 0, E1},   // 4D - M - M1
});
static_assert(PARALLAX_TERMS.size() == 31);

// The fundamental arguments after their small additive terms, degrees.
struct LunarArguments {
    double l1;
    double m;
    double m1;
    double d;
    double f;
    double o;
};

double term_factor(const LunarTerm& term, double e, double e2) {
    switch (term.factor) {
    case E1:
        return e;
    case E2:
        return e2;
    case NONE:
        break;
    }
    return 1.0;
}

// cos and sin of one angle: multiplying two adds their angles.
struct Rotation {
    double c;
    double s;
};

Rotation operator*(Rotation a, Rotation b) {
    return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s};
}

// Largest multiple of each argument in the three tables.
constexpr int MAX_MULTIPLE = 4;

template <std::size_t N>
constexpr bool multiples_in_range(const std::array<LunarTerm, N>& terms) {
    for (const LunarTerm& t : terms) {
        for (int k : {t.d, t.m, t.m1, t.f}) {
            if (k < -MAX_MULTIPLE || k > MAX_MULTIPLE)
                return false;
        }
    }
    return true;
}
static_assert(multiples_in_range(LONGITUDE_TERMS));
static_assert(multiples_in_range(LATITUDE_TERMS));
static_assert(multiples_in_range(PARALLAX_TERMS));

// cos and sin of 0 to MAX_MULTIPLE times an angle.
struct Multiples {
    std::array<Rotation, MAX_MULTIPLE + 1> r;

    explicit Multiples(double degrees) {
        r[0] = {1.0, 0.0};
        r[1] = {cos_deg(degrees), sin_deg(degrees)};
        for (int k = 2; k <= MAX_MULTIPLE; ++k)
            r[k] = r[k - 1] * r[1];
    }

    Rotation operator[](int k) const {
        const Rotation p = r[k < 0 ? -k : k];
        return k < 0 ? Rotation{p.c, -p.s} : p;
    }
};

// The 126 terms need the sine or cosine of d D + m M + m1 M1 + f F; built
// from the multiples of the four arguments by angle addition, the whole
// theory costs eight trigonometric calls instead of 126 (the same angles to
// about 1e-15).
struct TermAngles {
    Multiples d;
    Multiples m;
    Multiples m1;
    Multiples f;

    explicit TermAngles(const LunarArguments& a) : d(a.d), m(a.m), m1(a.m1), f(a.f) {}

    Rotation of(const LunarTerm& term) const {
        return d[term.d] * m[term.m] * m1[term.m1] * f[term.f];
    }
};

template <std::size_t N>
double sum_sines(const std::array<LunarTerm, N>& terms, const TermAngles& angles, double e,
                 double e2) {
    double sum = 0.0;
    for (const LunarTerm& term : terms)
        sum += term.coefficient * term_factor(term, e, e2) * angles.of(term).s;
    return sum;
}

template <std::size_t N>
double sum_cosines(const std::array<LunarTerm, N>& terms, const TermAngles& angles, double e,
                   double e2) {
    double sum = 0.0;
    for (const LunarTerm& term : terms)
        sum += term.coefficient * term_factor(term, e, e2) * angles.of(term).c;
    return sum;
}

// Fraction of a lunation at which each principal phase falls.
constexpr std::array<double, 4> PHASE_FRACTIONS{0.0, 0.25, 0.5, 0.75};

}  // namespace

void moon_position(double ut, std::int16_t day, std::int16_t month, std::int16_t year, double& lon,
                   double& lat, double& parallax, double& semidiameter,
                   double& illuminated_fraction, double& shadow_u, double& ra, double& dec) {
    const double jde = julian_day(day + ut / 24.0, month, year) + delta_t_hours(year) / 24.0;
    const double t = julian_centuries(jde);
    const double t2 = t * t;
    const double t3 = t2 * t;

    LunarArguments a{};
    a.l1 = normalize_degrees(270.434164 + 481267.8831 * t - 0.001133 * t2 + 0.0000019 * t3);
    a.m = normalize_degrees(358.475833 + 35999.0498 * t - 0.000150 * t2 - 0.0000033 * t3);
    a.m1 = normalize_degrees(296.104608 + 477198.8491 * t + 0.009192 * t2 + 0.0000144 * t3);
    a.d = normalize_degrees(350.737486 + 445267.1142 * t - 0.001436 * t2 + 0.0000019 * t3);
    a.f = normalize_degrees(11.250889 + 483202.0251 * t - 0.003211 * t2 - 0.0000003 * t3);
    a.o = 259.183275 - 1934.142 * t + 0.002078 * t2 + 0.0000022 * t3;

    const double s1 = sin_deg(51.2 + 20.2 * t);
    a.l1 += 0.000233 * s1;
    a.m -= 0.001778 * s1;
    a.m1 += 0.000817 * s1;
    a.d += 0.002011 * s1;
    const double s2 = 0.003964 * sin_deg(346.56 + 132.87 * t - 0.0091731 * t2);
    a.l1 += s2;
    a.m1 += s2;
    a.d += s2;
    a.f += s2;
    const double s3 = sin_deg(a.o);
    a.l1 += 0.001964 * s3;
    a.m1 += 0.002541 * s3;
    a.d += 0.001964 * s3;
    a.f -= 0.024691 * s3;
    a.f -= 0.004328 * sin_deg(a.o + 275.05 - 2.3 * t);

    const double e = 1.0 - 0.002495 * t - 0.00000752 * t2;
    const double e2 = e * e;

    const TermAngles angles(a);
    lon = a.l1 + sum_sines(LONGITUDE_TERMS, angles, e, e2);
    const double b = sum_sines(LATITUDE_TERMS, angles, e, e2);
    lat = b * (1.0 - 0.0004664 * cos_deg(a.o) - 0.0000754 * cos_deg(a.o + 275.05 - 2.3 * t));
    parallax = sum_cosines(PARALLAX_TERMS, angles, e, e2);
    semidiameter = 0.272476 * parallax;

    double sun_ra = 0.0;
    double sun_dec = 0.0;
    double sun_lon = 0.0;
    double sun_distance = 0.0;
    double sun_semidiameter = 0.0;
    double sun_mean_anomaly = 0.0;
    sun_position(ut, day, month, year, true, &sun_ra, &sun_dec, &sun_lon, &sun_distance,
                 &sun_semidiameter, &sun_mean_anomaly);

    const double psi = acos_deg(cos_deg(lon - sun_lon) * cos_deg(lat));
    const double phase_angle =
        180.0 - psi -
        0.1468 * ((1.0 - 0.0549 * sin_deg(a.m1)) / (1.0 - 0.0167 * sin_deg(a.m))) * sin_deg(psi);
    illuminated_fraction = (1.0 + cos_deg(phase_angle)) / 2.0;

    shadow_u = 0.0059 + 0.0046 * cos_deg(a.m) - 0.0182 * cos_deg(a.m1) +
               0.0004 * cos_deg(2.0 * a.m1) - 0.0005 * cos_deg(a.m + a.m1);

    ecliptic_to_equatorial(ut, day, month, year, lon, lat, true, ra, dec);
}

double moon_distance_km(double ut, std::int16_t day, std::int16_t month, std::int16_t year) {
    double lon, lat, parallax, semidiameter, fraction, shadow_u, ra, dec;
    moon_position(ut, day, month, year, lon, lat, parallax, semidiameter, fraction, shadow_u, ra,
                  dec);
    return 6378.14 / sin_deg(parallax);
}

int moon_phase_time(double year_fraction, int phase, double& F, double& M, double& M1, double& T,
                    double& mean_jd, double& true_jd) {
    phase &= 3;
    const double k = static_cast<std::int32_t>((year_fraction - 1900.0) * 12.3685) +
                     PHASE_FRACTIONS[static_cast<std::size_t>(phase)];
    T = k / 1236.85;
    const double t2 = T * T;
    const double t3 = t2 * T;

    mean_jd = 2415020.75933 + 29.53058868 * k + 0.0001178 * t2 - 0.000000155 * t3 +
              0.00033 * sin_deg(166.56 + 132.87 * T - 0.009173 * t2);
    M = normalize_degrees(359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3);
    M1 = normalize_degrees(306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3);
    F = normalize_degrees(21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3);

    if (phase == 0 || phase == 2) {
        true_jd = mean_jd + (0.1734 - 0.000393 * T) * sin_deg(M) + 0.0021 * sin_deg(2 * M) -
                  0.4068 * sin_deg(M1) + 0.0161 * sin_deg(2 * M1) - 0.0004 * sin_deg(3 * M1) +
                  0.0104 * sin_deg(2 * F) - 0.0051 * sin_deg(M + M1) - 0.0074 * sin_deg(M - M1) +
                  0.0004 * sin_deg(2 * F + M) - 0.0004 * sin_deg(2 * F - M) -
                  0.0006 * sin_deg(2 * F + M1) + 0.0010 * sin_deg(2 * F - M1) +
                  0.0005 * sin_deg(M + 2 * M1);
    } else {
        true_jd = mean_jd + (0.1721 - 0.0004 * T) * sin_deg(M) + 0.0021 * sin_deg(2 * M) -
                  0.6280 * sin_deg(M1) + 0.0089 * sin_deg(2 * M1) - 0.0004 * sin_deg(3 * M1) +
                  0.0079 * sin_deg(2 * F) - 0.0119 * sin_deg(M + M1) - 0.0047 * sin_deg(M - M1) +
                  0.0003 * sin_deg(2 * F + M) - 0.0004 * sin_deg(2 * F - M) -
                  0.0006 * sin_deg(2 * F + M1) + 0.0021 * sin_deg(2 * F - M1) +
                  0.0003 * sin_deg(M + 2 * M1) + 0.0004 * sin_deg(M - 2 * M1) -
                  0.0003 * sin_deg(2 * M + M1);
        if (phase == 1)
            true_jd += 0.0028 - 0.0004 * cos_deg(M) + 0.0003 * cos_deg(M1);
        else
            true_jd += -0.0028 + 0.0004 * cos_deg(M) - 0.0003 * cos_deg(M1);
    }
    return 0;
}

}  // namespace obk
