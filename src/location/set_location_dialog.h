// The Set Location dialog: the cities of the database in a list, the
// fields of the chosen or typed city, OK and Save storing it.
#pragma once

#include "astro/site.h"
#include "desktop/desktop.h"

namespace obk {

// The copy of the Location that the Set Location dialog edits.
extern Location location_edit;

// Control ids of DIAL_SET_LOCATION.
inline constexpr int CONTROL_CITY_NAME = 115;
inline constexpr int CONTROL_LAT_DEG = 117;
inline constexpr int CONTROL_LAT_MIN = 118;
inline constexpr int CONTROL_LAT_SEC = 120;
inline constexpr int CONTROL_NORTH = 122;
inline constexpr int CONTROL_SOUTH = 123;
inline constexpr int CONTROL_LON_DEG = 127;
inline constexpr int CONTROL_LON_MIN = 128;
inline constexpr int CONTROL_LON_SEC = 130;
inline constexpr int CONTROL_WEST = 132;
inline constexpr int CONTROL_EAST = 133;
inline constexpr int CONTROL_TIME_ZONE = 136;
inline constexpr int CONTROL_ELEVATION = 138;
inline constexpr int CONTROL_SAVE = 141;
inline constexpr int CONTROL_DAYLIGHT_SAVING = 142;
inline constexpr int CONTROL_ZONE_NAME = 143;
// The help topic of the daylight-saving check box and the zone list.
inline constexpr int DAYLIGHT_SAVING_HELP_CONTEXT = 301;
inline constexpr int SET_LOCATION_HELP_CONTEXT = 300;

// The template "Set Location".
const DialogTemplate& set_location_template();

// The dialog procedure: edits location_edit and stores the city on OK
// and Save (Save also writes the file).  Ends with 1 for OK and Save, 0 for
// Cancel, -1 when the name list cannot be filled.
bool DIAL_SET_LOCATION(Dialog& dialog, const DialogEvent& event);

// Puts a city's values into the dialog: degrees "%d", minutes and seconds
// "%02d", the time zone (hours) with two decimals in the regional format,
// the elevation (metres) "%d", and the hemisphere buttons.
void show_city_fields(Dialog& dialog, int lat_deg, int lat_min, int lat_sec, int lat_code,
                      int lon_deg, int lon_min, int lon_sec, int lon_code, double time_zone,
                      int elevation);

// Location, Set Location: copies `location` into location_edit, runs the
// dialog on the desktop and copies location_edit back (unchanged after
// Cancel).  The dialog sets the cancelled flag of the command parameters
// (false after OK and Save, true after Cancel).  Returns the dialog's
// result: 1 for OK and Save, 0 for Cancel, -1 when it could not be created
// or filled, which the caller reports as fatal.
int run_set_location(Location& location);

}  // namespace obk
