#include "app/cli_graph.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <memory>
#include <ostream>

#include "app/cli.h"
#include "app/cli_common.h"
#include "app/cli_options.h"
#include "app/cli_run_control.h"
#include "astro/planets.h"
#include "base/file_io.h"
#include "desktop/headless/headless.h"
#include "dialogs/dial.h"
#include "drawing/colors.h"
#include "drawing/surface.h"
#include "format/strtab.h"
#include "graphs/jupiter_moons_graph.h"
#include "graphs/moon_graphs.h"
#include "graphs/planet_graphs.h"
#include "graphs/sun_graphs.h"
#include "location/location.h"
#include "shell/errors.h"

namespace obk {

namespace {

constexpr int STATUS_REFUSED = 2;
constexpr int DEFAULT_WIDTH = 1000;
constexpr int DEFAULT_HEIGHT = 750;
constexpr int MSG_LATITUDE_ABOVE_60 = 123;
constexpr int MSG_MONTH_RANGE = 54;
constexpr int MSG_NO_PLANET = 65;
constexpr double HIGHEST_LATITUDE = 60.0;
// The planets dialog opens with Earth to Pluto checked.
constexpr SmallSet DEFAULT_PLANETS = 0x7FCu;

// What a graph is drawn for, as its dialog would pass it.
struct GraphRequest {
    std::int16_t year = 0;
    std::int16_t month = 0;
    SmallSet planets = 0;
    int main_planet = BODY_MERCURY;
    bool from_sun = false;
    SmallSet moons = 0;
    bool number_moons = true;
    Location site;
};

// A graph drawn for the command line: tick marks, as the workbench starts.
using GraphDrawing = void (*)(const GraphRequest&, RunControl&, DrawSurface&);

struct CliGraph {
    const char* name;
    GraphDrawing draw;
    bool uses_site;       // the site options apply
    bool latitude_limit;  // refused above 60 degrees, as in the workbench
    bool uses_month;      // --month M
    int first_planet;     // lowest body --planets may name; 0 when it does not apply
    bool uses_main;       // --main PLANET
    bool uses_from_sun;   // --from-sun
    bool uses_moons;      // --moons LIST, --no-numbers: the Jupiter Moons Orbit dialog
};

// The year and month fields of the Jupiter Moons Orbit dialog.
constexpr int CONTROL_YEAR = 113;

constexpr CliGraph GRAPHS[] = {
    {"jupiter-moons",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_jupiter_moons(run, GraphOptions{}, r.year, r.month, r.moons, r.number_moons,
                             r.site.time_zone, s);
     },
     true, false, true, 0, false, false, true},
    {"equation-of-time",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_equation_of_time(run, GraphOptions{}, r.year, r.site, s);
     },
     true, false, false, 0, false, false, false},
    {"day-length",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_day_length(run, GraphOptions{}, r.year, r.site, s);
     },
     true, false, false, 0, false, false, false},
    {"sun-angle",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_sun_angle(run, GraphOptions{}, r.year, r.site, s);
     },
     true, false, false, 0, false, false, false},
    {"sun-shadow",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_sun_shadow(run, GraphOptions{}, r.year, r.site, s);
     },
     true, true, false, 0, false, false, false},
    {"sunrise",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_sunrise(run, GraphOptions{}, r.year, r.site, s);
     },
     true, true, false, 0, false, false, false},
    {"planet-orbit",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_planet_orbit(run, GraphOptions{}, r.year, r.planets, s);
     },
     false, false, false, BODY_MERCURY, false, false, false},
    {"planet-magnitude",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_planet_magnitude(run, GraphOptions{}, r.year, r.planets, s);
     },
     false, false, false, BODY_MERCURY, false, false, false},
    {"planet-illumination",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_planet_illumination(run, GraphOptions{}, r.year, r.planets, s);
     },
     false, false, false, BODY_MERCURY, false, false, false},
    {"planet-diameter",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_planet_diameter(run, GraphOptions{}, r.year, r.planets, s);
     },
     false, false, false, BODY_MERCURY, false, false, false},
    {"planet-distance",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_planet_distance(run, GraphOptions{}, r.year, r.planets, r.from_sun, s);
     },
     false, false, false, BODY_EARTH, false, true, false},
    {"planet-angle",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_planet_angle(run, GraphOptions{}, r.year, r.month, r.main_planet, r.planets, r.site,
                            s);
     },
     true, false, true, BODY_MERCURY, true, false, false},
    {"moon-speed",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_moon_speed(run, GraphOptions{}, r.year, r.site, s);
     },
     true, false, false, 0, false, false, false},
    {"moon-illumination",
     [](const GraphRequest& r, RunControl& run, DrawSurface& s) {
         graph_moon_illumination(run, GraphOptions{}, r.year, r.month, r.site, s);
     },
     true, false, true, 0, false, false, false},
};

