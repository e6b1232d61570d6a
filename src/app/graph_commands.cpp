// The graphs in the workbench's command table: Jupiter's moons (command 11)
// for the dialog's month, the Sun graphs (commands 18 to 22) for the
// dialog's year at the current site, the planet graphs (12 to 17) for the
// chosen planets and the Moon graphs (23, 24).
#include "astro/planets.h"
#include "dialogs/dial.h"
#include "graphs/jupiter_moons_graph.h"
#include "graphs/moon_graphs.h"
#include "graphs/planet_graphs.h"
#include "graphs/sun_graphs.h"
#include "shell/commands.h"

namespace obk {

namespace {

// The planets of the planets dialog without the Moon and the Earth, which
// only Planet Distance plots.
SmallSet planets_only(SmallSet planets) {
    // The set is the function's own copy, so the dialog's values keep the Moon and the Earth for
    // the graphs that do plot them.
    return small_set_remove(small_set_remove(planets, BODY_MOON), BODY_EARTH);
}

// The constructor does all the work: it gives each command number from 11 to 24 a lambda without
// captures, which picks the fields its graph needs from the shared argument list. It runs during
// static initialization, so the table behind set_graph_function must be usable then, whatever
// order the files are initialized in. Nothing outside this file refers to the object, so the file
// must be linked in directly; out of a static library the linker could leave it out, and no graph
// would be registered.
struct GraphCommands {
    GraphCommands() {
        set_graph_function(11, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p, Location l) {
            // Of the location only the time zone is used, so two sites in the same zone get the
            // same graph.
            graph_jupiter_moons(run, options, p.year, p.month, p.moons, p.label_moons, l.time_zone,
                                s);
        });
        // The location stays unnamed in commands 12 to 16 because it is not passed on: these
        // graphs do not depend on the current site.
        set_graph_function(12, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p, Location) {
            // The Moon and the Earth are dropped silently, not refused; if nothing else was
            // chosen, the graph receives an empty set.
            graph_planet_orbit(run, options, p.year, planets_only(p.planets), s);
        });
        set_graph_function(13, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p, Location) {
            graph_planet_magnitude(run, options, p.year, planets_only(p.planets), s);
        });
        set_graph_function(14, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p, Location) {
            graph_planet_illumination(run, options, p.year, planets_only(p.planets), s);
        });
        set_graph_function(15, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p, Location) {
            graph_planet_diameter(run, options, p.year, planets_only(p.planets), s);
        });
        set_graph_function(16, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p, Location) {
            // The set goes through unfiltered here. Only the value 1 of `distance_from` turns the
            // flag on; any other number turns it off.
            graph_planet_distance(run, options, p.year, p.planets, p.distance_from == 1, s);
        });
        set_graph_function(17, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p, Location l) {
            // Unlike the other planet graphs this one needs a month and the location, and it takes
            // a main planet beside the set, which is also passed unfiltered.
            graph_planet_angle(run, options, p.year, p.month, p.main_planet, p.planets, l, s);
        });
        set_graph_function(18, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p, Location l) {
            // Commands 18 to 22 all take just the year and the whole location, so a month set in
            // the dialog has no effect on them.
            graph_equation_of_time(run, options, p.year, l, s);
        });
        set_graph_function(19, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p,
                                  Location l) { graph_day_length(run, options, p.year, l, s); });
        set_graph_function(20, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p,
                                  Location l) { graph_sun_angle(run, options, p.year, l, s); });
        set_graph_function(21, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p,
                                  Location l) { graph_sun_shadow(run, options, p.year, l, s); });
        set_graph_function(22, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p,
                                  Location l) { graph_sunrise(run, options, p.year, l, s); });
        set_graph_function(23, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p,
                                  Location l) { graph_moon_speed(run, options, p.year, l, s); });
        set_graph_function(24, [](DrawSurface& s, RunControl& run, const GraphOptions& options,
                                  const CommandParams& p, Location l) {
            // The month counts here, whereas the Moon speed graph above takes only the year.
            graph_moon_illumination(run, options, p.year, p.month, l, s);
        });
    }
};

// Filled in before main() runs, so the first paint of a graph finds it.
const GraphCommands graph_commands;

}  // namespace

}  // namespace obk
