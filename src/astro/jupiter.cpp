#include "astro/jupiter.h"

#include <cmath>

namespace obk {

namespace {

// Days from 1900 January 0.5, where the mean elements below are counted from.
constexpr double EPOCH_1900 = 2415020.0;
// Light crosses one astronomical unit in 1/173 of a day.
constexpr double AU_PER_LIGHT_DAY = 173.0;

// The periodic terms of the arguments and the mean radii (Jupiter radii).
struct SatelliteTerms {
    double argument;     // amplitude of the argument's correction, degrees
    double radius;       // mean radius
    double radius_term;  // amplitude of the radius's correction
};

// Io, Europa, Ganymede, Callisto.  Units: degrees, Jupiter radii, Jupiter radii.
constexpr SatelliteTerms TERMS[] = {
    {0.472, 5.9061, -0.0244},
    {1.073, 9.3972, -0.0889},
    {0.174, 14.9894, -0.0277},
    {0.845, 26.3649, -0.1944},
};
static_assert(sizeof(TERMS) / sizeof(TERMS[0]) == SATELLITE_COUNT);

// The far half of an orbit, as its argument says (degrees).
bool beyond_planet(double u, bool inclusive) {
    return inclusive ? (u >= 90.0 && u <= 270.0) : (u > 90.0 && u < 270.0);
}

}  // namespace

void jupiter_satellites(JulianDay jd, SatellitePlaces& sat) {
    const CalendarDate date = calendar_from_jd(jd);
    const double d = jd + delta_t_hours(date.year) / 24.0 - EPOCH_1900;

    const double v = 134.63 + 0.00111587 * d;
    const double m = normalize_degrees(358.476 + 0.9856003 * d);
    const double n = normalize_degrees(225.328 + 0.0830853 * d + 0.33 * sin_deg(v));
    const double j = normalize_degrees(221.647 + 0.9025179 * d - 0.33 * sin_deg(v));

    // Equations of the centre of the Earth and of Jupiter.
    const double a = normalize_degrees(1.916 * sin_deg(m) + 0.020 * sin_deg(2.0 * m));
    const double b = normalize_degrees(5.552 * sin_deg(n) + 0.167 * sin_deg(2.0 * n));
    const double k = normalize_degrees(j + a - b);

    const double sun_earth = 1.00014 - 0.01672 * cos_deg(m) - 0.00014 * cos_deg(2.0 * m);
    const double sun_jupiter = 5.20867 - 0.25192 * cos_deg(n) - 0.00610 * cos_deg(2.0 * n);
    const double delta = std::sqrt(sun_jupiter * sun_jupiter + sun_earth * sun_earth -
                                   2.0 * sun_jupiter * sun_earth * cos_deg(k));

    const double psi = normalize_degrees(asin_deg(sun_earth * sin_deg(k) / delta));

    // The Jovicentric declination of the Earth.
    const double lambda = normalize_degrees(238.05 + 0.083091 * d + 0.33 * sin_deg(v) + b);
    const double ds = 3.07 * sin_deg(lambda + 44.5);
    const double de = ds - 2.15 * sin_deg(psi) * cos_deg(lambda + 24.0) -
                      1.31 * ((sun_jupiter - delta) / delta) * sin_deg(lambda - 99.4);

    // The satellites are seen as they were when their light left them.
    const double d1 = d - delta / AU_PER_LIGHT_DAY;

    double u[SATELLITE_COUNT];
    for (int i = 0; i < SATELLITE_COUNT; ++i) {
        const SatelliteOrbit& orbit = SATELLITE_ORBITS[static_cast<std::size_t>(i)];
        u[i] = normalize_degrees(orbit.motion * d1 + orbit.epoch + psi - b);
    }
    const double g = normalize_degrees(187.3 + 50.310674 * d1);
    const double h = normalize_degrees(311.1 + 21.569229 * d1);

    // Every correction is taken from the uncorrected arguments.
    const double angle[SATELLITE_COUNT] = {2.0 * (u[0] - u[1]), 2.0 * (u[1] - u[2]), g, h};
    const double sin_de = sin_deg(de);
    for (int i = 0; i < SATELLITE_COUNT; ++i) {
        const SatelliteTerms& t = TERMS[i];
        const double ui = normalize_degrees(u[i] + t.argument * sin_deg(angle[i]));
        const double r = t.radius + t.radius_term * cos_deg(angle[i]);

        SatellitePlace& place = sat[static_cast<std::size_t>(i)];
        place.x = -r * sin_deg(ui);
        place.y = r * cos_deg(ui) * sin_de;
        place.z = std::sqrt(std::fabs(r * r - place.x * place.x - place.y * place.y));
        if (beyond_planet(ui, true)) {
            place.z = -place.z;
        }
        const bool on_disk = std::sqrt(place.x * place.x + place.y * place.y) < 1.0;
        place.visible = on_disk && beyond_planet(ui, false) ? 0 : 1;
    }
}

}  // namespace obk