std::string message(int number) {
    return latin1_to_utf8(load_string(number));
}

// A planet (Mercury to Pluto) by name or body number, or -1.
int planet_named(const std::string& word) {
    for (int body = BODY_MERCURY; body <= BODY_PLUTO; ++body) {
        if (cli_lower(word) == cli_lower(load_body_name(body)) || word == std::to_string(body)) {
            return body;
        }
    }
    return -1;
}

// The accepted options of a graph, for parse_cli_options's words.
std::vector<std::string> accepted_options(const CliGraph& graph) {
    std::vector<std::string> accepted = {"--year"};
    if (graph.uses_site) {
        accepted.insert(accepted.end(), {"--site", "--lat", "--lon", "--tz", "--elev", "--name"});
    }
    if (graph.uses_month) {
        accepted.emplace_back("--month");
    }
    if (graph.first_planet != 0) {
        accepted.emplace_back("--planets");
    }
    if (graph.uses_moons) {
        accepted.emplace_back("--moons");
    }
    return accepted;
}

// The Jupiter Moons Orbit dialog's checks: year and month in its table's
// order, then at least one moon.  The month defaults to the clock's, as the
// dialog's fields do; the moons to all four.
bool check_jupiter_moons(const CliOptions& options, const LocalDateTime& now, GraphRequest& request,
                         std::string& error) {
    const int year = options.year.value_or(now.year);
    const int month = options.month.value_or(now.month);
    for (const FieldCheck& row : JM_GRAPH_CHECKS) {
        const int value = row.control == CONTROL_YEAR ? year : month;
        if (value < row.minimum || value > row.maximum) {
            error = message(row.message);
            return false;
        }
    }
    request.moons = options.moons.value_or(0xFu);
    if (request.moons == 0) {
        error = message(MSG_SELECT_MOON);
        return false;
    }
    request.year = static_cast<std::int16_t>(year);
    request.month = static_cast<std::int16_t>(month);
    return true;
}

// The planets as the graph's dialog would hand them over: only the boxes the
// dialog shows, without the Earth for distances from the Earth and without
// the main planet of Planet Angle; none left is the dialog's message 65.
bool check_planets(const CliGraph& graph, const CliOptions& options, GraphRequest& request,
                   std::string& error) {
    if (graph.first_planet == 0) {
        return true;
    }
    SmallSet range = 0;
    for (int body = graph.first_planet; body <= BODY_PLUTO; ++body) {
        range = small_set_add(range, body);
    }
    SmallSet planets = DEFAULT_PLANETS & range;
    if (options.planets) {
        for (int body = 0; body < 32; ++body) {
            if (small_set_has(*options.planets, body) && !small_set_has(range, body)) {
                error = "--planets: this graph draws " +
                        latin1_to_utf8(load_body_name(graph.first_planet)) + " to Pluto, not " +
                        latin1_to_utf8(load_body_name(body));
                return false;
            }
        }
        planets = *options.planets;
    }
    if (graph.uses_from_sun && !request.from_sun) {
        planets = small_set_remove(planets, BODY_EARTH);
    }
    if (graph.uses_main) {
        planets = small_set_remove(planets, request.main_planet);
    }
    if (planets == 0) {
        error = message(MSG_NO_PLANET);
        return false;
    }
    request.planets = planets;
    return true;
}

int draw_and_save(const CliGraph& graph, const GraphRequest& request, int width, int height,
                  const std::string& path, std::ostream& err) {
    load_colors();
    build_pens();
    CliPicture window(desktop(), width, height);
    CliRunControl control;
    graph.draw(request, control, *window.surface);
    window.end_drawing();
    free_pens();
    if (!window.picture->save_png(path)) {
        const int error = errno;
        err << "orbisk graph " << graph.name << ": cannot write " << printable(path) << ": "
            << system_reason(error) << "\n";
        return STATUS_REFUSED;
    }
    return 0;
}

}  // namespace

std::vector<std::string> cli_graph_names() {
    std::vector<std::string> names;
    for (const CliGraph& graph : GRAPHS) {
        names.emplace_back(graph.name);
    }
    return names;
}

