/*
 * Computes sidereal time and carries positions between the ecliptic, equatorial, horizontal and
 * topocentric frames. The functions hold no mutable state; dates go in as plain numbers and most
 * results come back through reference arguments. Sidereal time leads to the hour angle behind
 * altitude, azimuth and parallax, while nutation, obliquity and precession feed the apparent place
 * of a star. Right ascension is in hours and other angles are in degrees, except nutation in
 * arcseconds, so factors of 15 and 3600 mark the unit changes. The two-argument arctangent is
 * called with the cosine part first.
 */
#include "astro/coords.h"

#include <cmath>

#include "astro/sun.h"

namespace obk {

namespace {

constexpr int BODY_MOON = 1;
// Equatorial horizontal parallax of the Sun at 1 AU: 8.794 arcseconds.
constexpr double SOLAR_PARALLAX_DEG = 8.794 / 3600.0;
constexpr double EARTH_RADIUS_M = 6378140.0;
// Polar over equatorial radius of the Earth.
constexpr double EARTH_AXIS_RATIO = 0.99664719;
constexpr double ABERRATION_ARCSEC = -20.49;

// One term of the nutation series: (c0 + c1 T) times sin (longitude) or cos
// (obliquity) of the argument m_l L + m_l1 L1 + m_m M + m_m1 M1 + m_o O.
struct NutationTerm {
    double c0;  // arcseconds
    double c1;  // arcseconds per century
    int m_l;    // Sun's mean longitude
    int m_l1;   // Moon's mean longitude
    int m_m;    // Sun's mean anomaly
    int m_m1;   // Moon's mean anomaly
    int m_o;    // longitude of the Moon's ascending node
};

// Nutation in longitude, sine terms, arcseconds.
constexpr NutationTerm NUTATION_LONGITUDE[] = {
    {-17.2327, -0.01737, 0, 0, 0, 0, 1}, {-1.2729, -0.00013, 2, 0, 0, 0, 0},
    {0.2088, 0.0, 0, 0, 0, 0, 2},        {-0.2037, 0.0, 0, 2, 0, 0, 0},
    {0.1261, -0.00031, 0, 0, 1, 0, 0},   {0.0675, 0.0, 0, 0, 0, 1, 0},
    {-0.0497, 0.00012, 2, 0, 1, 0, 0},   {-0.0342, 0.0, 0, 2, 0, 0, -1},
    {-0.0261, 0.0, 0, 2, 0, 1, 0},       {0.0214, 0.0, 2, 0, -1, 0, 0},
    {-0.0149, 0.0, 2, -2, 0, 1, 0},      {0.0124, 0.0, 2, 0, 0, 0, -1},
    {0.0114, 0.0, 0, 2, 0, -1, 0},
};
static_assert(sizeof(NUTATION_LONGITUDE) / sizeof(NUTATION_LONGITUDE[0]) == 13);

// Nutation in obliquity, cosine terms, arcseconds.
constexpr NutationTerm NUTATION_OBLIQUITY[] = {
    {9.2100, 0.00091, 0, 0, 0, 0, 1}, {0.5522, -0.00029, 2, 0, 0, 0, 0},
    {-0.0904, 0.0, 0, 0, 0, 0, 2},    {0.0884, 0.0, 0, 2, 0, 0, 0},
    {0.0216, 0.0, 2, 0, 1, 0, 0},     {0.0183, 0.0, 0, 2, 0, 0, -1},
    {0.0113, 0.0, 0, 2, 0, 1, 0},     {-0.0093, 0.0, 2, 0, -1, 0, 0},
    {-0.0066, 0.0, 2, 0, 0, 0, -1},
};
static_assert(sizeof(NUTATION_OBLIQUITY) / sizeof(NUTATION_OBLIQUITY[0]) == 9);

// The time of day is folded into the day number as a fraction, so 18h on the 14th is day 14.75.
double centuries_at(double ut, std::int16_t day, std::int16_t month, std::int16_t year) {
    return julian_centuries(julian_day(day + ut / 24.0, month, year));
}

// Day count since January 0 of the year turned into sidereal hours, less the
// year constant: the sidereal time at 0h UT of the date, not yet in range.
double sidereal_at_0h(std::int16_t day, std::int16_t month, std::int16_t year) {
    // Each day adds about 0.0657 h, the amount by which sidereal time gains on UT. Early in the
    // year the result is negative, near -17.3 on January 1, and callers add 24.
    return (julian_day(day, month, year) - julian_day(0, 1, year)) * 0.0657098 -
           gst_year_constant(year);
}

// Latitude is kept as a magnitude with a separate flag; a nonzero flag makes it negative, for
// south.
double signed_latitude(const Location& location) {
    return location.lat_hemisphere != 0 ? -location.latitude : location.latitude;
}

// West comes out positive here, so users of this value subtract it from Greenwich time.
double longitude_west(const Location& location) {
    return location.lon_hemisphere == LON_WEST ? location.longitude : -location.longitude;
}

}  // namespace

double gst_year_constant(std::int16_t year) {
    const double t = julian_centuries(julian_day(0, 1, year));
    const double r = 6.6460656 + 2400.051262 * t + 0.00002581 * t * t;
    // The last term cancels the roughly 24 hours that r gains per year, leaving a value of about
    // 17.4 for 1900.
    return 24.0 - r + 24.0 * (year - 1900);
}

double ut_to_gst(double ut, std::int16_t day, std::int16_t month, std::int16_t year) {
    double gst = sidereal_at_0h(day, month, year) + ut * 1.002738;
    // For ut within the day the sum lies between about -17.4 and 30.7, so one shift of 24 is
    // enough. The strict test leaves a sum of exactly 24 as it is.
    if (gst > 24.0) {
        gst -= 24.0;
    }
    if (gst < 0.0) {
        gst += 24.0;
    }
    return gst;
}

double gst_to_ut(double gst, std::int16_t day, std::int16_t month, std::int16_t year) {
    double t0 = sidereal_at_0h(day, month, year);
    if (t0 < 0.0) {
        t0 += 24.0;
    }
    double a = gst - t0;
    // A negative difference means sidereal time passes through 0h between the start of the day and
    // the wanted moment.
    if (a < 0.0) {
        a += 24.0;
    }
    // Converts elapsed sidereal hours to UT hours. The result stays below about 23.93, so a
    // sidereal time that occurs twice on a date, in its first and last four minutes, yields the
    // earlier UT.
    return a * 0.99727;
}

double gst_to_lst(double gst, Location location) {
    // Fifteen degrees of longitude make one hour. At 75 degrees west, gst 3 gives -2, which is
    // then brought to 22.
    double lst = location.lon_hemisphere == LON_WEST ? gst - location.longitude / 15.0
                                                     : gst + location.longitude / 15.0;
    if (lst > 24.0) {
        lst -= 24.0;
    }
    if (lst < 0.0) {
        lst += 24.0;
    }
    return lst;
}

double mean_sidereal_time(double ut, std::int16_t day, std::int16_t month, std::int16_t year) {
    // The centuries are taken at 0h because the factor on ut below already holds the sidereal gain
    // during the day; including ut here would count that gain twice.
    const double t = julian_centuries(julian_day(day, month, year));
    // The polynomial counts whole turns, so its fraction is the part of a sidereal day reached at
    // 0h.
    const double f = frac_part(0.276919398 + 100.0021359 * t + 0.000001075 * t * t);
    return normalize_degrees((ut * 1.002737908 + 24.0 * f) * 15.0) / 15.0;
}

double apparent_sidereal_time(double ut, std::int16_t day, std::int16_t month, std::int16_t year) {
    double dpsi = 0.0;
    double deps = 0.0;
    nutation(ut, day, month, year, dpsi, deps);
    const double eps = obliquity(ut, day, month, year, true);
    // 54000 is 3600 arcseconds times 15 degrees per hour. A dpsi of -17.23 arcseconds shifts the
    // time by about -0.0003 h, or one second.
    return mean_sidereal_time(ut, day, month, year) + dpsi * cos_deg(eps) / 54000.0;
}

double obliquity(double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                 bool with_nutation) {
    const double t = centuries_at(ut, day, month, year);
    double eps = 23.452294 - 0.0130125 * t - 0.00000164 * t * t + 0.000000503 * t * t * t;
    if (with_nutation) {
        // This is the leading term of the obliquity series in nutation(), 9.21 arcseconds written
        // in degrees; the smaller terms are left out.
        eps += 0.00256 * cos_deg(259.18 - 1934.142 * t);
    }
    return eps;
}

void nutation(double ut, std::int16_t day, std::int16_t month, std::int16_t year, double& dpsi,
              double& deps) {
    const double t = centuries_at(ut, day, month, year);
    const double t2 = t * t;
    // The five arguments are reduced to one turn before being multiplied and summed, which keeps
    // the numbers given to the sine and cosine small.
    const double l = normalize_degrees(279.6967 + 36000.7689 * t + 0.000303 * t2);
    const double l1 = normalize_degrees(270.4342 + 481267.8831 * t - 0.001133 * t2);
    const double m = normalize_degrees(358.4758 + 35999.0498 * t - 0.000150 * t2);
    const double m1 = normalize_degrees(296.1046 + 477198.8491 * t + 0.009192 * t2);
    const double o = normalize_degrees(259.1833 - 1934.142 * t + 0.002078 * t2);
    // Combines the five angles with a term's integer multipliers; a row with 2, 0, 0, 0, 0 gives
    // twice the Sun's mean longitude. The sum needs no further reduction, as it goes straight into
    // a periodic function.
    auto argument = [&](const NutationTerm& term) {
        return term.m_l * l + term.m_l1 * l1 + term.m_m * m + term.m_m1 * m1 + term.m_o * o;
    };
    // Both outputs are cleared before summing, so whatever the caller left in them has no effect.
    dpsi = 0.0;
    for (const NutationTerm& term : NUTATION_LONGITUDE) {
        dpsi += (term.c0 + term.c1 * t) * sin_deg(argument(term));
    }
    deps = 0.0;
    for (const NutationTerm& term : NUTATION_OBLIQUITY) {
        deps += (term.c0 + term.c1 * t) * cos_deg(argument(term));
    }
}

void ecliptic_to_equatorial(double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                            double lon, double lat, bool with_nutation, double& ra, double& dec) {
    const double eps = obliquity(ut, day, month, year, with_nutation);
    const double sin_eps = sin_deg(eps);
    const double cos_eps = cos_deg(eps);
    const double sin_lon = sin_deg(lon);
    // Numerator and denominator have both been divided by cos(lat), which is positive away from
    // the ecliptic poles, so the quadrant is kept.
    ra = normalize_degrees(atan2_deg(cos_deg(lon), sin_lon * cos_eps - tan_deg(lat) * sin_eps)) /
         15.0;
    // A declination of -10 comes out as 350. Sines and cosines are unaffected, but code that
    // compares or prints the value must unwrap it first.
    dec = normalize_degrees(asin_deg(sin_deg(lat) * cos_eps + cos_deg(lat) * sin_eps * sin_lon));
}

void equatorial_to_ecliptic(double ra, double dec, double ut, std::int16_t day, std::int16_t month,
                            std::int16_t year, double& lon, double& lat) {
    const double a = 15.0 * ra;
    // The mean obliquity is used, so undoing a conversion made with nutation leaves a small
    // difference.
    const double eps = obliquity(ut, day, month, year, false);
    lon = atan2_deg(cos_deg(a), sin_deg(a) * cos_deg(eps) + tan_deg(dec) * sin_deg(eps));
    lat = asin_deg(sin_deg(dec) * cos_deg(eps) - cos_deg(dec) * sin_deg(eps) * sin_deg(a));
}

void equatorial_to_horizontal(double ut, double ra, double dec, std::int16_t day,
                              std::int16_t month, std::int16_t year, double& azimuth,
                              double& altitude, Location location) {
    // The site was passed by value, so the adjusted latitude stays inside this call. Without it,
    // cos(phi) in the divisor below would all but vanish at a pole.
    avoid_pole(location);
    const double phi = signed_latitude(location);
    const double gst = ut_to_gst(ut, day, month, year);
    const double lst = gst_to_lst(gst, location);
    // The hour angle may lie outside one turn; it is used only in sines and cosines.
    const double h = (lst - ra) * 15.0;
    altitude = asin_deg(cos_deg(h) * cos_deg(dec) * cos_deg(phi) + sin_deg(dec) * sin_deg(phi));
    double w =
        (sin_deg(dec) - sin_deg(altitude) * sin_deg(phi)) / (cos_deg(altitude) * cos_deg(phi));
    // Rounding can push the cosine slightly past 1 near the meridian, where the arccosine would
    // have no value.
    if (std::fabs(w) > 1.0) {
        w = sign_of(w);
    }
    azimuth = acos_deg(w);
    // The arccosine covers just 0 to 180, the eastern half. A non-negative sine of the hour angle
    // means the place is on the meridian or west of it, so the angle is mirrored: 90 becomes 270,
    // and due north on the meridian gives 360 rather than 0.
    if (sin_deg(h) >= 0.0) {
        azimuth = 360.0 - azimuth;
    }
}

void avoid_pole(Location& location) {
    // With the hemisphere held apart from the latitude, this one test serves both poles.
    if (location.latitude == 90.0) {
        location.latitude = 89.999;
    }
}

void apparent_place_correction(double& ra, double& dec, double eps, double sun_lon, double dpsi,
                               double deps) {
    // Both corrections are computed from the place as it came in, and ra and dec change only at
    // the end. The terms with tan(d) and 1/cos(d) grow without bound toward the celestial poles.
    const double a = 15.0 * ra;
    const double d = dec;
    const double d_ra =
        (cos_deg(eps) + sin_deg(eps) * sin_deg(a) * tan_deg(d)) * dpsi -
        cos_deg(a) * tan_deg(d) * deps +
        ABERRATION_ARCSEC *
            (cos_deg(eps) * cos_deg(a) * cos_deg(sun_lon) + sin_deg(a) * sin_deg(sun_lon)) /
            cos_deg(d);
    const double d_dec =
        sin_deg(eps) * cos_deg(a) * dpsi + sin_deg(a) * deps +
        ABERRATION_ARCSEC * ((cos_deg(d) * tan_deg(eps) - sin_deg(a) * sin_deg(d)) * cos_deg(eps) *
                                 cos_deg(sun_lon) +
                             sin_deg(sun_lon) * cos_deg(a) * sin_deg(d));
    ra += d_ra / 15.0 / 3600.0;
    dec += d_dec / 3600.0;
}

void precession_angles(JulianDay jd_from, JulianDay jd_to, double& zeta, double& z, double& theta) {
    // t0 places the starting date in centuries from 1900 and t is the interval in the same unit.
    // Equal dates make t zero and hence all three angles zero; an earlier jd_to makes t negative.
    const double t0 = (jd_from - 2415020.313) / 36524.2199;
    const double t = (jd_to - jd_from) / 36524.2199;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double zeta_arcsec = (2304.250 + 1.396 * t0) * t + 0.302 * t2 + 0.018 * t3;
    // z shares zeta's polynomial and adds two small terms, so zeta must still be in arcseconds
    // here.
    const double z_arcsec = zeta_arcsec + 0.791 * t2 + 0.001 * t3;
    const double theta_arcsec = (2004.682 - 0.853 * t0) * t - 0.426 * t2 - 0.042 * t3;
    zeta = zeta_arcsec / 3600.0;
    z = z_arcsec / 3600.0;
    theta = theta_arcsec / 3600.0;
}

void star_apparent_place(std::int16_t epoch_year, double ra0, double dec0, JulianDay jd, double& ra,
                         double& dec) {
    double zeta = 0.0;
    double z = 0.0;
    double theta = 0.0;
    precession_angles(julian_day(1, 1, epoch_year), jd, zeta, z, theta);

    double date_day = 0.0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    calendar_from_jd(jd, date_day, month, year);
    // The fractional day is split into a date and a time: 14.75 becomes day 14 and 18 hours.
    const auto day = static_cast<std::int16_t>(date_day);
    const double ut = frac_part(date_day) * 24.0;
    double dpsi = 0.0;
    double deps = 0.0;
    nutation(ut, day, month, year, dpsi, deps);
    double sun_ra = 0.0;
    double sun_dec = 0.0;
    double sun_lon = 0.0;
    double sun_distance = 0.0;
    double sun_semidiameter = 0.0;
    double sun_anomaly = 0.0;
    // Of the Sun's values, only the longitude is used further on, for the aberration.
    sun_position(ut, day, month, year, false, &sun_ra, &sun_dec, &sun_lon, &sun_distance,
                 &sun_semidiameter, &sun_anomaly);
    // Mean obliquity is asked for because nutation enters separately through dpsi and deps.
    const double eps = obliquity(ut, day, month, year, false);

    const double a0 = 15.0 * ra0 + zeta;
    // a, b and g are the components of the star's direction after precession: a and b fix the
    // right ascension before z is added, and g is the sine of the declination.
    const double a = cos_deg(dec0) * sin_deg(a0);
    const double b = cos_deg(theta) * cos_deg(dec0) * cos_deg(a0) - sin_deg(theta) * sin_deg(dec0);
    const double g = sin_deg(theta) * cos_deg(dec0) * cos_deg(a0) + cos_deg(theta) * sin_deg(dec0);
    ra = (atan2_deg(b, a) + z) / 15.0;
    dec = asin_deg(g);
    // This comes last because the Sun's longitude, nutation and obliquity refer to the date jd, so
    // the star must already be precessed to it.
    apparent_place_correction(ra, dec, eps, sun_lon, dpsi, deps);
}

void observer_geocentric_terms(double elevation, double latitude, double& rho_sin_phi,
                               double& rho_cos_phi) {
    // u is the latitude reduced for the Earth's flattening. At sea level the equator gives terms 0
    // and 1, and the north pole 0.99664719 and 0; elevation adds its share of the Earth's radius
    // along the geographic vertical.
    const double u = atan_deg(EARTH_AXIS_RATIO * tan_deg(latitude));
    rho_sin_phi = EARTH_AXIS_RATIO * sin_deg(u) + (elevation / EARTH_RADIUS_M) * sin_deg(latitude);
    rho_cos_phi = cos_deg(u) + (elevation / EARTH_RADIUS_M) * cos_deg(latitude);
}

void topocentric_correction(Location location, int body, double distance_au, double parallax,
                            double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                            double& ra, double& dec) {
    avoid_pole(location);
    const double phi = signed_latitude(location);
    const double l = longitude_west(location);
    double rho_sin_phi = 0.0;
    double rho_cos_phi = 0.0;
    observer_geocentric_terms(location.elevation, phi, rho_sin_phi, rho_cos_phi);
    // The caller's parallax is replaced for other bodies, falling with distance: 2 AU gives about
    // 4.4 arcseconds. The distance must therefore be nonzero for them, while for the Moon it is
    // not read.
    if (body != BODY_MOON) {
        parallax = normalize_degrees(asin_deg(sin_deg(SOLAR_PARALLAX_DEG) / distance_au));
    }
    const double theta = apparent_sidereal_time(ut, day, month, year);
    const double h = normalize_degrees(15.0 * (theta - l / 15.0 - ra));
    // a and b are the shifted direction's components across and along the original right
    // ascension, so their angle is the parallax in right ascension.
    const double a = -rho_cos_phi * sin_deg(parallax) * sin_deg(h);
    const double b = cos_deg(dec) - rho_cos_phi * sin_deg(parallax) * cos_deg(h);
    const double d_ra = atan2_deg(b, a);
    // b measures only the part along the old right ascension. The factor cos(d_ra) allows for the
    // sideways shift, so the declination matches the new direction.
    const double dec_topo =
        atan2_deg(b, (sin_deg(dec) - rho_sin_phi * sin_deg(parallax)) * cos_deg(d_ra));
    ra = ra + d_ra / 15.0;
    dec = dec_topo;
}

void radec_to_vector(double ra, double dec, Vec3& v) {
    const double a = 15.0 * ra;
    v.x = static_cast<float>(cos_deg(dec) * sin_deg(a));
    // cos(dec + 90) equals -sin(dec), so declination +90 gives y = -1.
    v.y = static_cast<float>(cos_deg(dec + 90.0));
    v.z = static_cast<float>(cos_deg(dec) * cos_deg(a));
}

Vec3 radec_to_vector(double ra, double dec) {
    Vec3 v;
    radec_to_vector(ra, dec, v);
    return v;
}

void rotate_vector(double sin2, double cos2, double sin1, double cos1, Vec3& v) {
    // Both results of the first turn are computed before v is written, since each needs the old x
    // and z. With sin1 = 1 and cos1 = 0, the vector (0, 0, 1) moves to (1, 0, 0).
    const double x1 = v.x * cos1 + v.z * sin1;
    const double z1 = v.z * cos1 - v.x * sin1;
    // The second turn works on z1, not v.z; swapping the two turns would give a different
    // direction. Each sine and cosine pair must belong to one angle, or the vector's length
    // changes.
    const double y2 = v.y * cos2 - z1 * sin2;
    const double z2 = v.y * sin2 + z1 * cos2;
    v.x = static_cast<float>(x1);
    v.y = static_cast<float>(y2);
    v.z = static_cast<float>(z2);
}

}  // namespace obk
