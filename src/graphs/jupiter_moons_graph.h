// The Jupiter Moons Orbit graph: for one month, the east-west offset of each
// of Jupiter's four large moons from the planet as seen from the Earth, one
// wave per moon about the band of Jupiter's disc, sampled every 3 hours from
// local midnight of the first day.  Years 1000-3000.
#pragma once

#include <cstdint>

#include "astro/site.h"
#include "base/run_control.h"
#include "drawing/graph_frame.h"
#include "drawing/surface.h"

namespace obk {

// Draws the graph of `month` (1-12) of `year` on `surface` (MAP_LOGICAL with
// the default colours).  `moons` holds 0 Io .. 3 Callisto; with `number_moons`
// each turning point of a wave after the first day carries the moon's number.
// The samples are the site's clock readings, each at the instant the site's
// clock shows it (with a named zone the offset in force then), so the day
// columns stand at the site's local midnights.  Offsets east of the planet run up, towards the "E"
// label. Returns early, leaving what is drawn, when run.poll(true) says stop.
void graph_jupiter_moons(RunControl& run, const GraphOptions& options, std::int16_t year,
                         std::int16_t month, SmallSet moons, bool number_moons,
                         const Location& site, DrawSurface& surface);

}  // namespace obk
