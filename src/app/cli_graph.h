// `orbisk graph NAME --year Y [options] --out FILE.png [--size WxH]`: draws
// one of the graphs with the workbench's own code on a raster picture of the
// in-memory desktop (1000 x 750 pixels unless --size says otherwise) and
// saves it as PNG.  Besides the year: the site options (Sun, Moon and
// Jupiter moons graphs, Planet Angle), --month M (Moon Illuminated Fraction,
// Planet Angle, Jupiter Moons), --planets LIST (planet graphs), --main
// PLANET (Planet Angle), --from-sun (Planet Distance), --moons LIST and
// --no-numbers (Jupiter Moons), checked as the graphs' dialogs check them.
// Errors: one line, exit status 2.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace obk {

class HeadlessDesktop;

// The graph names the command line knows, in the order they are listed.
std::vector<std::string> cli_graph_names();

// Runs `args` (the words after "graph": the name, then the options) on
// `base`, the in-memory desktop of the command line; messages go to `err`.
// Returns the exit status: 0, or 2 when refused or failed.
int run_graph_command(const std::vector<std::string>& args, HeadlessDesktop& base,
                      std::ostream& err);

// The same on a fresh command-line desktop with the process's error stream.
int graph_main(const std::vector<std::string>& args);

}  // namespace obk
