// The movies of the workbench's command table: the Day/Night (61), Ecliptic
// Top and Side (62, 63), Planetarium (64, with its panning by the scroll
// bars), Jupiter Moons (65, 66) and Binary Star (67) ticks with the dialog's
// values.
#pragma once

namespace obk {

// Puts the movie ticks into the command table; the program's start-up does
// it before main() runs (tests again after resetting the table).
void register_movie_commands();

}  // namespace obk