int run_graph_command(const std::vector<std::string>& args, HeadlessDesktop& base,
                      std::ostream& err) {
    if (args.empty()) {
        err << "orbisk graph: name a graph: " << join_cli_names(cli_graph_names()) << "\n";
        return STATUS_REFUSED;
    }
    const auto graph = std::find_if(std::begin(GRAPHS), std::end(GRAPHS),
                                    [&](const CliGraph& g) { return args[0] == g.name; });
    if (graph == std::end(GRAPHS)) {
        err << "orbisk graph: unknown graph \"" << printable(args[0])
            << "\" (known: " << join_cli_names(cli_graph_names()) << ")\n";
        return STATUS_REFUSED;
    }
    const std::string prefix = std::string("orbisk graph ") + graph->name + ": ";

    // --out and --size are the picture's, --main and --from-sun the planet
    // graphs' own; everything else is shared.
    std::string out;
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    GraphRequest request;
    std::vector<std::string> rest;
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& word = args[k];
        if (word == "--no-numbers" && graph->uses_moons) {
            request.number_moons = false;
        } else if (word == "--from-sun" || word == "--main") {
            const bool applies = word == "--main" ? graph->uses_main : graph->uses_from_sun;
            if (!applies) {
                err << prefix << printable(word) << " does not apply to this graph\n";
                return STATUS_REFUSED;
            }
            if (word == "--from-sun") {
                request.from_sun = true;
                continue;
            }
            if (k + 1 >= args.size()) {
                err << prefix << printable(word) << " needs a value\n";
                return STATUS_REFUSED;
            }
            const std::string& value = args[++k];
            request.main_planet = planet_named(value);
            if (request.main_planet < 0) {
                err << prefix << "--main: no planet named \"" << printable(value)
                    << "\" (Mercury to Pluto)\n";
                return STATUS_REFUSED;
            }
        } else if (word == "--out" || word == "--size") {
            if (k + 1 >= args.size()) {
                err << prefix << printable(word) << " needs a value\n";
                return STATUS_REFUSED;
            }
            const std::string& value = args[++k];
            if (word == "--out") {
                out = value;
            } else if (!parse_picture_size(value, width, height)) {
                err << prefix << "--size wants WIDTHxHEIGHT in pixels (1 to " << CLI_LARGEST_SIDE
                    << "), not \"" << printable(value) << "\"\n";
                return STATUS_REFUSED;
            }
        } else {
            rest.push_back(word);
        }
    }
    CliOptions options;
    std::string error;
    if (!parse_cli_options(rest, options, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    if (const std::string option = unexpected_option(options, accepted_options(*graph));
        !option.empty()) {
        err << prefix << option << " does not apply to this graph\n";
        return STATUS_REFUSED;
    }
    if (out.empty()) {
        err << prefix << "--out FILE.png is required\n";
        return STATUS_REFUSED;
    }

    const CliDesktopScope borrowed(base);

    try {
        std::int16_t unused = 0;
        const LocalDateTime now = base.local_time();
        if (graph->uses_moons) {
            if (!check_jupiter_moons(options, now, request, error)) {
                err << prefix << error << "\n";
                return STATUS_REFUSED;
            }
        } else if (!check_year_range(options, now.year, request.year, unused, error)) {
            err << prefix << error << "\n";
            return STATUS_REFUSED;
        }
        if (graph->uses_month && !graph->uses_moons) {
            const int month = options.month.value_or(now.month);
            if (month < 1 || month > 12) {
                err << prefix << message(MSG_MONTH_RANGE) << "\n";
                return STATUS_REFUSED;
            }
            request.month = static_cast<std::int16_t>(month);
        }
        if (!check_planets(*graph, options, request, error)) {
            err << prefix << error << "\n";
            return STATUS_REFUSED;
        }
        if (graph->uses_site && !resolve_cli_site(options, request.site, error)) {
            err << prefix << error << "\n";
            return STATUS_REFUSED;
        }
        if (graph->latitude_limit && request.site.latitude > HIGHEST_LATITUDE) {
            err << prefix << message(MSG_LATITUDE_ABOVE_60) << "\n";
            return STATUS_REFUSED;
        }
        return draw_and_save(*graph, request, width, height, out, err);
    } catch (const FatalError&) {
        // The message has been printed by the desktop's echo.
        return STATUS_REFUSED;
    }
}

int graph_main(const std::vector<std::string>& args) {
    const std::unique_ptr<HeadlessDesktop> base = make_command_line_desktop();
    return run_graph_command(args, *base, std::cerr);
}

namespace {
const SubCommandRegistration graph_registration{"graph", &graph_main};
}

}  // namespace obk
