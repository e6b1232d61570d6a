// Planet Apsides report: the perihelia and aphelia of the Earth to Saturn
// in a range of years with the distance from the Sun at each.  The instants
// come from a quadratic in the cycle number of each planet (unperturbed
// orbits: a day or so for the inner planets, weeks for Jupiter and Saturn).
#pragma once

#include <array>
#include <cstdint>

#include "astro/planets.h"
#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

// One planet's apsides: cycle number k (whole at perihelion, whole + 0.5 at
// aphelion) at about `rate` (cycles per year) times (year - 1900); the
// instant is JDE = a0 + a1 k + a2 k^2 (Julian Day, ephemeris time).
struct PlanetApsisTerms {
    BodyId body;
    double rate;
    double a0;
    double a1;
    double a2;
};

// The Earth to Saturn in body order.
extern const std::array<PlanetApsisTerms, 6> PLANET_APSIS_TERMS;

// The report for the years `first_year`..`last_year` (1000-3000) and the
// planets of `planets` (BodyId bits; only the Earth 2 to Saturn 7 are
// listed, in that order) at `location`, whose time zone dates each apsis.
// A section per planet: an empty line, the name, its perihelia in time
// order, then its aphelia, each with the distance (AU) at that instant, or
// "No Apsis"; one page break at the end.  An apsis belongs to the years
// when its UT instant falls in them; its date is the local one.  Generator
// convention of the report engine (returns at once when stopped).
void report_planet_apsides(DrawSurface& surface, RunControl& run, std::int16_t first_year,
                           std::int16_t last_year, Location location, SmallSet planets,
                           ReportBuffer& buffer, int phase, bool almanac);

}  // namespace obk
