// The Meteor Showers report: the annual showers whose maxima fall in a range
// of months, each dated by the day whose 0h UT solar longitude (equinox
// 2000.0) is nearest the shower's, with rate, radiant and Moon. 1000 to 3000.
#pragma once

#include <cstdint>

#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

// One annual shower. Its name is string 800 + its row number.
struct MeteorShower {
    double longitude;       // Sun's ecliptic longitude at the maximum, degrees, equinox 2000.0
    std::int16_t zhr;       // zenithal hourly rate; -1: not known
    std::int16_t ra_hours;  // radiant right ascension; -1: no radiant given
    std::int16_t ra_minutes;
    std::int16_t dec;  // radiant declination, whole degrees
};

// Sun's longitude (degrees), ZHR, radiant RA (h, m) and declination (degrees).
inline constexpr MeteorShower METEOR_SHOWERS[] = {
    {283.4, 80, 15, 28, 50},   // Quadrantids
    {22.0, 5, 14, 4, -9},      // Virginids
    {32.1, 12, 18, 8, 32},     // Lyrids
    {38.0, 5, 16, 32, -24},    // alpha-Scorpiids
    {45.0, 35, 22, 20, -1},    // eta-Aquarids
    {52.0, 5, 16, 4, -24},     // alpha-Scorpiids
    {79.0, 5, 17, 56, -23},    // Ophiuchids
    {89.0, 5, 17, 20, -20},    // Ophiuchids
    {106.0, 5, -1, 0, 0},      // Capricornids
    {113.0, 5, 20, 44, -15},   // Capricornids
    {118.0, 5, 21, 0, 48},     // alpha-Cygnids
    {123.0, 5, 21, 0, -15},    // Capricornids
    {126.0, 20, 22, 36, -17},  // delta-Aquarids
    {128.0, 5, 22, 40, -30},   // Piscis Australids
    {130.0, 5, 20, 36, -10},   // alpha-Capricornids
    {134.0, 8, 22, 10, -15},   // iota-Aquarids
    {140.0, 75, 3, 4, 58},     // Perseids
    {148.0, 5, 21, 0, 48},     // alpha-Cygnids
    {166.0, 10, 0, 36, 7},     // Piscids
    {178.0, 5, 0, 24, 0},      // Piscids
    {200.0, -1, 1, 44, 14},    // Piscids
    {209.0, 25, 6, 24, 15},    // Orionids
    {221.0, 8, 3, 44, 14},     // Taurids
    {235.4, 10, 10, 8, 22},    // Leonids
    {257.0, 15, 9, 0, -48},    // Puppids-Velids
    {262.0, 75, 7, 28, 32},    // Geminids
    {271.0, 5, 14, 28, 78},    // Ursids
    {274.0, 15, 9, 20, -65},   // Puppids-Velids
};
inline constexpr int METEOR_SHOWER_COUNT =
    static_cast<int>(sizeof METEOR_SHOWERS / sizeof METEOR_SHOWERS[0]);
static_assert(METEOR_SHOWER_COUNT == 28);

// A shower is dated only when a computed day comes this near, degrees.
inline constexpr double METEOR_LONGITUDE_LIMIT = 2.0;
// Degrees per year by which the equinox of date runs ahead of 2000.0.
inline constexpr double PRECESSION_PER_YEAR = 0.01396;

// The Sun's ecliptic longitude at 0h UT of a date, referred to the equinox
// 2000.0 as the report does it (degrees, [0, 360)); `report_year` sets the
// precession taken off.
double sun_longitude_2000(std::int16_t day, std::int16_t month, std::int16_t year,
                          std::int16_t report_year);

// The report for the months first_month..last_month (1..12) of `year`
// (phase 12); the site's time zone gives the local dates.
void report_meteor_showers(DrawSurface& surface, RunControl& run, Location location,
                           std::int16_t year, std::int16_t first_month, std::int16_t last_month,
                           ReportBuffer& buffer, int phase, bool almanac);

}  // namespace obk
