#include "app/cli_graph.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>

#include "app/cli.h"
#include "app/cli_common.h"
#include "app/cli_months.h"
#include "app/cli_options.h"
#include "app/cli_output.h"
#include "app/cli_run_control.h"
#include "astro/planets.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"
#include "desktop/headless/headless.h"
#include "desktop/image/picture_files.h"
#include "dialogs/command_dialogs.h"
#include "drawing/colors.h"
#include "drawing/surface.h"
#include "format/names.h"
#include "graphs/jupiter_moons_graph.h"
#include "graphs/moon_graphs.h"
#include "graphs/planet_graphs.h"
#include "graphs/sun_graphs.h"
#include "location/city_database.h"
#include "shell/command_registry.h"

namespace obk {

namespace {

constexpr int STATUS_REFUSED = 2;
constexpr int DEFAULT_WIDTH = 1000;
constexpr int DEFAULT_HEIGHT = 750;
constexpr int MSG_LATITUDE_ABOVE_60 = 123;
constexpr int MSG_NO_PLANET = 65;
constexpr int MSG_GDI_ERROR = 693;
constexpr double HIGHEST_LATITUDE = 60.0;
// The planets dialog opens with Earth to Pluto checked.
constexpr SmallSet DEFAULT_PLANETS = 0x7FCu;

// What a graph is drawn for: the values its dialog would pass and the site.
struct GraphRequest {
    CommandParams params;
    bool from_sun = false;
    Location site;
};

// A graph of the registry with what its command-line options say about it.
struct CliGraph {
    const CommandSpec& command;
    const char* name;
    bool uses_site;      // the site options apply
    bool uses_month;     // --month M
    int first_planet;    // lowest body --planets may name; 0 when it does not apply
    bool uses_main;      // --main PLANET
    bool uses_from_sun;  // --from-sun
    bool uses_moons;     // --moons LIST, --no-numbers: the Jupiter Moons Orbit dialog
};

bool has_word(const char* text, const std::string& word) {
    std::istringstream in(text);
    std::string w;
    while (in >> w) {
        if (w == word) {
            return true;
        }
    }
    return false;
}

CliGraph cli_graph(const CommandSpec& command) {
    const CommandLineSpec& line = command.command_line;
    const bool planets = has_word(line.options, "--planets");
    // The planets dialog offers the Earth only where it can be a planet of
    // the graph (Planet Distance from the Sun).
    const int first_planet = !planets                          ? 0
                             : command.planet_boxes.show_earth ? BODY_EARTH
                                                               : BODY_MERCURY;
    return CliGraph{command,
                    line.name,
                    has_word(line.options, "site"),
                    has_word(line.options, "--month"),
                    first_planet,
                    has_word(line.own, "--main"),
                    has_word(line.own, "--from-sun"),
                    has_word(line.options, "--moons")};
}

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

// The year and month of the graph's dialog (the first two rows of its
// table: every graph dialog asks for the year first, then the month),
// checked in the table's order with its messages; Jupiter Moons Orbit then
// wants at least one moon.  The month defaults to the clock's, as the
// dialogs' fields do; the moons to all four.
bool check_year_month(const CliGraph& graph, const CliOptions& options, const LocalDateTime& now,
                      GraphRequest& request, std::string& error) {
    const int year = options.year.value_or(now.year);
    std::optional<int> given_month;
    if (graph.uses_month && !single_month(options, given_month, error)) {
        return false;
    }
    const int month = given_month.value_or(now.month);
    const std::span<const FieldCheck> table = validation_table(graph.command);
    const std::size_t rows = std::min<std::size_t>(table.size(), graph.uses_month ? 2 : 1);
    for (std::size_t k = 0; k < rows; ++k) {
        const FieldCheck& row = table[k];
        const int value = k == 0 ? year : month;
        if (value < row.minimum || value > row.maximum) {
            // The graph's one month is --month M, however it was typed.
            error = (k == 0 ? "--year: " : "--month: ") + message(row.message);
            return false;
        }
    }
    if (graph.uses_moons) {
        request.params.moons = options.moons.value_or(0xFu);
        if (request.params.moons == 0) {
            error = message(MSG_SELECT_MOON);
            return false;
        }
    }
    request.params.year = static_cast<std::int16_t>(year);
    request.params.month = static_cast<std::int16_t>(graph.uses_month ? month : 0);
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
        planets = small_set_remove(planets, request.params.main_planet);
    }
    if (planets == 0) {
        error = message(MSG_NO_PLANET);
        return false;
    }
    request.params.planets = planets;
    request.params.distance_from = request.from_sun ? 1 : 0;
    return true;
}

// The resolution of the command line's window picture.
constexpr int CLI_WINDOW_DPI = 96;

// The graph drawn again on an SVG or PDF page, as the window shows it.
bool draw_vector_file(const CliGraph& graph, const GraphRequest& request, HeadlessDesktop& base,
                      int width, int height, const std::string& path, PictureFileKind kind) {
    return write_vector_picture(
        path, kind, width, height, base.system_font(), CLI_WINDOW_DPI,
        [&](DeviceContext& dc, Size page) {
            DrawSurface surface{dc};
            map_surface(surface, MAP_PIXELS, page.width, page.height, true);
            fail_if(!dc.select_brush(Brush{HATCH_SOLID, base.system_colour(SystemColour::window)}),
                    693, "cli", __LINE__);
            dc.fill(Rect{0, 0, page.width, page.height}, RasterOp::pattern);
            map_surface(surface, MAP_LOGICAL, page.width, page.height, true);
            CliRunControl control;
            graph.command.graph(surface, control, GraphOptions{}, request.params, request.site);
        });
}

int draw_and_save(const CliGraph& graph, const GraphRequest& request, HeadlessDesktop& base,
                  int width, int height, const std::string& path, std::ostream& err) {
    // Standard output takes a PNG picture.
    const bool to_standard_output = path == CLI_STANDARD_OUTPUT;
    const PictureFileKind kind = picture_file_kind(path).value_or(PictureFileKind::png);
    load_colors();
    build_pens();
    bool written = false;
    if (kind == PictureFileKind::png) {
        CliPicture window(desktop(), width, height);
        // Tick marks, as the workbench starts.
        CliRunControl control;
        graph.command.graph(*window.surface, control, GraphOptions{}, request.params, request.site);
        window.end_drawing();
        if (to_standard_output) {
            const std::optional<std::string> bytes = window.picture->png_bytes();
            free_pens();
            fail_if(!bytes, MSG_GDI_ERROR, "cli", __LINE__);
            return write_standard_output(*bytes, err,
                                         std::string("orbisk graph ") + graph.name + ": ");
        }
        written = window.picture->save_png(path);
    } else {
        written = draw_vector_file(graph, request, base, width, height, path, kind);
    }
    free_pens();
    if (!written) {
        const int error = errno != 0 ? errno : EIO;
        err << "orbisk graph " << graph.name << ": cannot write " << printable(path) << ": "
            << system_reason(error) << "\n";
        return STATUS_REFUSED;
    }
    return 0;
}

}  // namespace

