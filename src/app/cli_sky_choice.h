// The Planetarium film's own choices as the command line spells them: the
// body to aim at by name, a star of the catalogue by its name as the
// Planetarium dialog lists it, and the view set as a comma-separated list.
#pragma once

#include <string>

#include "drawing/surface.h"

namespace obk {

// "sun", "moon", "mercury" .. "pluto" (letter case not counted) or the
// body number 0, 1, 3..10; -1 for anything else.
int find_sky_body(const std::string& typed);

// The catalogue index of the named star of the loaded catalogue whose name
// (strings 200 + name number), or "constellation/name" as the dialog lists
// it, is `typed` (UTF-8, letter case and blanks at either end not
// counted); -1 when none is, or no catalogue is loaded.
int find_named_star(const std::string& typed);

// Reads "sun-moon,planets,stars" (any of them, in any order) into the
// planetarium's view set: bits 0 and 1, 3..10, 11.  False for an unknown
// word; an empty list gives an empty set.
bool parse_sky_objects(const std::string& list, SmallSet& view);

}  // namespace obk
