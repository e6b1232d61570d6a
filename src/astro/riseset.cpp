#include "astro/riseset.h"

#include <cmath>

#include "astro/calendar.h"
#include "astro/coords.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/sun.h"

namespace obk {

namespace {

// Standard altitudes of the centre at the moment of rising or setting,
// degrees (refraction and, for the Sun, its semi-diameter).
constexpr double SUN_STANDARD_ALTITUDE = -0.8333;
constexpr double PLANET_STANDARD_ALTITUDE = -0.5667;
// The Moon's: MOON_PARALLAX_FACTOR x horizontal parallax + PLANET_STANDARD_ALTITUDE.
constexpr double MOON_PARALLAX_FACTOR = 0.7275;

constexpr double TOLERANCE_DAYS = 0.0001;
constexpr int MAX_CORRECTION_ROUNDS = 100;
constexpr double SIDEREAL_DEGREES_PER_DAY = 360.985647;
constexpr double SECONDS_PER_DAY = 86400.0;
// A larger jump between consecutive days is the right ascension passing 0h.
constexpr double RA_JUMP_LIMIT = 180.0;

constexpr double NO_EVENT = -1.0;

bool is_valid_body(int body) {
    return body == BODY_SUN || body == BODY_MOON || is_planet(body);
}

// Right ascension (hours) and declination (degrees in [0, 360)) of the body
// at ut hours on the date, which is already on the ephemeris scale; the
// Moon's horizontal parallax (degrees) too.
void body_place(int body, double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                double& ra, double& dec, double& parallax) {
    if (body == BODY_SUN) {
        double longitude = 0.0;
        double distance = 0.0;
        double semidiameter = 0.0;
        double mean_anomaly = 0.0;
        sun_position(ut, day, month, year, true, &ra, &dec, &longitude, &distance, &semidiameter,
                     &mean_anomaly);
    } else if (body == BODY_MOON) {
        double lon = 0.0;
        double lat = 0.0;
        double semidiameter = 0.0;
        double illuminated = 0.0;
        double shadow_u = 0.0;
        moon_position(ut, day, month, year, lon, lat, parallax, semidiameter, illuminated, shadow_u,
                      ra, dec);
    } else {
        double delta = 0.0;
        double illuminated = 0.0;
        double elongation = 0.0;
        double helio_lat = 0.0;
        double helio_lon = 0.0;
        double radius = 0.0;
        planet_position(body, ut, day, month, year, true, ra, dec, delta, illuminated, elongation,
                        helio_lat, helio_lon, radius);
    }
}

// Splits a Julian Day into the time of day (hours) and its civil date.
void split_moment(JulianDay jd, double& hours, std::int16_t& day, std::int16_t& month,
                  std::int16_t& year) {
    double day_with_fraction = 0.0;
    calendar_from_jd(jd, day_with_fraction, month, year);
    const double whole = std::floor(day_with_fraction);
    day = static_cast<std::int16_t>(whole);
    hours = (day_with_fraction - whole) * 24.0;
}

// Brings a fraction of a day into [0, 1].
double into_day(double m) {
    while (m > 1.0) {
        m -= 1.0;
    }
    while (m < 0.0) {
        m += 1.0;
    }
    return m;
}

}  // namespace

void rise_set(int body, std::int16_t day, std::int16_t month, std::int16_t year, double* rise,
              double* set, Location location) {
    *rise = NO_EVENT;
    *set = NO_EVENT;
    if (!is_valid_body(body)) {
        return;
    }
    avoid_pole(location);
    const double delta_t_seconds = et_from_ut(0.0, year) * 3600.0;
    const double delta_t_days = delta_t_seconds / SECONDS_PER_DAY;
    const JulianDay local_midnight = julian_day(day, month, year) - location.time_zone / 24.0;

    // Index 0, 1, 2 hold the days k = -1, 0, +1.
    double ra[3] = {};
    double dec[3] = {};
    double parallax = 0.0;
    for (int i = 0; i < 3; ++i) {
        const JulianDay jd = local_midnight + (i - 1) + delta_t_days;
        double hours = 0.0;
        std::int16_t d = 0;
        std::int16_t m = 0;
        std::int16_t y = 0;
        split_moment(jd, hours, d, m, y);
        double ra_hours = 0.0;
        double dec_raw = 0.0;
        body_place(body, hours, d, m, y, ra_hours, dec_raw, parallax);
        ra[i] = normalize_degrees(15.0 * ra_hours);
        if (i > 0 && std::fabs(ra[i] - ra[i - 1]) >= RA_JUMP_LIMIT) {
            if (ra[i] < ra[i - 1]) {
                ra[i] += 360.0;
            } else {
                ra[i - 1] += 360.0;
            }
        }
        dec[i] = fold_to_latitude(dec_raw);
    }

    const double west_longitude =
        location.lon_hemisphere == LON_WEST ? location.longitude : -location.longitude;
    const double latitude =
        location.lat_hemisphere == LAT_SOUTH ? -location.latitude : location.latitude;
    double h0 = PLANET_STANDARD_ALTITUDE;
    if (body == BODY_SUN) {
        h0 = SUN_STANDARD_ALTITUDE;
    } else if (body == BODY_MOON) {
        h0 = MOON_PARALLAX_FACTOR * parallax + PLANET_STANDARD_ALTITUDE;
    }

    double midnight_hours = 0.0;
    std::int16_t d0 = 0;
    std::int16_t m0_month = 0;
    std::int16_t y0 = 0;
    split_moment(local_midnight, midnight_hours, d0, m0_month, y0);
    const double theta0 =
        normalize_degrees(15.0 * apparent_sidereal_time(midnight_hours, d0, m0_month, y0));

    const double sin_phi = sin_deg(latitude);
    const double cos_phi = cos_deg(latitude);
    const double sin_h0 = sin_deg(h0);
    const double w = (sin_h0 - sin_phi * sin_deg(dec[1])) / (cos_phi * cos_deg(dec[1]));
    if (std::fabs(w) >= 1.0) {
        return;
    }
    const double hour_angle0 = acos_deg(w);
    const double transit = into_day((ra[1] + west_longitude - theta0) / 360.0);
    double m[3] = {transit, into_day(transit - hour_angle0 / 360.0),
                   into_day(transit + hour_angle0 / 360.0)};
    double dm[3] = {};

    for (int count = 0; count < MAX_CORRECTION_ROUNDS;) {
        for (int j = 1; j <= 2; ++j) {
            const double theta = normalize_degrees(theta0 + SIDEREAL_DEGREES_PER_DAY * m[j]);
            const double n = m[j] + delta_t_days;
            const double a = interpolate3(ra[0], ra[1], ra[2], n);
            const double dn = interpolate3(dec[0], dec[1], dec[2], n);
            // Hour angles of a rising in (-180, 0], of a setting in (0, 180].
            double hour_angle = normalize_degrees(theta - west_longitude - a);
            if (hour_angle > 180.0) {
                hour_angle -= 180.0;
            }
            if (j == 1) {
                hour_angle -= 180.0;
            }
            const double cos_d = cos_deg(dn);
            const double altitude =
                asin_deg(sin_phi * sin_deg(dn) + cos_phi * cos_d * cos_deg(hour_angle));
            dm[j] = (altitude - h0) / (360.0 * cos_d * cos_phi * sin_deg(hour_angle));
            m[j] += dm[j];
        }
        ++count;
        if (std::fabs(dm[1]) <= TOLERANCE_DAYS && std::fabs(dm[2]) <= TOLERANCE_DAYS) {
            break;
        }
    }

    const auto settle = [](double fraction, double last_correction) {
        const double hours = 24.0 * fraction;
        if (hours > 24.0 || hours < 0.0 || std::fabs(last_correction) > TOLERANCE_DAYS) {
            return NO_EVENT;
        }
        return hours;
    };
    *rise = settle(m[1], dm[1]);
    *set = settle(m[2], dm[2]);
}

}  // namespace obk
