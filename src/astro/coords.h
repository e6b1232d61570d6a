// Sidereal time and coordinate transforms between the ecliptic, equatorial
// and horizontal frames, with nutation, precession, aberration and parallax.
// Low-precision series in centuries from 1900: arcseconds over 1000-3000.
#pragma once

#include <cstdint>

#include "astro/calendar.h"
#include "astro/site.h"

namespace obk {

// Time arguments are (ut, day, month, year): the time of day in hours and
// the civil date. Nothing here adds delta T; a caller that wants ephemeris
// time passes it.

// Greenwich sidereal time at 0h UT of January 0 of the year, counted as
// 24 - R + 24 (year - 1900), hours.
double gst_year_constant(std::int16_t year);
// Greenwich sidereal time, hours, of ut hours (UT) on the date. Brought into
// range once only: the result may be 24 or above for a late ut.
double ut_to_gst(double ut, std::int16_t day, std::int16_t month, std::int16_t year);
// The UT (hours) on the date at which Greenwich sidereal time is gst hours.
double gst_to_ut(double gst, std::int16_t day, std::int16_t month, std::int16_t year);
// Local sidereal time, hours, from Greenwich sidereal time, hours.
double gst_to_lst(double gst, Location location);
// Greenwich mean sidereal time, hours in [0, 24), of ut hours (UT).
double mean_sidereal_time(double ut, std::int16_t day, std::int16_t month, std::int16_t year);
// Mean sidereal time plus the equation of the equinoxes, hours (not brought
// back into [0, 24)).
double apparent_sidereal_time(double ut, std::int16_t day, std::int16_t month, std::int16_t year);
// Obliquity of the ecliptic, degrees; with_nutation adds the main nutation
// term in obliquity.
double obliquity(double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                 bool with_nutation);
// Nutation in longitude (dpsi) and in obliquity (deps), arcseconds.
void nutation(double ut, std::int16_t day, std::int16_t month, std::int16_t year, double& dpsi,
              double& deps);
// Ecliptic (lon, lat, degrees, of date) to right ascension (hours, [0, 24))
// and declination (degrees as an angle in [0, 360): south -d is 360 - d).
void ecliptic_to_equatorial(double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                            double lon, double lat, bool with_nutation, double& ra, double& dec);
// Right ascension (hours) and declination (degrees) to ecliptic longitude in
// (-180, 180] and latitude, degrees; mean obliquity of the date.
void equatorial_to_ecliptic(double ra, double dec, double ut, std::int16_t day, std::int16_t month,
                            std::int16_t year, double& lon, double& lat);
// Azimuth (degrees from north through east, [0, 360]) and altitude (degrees)
// of a place ra (hours), dec (degrees) seen from the site at ut hours (UT).
void equatorial_to_horizontal(double ut, double ra, double dec, std::int16_t day,
                              std::int16_t month, std::int16_t year, double& azimuth,
                              double& altitude, Location location);
// A latitude of exactly 90 becomes 89.999, keeping the azimuth finite.
void avoid_pole(Location& location);
// Adds nutation (dpsi, deps, arcseconds) and annual aberration (Sun's true
// longitude sun_lon, obliquity eps, degrees) to ra (hours) and dec (degrees).
void apparent_place_correction(double& ra, double& dec, double eps, double sun_lon, double dpsi,
                               double deps);
// The precession angles zeta, z and theta, degrees, from jd_from to jd_to.
void precession_angles(JulianDay jd_from, JulianDay jd_to, double& zeta, double& z, double& theta);
// Apparent place (ra hours, not brought into [0, 24); dec degrees) at the
// moment jd (UT) of a star whose mean place at the start of epoch_year is
// ra0 (hours), dec0 (degrees).
void star_apparent_place(std::int16_t epoch_year, double ra0, double dec0, JulianDay jd, double& ra,
                         double& dec);
// rho sin phi' and rho cos phi' (Earth radii) of an observer at elevation
// metres and geographic latitude degrees (signed, north positive).
void observer_geocentric_terms(double elevation, double latitude, double& rho_sin_phi,
                               double& rho_cos_phi);
// Geocentric ra (hours) and dec (degrees) to topocentric, in place; ra is not
// brought back into [0, 24) and dec comes back signed. parallax (degrees) is
// used for the Moon (body 1); for any other body it is computed from
// distance_au.
void topocentric_correction(Location location, int body, double distance_au, double parallax,
                            double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                            double& ra, double& dec);
// Unit vector of the direction ra (hours), dec (degrees): x toward ra 6h,
// y toward the south pole, z toward ra 0h.
void radec_to_vector(double ra, double dec, Vec3& v);
Vec3 radec_to_vector(double ra, double dec);
// Rotates v about the y axis by angle 1, then about the x axis by angle 2.
void rotate_vector(double sin2, double cos2, double sin1, double cos1, Vec3& v);

}  // namespace obk
