// Which clock the site's times are read on: its fixed standard offset, or
// with "Use daylight saving time" chosen its city's named zone (CITIES.TZ)
// from the machine's zone database.  The choice is kept in the user's
// settings (OBK.INI, key DaylightSaving); off by default.
#pragma once

#include <string>

#include "astro/site.h"

namespace obk {

bool daylight_saving_chosen();
// Keeps the choice, making the settings folder first (a first run has
// none).  False when it cannot be kept, with the reason in `error`.
bool set_daylight_saving_chosen(bool chosen, std::string& error);

// What a zone name gives.
enum class ZoneLookup { found, unknown, no_database };

// The rule of `name` in `rule`.
ZoneLookup look_up_zone(const std::string& name, const UtcOffsetRule*& rule);

// Sets `location.zone` from the current choice and the zone of the city
// named in `location` (none when the choice is off, the city has no zone,
// or the zone is unknown).  Without a zone database on the machine the
// site keeps its fixed offset and a message says so, once per run.
void apply_site_clock(Location& location);

// The one-line message for a missing zone database (UTF-8).
std::string no_zone_database_message();

}  // namespace obk
