#include "app/cli_movie.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <ostream>

#include "app/cli.h"
#include "app/cli_common.h"
#include "app/cli_options.h"
#include "desktop/headless/headless.h"
#include "dialogs/dial.h"
#include "format/format.h"
#include "format/strtab.h"
#include "graphics/colors.h"
#include "graphics/graphics.h"
#include "movies/bs_movie.h"
#include "movies/jm_movie.h"
#include "movies/movies.h"
#include "output/bitmaps.h"
#include "shell/errors.h"

namespace obk {

namespace {

constexpr int STATUS_REFUSED = 2;
constexpr int DEFAULT_WIDTH = 1000;
constexpr int DEFAULT_HEIGHT = 750;
// Beyond this a film is a typing error rather than a wish.
constexpr int MOST_FRAMES = 100000;
constexpr int MSG_SELECT_BINARY_STAR = 104;
constexpr int CONTROL_YEAR = 113;
constexpr int CONTROL_MONTH = 114;
constexpr int CONTROL_DAY = 115;
constexpr int CONTROL_HOURS = 116;
constexpr int CONTROL_MINUTES = 117;
constexpr int CONTROL_SPEED = 140;
constexpr int CONTROL_VIEW_ANGLE = 142;

struct MovieRequest {
    int frames = 0;
    std::string out;
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    bool trails = false;
    bool labels = true;        // cleared by --no-labels
    std::string star;          // as typed
};

using MovieRun = int (*)(const MovieRequest& request, const CliOptions& options,
                         HeadlessDesktop& base, const std::string& prefix, std::ostream& err);

struct CliMovie {
    const char* name;
    MovieRun run;
    const char* options;       // the shared options it accepts, blank-separated
};

int run_binary_star(const MovieRequest& request, const CliOptions& options,
                    HeadlessDesktop& base, const std::string& prefix, std::ostream& err);
int run_jupiter_side(const MovieRequest& request, const CliOptions& options,
                     HeadlessDesktop& base, const std::string& prefix, std::ostream& err);
int run_jupiter_top(const MovieRequest& request, const CliOptions& options,
                    HeadlessDesktop& base, const std::string& prefix, std::ostream& err);

// The options are the shared ones a film accepts and its own (--star,
// --no-labels); --out, --size, --frames and --trails belong to every film.
constexpr CliMovie MOVIES[] = {
    {"binary-star", run_binary_star, "--year --speed --view-angle --intl --star"},
    {"jupiter-side", run_jupiter_side,
     "--date --time --speed --moons --site --lat --lon --tz --elev --name --intl --no-labels"},
    {"jupiter-top", run_jupiter_top,
     "--date --time --speed --moons --site --lat --lon --tz --elev --name --intl --no-labels"},
};

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The binary star named (case and blanks as in the list, letter case not
// counted) or numbered 0..9 as in the list; -1 for anything else.
int find_binary_star(const std::string& typed) {
    int index = 0;
    if (parse_cli_int(typed, index)) {
        return index >= 0 && index < static_cast<int>(BINARY_STARS.size()) ? index : -1;
    }
    const std::string wanted = cli_lower(utf8_to_latin1(typed));
    for (std::size_t k = 0; k < BINARY_STARS.size(); ++k) {
        if (cli_lower(load_string(BINARY_STARS[k].name)) == wanted) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

std::string binary_star_names() {
    std::string names;
    for (std::size_t k = 0; k < BINARY_STARS.size(); ++k) {
        names += names.empty() ? "" : ", ";
        names += std::to_string(k) + " \"" + latin1_to_utf8(load_string(BINARY_STARS[k].name)) +
                 "\"";
    }
    return names;
}

// The value of a row of a dialog's check table: the option as given, or
// the dialog's own starting value; false with the row's message when it is
// outside the row's range.
template <std::size_t N>
bool checked_field(const std::array<FieldCheck, N>& table, int control,
                   const std::optional<int>& given, int fallback, int& value,
                   std::string& error) {
    value = given.value_or(fallback);
    for (const FieldCheck& row : table) {
        if (row.control == control && (value < row.minimum || value > row.maximum)) {
            error = latin1_to_utf8(load_string(row.message));
            return false;
        }
    }
    return true;
}

std::string frame_path(const std::string& directory, int number, int frames) {
    const int digits = std::max(4, static_cast<int>(std::to_string(frames).size()));
    std::string name = std::to_string(number);
    name.insert(0, static_cast<std::size_t>(std::max(0, digits - static_cast<int>(name.size()))),
                '0');
    return (std::filesystem::path(directory) / ("frame-" + name + ".png")).string();
}

// The directory the frames go to, made with its parents; false with a
// message when it cannot be made.
bool make_frame_directory(const MovieRequest& request, const std::string& prefix,
                          std::ostream& err) {
    std::error_code made;
    std::filesystem::create_directories(request.out, made);
    if (made || !std::filesystem::is_directory(request.out)) {
        err << prefix << "cannot make the directory " << request.out << "\n";
        return false;
    }
    return true;
}

// Plays the film on a window picture from its first tick: `tick` draws
// frame number 0, 1, ... and each is saved as frame-NNNN.png (from 1); the
// first picture that cannot be written ends the film.
int film(HeadlessDesktop& base, const MovieRequest& request, void (*reset_movie)(),
         const std::function<void(DrawSurface&, std::uint32_t)>& tick,
         const std::string& prefix, std::ostream& err) {
    load_colors();
    build_pens();
    int status = 0;
    {
        CliPicture window(base, request.width, request.height);
        reset_movie();
        discard_screen_image();
        for (int frame = 0; frame < request.frames; ++frame) {
            tick(*window.surface, static_cast<std::uint32_t>(frame));
            const std::string path = frame_path(request.out, frame + 1, request.frames);
            if (!window.picture->save_png(path)) {
                err << prefix << "cannot write " << path << "\n";
                status = STATUS_REFUSED;
                break;
            }
        }
        discard_screen_image();
    }
    free_pens();
    return status;
}

int run_binary_star(const MovieRequest& request, const CliOptions& options,
                    HeadlessDesktop& base, const std::string& prefix, std::ostream& err) {
    const CommandParams defaults;
    int year = 0;
    int speed = 0;
    int view_angle = 0;
    std::string error;
    if (!checked_field(BS_MOVIE_CHECKS, CONTROL_YEAR, options.year, base.local_time().year, year,
                       error) ||
        !checked_field(BS_MOVIE_CHECKS, CONTROL_SPEED, options.speed, defaults.time_speed,
                       speed, error) ||
        !checked_field(BS_MOVIE_CHECKS, CONTROL_VIEW_ANGLE, options.view_angle,
                       defaults.view_angle, view_angle, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    int star = defaults.binary_star;
    if (!request.star.empty()) {
        star = find_binary_star(request.star);
        if (star < 0) {
            err << prefix << latin1_to_utf8(load_string(MSG_SELECT_BINARY_STAR)) << " (not \""
                << request.star << "\"): " << binary_star_names() << "\n";
            return STATUS_REFUSED;
        }
    }

    // Made only once the request is known to be good.
    if (!make_frame_directory(request, prefix, err)) {
        return STATUS_REFUSED;
    }

    Location site;
    site.time_speed = static_cast<std::int16_t>(speed);
    site.view_angle = view_angle;

    return film(base, request, reset_binary_movie,
                [&](DrawSurface& surface, std::uint32_t frame) {
                    binary_tick(site, star, static_cast<std::int16_t>(year), surface,
                                request.width, request.height, frame, request.trails);
                },
                prefix, err);
}

// The Jupiter Moons dialog's checks in its table's order (year, month, day,
// hours, minutes, time speed), then at least one moon, then a date that
// exists; the date and time default to the clock's, as the dialog's fields
// do, the speed to the dialog's and the moons to all four.
int run_jupiter(MovieKind kind, const MovieRequest& request, const CliOptions& options,
                HeadlessDesktop& base, const std::string& prefix, std::ostream& err) {
    const CommandParams defaults;
    const LocalDateTime now = base.local_time();
    const CliDate date = options.date.value_or(CliDate{now.year, now.month, now.day});
    const CliTime time = options.time.value_or(CliTime{now.hour, now.minute});
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, speed = 0;
    std::string error;
    if (!checked_field(JM_MOVIES_CHECKS, CONTROL_YEAR, date.year, 0, year, error) ||
        !checked_field(JM_MOVIES_CHECKS, CONTROL_MONTH, date.month, 0, month, error) ||
        !checked_field(JM_MOVIES_CHECKS, CONTROL_DAY, date.day, 0, day, error) ||
        !checked_field(JM_MOVIES_CHECKS, CONTROL_HOURS, time.hour, 0, hour, error) ||
        !checked_field(JM_MOVIES_CHECKS, CONTROL_MINUTES, time.minute, 0, minute, error) ||
        !checked_field(JM_MOVIES_CHECKS, CONTROL_SPEED, options.speed, defaults.time_speed,
                       speed, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    const SmallSet moons = options.moons.value_or(0xFu);
    if (moons == 0) {
        err << prefix << latin1_to_utf8(load_string(MSG_SELECT_MOON)) << "\n";
        return STATUS_REFUSED;
    }
    if (is_valid_date(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)) == 0) {
        err << prefix << latin1_to_utf8(load_string(MSG_INVALID_DATE)) << "\n";
        return STATUS_REFUSED;
    }
    Location site;
    if (!resolve_cli_site(options, site, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    site.time_speed = static_cast<std::int16_t>(speed);

    if (!make_frame_directory(request, prefix, err)) {
        return STATUS_REFUSED;
    }

    const double hours = hour + minute / 60.0;
    return film(base, request, reset_jupiter_movie,
                [&](DrawSurface& surface, std::uint32_t frame) {
                    jupiter_tick(kind, site, static_cast<std::int16_t>(year),
                                 static_cast<std::int16_t>(month), static_cast<std::int16_t>(day),
                                 hours, moons, request.labels, surface, request.width,
                                 request.height, frame, request.trails);
                },
                prefix, err);
}

int run_jupiter_side(const MovieRequest& request, const CliOptions& options,
                     HeadlessDesktop& base, const std::string& prefix, std::ostream& err) {
    return run_jupiter(JUPITER_SIDE, request, options, base, prefix, err);
}

int run_jupiter_top(const MovieRequest& request, const CliOptions& options,
                    HeadlessDesktop& base, const std::string& prefix, std::ostream& err) {
    return run_jupiter(JUPITER_TOP, request, options, base, prefix, err);
}

}  // namespace

std::vector<std::string> cli_movie_names() {
    std::vector<std::string> names;
    for (const CliMovie& movie : MOVIES) {
        names.emplace_back(movie.name);
    }
    return names;
}

int run_movie_command(const std::vector<std::string>& args, HeadlessDesktop& base,
                      std::ostream& err) {
    if (args.empty()) {
        err << "orbisk movie: name a movie: " << join_cli_names(cli_movie_names()) << "\n";
        return STATUS_REFUSED;
    }
    const auto movie = std::find_if(std::begin(MOVIES), std::end(MOVIES),
                                    [&](const CliMovie& m) { return args[0] == m.name; });
    if (movie == std::end(MOVIES)) {
        err << "orbisk movie: unknown movie \"" << args[0]
            << "\" (known: " << join_cli_names(cli_movie_names()) << ")\n";
        return STATUS_REFUSED;
    }
    const std::string prefix = std::string("orbisk movie ") + movie->name + ": ";

    // The film's own options; everything else is shared with reports and graphs.
    MovieRequest request;
    bool frames_given = false;
    std::vector<std::string> film_options;  // --star, --no-labels as given
    std::vector<std::string> rest;
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& word = args[k];
        if (word == "--trails") {
            request.trails = true;
            continue;
        }
        if (word == "--no-labels") {
            request.labels = false;
            film_options.push_back(word);
            continue;
        }
        if (word != "--out" && word != "--size" && word != "--frames" && word != "--star") {
            rest.push_back(word);
            continue;
        }
        if (k + 1 >= args.size()) {
            err << prefix << word << " needs a value\n";
            return STATUS_REFUSED;
        }
        const std::string& value = args[++k];
        if (word == "--out") {
            request.out = value;
        } else if (word == "--star") {
            request.star = value;
            film_options.push_back(word);
        } else if (word == "--size") {
            if (!parse_picture_size(value, request.width, request.height)) {
                err << prefix << "--size wants WIDTHxHEIGHT in pixels (1 to " << CLI_LARGEST_SIDE
                    << "), not \"" << value << "\"\n";
                return STATUS_REFUSED;
            }
        } else if (!parse_cli_int(value, request.frames) || request.frames < 1 ||
                   request.frames > MOST_FRAMES) {
            err << prefix << "--frames wants a number of frames from 1 to " << MOST_FRAMES
                << ", not \"" << value << "\"\n";
            return STATUS_REFUSED;
        } else {
            frames_given = true;
        }
    }
    CliOptions options;
    std::string error;
    if (!parse_cli_options(rest, options, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    options.given.insert(options.given.end(), film_options.begin(), film_options.end());
    if (const std::string option = unexpected_option(options, words(movie->options));
        !option.empty()) {
        err << prefix << option << " does not apply to this movie\n";
        return STATUS_REFUSED;
    }
    if (!frames_given) {
        err << prefix << "--frames N is required\n";
        return STATUS_REFUSED;
    }
    if (request.out.empty()) {
        err << prefix << "--out DIR is required\n";
        return STATUS_REFUSED;
    }
    const CliDesktopScope borrowed(base, reset_format_settings);
    for (const auto& [key, value] : options.intl) {
        base.set_profile_string("intl", key, utf8_to_latin1(value));
    }
    reset_format_settings();

    try {
        return movie->run(request, options, base, prefix, err);
    } catch (const FatalError&) {
        // The message has been printed by the desktop's echo.
        discard_screen_image();
        return STATUS_REFUSED;
    }
}

int movie_main(const std::vector<std::string>& args) {
    const std::unique_ptr<HeadlessDesktop> base = make_command_line_desktop();
    return run_movie_command(args, *base, std::cerr);
}

namespace {
const SubCommandRegistration movie_registration{"movie", &movie_main};
}

}  // namespace obk
