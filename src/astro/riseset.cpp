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

// A moment the corrections settled on must have the body this close to the
// altitude sought, degrees; else the day is searched in SEARCH_SAMPLES steps
// down to SEARCH_RESOLUTION_DAYS.
constexpr double ALTITUDE_TOLERANCE = 0.05;
constexpr int SEARCH_SAMPLES = 288;
constexpr double SEARCH_RESOLUTION_DAYS = 1e-6;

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

// The body's track over the local date: its interpolated place and the
// sidereal time, enough for its altitude at any moment of the day.
struct DayTrack {
    double ra[3] = {};   // degrees, continued across 0h; days -1, 0, +1
    double dec[3] = {};  // degrees
    double parallax = 0.0;
    double delta_t_days = 0.0;
    double theta0 = 0.0;  // apparent sidereal time at local midnight, degrees
    double west_longitude = 0.0;
    double sin_phi = 0.0;
    double cos_phi = 0.0;
};

DayTrack track_of(int body, std::int16_t day, std::int16_t month, std::int16_t year,
                  const Location& location) {
    DayTrack t;
    const double delta_t_seconds = et_from_ut(0.0, year) * 3600.0;
    t.delta_t_days = delta_t_seconds / SECONDS_PER_DAY;
    const JulianDay local_midnight = julian_day(day, month, year) - location.time_zone / 24.0;

    for (int i = 0; i < 3; ++i) {
        const JulianDay jd = local_midnight + (i - 1) + t.delta_t_days;
        double hours = 0.0;
        std::int16_t d = 0;
        std::int16_t m = 0;
        std::int16_t y = 0;
        split_moment(jd, hours, d, m, y);
        double ra_hours = 0.0;
        double dec_raw = 0.0;
        body_place(body, hours, d, m, y, ra_hours, dec_raw, t.parallax);
        t.ra[i] = normalize_degrees(15.0 * ra_hours);
        if (i > 0 && std::fabs(t.ra[i] - t.ra[i - 1]) >= RA_JUMP_LIMIT) {
            if (t.ra[i] < t.ra[i - 1]) {
                t.ra[i] += 360.0;
            } else {
                t.ra[i - 1] += 360.0;
            }
        }
        t.dec[i] = fold_to_latitude(dec_raw);
    }

    t.west_longitude =
        location.lon_hemisphere == LON_WEST ? location.longitude : -location.longitude;
    const double latitude =
        location.lat_hemisphere == LAT_SOUTH ? -location.latitude : location.latitude;
    t.sin_phi = sin_deg(latitude);
    t.cos_phi = cos_deg(latitude);

    double midnight_hours = 0.0;
    std::int16_t d0 = 0;
    std::int16_t m0_month = 0;
    std::int16_t y0 = 0;
    split_moment(local_midnight, midnight_hours, d0, m0_month, y0);
    t.theta0 = normalize_degrees(15.0 * apparent_sidereal_time(midnight_hours, d0, m0_month, y0));
    return t;
}

// The body's altitude, degrees, at fraction m of the local day, from the
// interpolated place and the hour angle as it is (not folded).
double altitude_at(const DayTrack& t, double m) {
    const double theta = normalize_degrees(t.theta0 + SIDEREAL_DEGREES_PER_DAY * m);
    const double n = m + t.delta_t_days;
    const double a = interpolate3(t.ra[0], t.ra[1], t.ra[2], n);
    const double d = interpolate3(t.dec[0], t.dec[1], t.dec[2], n);
    return asin_deg(t.sin_phi * sin_deg(d) +
                    t.cos_phi * cos_deg(d) * cos_deg(theta - t.west_longitude - a));
}

// The first moment of the local day at which the altitude passes h0 upwards
// (rising) or downwards, found by sampling and halving; NO_EVENT when it
// does not.
double search_crossing(const DayTrack& t, double h0, bool rising) {
    double m_before = 0.0;
    double before = altitude_at(t, 0.0) - h0;
    for (int k = 1; k <= SEARCH_SAMPLES; ++k) {
        const double m_after = static_cast<double>(k) / SEARCH_SAMPLES;
        const double after = altitude_at(t, m_after) - h0;
        if (rising ? (before < 0.0 && after >= 0.0) : (before > 0.0 && after <= 0.0)) {
            double lo = m_before;
            double hi = m_after;
            while (hi - lo > SEARCH_RESOLUTION_DAYS) {
                const double mid = 0.5 * (lo + hi);
                const bool below = altitude_at(t, mid) - h0 < 0.0;
                if (below == rising) {
                    lo = mid;
                } else {
                    hi = mid;
                }
            }
            return 12.0 * (lo + hi);
        }
        m_before = m_after;
        before = after;
    }
    return NO_EVENT;
}