std::vector<std::string> cli_graph_names() {
    return command_line_names(CommandKind::graph);
}

int run_graph_command(const std::vector<std::string>& args, HeadlessDesktop& base,
                      std::ostream& err) {
    if (args.empty()) {
        err << "orbisk graph: name a graph: " << join_cli_names(cli_graph_names()) << "\n";
        return STATUS_REFUSED;
    }
    const CommandSpec* command = find_command(CommandKind::graph, args[0]);
    if (command == nullptr) {
        err << "orbisk graph: unknown graph \"" << printable(args[0])
            << "\" (known: " << join_cli_names(cli_graph_names()) << ")\n";
        return STATUS_REFUSED;
    }
    const CliGraph graph_of_command = cli_graph(*command);
    const CliGraph* graph = &graph_of_command;
    const std::string prefix = std::string("orbisk graph ") + graph->name + ": ";
    if (const std::string twice = repeated_option({args.begin() + 1, args.end()}); !twice.empty()) {
        err << prefix << printable(twice) << " is given more than once\n";
        return STATUS_REFUSED;
    }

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
            request.params.label_moons = false;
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
            if (k + 1 >= args.size() || is_option_word(args[k + 1])) {
                err << prefix << printable(word) << " needs a value\n";
                return STATUS_REFUSED;
            }
            const std::string& value = args[++k];
            const int main_planet = planet_named(value);
            if (main_planet < 0) {
                err << prefix << "--main: no planet named \"" << printable(value)
                    << "\" (Mercury to Pluto)\n";
                return STATUS_REFUSED;
            }
            request.params.main_planet = static_cast<std::uint8_t>(main_planet);
        } else if (word == "--out" || word == "--size") {
            if (k + 1 >= args.size() || is_option_word(args[k + 1])) {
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
    if (const std::string option =
            unexpected_option(options, cli_option_words(command->command_line.options));
        !option.empty()) {
        err << prefix << option << " does not apply to this graph\n";
        return STATUS_REFUSED;
    }
    if (out.empty()) {
        err << prefix << "--out FILE.png is required\n";
        return STATUS_REFUSED;
    }
    if (out != CLI_STANDARD_OUTPUT && !picture_file_kind(out)) {
        err << prefix << "--out names a .png, .svg or .pdf file or - (a PNG on standard output), "
            << "not \"" << printable(out) << "\"\n";
        return STATUS_REFUSED;
    }

    const CliDesktopScope borrowed(base);

    try {
        if (!check_year_month(*graph, options, base.local_time(), request, error)) {
            err << prefix << error << "\n";
            return STATUS_REFUSED;
        }
        if (!check_planets(*graph, options, request, error)) {
            err << prefix << error << "\n";
            return STATUS_REFUSED;
        }
        if (graph->uses_site && !resolve_cli_site(options, request.site, error)) {
            err << prefix << error << "\n";
            return STATUS_REFUSED;
        }
        if (command->low_latitudes_only && request.site.latitude > HIGHEST_LATITUDE) {
            err << prefix << site_option_prefix(options) << message(MSG_LATITUDE_ABOVE_60) << "\n";
            return STATUS_REFUSED;
        }
        return draw_and_save(*graph, request, base, width, height, out, err);
    } catch (const FatalError&) {
        // The message has been printed by the desktop's echo.
        return STATUS_REFUSED;
    }
}

int graph_main(const std::vector<std::string>& args) {
    const std::unique_ptr<HeadlessDesktop> base = make_command_line_desktop();
    return run_graph_command(args, *base, std::cerr);
}

}  // namespace obk
