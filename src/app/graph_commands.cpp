// The graphs in the workbench's command table: command 11 draws Jupiter's
// moons for the dialog's month, commands 18 to 22 the Sun graphs for the
// dialog's year, at the current site.
#include "dialogs/dial.h"
#include "graphics/jm_graph.h"
#include "graphics/sun_graphs.h"
#include "shell/commands.h"

namespace obk {

namespace {

struct SunGraphCommands {
    SunGraphCommands() {
        set_graph_function(11, [](DrawSurface& s, const CommandParams& p, Location l) {
            graph_jupiter_moons(p.year, p.month, p.moons, p.label_moons, l.time_zone, s);
        });
        set_graph_function(18, [](DrawSurface& s, const CommandParams& p, Location l) {
            graph_equation_of_time(p.year, l, s);
        });
        set_graph_function(19, [](DrawSurface& s, const CommandParams& p, Location l) {
            graph_day_length(p.year, l, s);
        });
        set_graph_function(20, [](DrawSurface& s, const CommandParams& p, Location l) {
            graph_sun_angle(p.year, l, s);
        });
        set_graph_function(21, [](DrawSurface& s, const CommandParams& p, Location l) {
            graph_sun_shadow(p.year, l, s);
        });
        set_graph_function(22, [](DrawSurface& s, const CommandParams& p, Location l) {
            graph_sunrise(p.year, l, s);
        });
    }
};

// Filled in before main() runs, so the first paint of a graph finds it.
const SunGraphCommands sun_graph_commands;

}  // namespace

}  // namespace obk
