// The planets Mercury to Pluto: places, distances, elongation, phase, magnitude, size.
// Mercury-Neptune: mean elements, perturbations, Kepler; Pluto: a 31-term 1950.0 series.
// Low precision (about 0.01 degree, no light time), for the years 1000 to 3000.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace obk {

// A body of the solar system, held in a byte.
using BodyId = std::uint8_t;

constexpr BodyId BODY_SUN = 0;
constexpr BodyId BODY_MOON = 1;
constexpr BodyId BODY_EARTH = 2;
constexpr BodyId BODY_MERCURY = 3;
constexpr BodyId BODY_VENUS = 4;
constexpr BodyId BODY_MARS = 5;
constexpr BodyId BODY_JUPITER = 6;
constexpr BodyId BODY_SATURN = 7;
constexpr BodyId BODY_URANUS = 8;
constexpr BodyId BODY_NEPTUNE = 9;
constexpr BodyId BODY_PLUTO = 10;

// c0 + c1 T + c2 T^2 + c3 T^3, T in Julian centuries from 1900 January 0.5.
struct ElementPolynomial {
    double c0;
    double c1;
    double c2;
    double c3;
};

// Mean elements of one planet: mean longitude, eccentricity, inclination,
// longitude of the ascending node, argument of the perihelion (degrees,
// mean ecliptic and equinox of the date), semi-major axis (AU).
struct PlanetElements {
    ElementPolynomial mean_longitude;
    ElementPolynomial eccentricity;
    ElementPolynomial inclination;
    ElementPolynomial node;
    ElementPolynomial perihelion_argument;
    double semi_major_axis;
};

// Mercury to Neptune, in body order (index = body - BODY_MERCURY).
extern const std::array<PlanetElements, 7> PLANET_ELEMENTS;

struct PlanetDiameter {
    BodyId body;
    double arcseconds_at_1_au;
};

// Mercury to Pluto, in body order (index = body - BODY_MERCURY).
extern const std::array<PlanetDiameter, 8> PLANET_DIAMETERS;

// Number of slots of planet_quantity.
constexpr int PLANET_QUANTITY_SLOTS = 11;

// True for Mercury to Pluto (bodies 3 to 10).
bool is_planet(int body);

// Magnitude of the planet at 1 AU from the Sun and the Earth at full phase;
// 0 for any other body.
double planet_magnitude_base(int body);

// Converts an ecliptic place referred to the ecliptic and equinox of 1950.0
// (degrees; the latitude may be given as an angle in [0, 360)) to the
// ecliptic and equinox of the moment jde (Julian Day, ephemeris time).
// Writes longitude in [0, 360) and latitude in [-90, 90], degrees.
void precess_1950_ecliptic(double jde, double& longitude, double& latitude);

// Pluto's heliocentric place from its series at the moment jde (Julian Day,
// ephemeris time), on the 1950.0 ecliptic, before precession: longitude in
// [0, 360), latitude as an angle in [0, 360) (south as 360 - d), degrees;
// radius vector in AU.
void pluto_heliocentric_1950(double jde, double& longitude, double& latitude, double& radius);

// The place of planet `body` (3 to 10) at ut hours UT on the civil date;
// delta T is added here. Writes, when `apparent` is non-zero, the apparent
// right ascension (hours) and declination (degrees, an angle in [0, 360),
// south as 360 - d) of the date, else 0 to both; delta, the distance from
// the Earth (AU); the illuminated fraction (0-1); the elongation Sun-Earth-
// planet (degrees, 0-180); the heliocentric latitude and longitude (degrees,
// ecliptic and equinox of the date); radius, the distance from the Sun (AU).
// No light-time correction. Returns 0. A body that is not a planet gets 0
// in every output.
int planet_position(int body, double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                    bool apparent, double& ra, double& dec, double& delta,
                    double& illuminated_fraction, double& elongation, double& helio_lat,
                    double& helio_lon, double& radius);

// One of 11 quantities of a body at ut hours UT on the civil date, by slot.
// Planets (3-10), from the geometric place: 0 delta (AU), 1 radius (AU),
// 5 heliocentric longitude, 6 heliocentric latitude, 7 elongation (degrees),
// 8 illuminated fraction. Sun, Moon or Earth (0-2), from the Sun's geometric
// place: 1 the Sun's distance (AU), 2 semi-diameter, 3 mean anomaly,
// 4 longitude (degrees), 9 declination (degrees, [0, 360)), 10 right
// ascension (hours). Every other slot, and a slot or body out of range, is 0.
double planet_quantity(int body, double ut, std::int16_t day, std::int16_t month, std::int16_t year,
                       int which);

// Visual magnitude of planet `body` at ut hours UT on the civil date; 21.0
// when the illuminated fraction is below 0.00001; 0 for a body that is not
// a planet.
double planet_magnitude(int body, double ut, std::int16_t day, std::int16_t month,
                        std::int16_t year);

// Apparent diameter of planet `body` at ut hours UT on the civil date,
// arcseconds; 0 for a body that is not a planet.
double planet_angular_diameter(int body, double ut, std::int16_t day, std::int16_t month,
                               std::int16_t year);

}  // namespace obk
