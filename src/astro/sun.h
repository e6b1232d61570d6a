// The Sun's geocentric place, the equinoxes and solstices, the equation of
// time, and the Kepler helpers shared with the planets. Classic low-precision
// solar theory in centuries from 1900 January 0.5: about 0.01 degree, 1000-3000.
#pragma once

#include <array>
#include <cstdint>

#include "astro/calendar.h"

namespace obk {

// The Sun at ut hours (UT) on the date; delta T is added here. apparent adds
// nutation and aberration to the longitude and nutation to the obliquity.
// Writes ra (hours, [0, 24)), dec (degrees as an angle in [0, 360)), ecliptic
// longitude (degrees, of date), distance (AU), apparent semi-diameter
// (degrees) and mean anomaly (degrees, [0, 360)). The last call is kept: the
// same five inputs again give the same outputs without recomputing.
void sun_position(double ut, std::int16_t day, std::int16_t month, std::int16_t year, bool apparent,
                  double* ra, double* dec, double* longitude, double* distance,
                  double* semidiameter, double* mean_anomaly);
// Forgets the kept result and zeroes the count of computations (for tests).
void reset_sun_memo();
// How many calls of sun_position computed rather than reused, since the reset.
long sun_position_computations();

// Eccentric anomaly, degrees, of Kepler's equation E - e sin E = M (M in
// degrees, 0 <= e < 1), by Newton's iteration to 1e-8 degree.  It converges
// in a few steps for every orbit the theories give within their years; it
// gives up after KEPLER_MAX_STEPS (an eccentricity of 1 or more, as far
// outside those years, never converges) with a meaningless result.
inline constexpr int KEPLER_MAX_STEPS = 100;
double solve_kepler(double mean_anomaly, double e);
// True anomaly, degrees in [0, 360), from the eccentric anomaly (degrees).
double true_anomaly(double e, double ecc_anomaly);
// Radius vector a (1 - e cos E), in the unit of a.
double radius_from_anomaly(double a, double e, double ecc_anomaly);
// Instants (Julian Days, UT) of the March equinox, June solstice, September
// equinox and December solstice of the year, in that order.
void equinoxes_solstices(std::int16_t year, std::array<JulianDay, 4>& jd);
// Apparent minus mean solar time at 12h UT of the date, hours (positive when
// the Sun crosses the Greenwich meridian before 12h UT).
double equation_of_time(std::int16_t day, std::int16_t month, std::int16_t year);

}  // namespace obk
