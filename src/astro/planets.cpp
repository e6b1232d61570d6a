/*
 * Computes where a planet is at a given moment, as seen from the Sun and from the Earth, and
 * derives brightness and apparent size from that. planet_position is the hub: it shifts the moment
 * to ephemeris time, takes the heliocentric place from perturbed elliptic elements (Mercury to
 * Neptune) or from a trigonometric series (Pluto), and adds the Sun's geocentric vector to reach
 * the geocentric one. planet_quantity, planet_magnitude and planet_angular_diameter each call it
 * again and pick from its outputs. Table rows are found by subtracting BODY_MERCURY from the body
 * number, so row order must follow the body numbering. Bodies outside the planet range yield
 * zeros, not errors.
 */
#include "astro/planets.h"

#include <array>
#include <cmath>

#include "astro/calendar.h"
#include "astro/coords.h"
#include "astro/sun.h"

namespace obk {

namespace {

// Mean anomaly, degrees: constant + T + T squared (T in Julian centuries
// from 1900 January 0.5, ephemeris time), Mercury to Neptune.
struct MeanAnomalyPolynomial {
    double c0;
    double c1;
    double c2;
};

// Rows are reached as body - BODY_MERCURY, so their order matters. Pluto has no row because its
// place comes from a series that needs no mean anomaly from here.
constexpr auto MEAN_ANOMALIES = std::to_array<MeanAnomalyPolynomial>({
    {102.27938, 149472.51529, +0.000007},  // Mercury
    {212.60322, 58517.80387, +0.001286},   // Venus
    {319.51913, 19139.85475, +0.000181},   // Mars
    {225.32833, 3034.69202, -0.000722},    // Jupiter
    {175.46622, 1221.55147, -0.000502},    // Saturn
    {72.64878, 428.37911, +0.000079},      // Uranus
    {37.73063, 218.46134, -0.000070},      // Neptune
});
static_assert(MEAN_ANOMALIES.size() == 7);

// Pluto's heliocentric series, 1950.0 ecliptic. Coefficients in units of
// 0.000001 degree (longitude, latitude) and 0.000001 AU (radius vector);
// NO_TERM marks a term the series does not contain.
constexpr std::int32_t NO_TERM = 0;

// One angle, j J + s S + p P, with a sine and a cosine coefficient for each of longitude, latitude
// and radius. The multiples fit in 8 bits, but coefficients such as -19977972 need 32.
struct PlutoTerm {
    std::int8_t j;
    std::int8_t s;
    std::int8_t p;
    std::int32_t lon_sin;
    std::int32_t lon_cos;
    std::int32_t lat_sin;
    std::int32_t lat_cos;
    std::int32_t r_sin;
    std::int32_t r_cos;
};

constexpr auto PLUTO_TERMS = std::to_array<PlutoTerm>({
    // J   S   P    lon sin    lon cos    lat sin    lat cos     r sin      r cos
    {0, 0, 1, -19977972, 19667536, -5323113, -15024245, 6623876, 6955990},
    {0, 0, 2, 987114, -4939350, 3497557, 1735457, -1181808, -54836},
    {0, 0, 3, 577978, 1226898, -1059559, 299464, 163227, -139603},
    {0, 0, 4, -334695, -201966, 189102, -285383, -3644, 48144},
    {0, 0, 5, 130519, -29025, 14231, 101218, -6268, -8851},
    {0, 0, 6, -39851, 28968, -29164, -27461, 3111, -408},
    {0, 1, -1, 20387, -9832, 4935, 11282, -621, 2223},
    {0, 1, 0, -3986, -4954, 312, -128, 438, 450},
    {0, 1, 1, -5817, -3365, 2057, -904, -153, 61},
    {0, 1, 2, -3903, 2895, 19, -674, -3, 79},
    {0, 1, 3, -738, 3443, -307, -576, 50, 54},
    {0, 2, -2, 1234, 472, -65, 39, -1, -22},
    {0, 2, -1, 1101, -894, -97, 208, 84, -48},
    {0, 2, 0, 625, -1214, NO_TERM, -160, -30, 61},
    {1, -1, 0, 2485, -486, -177, 259, 26, -39},
    {1, -1, 1, 852, -1407, 15, 235, -19, -40},
    {1, 0, -3, -948, 1073, 578, -293, -321, 42},
    {1, 0, -2, -2309, -1024, -294, 694, 797, -792},
    {1, 0, -1, 7047, 770, 156, 201, -4, 4564},
    {1, 0, 0, 1184, -344, 294, 829, 852, 855},
    {1, 0, 1, 394, -55, -123, -31, -88, -82},
    {1, 0, 2, 119, -264, NO_TERM, NO_TERM, 21, -12},
    {1, 0, 3, -46, -156, NO_TERM, NO_TERM, -14, 6},
    {1, 0, 4, -77, -33, NO_TERM, NO_TERM, NO_TERM, NO_TERM},
    {1, 1, -3, -34, -26, NO_TERM, NO_TERM, NO_TERM, NO_TERM},
    {1, 1, -2, -43, NO_TERM, NO_TERM, NO_TERM, NO_TERM, NO_TERM},
    {1, 1, -1, -15, 21, NO_TERM, NO_TERM, NO_TERM, NO_TERM},
    {2, 0, -3, 10, 22, NO_TERM, NO_TERM, -6, 1},
    {2, 0, -2, -57, -32, NO_TERM, NO_TERM, 13, -23},
    {2, 0, -1, 158, -43, NO_TERM, NO_TERM, 25, 107},
    {2, 0, 0, NO_TERM, NO_TERM, NO_TERM, NO_TERM, 25, 16},
});
// Checks the number of rows only; a wrong multiple or coefficient would still compile.
static_assert(PLUTO_TERMS.size() == 31);

}  // namespace

// Mean orbital elements, Mercury to Neptune: L, i, node and perihelion
// argument in degrees (constant, per century, per century squared, per
// century cubed), e dimensionless, a in AU; T from 1900 January 0.5 (ET).
constexpr std::array<PlanetElements, 7> PLANET_ELEMENTS = std::to_array<PlanetElements>({
    {
        // Mercury
        {178.179078, 149474.07078, 0.0003011, 0.0},
        {0.20561421, 0.00002046, -0.00000003, 0.0},
        {7.002881, 0.0018608, -0.0000183, 0.0},
        {47.145944, 1.1852083, 0.0001739, 0.0},
        {28.753753, 0.3702806, 0.0001208, 0.0},
        0.3870986,
    },
    {
        // Venus
        {342.767053, 58519.21191, 0.0003097, 0.0},
        {0.00682069, -0.00004774, 0.000000091, 0.0},
        {3.393631, 0.0010058, -0.000001, 0.0},
        {75.779647, 0.89985, 0.00041, 0.0},
        {54.384186, 0.5081861, -0.0013864, 0.0},
        0.7233316,
    },
    {
        // Mars
        {293.737334, 19141.69551, 0.0003107, 0.0},
        {0.0933129, 0.000092064, -0.000000077, 0.0},
        {1.850333, -0.000675, 0.0000126, 0.0},
        {48.786442, 0.7709917, -0.0000014, -0.00000533},
        {285.431761, 1.0697667, 0.0001313, 0.00000414},
        1.5236883,
    },
    {
        // Jupiter
        {238.049257, 3036.301986, 0.0003347, -0.00000165},
        {0.04833475, 0.00016418, -0.0000004676, -0.0000000017},
        {1.308736, -0.0056961, 0.0000039, 0.0},
        {99.443414, 1.01053, 0.00035222, -0.00000851},
        {273.277558, 0.5994317, 0.00070405, 0.00000508},
        5.202561,
    },
    {
        // Saturn
        {266.564377, 1223.509884, 0.0003245, -0.0000058},
        {0.05589232, -0.0003455, -0.00000728, 0.00000000074},
        {2.492519, -0.0039189, -0.00001549, 0.00000004},
        {112.790414, 0.8731951, -0.00015218, -0.00000531},
        {338.3078, 1.0852207, 0.00097854, 0.00000992},
        9.554747,
    },
    {
        // Uranus
        {244.19747, 429.863546, 0.000316, -0.0000006},
        {0.0463444, -0.00002658, 0.0000395, 0.0},
        {0.772464, 0.0006253, 0.0000395, 0.0},
        {73.477111, 0.4986678, 0.0013117, 0.0},
        {98.071581, 0.985765, -0.0010745, -0.00000061},
        19.21814,
    },
    {
        // Neptune
        {84.457994, 219.885914, 0.0003205, -0.0000006},
        {0.00899704, 0.00000633, 0.000000002, 0.0},
        {1.779242, -0.0095436, -0.0000091, 0.0},
        {130.681389, 1.098935, 0.00024987, -0.000004718},
        {276.045975, 0.3256394, 0.00014095, 0.000004113},
        30.10957,
    },
});
static_assert(PLANET_ELEMENTS.size() == 7);

// Apparent diameter at 1 AU, arcseconds, Mercury to Pluto.
constexpr std::array<PlanetDiameter, 8> PLANET_DIAMETERS = std::to_array<PlanetDiameter>({
    {BODY_MERCURY, 6.74},
    {BODY_VENUS, 16.92},
    {BODY_MARS, 9.36},
    {BODY_JUPITER, 196.74},
    {BODY_SATURN, 165.6},
    {BODY_URANUS, 65.8},
    {BODY_NEPTUNE, 62.2},
    {BODY_PLUTO, 8.2},
});
// The body stored in a row is not consulted by planet_angular_diameter, which indexes by position.
// A row inserted out of order would give the wrong diameter without failing this check.
static_assert(PLANET_DIAMETERS.size() == 8);

namespace {

double evaluate(const ElementPolynomial& p, double t) {
    return p.c0 + p.c1 * t + p.c2 * t * t + p.c3 * t * t * t;
}

// Requires a body from Mercury to Neptune, since the index is not checked. The result is reduced
// to one turn before perturbations multiplies it by small integers.
double mean_anomaly(BodyId body, double t) {
    const MeanAnomalyPolynomial& p = MEAN_ANOMALIES[body - BODY_MERCURY];
    return normalize_degrees(p.c0 + p.c1 * t + p.c2 * t * t);
}

// The moment in ephemeris time: its Julian Day, centuries from 1900
// January 0.5, and its calendar quadruple for the frame conversions.
struct EphemerisMoment {
    double jde;
    double t;
    // Hours of ephemeris time, although the field is called ut; it goes with day, month and year
    // below as one set and must not be mixed with the caller's UT date.
    double ut;
    std::int16_t day;
    std::int16_t month;
    std::int16_t year;
};

// Adds delta T to the UT moment, then converts the sum back to a calendar date, because the frame
// conversions take a date and hours, not a Julian Day.
EphemerisMoment ephemeris_moment(double ut, std::int16_t day, std::int16_t month,
                                 std::int16_t year) {
    EphemerisMoment m{};
    m.jde = julian_day(day + ut / 24.0, month, year) + delta_t_hours(year) / 24.0;
    m.t = julian_centuries(m.jde);
    double et_day = 0.0;
    // The date is rebuilt from the shifted day since delta T can carry it past midnight: 23.99 h
    // UT with a delta T of 0.02 h becomes 0.01 h on the next day, possibly in another month or
    // year.
    calendar_from_jd(m.jde, et_day, m.month, m.year);
    // The cast drops the fraction of the day, and the next line turns that same fraction into
    // hours.
    m.day = static_cast<std::int16_t>(et_day);
    m.ut = (et_day - m.day) * 24.0;
    return m;
}

// Corrections of the elliptic motion; all zero unless a planet's theory
// lists them.
struct Perturbations {
    double dL = 0.0;  // mean longitude, degrees
    double dM = 0.0;  // mean anomaly, degrees
    double de = 0.0;  // eccentricity
    double da = 0.0;  // semi-major axis, AU
    double dl = 0.0;  // heliocentric longitude, degrees
    double db = 0.0;  // heliocentric latitude, degrees
    double dr = 0.0;  // radius vector, AU
};

// m0 is the Sun's mean anomaly (degrees), e the unperturbed eccentricity.
Perturbations perturbations(BodyId body, double t, double m0, double e) {
    Perturbations p;
    const double me = mean_anomaly(BODY_MERCURY, t);
    const double mv = mean_anomaly(BODY_VENUS, t);
    const double mm = mean_anomaly(BODY_MARS, t);
    const double mj = mean_anomaly(BODY_JUPITER, t);

    // Arguments of the outer planets' mutual perturbations.
    const double nu = t / 5.0 + 0.1;
    // These angles are left unreduced because they are used only inside sines and cosines. The nu
    // above is a slow time variable, 0.3 at t = 1, and is unrelated to the true anomaly called nu
    // in elliptic_place.
    const double P = 237.47555 + 3034.9061 * t;
    const double Q = 265.91650 + 1222.1139 * t;
    const double S = 243.51721 + 428.4677 * t;
    const double G = 83.76922 + 218.4901 * t;
    // The two rates nearly cancel: 2 x 218.4901 - 428.4677 = 8.5125 degrees per century, a period
    // of about 4200 years. That makes H the argument of the large, slow terms of Uranus and
    // Neptune.
    const double H = 2.0 * G - S;

    switch (body) {
    case BODY_MERCURY:
        p.dl = 0.00204 * cos_deg(5 * mv - 2 * me + 12.220) +
               0.00103 * cos_deg(2 * mv - me - 160.692) + 0.00091 * cos_deg(2 * mj - me - 37.003) +
               0.00078 * cos_deg(5 * mv - 3 * me + 10.137);
        p.dr = 0.000007525 * cos_deg(2 * mj - me + 53.013) +
               0.000006802 * cos_deg(5 * mv - 3 * me - 259.918) +
               0.000005457 * cos_deg(2 * mv - 2 * me - 71.188) +
               0.000003569 * cos_deg(5 * mv - me - 77.75);
        break;
    case BODY_VENUS:
        p.dL = 0.00077 * sin_deg(237.24 + 150.27 * t);
        // Equal shifts cancel in the L - M of elliptic_place, so the perihelion stays put and the
        // planet moves along its ellipse through the changed true anomaly.
        p.dM = p.dL;
        p.dl = 0.00313 * cos_deg(2 * m0 - 2 * mv - 148.225) +
               0.00198 * cos_deg(3 * m0 - 3 * mv + 2.565) + 0.00136 * cos_deg(m0 - mv - 119.107) +
               0.00096 * cos_deg(3 * m0 - 2 * mv - 135.912) + 0.00082 * cos_deg(mj - mv - 208.087);
        p.dr = 0.000022501 * cos_deg(2 * m0 - 2 * mv - 58.208) +
               0.000019045 * cos_deg(3 * m0 - 3 * mv + 92.577) +
               0.000006887 * cos_deg(mj - mv - 118.090) + 0.000005172 * cos_deg(m0 - mv - 29.110) +
               0.000003620 * cos_deg(5 * m0 - 4 * mv - 104.208) +
               0.000003283 * cos_deg(4 * m0 - 4 * mv + 63.513) +
               0.000003074 * cos_deg(2 * mj - 2 * mv - 55.167);
        break;
    // The braces give x its own scope; without them the later case labels would jump over its
    // initialisation, which C++ rejects.
    case BODY_MARS: {
        // Another near-cancellation: with the Sun's anomaly advancing about 35999.05 degrees per
        // century, x changes by only some 18.6 degrees per century. The correction is therefore
        // almost constant over a few years.
        const double x = 3 * mj - 8 * mm + 4 * m0;
        p.dL = -0.01133 * sin_deg(x) - 0.00933 * cos_deg(x);
        p.dM = p.dL;
        p.dl = 0.00705 * cos_deg(mj - mm - 48.958) + 0.00607 * cos_deg(2 * mj - mm - 188.350) +
               0.00445 * cos_deg(2 * mj - 2 * mm - 191.897) +
               0.00388 * cos_deg(m0 - 2 * mm + 20.495) + 0.00238 * cos_deg(m0 - mm + 35.097) +
               0.00204 * cos_deg(2 * m0 - 3 * mm + 158.638) +
               0.00177 * cos_deg(3 * mm - mv - 57.602) +
               0.00136 * cos_deg(2 * m0 - 4 * mm + 154.093) + 0.00104 * cos_deg(mj + 17.618);
        p.dr = 0.000053227 * cos_deg(mj - mm + 41.1306) +
               0.000050989 * cos_deg(2 * mj - 2 * mm - 101.9847) +
               0.000038278 * cos_deg(2 * mj - mm - 98.3292) +
               0.000015996 * cos_deg(m0 - mm - 55.555) +
               0.000014764 * cos_deg(2 * m0 - 3 * mm + 68.622) +
               0.000008966 * cos_deg(mj - 2 * mm + 43.615) +
               0.000007914 * cos_deg(3 * mj - 2 * mm - 139.737) +
               0.000007004 * cos_deg(2 * mj - 3 * mm - 102.888) +
               0.000006620 * cos_deg(m0 - 2 * mm + 113.202) +
               0.000004930 * cos_deg(3 * mj - 3 * mm - 76.243) +
               0.000004693 * cos_deg(3 * m0 - 5 * mm + 190.603) +
               0.000004571 * cos_deg(2 * m0 - 4 * mm + 244.702) +
               0.000004409 * cos_deg(3 * mj - mm - 115.828);
        break;
    }
    case BODY_JUPITER: {
        // V advances by 5 x 1222.1139 - 2 x 3034.9061 = 40.7573 degrees per century, a period near
        // 883 years. Saturn uses the same argument, with a larger coefficient of opposite sign.
        const double V = 5 * Q - 2 * P;
        // Only the mean longitude changes here, so the planet is turned along its orbit by dL
        // while its anomaly and radius stay as the unperturbed ellipse gives them.
        p.dL = (0.3314 - 0.0103 * nu) * sin_deg(V) - 0.0644 * nu * cos_deg(V);
        break;
    }
    case BODY_SATURN: {
        const double V = 5 * Q - 2 * P;
        const double Z = Q - P;
        p.dL = (0.1609 * nu - 0.0105) * cos_deg(V) + (0.0182 * nu - 0.8142) * sin_deg(V) -
               0.1488 * sin_deg(Z) - 0.0408 * sin_deg(2 * Z) + 0.0856 * sin_deg(Z) * cos_deg(Q) +
               0.0813 * cos_deg(Z) * sin_deg(Q);
        break;
    }
    case BODY_URANUS: {
        const double Z = S - P;
        const double Y = S - Q;
        const double X = G - S;
        const double W = 2 * P - 6 * Q + 3 * S;
        // Each sine and cosine once: they recur through the six corrections.
        const double sH = sin_deg(H), cH = cos_deg(H);
        const double s2H = sin_deg(2 * H), c2H = cos_deg(2 * H);
        const double sS = sin_deg(S), cS = cos_deg(S);
        const double s2S = sin_deg(2 * S), c2S = cos_deg(2 * S);
        const double sY = sin_deg(Y), cY = cos_deg(Y);
        const double sX = sin_deg(X), cX = cos_deg(X);
        const double s2X = sin_deg(2 * X), c2X = cos_deg(2 * X);
        const double sZ = sin_deg(Z);
        p.dL = 0.008122 * sin_deg(W) + (0.864319 - 0.001583 * nu) * sH +
               (0.082222 - 0.006833 * nu) * cH + 0.036017 * s2H - 0.003019 * c2H;
        const double K = 0.120303 * sH + (0.019472 - 0.000947 * nu) * cH + 0.006197 * s2H;
        // L - M is the longitude of the perihelion, so K / e is the shift of the perihelion.
        // Dividing by a small eccentricity magnifies it: 0.120303 / 0.0463 is about 2.6 degrees,
        // far more than K itself.
        p.dM = p.dL - K / e;
        p.de = (0.0000163 * nu - 0.0003349) * sH + 0.0020981 * cH + 0.0001311 * c2H;
        p.da = -0.003825 * cH;
        p.dl = (0.010122 - 0.000988 * nu) * sin_deg(S + Y) +
               (-0.038581 + 0.002031 * nu - 0.001910 * nu * nu) * cos_deg(S + Y) +
               (0.034964 - 0.001038 * nu + 0.000868 * nu * nu) * cos_deg(2 * S + Y) +
               0.005594 * sin_deg(S + 3 * X) - 0.014808 * sZ - 0.005794 * sY + 0.002347 * cY +
               0.009872 * sX + 0.008803 * s2X - 0.004308 * sin_deg(3 * X);
        // The factored products are angle additions written out: the last bracket equals sin(2S +
        // 2X), which is sin(2G) because X = G - S.
        p.db = (0.000458 * sY - 0.000642 * cY - 0.000517 * cos_deg(4 * X)) * sS -
               (0.000347 * sY + 0.000853 * cY + 0.000517 * sin_deg(4 * Y)) * cS +
               0.000403 * (c2X * s2S + s2X * c2S);
        // The constant -0.025948 AU applies at every date, so dr does not average to zero. The two
        // 0.001388 products together make 0.001388 sin(2S + Y).
        p.dr = -0.025948 + 0.004985 * cos_deg(Z) - 0.001230 * cS + 0.003354 * cY +
               (0.005795 * cS - 0.001165 * sS + 0.001388 * c2S) * sY +
               (0.001351 * cS + 0.005702 * sS + 0.001388 * s2S) * cY + 0.000904 * c2X +
               0.000894 * (cX - cos_deg(3 * X));
        break;
    }
    case BODY_NEPTUNE: {
        const double Z = G - P;
        const double Y = G - Q;
        const double X = G - S;
        const double sH = sin_deg(H), cH = cos_deg(H);
        const double s2H = sin_deg(2 * H), c2H = cos_deg(2 * H);
        const double s2X = sin_deg(2 * X), c2X = cos_deg(2 * X);
        const double sG = sin_deg(G), cG = cos_deg(G);
        p.dL = (0.001089 * nu - 0.589833) * sH + (0.004658 * nu - 0.056094) * cH - 0.024286 * s2H;
        const double K = 0.024039 * sH - 0.025303 * cH + 0.006206 * s2H - 0.005992 * c2H;
        // The same perihelion relation as for Uranus, with an even smaller divisor: 0.024039 /
        // 0.0090 is about 2.7 degrees.
        p.dM = p.dL - K / e;
        p.de = 0.0004389 * sH + 0.0004262 * cH + 0.0001129 * s2H + 0.0001089 * c2H;
        p.da = 0.008189 * cH - 0.000817 * sH + 0.000781 * c2H;
        p.dl = -0.009556 * sin_deg(Z) - 0.005178 * sin_deg(Y) + 0.002572 * s2X -
               0.002972 * c2X * sG - 0.002833 * s2X * cG;
        p.db = 0.000336 * c2X * sG + 0.000364 * s2X * cG;
        p.dr = -0.040596 + 0.004992 * cos_deg(Z) + 0.002744 * cos_deg(Y) + 0.002044 * cos_deg(X) +
               0.001051 * c2X;
        break;
    }
    default:
        break;
    }
    return p;
}

struct HeliocentricPlace {
    double l;  // longitude, degrees
    double b;  // latitude, degrees
    double r;  // radius vector, AU
};

// Mercury to Neptune: perturbed elliptic orbit rotated onto the ecliptic.
HeliocentricPlace elliptic_place(BodyId body, double t, double m0) {
    const PlanetElements& el = PLANET_ELEMENTS[body - BODY_MERCURY];
    // The polynomial counts whole revolutions, so it is reduced to one turn: for Mercury at t = 1
    // it gives 149652.2502 degrees, which becomes 252.2502.
    double L = normalize_degrees(evaluate(el.mean_longitude, t));
    double e = evaluate(el.eccentricity, t);
    const double i = normalize_degrees(evaluate(el.inclination, t));
    const double node = normalize_degrees(evaluate(el.node, t));
    double a = el.semi_major_axis;
    // The perihelion argument is not needed: the mean-anomaly polynomial
    // stands in for L - w - node.
    double M = mean_anomaly(body, t);

    // Must run before e is corrected below, since the K / e terms expect the unperturbed
    // eccentricity.
    const Perturbations p = perturbations(body, t, m0, e);
    L += p.dL;
    M += p.dM;
    e += p.de;
    a += p.da;

    // Solved with the corrected M and e; the true anomaly and the radius that follow must use this
    // same pair, or the angle and the distance would belong to different ellipses.
    const double ecc = solve_kepler(M, e);
    const double nu = true_anomaly(e, ecc);
    HeliocentricPlace h{};
    h.r = radius_from_anomaly(a, e, ecc) + p.dr;
    // The planet's angle from the ascending node, measured in the orbit plane. L - M supplies the
    // perihelion longitude, nu the angle from the perihelion, and taking off the node moves the
    // zero point.
    const double u = normalize_degrees(L + nu - M - node);
    // Projects u onto the ecliptic; the cosine part is passed first, and using both parts keeps
    // the quadrant. For an inclination of 7 degrees, u = 45 becomes about 44.79.
    const double orbit_longitude =
        normalize_degrees(atan2_deg(cos_deg(u), cos_deg(i) * sin_deg(u)));
    // The correction is added after the reduction to one turn, so the longitude may end slightly
    // below 0 or above 360.
    h.l = normalize_degrees(orbit_longitude + node) + p.dl;
    h.b = asin_deg(sin_deg(i) * sin_deg(u)) + p.db;
    return h;
}

}  // namespace

void pluto_heliocentric_1950(double jde, double& longitude, double& latitude, double& radius) {
    const double t = julian_centuries(jde);
    const double J = normalize_degrees(238.74 + 3034.9057 * t);
    const double S = normalize_degrees(267.26 + 1222.1138 * t);
    const double P = normalize_degrees(93.48 + 144.96 * t);

    double sum_lon = 0.0;
    double sum_lat = 0.0;
    double sum_r = 0.0;
    for (const PlutoTerm& term : PLUTO_TERMS) {
        // The same angle serves all three sums, so its sine and cosine are taken once per row.
        // NO_TERM entries are zero and drop out of the products.
        const double alpha = term.j * J + term.s * S + term.p * P;
        const double s = sin_deg(alpha);
        const double c = cos_deg(alpha);
        sum_lon += term.lon_sin * s + term.lon_cos * c;
        sum_lat += term.lat_sin * s + term.lat_cos * c;
        sum_r += term.r_sin * s + term.r_cos * c;
    }
    // The sums are in millionths and are scaled here. The first row alone swings the longitude by
    // up to about 28 degrees around the uniform motion of 144.96 degrees per century.
    longitude = normalize_degrees(93.297471 + 144.96 * t + sum_lon / 1000000.0);
    // A southern latitude leaves here as 360 - d: -3.909434 would become 356.090566.
    // precess_1950_ecliptic takes just its sine and cosine, and hands back a signed latitude.
    latitude = normalize_degrees(-3.909434 + sum_lat / 1000000.0);
    radius = 40.724725 + sum_r / 1000000.0;
}

// Rotates the place in situ from the 1950.0 ecliptic to that of the date. Both inputs are copied
// to radians first, so writing the latitude before the longitude is harmless.
void precess_1950_ecliptic(double jde, double& longitude, double& latitude) {
    constexpr double DEGREES_PER_RADIAN = 57.2957795;
    constexpr double TWO_PI = 2.0 * 3.141592653589793;
    // Centuries from 1950: the first part counts from 2000 and the 0.5 moves the origin back fifty
    // years. JD 2433282.5 gives 0 and JD 2451545.0 gives 0.5.
    const double tau = (jde - 2451545.0) / 36525.0 + 0.5;
    const double lambda0 = longitude / DEGREES_PER_RADIAN;
    const double beta0 = latitude / DEGREES_PER_RADIAN;

    // Angles of the ecliptic of the date on that of 1950.0, radians.
    const double eta = 0.000228 * tau;
    // Accumulated precession in longitude, in radians; at tau = 0.5 it is 0.01219, or about 0.70
    // degree.
    const double p = (0.0243764 + 0.00000539 * tau) * tau;
    const double pi_node = 3.044;

    // A, B and Cc are the components of the unit vector to the body, with B along the line where
    // the two ecliptics cross and Cc towards the pole of the new one.
    const double A = std::cos(eta) * std::cos(beta0) * std::sin(pi_node - lambda0) -
                     std::sin(eta) * std::sin(beta0);
    const double B = std::cos(beta0) * std::cos(pi_node - lambda0);
    const double Cc = std::sin(eta) * std::cos(beta0) * std::sin(pi_node - lambda0) +
                      std::cos(eta) * std::sin(beta0);

    // This is the arcsine of Cc, written as an arctangent; the factored 1 - Cc squared keeps
    // precision when Cc is close to 1 or -1.
    latitude = std::atan(Cc / std::sqrt((1.0 - Cc) * (1.0 + Cc))) * DEGREES_PER_RADIAN;
    // The arctangent of A / B covers half a circle, so the other branch adds half a turn when B is
    // not positive. At tau = 0 the two steps return the longitude unchanged.
    if (B > 0.0)
        longitude = frac_positive((pi_node + p - std::atan(A / B)) / TWO_PI) * 360.0;
    else
        longitude = frac_positive((pi_node + p - std::atan(A / B)) / TWO_PI + 0.5) * 360.0;
}

// Guards the table lookups by body number, and relies on Mercury to Pluto being numbered without
// gaps. The Sun and the Earth fall outside the range.
bool is_planet(int body) {
    return body >= BODY_MERCURY && body <= BODY_PLUTO;
}

// The magnitude at 1 AU from both the Sun and the Earth with a fully lit disc, which is where the
// distance and phase term in planet_magnitude vanishes.
double planet_magnitude_base(int body) {
    switch (body) {
    case BODY_MERCURY:
        return -0.42;
    case BODY_VENUS:
        return -4.4;
    case BODY_MARS:
        return -1.52;
    case BODY_JUPITER:
        return -9.4;
    case BODY_SATURN:
        return -8.88;
    case BODY_URANUS:
        return -7.19;
    case BODY_NEPTUNE:
        return -6.87;
    case BODY_PLUTO:
        return -1.0;
    default:
        return 0.0;
    }
}

int planet_position(int body, double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                    bool apparent, double& ra, double& dec, double& delta,
                    double& illuminated_fraction, double& elongation, double& helio_lat,
                    double& helio_lon, double& radius) {
    // Cleared first so that a body that is not a planet leaves zeros. The return value is 0 in
    // that case too, so callers cannot tell the cases apart by it; ra and dec also stay 0 when
    // apparent is false.
    ra = dec = delta = illuminated_fraction = elongation = helio_lat = helio_lon = radius = 0.0;
    if (!is_planet(body))
        return 0;

    const EphemerisMoment et = ephemeris_moment(ut, day, month, year);

    double sun_ra = 0.0;
    double sun_dec = 0.0;
    double Ls = 0.0;
    double R = 0.0;
    double sun_semidiameter = 0.0;
    double Ms = 0.0;
    sun_position(ut, day, month, year, false, &sun_ra, &sun_dec, &Ls, &R, &sun_semidiameter, &Ms);

    HeliocentricPlace h{};
    if (body == BODY_PLUTO) {
        // The series gives a 1950.0 place, so it has to be precessed to the date before the Sun's
        // longitude is subtracted from it below.
        pluto_heliocentric_1950(et.jde, h.l, h.b, h.r);
        precess_1950_ecliptic(et.jde, h.l, h.b);
    } else {
        h = elliptic_place(static_cast<BodyId>(body), et.t, Ms);
    }

    const double cos_b = cos_deg(h.b);
    // The axes are turned so that x points at the Sun's longitude, which lets R be added to x
    // alone. With r = 1.52, R = 1 and no latitude, opposition gives x = -0.52 and conjunction
    // 2.52.
    const double x = h.r * cos_b * cos_deg(h.l - Ls) + R;
    const double y = h.r * cos_b * sin_deg(h.l - Ls);
    const double z = h.r * sin_deg(h.b);
    delta = std::sqrt(x * x + y * y + z * z);
    // This is (1 + cos i) / 2 for the Sun-planet-Earth angle i. With r = 0.72 and R = 1, a planet
    // between Earth and Sun has delta = 0.28 and gives 0; beyond the Sun, delta = 1.72 gives 1.
    illuminated_fraction = (h.r + delta + R * cos_b * cos_deg(h.l - Ls)) / (2.0 * delta);
    // The law of cosines at the Earth's corner of the triangle. The result lies between 0 and 180
    // and does not tell east of the Sun from west.
    elongation = acos_deg((R * R + delta * delta - h.r * h.r) / (2.0 * R * delta));
    helio_lat = h.b;
    helio_lon = h.l;
    radius = h.r;

    if (apparent) {
        // Adding Ls undoes the turn of the axes made for x and y. The helio outputs above are
        // already set and are not affected by this block.
        const double geo_lon = normalize_degrees(atan2_deg(x, y) + Ls);
        const double geo_lat = asin_deg(h.r * sin_deg(h.b) / delta);
        // The ephemeris date from et is used for every frame conversion here, so that obliquity
        // and nutation refer to the same instant as the planet's place.
        ecliptic_to_equatorial(et.ut, et.day, et.month, et.year, geo_lon, geo_lat, true, ra, dec);
        double dpsi = 0.0;
        double deps = 0.0;
        // Must come before apparent_place_correction, which takes dpsi and deps together with the
        // ra and dec just computed.
        nutation(et.ut, et.day, et.month, et.year, dpsi, deps);
        const double eps = obliquity(et.ut, et.day, et.month, et.year, false);
        apparent_place_correction(ra, dec, eps, Ls, dpsi, deps);
    }
    return 0;
}

// Runs the whole calculation and returns one slot. Slots the chosen body does not fill stay 0, so
// a zero may mean "not provided" rather than a real value.
double planet_quantity(int body, double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                       int which) {
    std::array<double, PLANET_QUANTITY_SLOTS> slots{};
    if (is_planet(body)) {
        double ra = 0.0;
        double dec = 0.0;
        // Slots: 0 distance from the Earth, 1 radius vector, 5 and 6 heliocentric longitude and
        // latitude, 7 elongation, 8 illuminated fraction. The right ascension and declination are
        // not stored, being 0 without the apparent step.
        planet_position(body, ut, day, month, year, false, ra, dec, slots[0], slots[8], slots[7],
                        slots[6], slots[5], slots[1]);
    } else if (body >= BODY_SUN && body <= BODY_EARTH) {
        // Slots: 1 distance, 2 semi-diameter, 3 mean anomaly, 4 longitude, 9 declination, 10 right
        // ascension. The Sun and the Earth give the same values, and slot 1 is shared with the
        // planets' radius vector.
        sun_position(ut, day, month, year, false, &slots[10], &slots[9], &slots[4], &slots[1],
                     &slots[2], &slots[3]);
    }
    // Checked before indexing; an unknown number gives 0 although the position has already been
    // computed.
    if (which < 0 || which >= PLANET_QUANTITY_SLOTS)
        return 0.0;
    return slots[which];
}

double planet_magnitude(int body, double ut, std::int16_t day, std::int16_t month,
                        std::int16_t year) {
    if (!is_planet(body))
        return 0.0;
    double ra, dec, delta, fraction, elongation, lat, lon, r;
    planet_position(body, ut, day, month, year, false, ra, dec, delta, fraction, elongation, lat,
                    lon, r);
    // A nearly dark disc gets a fixed faint value, because dividing by the square root of a
    // fraction near 0 would send the logarithm towards infinity.
    if (fraction < 0.00001)
        return 21.0;
    // Dimming with both distances and with phase. Jupiter at r = 5.2, delta = 4.2 and fully lit
    // gives -9.4 + 5 log10(21.84), about -2.70; a half-lit disc would add about 0.75.
    return planet_magnitude_base(body) + 5.0 * std::log10(r * delta / std::sqrt(fraction));
}

double planet_angular_diameter(int body, double ut, std::int16_t day, std::int16_t month,
                               std::int16_t year) {
    if (!is_planet(body))
        return 0.0;
    double ra, dec, delta, fraction, elongation, lat, lon, r;
    planet_position(body, ut, day, month, year, false, ra, dec, delta, fraction, elongation, lat,
                    lon, r);
    // The is_planet test above keeps this index within the eight rows, Pluto being the last.
    const double half = PLANET_DIAMETERS[body - BODY_MERCURY].arcseconds_at_1_au / 2.0;
    // Apparent size falls in proportion to distance: Jupiter at 4.2 AU gives 196.74 / 4.2, about
    // 46.8 arcseconds across.
    return half / delta * 2.0;
}

}  // namespace obk