void crossings(int body, std::int16_t day, std::int16_t month, std::int16_t year,
               const double* fixed_altitude, double* rise, double* set, Location location) {
    *rise = NO_EVENT;
    *set = NO_EVENT;
    if (!is_valid_body(body)) {
        return;
    }
    avoid_pole(location);
    const DayTrack t = track_of(body, day, month, year, location);
    const double delta_t_days = t.delta_t_days;
    const double* ra = t.ra;
    const double* dec = t.dec;
    const double west_longitude = t.west_longitude;
    const double theta0 = t.theta0;
    const double sin_phi = t.sin_phi;
    const double cos_phi = t.cos_phi;

    double h0 = PLANET_STANDARD_ALTITUDE;
    if (fixed_altitude != nullptr) {
        h0 = *fixed_altitude;
    } else if (body == BODY_SUN) {
        h0 = SUN_STANDARD_ALTITUDE;
    } else if (body == BODY_MOON) {
        h0 = MOON_PARALLAX_FACTOR * t.parallax + PLANET_STANDARD_ALTITUDE;
    }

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

    // The folded hour angle can settle near a culmination, where the body
    // is far from the horizon: such a moment is replaced by a search of the
    // day for the crossing itself, or by none.
    const auto settle = [&](double fraction, double last_correction, bool rising) {
        const double hours = 24.0 * fraction;
        if (hours > 24.0 || hours < 0.0 || std::fabs(last_correction) > TOLERANCE_DAYS) {
            return NO_EVENT;
        }
        if (std::fabs(altitude_at(t, fraction) - h0) > ALTITUDE_TOLERANCE) {
            return search_crossing(t, h0, rising);
        }
        return hours;
    };
    *rise = settle(m[1], dm[1], true);
    *set = settle(m[2], dm[2], false);
}

// The crossings of the local date that begins at `midnight` (UT), over the
// 24 hours from it: the search of the date at the fixed offset that puts
// the date's midnight there.  Each as the hours elapsed since `midnight`.
void crossings_from(int body, std::int16_t day, std::int16_t month, std::int16_t year,
                    JulianDay midnight, const double* fixed_altitude, double* rise, double* set,
                    Location location) {
    location.zone = nullptr;
    location.time_zone = 24.0 * (julian_day(day, month, year) - midnight);
    crossings(body, day, month, year, fixed_altitude, rise, set, location);
}

// The crossings of a local date at a site with a named zone.  The date runs
// from its midnight to the next as the zone gives them, 23 or 25 hours on
// the days of a change: the 24 hours from its midnight are searched, and on
// a longer day the 24 hours up to its end as well, for an event in the last
// hour.  A moment past the date's end belongs to the next date.  Each
// event is read on the clock with the offset in force at its instant.
void zone_crossings(int body, std::int16_t day, std::int16_t month, std::int16_t year,
                    const double* fixed_altitude, DayEvent& rise, DayEvent& set,
                    const Location& location) {
    const JulianDay date = julian_day(day, month, year);
    const JulianDay midnight = ut_from_local(location, date);
    const JulianDay end = ut_from_local(location, date + 1.0);
    double first[2] = {NO_EVENT, NO_EVENT};
    crossings_from(body, day, month, year, midnight, fixed_altitude, &first[0], &first[1],
                   location);
    double last[2] = {NO_EVENT, NO_EVENT};
    const bool longer = end - midnight > 1.0 + SEARCH_RESOLUTION_DAYS;
    if (longer) {
        crossings_from(body, day, month, year, end - 1.0, fixed_altitude, &last[0], &last[1],
                       location);
    }
    DayEvent* events[2] = {&rise, &set};
    for (int k = 0; k < 2; ++k) {
        DayEvent& event = *events[k];
        event = DayEvent{};
        JulianDay ut = 0.0;
        if (first[k] >= 0.0 && midnight + first[k] / 24.0 < end) {
            ut = midnight + first[k] / 24.0;
        } else if (last[k] >= 0.0 && end - 1.0 + last[k] / 24.0 >= midnight + 1.0) {
            // Only in the hour the first search did not reach.
            ut = end - 1.0 + last[k] / 24.0;
        } else {
            continue;
        }
        event.ut = ut;
        event.hours = 24.0 * (local_from_ut(location, ut) - date);
    }
}

void crossings_at_site(int body, std::int16_t day, std::int16_t month, std::int16_t year,
                       const double* fixed_altitude, DayEvent& rise, DayEvent& set,
                       const Location& location) {
    if (location.zone) {
        zone_crossings(body, day, month, year, fixed_altitude, rise, set, location);
        return;
    }
    crossings(body, day, month, year, fixed_altitude, &rise.hours, &set.hours, location);
    const JulianDay midnight = julian_day(day, month, year);
    for (DayEvent* event : {&rise, &set}) {
        event->ut =
            event->hours == NO_EVENT ? 0.0 : midnight + (event->hours - location.time_zone) / 24.0;
    }
}

}  // namespace

void rise_set_events(int body, std::int16_t day, std::int16_t month, std::int16_t year,
                     DayEvent& rise, DayEvent& set, const Location& location) {
    crossings_at_site(body, day, month, year, nullptr, rise, set, location);
}

void altitude_crossing_events(int body, std::int16_t day, std::int16_t month, std::int16_t year,
                              double altitude, DayEvent& rise, DayEvent& set,
                              const Location& location) {
    crossings_at_site(body, day, month, year, &altitude, rise, set, location);
}

void rise_set(int body, std::int16_t day, std::int16_t month, std::int16_t year, double* rise,
              double* set, Location location) {
    DayEvent r;
    DayEvent s;
    rise_set_events(body, day, month, year, r, s, location);
    *rise = r.hours;
    *set = s.hours;
}

void altitude_crossings(int body, std::int16_t day, std::int16_t month, std::int16_t year,
                        double altitude, double* rise, double* set, Location location) {
    DayEvent r;
    DayEvent s;
    altitude_crossing_events(body, day, month, year, altitude, r, s, location);
    *rise = r.hours;
    *set = s.hours;
}

}  // namespace obk
