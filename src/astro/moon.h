// The Moon: geocentric place, parallax, phase, and the instants of the principal phases.
// Truncated lunar theory (50 + 45 + 31 terms); mean lunation with periodic corrections.
// About 0.01 degree and a few minutes of time, for the years 1000 to 3000.
#pragma once

#include <cstdint>

namespace obk {

// The Moon at ut hours UT on the civil date; delta T is added here. Writes
// the geocentric ecliptic longitude (degrees, mean equinox of the date, not
// normalised: it may fall a few degrees outside [0, 360)) and latitude
// (degrees); the equatorial horizontal parallax and the semi-diameter
// (degrees); the illuminated fraction (0-1); the umbral shadow term u used
// by the eclipse search (Earth radii); the right ascension (hours, [0, 24))
// and declination (degrees, an angle in [0, 360), south as 360 - d) with
// nutation in the obliquity.
void moon_position(double ut, std::int16_t day, std::int16_t month, std::int16_t year, double& lon,
                   double& lat, double& parallax, double& semidiameter,
                   double& illuminated_fraction, double& shadow_u, double& ra, double& dec);

// Distance of the Moon's centre from the Earth's centre at ut hours UT on
// the civil date, kilometres.
double moon_distance_km(double ut, std::int16_t day, std::int16_t month, std::int16_t year);

// A principal phase of the lunation numbered trunc((year_fraction - 1900) x
// 12.3685) (toward zero) from the new Moon of 1900 January; year_fraction is
// a decimal year. phase: 0 new Moon, 1 first quarter, 2 full Moon, 3 last
// quarter (taken modulo 4). Writes the Moon's argument of latitude F, the
// Sun's mean anomaly M and the Moon's mean anomaly M1 at the phase (degrees,
// [0, 360)), T (Julian centuries from 1900 January 0.5), and the Julian Days
// of the mean and the true phase, in ephemeris time. Returns 0.
int moon_phase_time(double year_fraction, int phase, double& F, double& M, double& M1, double& T,
                    double& mean_jd, double& true_jd);

}  // namespace obk
