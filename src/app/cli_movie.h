// `orbisk movie NAME [options] --frames K --out DIR [--size WxH]`: runs K
// ticks of a movie with the workbench's own code on a raster picture of the
// in-memory desktop (1000 x 750 pixels unless --size says otherwise) and
// saves each frame as DIR/frame-0001.png, frame-0002.png, ...  The Binary
// Star takes --star NAME|INDEX, --year, --speed, --view-angle and --trails;
// the Ecliptic Top and Side views --date, --time, --speed, --view-angle,
// --planets, the site options, --trails and --no-labels; the Day/Night map
// --date, --time, the site options and --step 0..4.  Dates and times are
// local to the site (the current city unless given) and default to the
// computer's clock.  Errors: one line, exit status 2.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace obk {

class HeadlessDesktop;

// The movie names the command line knows, in the order they are listed.
std::vector<std::string> cli_movie_names();

// Runs `args` (the words after "movie": the name, then the options) on
// `base`, the in-memory desktop of the command line; messages go to `err`.
// Returns the exit status: 0, or 2 when refused or failed.
int run_movie_command(const std::vector<std::string>& args, HeadlessDesktop& base,
                      std::ostream& err);

// The same on a fresh command-line desktop with the process's error stream.
int movie_main(const std::vector<std::string>& args);

}  // namespace obk
