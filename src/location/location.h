// The observing site: the city database CITIES.DAT beside the program, the
// current site it names, and the Set Location dialog that edits a copy of
// the shell's Location.
#pragma once

#include "astro/site.h"
#include "desktop/desktop.h"

namespace obk {

// The copy of the Location that the Set Location dialog edits.
extern Location location_edit;

// Reads CITIES.DAT into the city table and sets the site fields of
// `location` from the city named on its first line.
void load_cities(Location& location);

// When the city table was changed, asks whether to save it (Yes saves).
void ask_save_cities();

// Releases the city table.
void free_cities();

// Runs the Set Location dialog on location_edit; the result the dialog
// ended with, -1 when it could not be created.  The CommandParams cancelled
// flag tells whether the user confirmed it.
int run_set_location_dialog();

}  // namespace obk
