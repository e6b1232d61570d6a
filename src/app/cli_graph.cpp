#include "app/cli_graph.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <memory>
#include <ostream>

#include "app/cli.h"
#include "app/cli_options.h"
#include "desktop/headless/headless.h"
#include "format/strtab.h"
#include "graphics/colors.h"
#include "graphics/graphics.h"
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

using GraphDrawing = void (*)(std::int16_t, Location, DrawSurface&);

struct CliGraph {
    const char* name;
    GraphDrawing draw;
    bool latitude_limit;   // refused above 60 degrees, as in the workbench
};

constexpr CliGraph GRAPHS[] = {
    {"equation-of-time", graph_equation_of_time, false},
    {"day-length", graph_day_length, false},
    {"sun-angle", graph_sun_angle, false},
    {"sun-shadow", graph_sun_shadow, true},
    {"sunrise", graph_sunrise, true},
};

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

Location location_of_city(const CityRecord& city) {
    Location site;
    std::copy_n(city.name, sizeof site.name - 1, site.name);
    site.latitude = city.lat_deg + city.lat_min / 60.0 + city.lat_sec / 3600.0;
    site.lat_hemisphere = static_cast<std::uint8_t>(city.lat_hemisphere);
    site.longitude = city.lon_deg + city.lon_min / 60.0 + city.lon_sec / 3600.0;
    site.lon_hemisphere = static_cast<std::uint8_t>(city.lon_hemisphere);
    site.time_zone = city.time_zone;
    site.elevation = city.elevation;
    site.view_angle = 90.0;
    return site;
}

// The site of the options: typed in, a city by name, or the current city.
bool resolve_site(const CliOptions& options, Location& site, std::string& error) {
    if (options.site) {
        site = location_from_cli_site(*options.site);
        return true;
    }
    load_cities(site);
    if (options.site_name) {
        const CityRecord* city = find_city(utf8_to_latin1(*options.site_name));
        if (city == nullptr) {
            error = "no city \"" + *options.site_name + "\" in CITIES.DAT";
            return false;
        }
        site = location_of_city(*city);
    }
    return true;
}

int draw_and_save(const CliGraph& graph, std::int16_t year, const Location& site, int width,
                  int height, const std::string& path, std::ostream& err) {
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
        graph.draw(year, site, surface);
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
    std::vector<std::string> rest;
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& word = args[k];
        if (word == "--out" || word == "--size") {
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
    const std::vector<std::string> accepted = {"--year", "--site", "--lat", "--lon",
                                               "--tz",   "--elev", "--name"};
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
        std::int16_t year = 0;
        std::int16_t unused = 0;
        if (!check_year_range(options, base.local_time().year, year, unused, error)) {
            err << prefix << latin1_to_utf8(error) << "\n";
            return STATUS_REFUSED;
        }
        Location site;
        if (!resolve_site(options, site, error)) {
            err << prefix << error << "\n";
            return STATUS_REFUSED;
        }
        if (graph->latitude_limit && site.latitude > HIGHEST_LATITUDE) {
            err << prefix << latin1_to_utf8(load_string(MSG_LATITUDE_ABOVE_60)) << "\n";
            return STATUS_REFUSED;
        }
        return draw_and_save(*graph, year, site, width, height, out, err);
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
