#include "app/cli_graph.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>
#include <ostream>

#include "app/cli.h"
#include "app/cli_options.h"
#include "desktop/headless/headless.h"
#include "dialogs/dial.h"
#include "format/strtab.h"
#include "graphics/colors.h"
#include "graphics/graphics.h"
#include "graphics/jm_graph.h"
#include "graphics/sun_graphs.h"
#include "location/location.h"
#include "shell/errors.h"

namespace obk {

namespace {

constexpr int STATUS_REFUSED = 2;
constexpr int DEFAULT_WIDTH = 1000;
constexpr int DEFAULT_HEIGHT = 750;
// Beyond this a picture is a typing error rather than a wish.
constexpr int LARGEST_SIDE = 10000;
constexpr int MSG_LATITUDE_ABOVE_60 = 123;
constexpr double HIGHEST_LATITUDE = 60.0;
// The year and month fields of the Jupiter Moons Orbit dialog.
constexpr int CONTROL_YEAR = 113;

// What a graph is drawn for, after the dialog's checks.
struct GraphRequest {
    std::int16_t year = 0;
    std::int16_t month = 0;
    SmallSet moons = 0;
    bool number_moons = true;
    Location site;
};

using GraphDrawing = void (*)(const GraphRequest&, DrawSurface&);

// The dialog a graph's values are checked by.
enum class GraphDialog { year, jupiter_moons };

struct CliGraph {
    const char* name;
    GraphDrawing draw;
    bool latitude_limit;   // refused above 60 degrees, as in the workbench
    GraphDialog dialog;
};

template <void (*graph)(std::int16_t, Location, DrawSurface&)>
void year_graph(const GraphRequest& request, DrawSurface& surface) {
    graph(request.year, request.site, surface);
}

void jupiter_moons_graph(const GraphRequest& request, DrawSurface& surface) {
    graph_jupiter_moons(request.year, request.month, request.moons, request.number_moons,
                        request.site.time_zone, surface);
}

constexpr CliGraph GRAPHS[] = {
    {"jupiter-moons", jupiter_moons_graph, false, GraphDialog::jupiter_moons},
    {"equation-of-time", year_graph<graph_equation_of_time>, false, GraphDialog::year},
    {"day-length", year_graph<graph_day_length>, false, GraphDialog::year},
    {"sun-angle", year_graph<graph_sun_angle>, false, GraphDialog::year},
    {"sun-shadow", year_graph<graph_sun_shadow>, true, GraphDialog::year},
    {"sunrise", year_graph<graph_sunrise>, true, GraphDialog::year},
};

// The Jupiter Moons Orbit dialog's checks: year and month in its table's
// order, then at least one moon.  The month defaults to the clock's, as the
// dialog's fields do; the moons to all four.
bool check_jupiter_moons(const CliOptions& options, const LocalDateTime& now,
                         GraphRequest& request, std::string& error) {
    const int year = options.year.value_or(now.year);
    const int month = options.month.value_or(now.month);
    for (const FieldCheck& row : JM_GRAPH_CHECKS) {
        const int value = row.control == CONTROL_YEAR ? year : month;
        if (value < row.minimum || value > row.maximum) {
            error = load_string(row.message);
            return false;
        }
    }
    request.moons = options.moons.value_or(0xFu);
    if (request.moons == 0) {
        error = load_string(MSG_SELECT_MOON);
        return false;
    }
    request.year = static_cast<std::int16_t>(year);
    request.month = static_cast<std::int16_t>(month);
    return true;
}

std::string known_names() {
    std::string names;
    for (const CliGraph& graph : GRAPHS) {
        names += names.empty() ? "" : " ";
        names += graph.name;
    }
    return names;
}

bool parse_int(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

// "WxH" with both sides whole numbers of pixels.
bool parse_size(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    return parse_int(text.substr(0, x), width) && parse_int(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= LARGEST_SIDE && height <= LARGEST_SIDE;
}

int draw_and_save(const CliGraph& graph, const GraphRequest& request, int width, int height,
                  const std::string& path, std::ostream& err) {
    load_colors();
    build_pens();
    std::unique_ptr<Picture> picture = desktop().create_picture(width, height);
    fail_if(picture == nullptr, 693, "cli", __LINE__);
    {
        std::unique_ptr<DeviceContext> context = picture->context();
        fail_if(context == nullptr, 693, "cli", __LINE__);
        DrawSurface surface{*context};
        // The picture starts as the window does: its background colour all over.
        map_surface(surface, MAP_PIXELS, width, height, true);
        fail_if(!context->select_brush(
                    Brush{HATCH_SOLID, desktop().system_colour(SystemColour::window)}),
                693, "cli", __LINE__);
        context->fill(Rect{0, 0, width, height}, RasterOp::pattern);
        map_surface(surface, MAP_LOGICAL, width, height, true);
        graph.draw(request, surface);
    }
    free_pens();
    if (!picture->save_png(path)) {
        err << "orbisk graph " << graph.name << ": cannot write " << path << "\n";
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
        err << "orbisk graph: name a graph: " << known_names() << "\n";
        return STATUS_REFUSED;
    }
    const auto graph = std::find_if(std::begin(GRAPHS), std::end(GRAPHS),
                                    [&](const CliGraph& g) { return args[0] == g.name; });
    if (graph == std::end(GRAPHS)) {
        err << "orbisk graph: unknown graph \"" << args[0] << "\" (known: " << known_names()
            << ")\n";
        return STATUS_REFUSED;
    }
    const std::string prefix = std::string("orbisk graph ") + graph->name + ": ";

    // --out and --size are the picture's; everything else is shared.
    std::string out;
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    bool number_moons = true;
    std::vector<std::string> rest;
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& word = args[k];
        if (word == "--no-numbers" && graph->dialog == GraphDialog::jupiter_moons) {
            number_moons = false;
        } else if (word == "--out" || word == "--size") {
            if (k + 1 >= args.size()) {
                err << prefix << word << " needs a value\n";
                return STATUS_REFUSED;
            }
            const std::string& value = args[++k];
            if (word == "--out") {
                out = value;
            } else if (!parse_size(value, width, height)) {
                err << prefix << "--size wants WIDTHxHEIGHT in pixels (1 to " << LARGEST_SIDE
                    << "), not \"" << value << "\"\n";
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
    std::vector<std::string> accepted = {"--year", "--site", "--lat", "--lon",
                                         "--tz",   "--elev", "--name"};
    if (graph->dialog == GraphDialog::jupiter_moons) {
        accepted.insert(accepted.end(), {"--month", "--moons"});
    }
    if (const std::string option = unexpected_option(options, accepted); !option.empty()) {
        err << prefix << option << " does not apply to this graph\n";
        return STATUS_REFUSED;
    }
    if (out.empty()) {
        err << prefix << "--out FILE.png is required\n";
        return STATUS_REFUSED;
    }

    Desktop* previous = has_desktop() ? &desktop() : nullptr;
    set_desktop(&base);
    struct Restore {
        Desktop* previous;
        ~Restore() { set_desktop(previous); }
    } restore{previous};

    try {
        GraphRequest request;
        request.number_moons = number_moons;
        if (graph->dialog == GraphDialog::jupiter_moons) {
            if (!check_jupiter_moons(options, base.local_time(), request, error)) {
                err << prefix << latin1_to_utf8(error) << "\n";
                return STATUS_REFUSED;
            }
        } else {
            std::int16_t unused = 0;
            if (!check_year_range(options, base.local_time().year, request.year, unused,
                                  error)) {
                err << prefix << latin1_to_utf8(error) << "\n";
                return STATUS_REFUSED;
            }
        }
        if (!resolve_cli_site(options, request.site, error)) {
            err << prefix << error << "\n";
            return STATUS_REFUSED;
        }
        if (graph->latitude_limit && request.site.latitude > HIGHEST_LATITUDE) {
            err << prefix << latin1_to_utf8(load_string(MSG_LATITUDE_ABOVE_60)) << "\n";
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
