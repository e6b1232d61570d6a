/*
 * Turns the words after "orbisk movie" into a film saved as PNG frames, drawn on a picture in
 * memory. run_movie_command finds the movie, reads its options, makes the headless desktop the
 * current one and calls the movie's run function. That function checks the values against the
 * dialog's table, fills a site and the dialog values, resets the movie and hands run_frames a tick
 * to call once per frame. The current desktop, the pens, the screen image and the movies' state
 * live outside these functions, so they are set up before the first tick and put back or dropped
 * afterwards. A request that is turned down ends with status 2.
 */
#include "app/cli_movie.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <ostream>
#include <span>
#include <thread>

#include "app/cli.h"
#include "app/cli_common.h"
#include "app/cli_options.h"
#include "app/cli_output.h"
#include "app/cli_sky_choice.h"
#include "astro/calendar.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"
#include "desktop/headless/headless.h"
#include "dialogs/command_dialogs.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "drawing/surface.h"
#include "format/clock.h"
#include "format/format.h"
#include "movies/binary_star_movie.h"
#include "movies/day_night_movie.h"
#include "movies/ecliptic_movies.h"
#include "movies/jupiter_moons_movies.h"
#include "movies/movie_engine.h"
#include "movies/planetarium_movie.h"
#include "movies/stars.h"
#include "movies/world_map_file.h"
#include "shell/command_registry.h"
#include "shell/main_window.h"

namespace obk {

namespace {

// Also the status when a frame cannot be written or a FatalError stops the film; run_frames
// returns 0 when every frame of a directory film was saved.
constexpr int STATUS_REFUSED = 2;
constexpr int DEFAULT_WIDTH = 1000;
constexpr int DEFAULT_HEIGHT = 750;
// Beyond this a film is a typing error rather than a wish.
constexpr int MOST_FRAMES = 100000;
// Numbers in the string table. The texts come back in Latin-1, so they go through latin1_to_utf8
// before they are printed.
constexpr int MSG_SELECT_BINARY_STAR = 104;
constexpr int MSG_INVALID_DATE = 58;
constexpr int MSG_SELECT_PLANET = 65;
// A control number ties a value to its row in a dialog's check table: checked_field looks for the
// row that carries it, and field_option turns it into the option named in the message. The
// planetarium has its own numbers for speed and view angle, further down.
constexpr int CONTROL_YEAR = 113;
constexpr int CONTROL_MONTH = 114;
constexpr int CONTROL_DAY = 115;
constexpr int CONTROL_HOUR = 116;
constexpr int CONTROL_MINUTE = 117;
constexpr int CONTROL_SPEED = 140;
constexpr int CONTROL_VIEW_ANGLE = 142;
// The bodies the ecliptic views can show: the Earth (2) to Pluto (10).
constexpr SmallSet ECLIPTIC_PLANETS = 0x7FCu;
// The steps are counted from 0, so --step accepts five values, 0 to 4.
constexpr int LAST_DAY_NIGHT_STEP = 4;
// The movies' numbers in the command registry.
constexpr int DAY_NIGHT_COMMAND = 61;
// cli_movie compares these with the registry's numbers and workbench_tick looks the tick up by
// them. A number that does not match the registry makes its movie unknown to the command line.
constexpr int ECLIPTIC_TOP_COMMAND = 62;
constexpr int ECLIPTIC_SIDE_COMMAND = 63;
constexpr int JUPITER_SIDE_COMMAND = 65;
constexpr int JUPITER_TOP_COMMAND = 66;
constexpr int BINARY_STAR_COMMAND = 67;
constexpr int PLANETARIUM_COMMAND = 64;
constexpr int MSG_NO_STAR_DATABASE = 685;
constexpr int MSG_GDI_ERROR = 693;
constexpr int MSG_BAD_WORLD_MAP = 908;
constexpr int CONTROL_PL_SPEED = 150;
constexpr int CONTROL_PL_VIEW_ANGLE = 153;
// One tick of the workbench's timer, 250 ms, in days.
constexpr double FILM_TICK_DAYS = 0.25 / 86400.0;

// What the command line asks of a film beyond the options shared with other commands.
// run_movie_command fills it and the run functions only read it. An empty string or optional means
// that the option was not given and the dialog's default applies.
struct MovieRequest {
    // Stays 0 until --frames is read; a request that reaches a run function holds 1 to
    // MOST_FRAMES.
    int frames = 0;
    // A directory, or CLI_STANDARD_OUTPUT, which is let through for a single frame only.
    std::string out;
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    bool trails = false;
    bool labels = true;
    std::string star;         // as typed
    std::optional<int> step;  // the Day/Night step index
    std::string track;        // the planetarium's body, as typed
    // Optional, so that leaving --objects out keeps the dialog's own set, while any text given is
    // parsed.
    std::optional<std::string> objects;
    bool turbo = false;
    // Turns tracking off even when --track or --star names a body.
    bool free_view = false;
    // Compared with the options the registry lists for the movie, which is how --step is refused
    // for a movie without steps. --out, --size and --frames are not recorded, because they apply
    // to all the movies here.
    std::vector<std::string> own;  // the film's own options given, in order
};

using MovieRun = int (*)(const MovieRequest& request, const CliOptions& options,
                         HeadlessDesktop& base, const std::string& prefix, std::ostream& err);

// How the command line runs a movie of the registry.
struct CliMovie {
    int command;  // the movie's number in the registry
    // Returns the exit status of the command and writes its own messages to `err`.
    MovieRun run;
};

// The run functions are declared ahead because the MOVIES table names them before they are
// defined.
int run_binary_star(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                    const std::string& prefix, std::ostream& err);
int run_ecliptic_top(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                     const std::string& prefix, std::ostream& err);
int run_ecliptic_side(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                      const std::string& prefix, std::ostream& err);
int run_day_night(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                  const std::string& prefix, std::ostream& err);
int run_jupiter_side(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                     const std::string& prefix, std::ostream& err);
int run_jupiter_top(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                    const std::string& prefix, std::ostream& err);
int run_planetarium(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                    const std::string& prefix, std::ostream& err);

// Searched by number, so the order of the rows does not matter. The known names in the messages
// come from the registry and not from here: a movie the registry offers on the command line but
// which has no row would be listed as known and still be refused.
constexpr CliMovie MOVIES[] = {
    {BINARY_STAR_COMMAND, run_binary_star},     {ECLIPTIC_TOP_COMMAND, run_ecliptic_top},
    {ECLIPTIC_SIDE_COMMAND, run_ecliptic_side}, {DAY_NIGHT_COMMAND, run_day_night},
    {JUPITER_SIDE_COMMAND, run_jupiter_side},   {JUPITER_TOP_COMMAND, run_jupiter_top},
    {PLANETARIUM_COMMAND, run_planetarium},
};

// The result points into the static MOVIES table, so nobody has to free it; it is null when the
// registry's movie has no row there.
const CliMovie* cli_movie(const CommandSpec& command) {
    const auto found = std::find_if(std::begin(MOVIES), std::end(MOVIES),
                                    [&](const CliMovie& m) { return m.command == command.number; });
    return found == std::end(MOVIES) ? nullptr : found;
}

std::string known_names() {
    return join_cli_names(cli_movie_names());
}

// Splits at each blank. Two blanks in a row give an empty word between them ("a  b" gives "a", "",
// "b"), a blank at the end adds nothing, and an empty text gives an empty list.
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
    // A text that reads as a number is taken as an index and never tried as a name, so with ten
    // stars in the list "10" gives -1 at once.
    if (parse_cli_int(typed, index)) {
        return index >= 0 && index < static_cast<int>(BINARY_STARS.size()) ? index : -1;
    }
    // The typed name is UTF-8 and the list's names are Latin-1. Without the conversion a name with
    // an accented letter would never match.
    const std::string wanted = cli_lower(utf8_to_latin1(typed));
    for (std::size_t k = 0; k < BINARY_STARS.size(); ++k) {
        if (cli_lower(load_string(BINARY_STARS[k].name)) == wanted) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// The list shown when --star is refused, each name in quotes after its number. The numbers are
// those find_binary_star accepts.
std::string binary_star_names() {
    std::string names;
    for (std::size_t k = 0; k < BINARY_STARS.size(); ++k) {
        names += names.empty() ? "" : ", ";
        names +=
            std::to_string(k) + " \"" + latin1_to_utf8(load_string(BINARY_STARS[k].name)) + "\"";
    }
    return names;
}

// The option that gives the field `control` of the dialog of `table`: the
// Binary Star dialog asks for a year, the others for a date.
std::string field_option(std::span<const FieldCheck> table, int control) {
    switch (control) {
    case CONTROL_YEAR:
        // The table is recognised by the address of its first row, so callers must pass
        // BS_MOVIE_CHECKS itself: a copy with equal rows would be reported as --date.
        return table.data() == BS_MOVIE_CHECKS.data() ? "--year" : "--date";
    case CONTROL_MONTH:
    case CONTROL_DAY:
        return "--date";
    case CONTROL_HOUR:
    case CONTROL_MINUTE:
        return "--time";
    case CONTROL_SPEED:
    case CONTROL_PL_SPEED:
        return "--speed";
    case CONTROL_VIEW_ANGLE:
    case CONTROL_PL_VIEW_ANGLE:
        return "--view-angle";
    default:
        return "--year";
    }
}

// The value of a row of a dialog's check table: the option as given, or
// the dialog's own starting value; false with the row's message when it is
// outside the row's range.
bool checked_field(std::span<const FieldCheck> table, int control, const std::optional<int>& given,
                   int fallback, int& value, std::string& error) {
    // The fallback goes through the same range check as a typed value, so a clock whose year lies
    // outside the row's range is refused too. `value` is written even when the result is false.
    value = given.value_or(fallback);
    for (const FieldCheck& row : table) {
        // Both limits belong to the range. A control for which the table has no row is accepted
        // unchecked.
        if (row.control == control && (value < row.minimum || value > row.maximum)) {
            error = field_option(table, control) + ": " + latin1_to_utf8(load_string(row.message));
            return false;
        }
    }
    return true;
}

// Pads the number with zeros to at least four digits, or to as many as the frame count has, so
// that the names sort in the order of the film. Frame 7 of 50 is frame-0007.png; frame 7 of 12000
// is frame-00007.png.
std::string frame_path(const std::string& directory, int number, int frames) {
    const int digits = std::max(4, static_cast<int>(std::to_string(frames).size()));
    std::string name = std::to_string(number);
    name.insert(0, static_cast<std::size_t>(std::max(0, digits - static_cast<int>(name.size()))),
                '0');
    return (std::filesystem::path(directory) / ("frame-" + name + ".png")).string();
}

// One tick of a film: the window surface (MAP_LOGICAL over the picture),
// its width and height in pixels, and the frame number from 0.
using FilmTick =
    std::function<void(DrawSurface& surface, int width, int height, std::uint32_t frame)>;

// The workbench's tick of movie `command` from the registry, with the
// values its dialog would have stored and the site; the film owns both, as
// the shell owns its dialog values and location.
FilmTick workbench_tick(int command, const CommandParams& params, const Location& site,
                        bool trails) {
    // The command must be one the registry holds, because the entry found is used directly. The
    // lookup happens once, before the first frame.
    const MovieTick tick = find_command(command)->tick;
    // `mutable` hands the captured copies to the tick as values it may change, and a change lasts
    // into the next frame because run_frames calls this same function object each time.
    return [tick, values = params, location = site,
            trails](DrawSurface& surface, int width, int height, std::uint32_t frame) mutable {
        tick(surface, width, height, MovieOptions{frame, trails}, values, location);
    };
}

// A dialog's date and time as it stores them.
void store_start(CommandParams& params, int year, int month, int day, int hour, int minute) {
    // The members have 16 bits, so the values must have passed their range checks before they are
    // narrowed here.
    params.year = static_cast<std::int16_t>(year);
    params.month = static_cast<std::int16_t>(month);
    params.day = static_cast<std::int16_t>(day);
    params.hour = static_cast<std::int16_t>(hour);
    params.minute = static_cast<std::int16_t>(minute);
}

// Makes the output directory, then runs the ticks on a picture of the asked
// size that starts as the window does, saving it after each tick.
int run_frames(const MovieRequest& request, HeadlessDesktop& base, const std::string& prefix,
               std::ostream& err, const FilmTick& tick) {
    // run_movie_command lets standard output through for one frame only, so a single tick with
    // frame number 0 is the whole film and no directory is made.
    if (request.out == CLI_STANDARD_OUTPUT) {
        // The one frame asked for, as a PNG on standard output.
        load_colors();
        // The pens live from here to free_pens, which comes after end_drawing so that none is
        // freed while the window is still drawn on.
        build_pens();
        CliPicture window(base, request.width, request.height);
        // Dropped before the tick so that no image from an earlier film shows in this one, and
        // again after it so that none is left for the next.
        discard_screen_image();
        tick(*window.surface, request.width, request.height, 0);
        discard_screen_image();
        window.end_drawing();
        free_pens();
        const std::optional<std::string> bytes = window.picture->png_bytes();
        // Checked before the first byte goes out, so a picture that cannot be encoded leaves
        // standard output untouched.
        fail_if(!bytes, MSG_GDI_ERROR, "cli", __LINE__);
        return write_standard_output(*bytes, err, prefix);
    }
    // Made only once the request is known to be good.
    std::error_code made;
    // Makes missing parent directories as well, and takes a directory that already exists as
    // success.
    std::filesystem::create_directories(request.out, made);
    // The second test catches a path that exists but is not a directory even when the call above
    // reports no error; the message then gives the reason for ENOTDIR.
    if (made || !std::filesystem::is_directory(request.out)) {
        err << prefix << "cannot make the directory " << printable(request.out) << ": "
            << (made ? made.message() : system_reason(ENOTDIR)) << "\n";
        return STATUS_REFUSED;
    }

    // Nothing has been set up before this point, so the refusal above has nothing to release.
    load_colors();
    build_pens();
    CliPicture window(base, request.width, request.height);

    discard_screen_image();
    // Each frame is written by a worker while the next ones are drawn: the
    // copy of the picture it gets shares the pixels until a tick draws.
    struct Writing {
        // Kept for the error message, and for removing the file when an earlier frame failed.
        std::string path;
        std::future<int> written;  // 0, or the system's error number
    };
    // hardware_concurrency may return 0 when the number is unknown, so at least one worker is
    // kept. The number also limits how many copies of the picture are held at once.
    const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
    // Oldest frame in front. Results are collected in the order of the film even when the workers
    // finish in another order, so the frame named in the message is the first one that failed.
    std::deque<Writing> writing;
    int status = 0;
    // Takes the oldest frame off the queue and waits until it is written. The first failure is
    // reported and sets `status`; the frames collected after it are only tidied away, without a
    // message.
    const auto wait_oldest = [&] {
        Writing oldest = std::move(writing.front());
        writing.pop_front();
        // Blocks until the worker is done, so the file is complete or has failed before anything
        // below looks at it.
        const int error = oldest.written.get();
        if (status != 0) {
            // A frame after the one that could not be written: the film
            // stopped before it, so it does not stay behind either.
            std::error_code ignored;
            // symlink_status looks at the path itself and does not follow a link. Only a plain
            // file that was written successfully is removed; a link or a device under that name
            // stays.
            if (error == 0 && std::filesystem::is_regular_file(
                                  std::filesystem::symlink_status(oldest.path, ignored))) {
                std::filesystem::remove(oldest.path, ignored);
            }
            return;
        }
        if (error != 0) {
            err << prefix << "cannot write " << printable(oldest.path) << ": "
                << system_reason(error) << "\n";
            // Ends the drawing loop. With 8 workers frame 5 is collected once frame 12 is queued:
            // if it failed, frames 6 to 12 are removed as they finish, while frames 1 to 4 stay.
            status = STATUS_REFUSED;
        }
    };
    // The tick counts frames from 0 and the file names count from 1.
    for (int frame = 0; frame < request.frames && status == 0; ++frame) {
        tick(*window.surface, request.width, request.height, static_cast<std::uint32_t>(frame));
        std::string path = frame_path(request.out, frame + 1, request.frames);
        // Taken before the next tick draws, so the worker saves this frame and not a later one. A
        // copy that could not be made is null and counts as a failed write in the worker.
        std::shared_ptr<const Picture> copy = window.picture->clone();
        // std::launch::async starts the write at once; the default policy could put it off until
        // get() is called. The worker owns its copy and path, and the destructor of such a future
        // waits for the worker, so an exception from a tick leaves no write running.
        writing.push_back(Writing{path, std::async(std::launch::async, [copy, path] {
                                      // errno belongs to the thread and may hold an old value.
                                      // Clearing it makes sure that the number returned comes from
                                      // this save, and EIO stands in when the save fails without
                                      // setting it.
                                      errno = 0;
                                      if (copy != nullptr && copy->save_palette_png(path)) {
                                          return 0;
                                      }
                                      return errno != 0 ? errno : EIO;
                                  })});
        // With 8 workers the loop first waits when the eighth frame is queued; from then on each
        // new frame waits for the oldest.
        if (writing.size() >= workers) {
            wait_oldest();
        }
    }
    // Runs after a failure as well: the queued frames must be finished before they can be removed.
    while (!writing.empty()) {
        wait_oldest();
    }
    discard_screen_image();
    window.end_drawing();
    free_pens();
    return status;
}

// Only a year is asked for, so no date is checked and no place is resolved: the site keeps its
// defaults apart from speed and view angle.
int run_binary_star(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                    const std::string& prefix, std::ostream& err) {
    const CommandParams defaults;
    int year = 0;
    int speed = 0;
    int view_angle = 0;
    std::string error;
    // The checks stop at the first value out of range, so `error` holds one message, that of the
    // earliest option in this order.
    if (!checked_field(BS_MOVIE_CHECKS, CONTROL_YEAR, options.year, base.local_time().year, year,
                       error) ||
        !checked_field(BS_MOVIE_CHECKS, CONTROL_SPEED, options.speed, defaults.time_speed, speed,
                       error) ||
        !checked_field(BS_MOVIE_CHECKS, CONTROL_VIEW_ANGLE, options.view_angle, defaults.view_angle,
                       view_angle, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    int star = defaults.binary_star;
    if (!request.star.empty()) {
        star = find_binary_star(request.star);
        if (star < 0) {
            err << prefix << "--star: " << latin1_to_utf8(load_string(MSG_SELECT_BINARY_STAR))
                << " (not \"" << request.star << "\"): " << binary_star_names() << "\n";
            return STATUS_REFUSED;
        }
    }

    Location site;
    site.time_speed = static_cast<std::int16_t>(speed);
    site.view_angle = view_angle;
    CommandParams params;
    params.binary_star = static_cast<std::int16_t>(star);
    params.binary_year = static_cast<std::int16_t>(year);
    // The movie keeps state between ticks. Clearing it makes frame 0 the start of a new film even
    // when another has run in the same process.
    reset_binary_movie();
    return run_frames(request, base, prefix, err,
                      workbench_tick(BINARY_STAR_COMMAND, params, site, request.trails));
}

// The start of a date-driven film: the local date and time as the movie
// dialogs take them, checked by the rows of `table` (the computer's clock
// where an option is not given), then as a date of the calendar.
struct FilmStart {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
};

bool checked_start(std::span<const FieldCheck> table, const CliOptions& options,
                   HeadlessDesktop& base, FilmStart& start, std::string& error) {
    const LocalDateTime now = base.local_time();
    // Gives one member of the date, or nothing when --date is missing, so that checked_field falls
    // back to the clock. Year, month and day thus come all from the option or all from the clock,
    // and the same holds for the time.
    const auto part = [](const auto& given, int CliDate::*field) -> std::optional<int> {
        return given ? std::optional<int>((*given).*field) : std::nullopt;
    };
    const auto time_part = [](const auto& given, int CliTime::*field) -> std::optional<int> {
        return given ? std::optional<int>((*given).*field) : std::nullopt;
    };
    if (!checked_field(table, CONTROL_YEAR, part(options.date, &CliDate::year), now.year,
                       start.year, error) ||
        !checked_field(table, CONTROL_MONTH, part(options.date, &CliDate::month), now.month,
                       start.month, error) ||
        !checked_field(table, CONTROL_DAY, part(options.date, &CliDate::day), now.day, start.day,
                       error) ||
        !checked_field(table, CONTROL_HOUR, time_part(options.time, &CliTime::hour), now.hour,
                       start.hour, error) ||
        !checked_field(table, CONTROL_MINUTE, time_part(options.time, &CliTime::minute), now.minute,
                       start.minute, error)) {
        return false;
    }
    // A row looks at one field alone and cannot tell that 30 February does not exist; this call
    // sees the three together. It follows the range checks because its arguments are narrowed to
    // 16 bits.
    if (!is_valid_date(static_cast<std::int16_t>(start.day), static_cast<std::int16_t>(start.month),
                       static_cast<std::int16_t>(start.year))) {
        error = "--date: " + latin1_to_utf8(load_string(MSG_INVALID_DATE));
        return false;
    }
    return true;
}

// The work of both ecliptic views; `command` only decides which tick draws. Date and time are
// checked first, then speed, view angle, planets and the site, and the first one that fails is
// reported.
int run_ecliptic(int command, const MovieRequest& request, const CliOptions& options,
                 HeadlessDesktop& base, const std::string& prefix, std::ostream& err) {
    const CommandParams defaults;
    FilmStart start;
    int speed = 0;
    int view_angle = 0;
    std::string error;
    if (!checked_start(EC_MOVIES_CHECKS, options, base, start, error) ||
        !checked_field(EC_MOVIES_CHECKS, CONTROL_SPEED, options.speed, defaults.time_speed, speed,
                       error) ||
        !checked_field(EC_MOVIES_CHECKS, CONTROL_VIEW_ANGLE, options.view_angle,
                       defaults.view_angle, view_angle, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    const SmallSet planets = options.planets.value_or(defaults.planets);
    // Bit n stands for body n. A set of bodies 0 and 2 is 0x5, which leaves 0x1 outside the mask
    // and is refused.
    if ((planets & ~ECLIPTIC_PLANETS) != 0) {
        err << prefix << "--planets: the ecliptic views show the Earth to Pluto (2 to 10)\n";
        return STATUS_REFUSED;
    }
    // An empty set has no bit outside the mask and passes the test above, so it needs its own.
    if (planets == 0) {
        err << prefix << latin1_to_utf8(load_string(MSG_SELECT_PLANET)) << "\n";
        return STATUS_REFUSED;
    }
    Location site;
    if (!resolve_cli_site(options, site, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    // Set after resolve_cli_site, which fills in the same site and could otherwise overwrite them.
    site.time_speed = static_cast<std::int16_t>(speed);
    site.view_angle = view_angle;

    CommandParams params;
    store_start(params, start.year, start.month, start.day, start.hour, start.minute);
    params.planets = planets;
    params.label_planets = request.labels;
    reset_ecliptic_movie();
    return run_frames(request, base, prefix, err,
                      workbench_tick(command, params, site, request.trails));
}

int run_ecliptic_top(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                     const std::string& prefix, std::ostream& err) {
    return run_ecliptic(ECLIPTIC_TOP_COMMAND, request, options, base, prefix, err);
}

int run_ecliptic_side(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                      const std::string& prefix, std::ostream& err) {
    return run_ecliptic(ECLIPTIC_SIDE_COMMAND, request, options, base, prefix, err);
}

// The map first (the movie is refused without one it can draw), then the
// dialog's checks.
int run_day_night(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                  const std::string& prefix, std::ostream& err) {
    if (std::optional<std::string> problem = world_map_problem(world_map_path())) {
        err << prefix << latin1_to_utf8(load_string(MSG_BAD_WORLD_MAP)) << ": " << *problem << "\n";
        return STATUS_REFUSED;
    }
    const CommandParams defaults;
    FilmStart start;
    std::string error;
    if (!checked_start(DN_MOVIE_CHECKS, options, base, start, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    Location site;
    if (!resolve_cli_site(options, site, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    // The step index travels in the site, where the other films put their speed; unlike theirs it
    // is not checked against the dialog's table, because the option's parser has already limited
    // it to 0 to 4.
    const int step = request.step.value_or(defaults.dn_step);
    site.speed_step = static_cast<std::int16_t>(step);

    CommandParams params;
    store_start(params, start.year, start.month, start.day, start.hour, start.minute);
    reset_day_night_movie();
    // Trails are fixed to off for this movie, whatever the request holds.
    return run_frames(request, base, prefix, err,
                      workbench_tick(DAY_NIGHT_COMMAND, params, site, false));
}

// The Jupiter Moons dialog's checks in its table's order (year, month, day,
// hours, minutes, time speed), then at least one moon, then a date that
// exists; the date and time default to the clock's, as the dialog's fields
// do, the speed to the dialog's and the moons to all four.
int run_jupiter(int command, const MovieRequest& request, const CliOptions& options,
                HeadlessDesktop& base, const std::string& prefix, std::ostream& err) {
    const CommandParams defaults;
    const LocalDateTime now = base.local_time();
    const CliDate date = options.date.value_or(CliDate{now.year, now.month, now.day});
    const CliTime time = options.time.value_or(CliTime{now.hour, now.minute});
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, speed = 0;
    std::string error;
    // `date` and `time` already hold the clock's values where an option is missing, so the
    // fallback of 0 is never used for these five fields; only the speed needs a real one.
    if (!checked_field(JM_MOVIES_CHECKS, CONTROL_YEAR, date.year, 0, year, error) ||
        !checked_field(JM_MOVIES_CHECKS, CONTROL_MONTH, date.month, 0, month, error) ||
        !checked_field(JM_MOVIES_CHECKS, CONTROL_DAY, date.day, 0, day, error) ||
        !checked_field(JM_MOVIES_CHECKS, CONTROL_HOUR, time.hour, 0, hour, error) ||
        !checked_field(JM_MOVIES_CHECKS, CONTROL_MINUTE, time.minute, 0, minute, error) ||
        !checked_field(JM_MOVIES_CHECKS, CONTROL_SPEED, options.speed, defaults.time_speed, speed,
                       error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    // One bit for each moon: 0xF sets bits 0 to 3.
    const SmallSet moons = options.moons.value_or(0xFu);
    if (moons == 0) {
        err << prefix << latin1_to_utf8(load_string(MSG_SELECT_MOON)) << "\n";
        return STATUS_REFUSED;
    }
    if (is_valid_date(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)) == 0) {
        err << prefix << "--date: " + latin1_to_utf8(load_string(MSG_INVALID_DATE)) << "\n";
        return STATUS_REFUSED;
    }
    Location site;
    if (!resolve_cli_site(options, site, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    // Written after the site is resolved, so that the place's values cannot replace it.
    site.time_speed = static_cast<std::int16_t>(speed);

    CommandParams params;
    store_start(params, year, month, day, hour, minute);
    params.moons = moons;
    params.label_moons = request.labels;
    reset_jupiter_movie();
    return run_frames(request, base, prefix, err,
                      workbench_tick(command, params, site, request.trails));
}

int run_jupiter_side(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                     const std::string& prefix, std::ostream& err) {
    return run_jupiter(JUPITER_SIDE_COMMAND, request, options, base, prefix, err);
}

int run_jupiter_top(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                    const std::string& prefix, std::ostream& err) {
    return run_jupiter(JUPITER_TOP_COMMAND, request, options, base, prefix, err);
}

// The planetarium's checks in the dialog's order: the catalogue first (the
// command is refused without it; loaded here as the workbench loads it at
// start), the date, time, speed and view angle
// fields, at least one kind of object, turbo only while tracking a planet or
// a star, a date of the calendar, then the star.  Each frame is one tick of
// the workbench's 250 ms timer: the clock moves by speed x 250 ms (x 1000
// under turbo) per frame.
int run_planetarium(const MovieRequest& request, const CliOptions& options, HeadlessDesktop& base,
                    const std::string& prefix, std::ostream& err) {
    // Prints the text after the prefix and gives the status back, so a check can end the run with
    // a single return.
    const auto refuse = [&](const std::string& text) {
        err << prefix << text << "\n";
        return STATUS_REFUSED;
    };
    const std::string star_file = program_file_path(STAR_FILE);
    // The catalogue stays loaded between runs: a second film in the same process finds it and does
    // not read the file again.
    if (star_catalogue() == nullptr && !load_star_catalogue(star_file)) {
        return refuse(latin1_to_utf8(load_string(MSG_NO_STAR_DATABASE)) + " (" + star_file + ")");
    }
    const CommandParams defaults;
    const LocalDateTime now = base.local_time();
    const CliDate date = options.date.value_or(CliDate{now.year, now.month, now.day});
    const CliTime time = options.time.value_or(CliTime{now.hour, now.minute});
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, speed = 0, view_angle = 0;
    std::string error;
    if (!checked_field(PL_MOVIE_CHECKS, CONTROL_YEAR, date.year, 0, year, error) ||
        !checked_field(PL_MOVIE_CHECKS, CONTROL_MONTH, date.month, 0, month, error) ||
        !checked_field(PL_MOVIE_CHECKS, CONTROL_DAY, date.day, 0, day, error) ||
        !checked_field(PL_MOVIE_CHECKS, CONTROL_HOUR, time.hour, 0, hour, error) ||
        !checked_field(PL_MOVIE_CHECKS, CONTROL_MINUTE, time.minute, 0, minute, error) ||
        !checked_field(PL_MOVIE_CHECKS, CONTROL_PL_SPEED, options.speed, defaults.time_speed, speed,
                       error) ||
        !checked_field(PL_MOVIE_CHECKS, CONTROL_PL_VIEW_ANGLE, options.view_angle,
                       defaults.view_angle, view_angle, error)) {
        return refuse(error);
    }
    SmallSet view = defaults.sky_objects;
    // A list that cannot be read is refused with its text; one that reads well but selects nothing
    // is caught by the next test. Without --objects the dialog's default set stays.
    if (request.objects && !parse_sky_objects(*request.objects, view)) {
        return refuse("--objects wants a list of sun-moon, planets and stars, not \"" +
                      *request.objects + "\"");
    }
    if (view == 0) {
        return refuse("--objects: " + latin1_to_utf8(load_string(MSG_SELECT_VIEW)));
    }
    // Without this test --star would silently win, because it sets `params.body` after --track
    // does.
    if (!request.track.empty() && !request.star.empty()) {
        return refuse("--track and --star each choose the body to aim at: give one of them");
    }
    PlanetariumParams params;
    params.body = defaults.tracked_body;
    // A body must be named and --free must be absent. With --track mars --free the body is still
    // set to Mars, but the view does not follow it.
    params.tracking = !request.free_view && (!request.track.empty() || !request.star.empty());
    if (!request.track.empty()) {
        params.body = find_sky_body(request.track);
        if (params.body < 0) {
            return refuse("--track wants sun, moon, mercury, venus, mars, jupiter, saturn, "
                          "uranus, neptune or pluto, not \"" +
                          request.track + "\"");
        }
    }
    // Only says that the target is a star. Which star is looked up after the date check, which
    // keeps the refusals in the dialog's order.
    if (!request.star.empty()) {
        params.body = PL_STAR;
    }
    // --turbo alone is refused because nothing is tracked, and so is --turbo together with --free.
    // Bodies numbered below 3 do not count as planets here.
    if (request.turbo && (!params.tracking || params.body < 3)) {
        return refuse("--turbo: " + latin1_to_utf8(load_string(MSG_TURBO)));
    }
    if (is_valid_date(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year)) == 0) {
        return refuse("--date: " + latin1_to_utf8(load_string(MSG_INVALID_DATE)));
    }
    if (!request.star.empty()) {
        params.star = find_named_star(request.star);
        if (params.star < 0) {
            return refuse("--star: " + latin1_to_utf8(load_string(MSG_SELECT_STAR)) + " (not \"" +
                          request.star + "\": a name of the Planetarium dialog's list)");
        }
    }
    Location site;
    if (!resolve_cli_site(options, site, error)) {
        return refuse(error);
    }
    site.time_speed = static_cast<std::int16_t>(speed);
    site.view_angle = view_angle;
    // Only a request that passed the tracking test above gets here with turbo set.
    site.turbo = request.turbo ? 1 : 0;
    params.year = year;
    params.month = month;
    params.day = day;
    // The time as a fraction of hours: 18:45 becomes 18.75. Dividing by 60 as an integer would
    // lose the minutes.
    params.hours = hour + minute / 60.0;
    params.view = view;
    params.label = request.labels;

    reset_planetarium_movie();
    // Read once, before the first frame. Later clock times are computed from it, so the film does
    // not depend on how long a frame takes to draw.
    const JulianDay start = elapsed_clock_day();
    // This movie takes its own kind of parameters and a clock time, so it calls its tick directly
    // and not through workbench_tick. Capturing by reference is enough because run_frames makes
    // all its calls before it returns. Frame 240 gets a clock time 60 seconds after `start`.
    return run_frames(request, base, prefix, err,
                      [&](DrawSurface& surface, int width, int height, std::uint32_t frame) {
                          planetarium_tick(site, params, surface, width, height, frame,
                                           request.trails, start + frame * FILM_TICK_DAYS);
                      });
}

}  // namespace

std::vector<std::string> cli_movie_names() {
    return command_line_names(CommandKind::movie);
}

// The first word names the movie and the others are its options. Values are read first, then
// tested for whether they apply to the movie, and the required options are tested last, so a bad
// value is reported before a missing --out.
int run_movie_command(const std::vector<std::string>& args, HeadlessDesktop& base,
                      std::ostream& err) {
    if (args.empty()) {
        err << "orbisk movie: name a movie: " << known_names() << "\n";
        return STATUS_REFUSED;
    }
    // A name the registry does not know and a movie without a row in MOVIES end in the same
    // message.
    const CommandSpec* command = find_command(CommandKind::movie, args[0]);
    const CliMovie* movie = command == nullptr ? nullptr : cli_movie(*command);
    if (movie == nullptr) {
        err << "orbisk movie: unknown movie \"" << printable(args[0])
            << "\" (known: " << known_names() << ")\n";
        return STATUS_REFUSED;
    }
    const std::string prefix = std::string("orbisk movie ") + command->command_line.name + ": ";
    // Done before any option is read, so the loop below can store each value without asking
    // whether one was there already.
    if (const std::string twice = repeated_option({args.begin() + 1, args.end()}); !twice.empty()) {
        err << prefix << printable(twice) << " is given more than once\n";
        return STATUS_REFUSED;
    }

    // The film's own options; everything else is shared with reports and graphs.
    MovieRequest request;
    bool frames_given = false;
    // Words that are not the film's own, in their order, for parse_cli_options.
    std::vector<std::string> rest;
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& word = args[k];
        if (word == "--trails" || word == "--no-labels" || word == "--turbo" || word == "--free") {
            request.own.push_back(word);
            // Each pass handles one word, so every line keeps what earlier words set: flags only
            // go on, and labels only go off.
            request.trails = request.trails || word == "--trails";
            request.labels = request.labels && word != "--no-labels";
            request.turbo = request.turbo || word == "--turbo";
            request.free_view = request.free_view || word == "--free";
            continue;
        }
        if (word != "--out" && word != "--size" && word != "--frames" && word != "--star" &&
            word != "--step" && word != "--track" && word != "--objects") {
            // The values of shared options land here too, as they match none of the names above;
            // this keeps each value right behind its option.
            rest.push_back(word);
            continue;
        }
        // An option in the place of the value means that the value was forgotten: --star --trails
        // is refused and does not look for a star called "--trails".
        if (k + 1 >= args.size() || is_option_word(args[k + 1])) {
            err << prefix << printable(word) << " needs a value\n";
            return STATUS_REFUSED;
        }
        // Steps over the value, so the next pass does not read it as a word of its own.
        const std::string& value = args[++k];
        if (word == "--out") {
            request.out = value;
        } else if (word == "--star") {
            request.own.push_back(word);
            request.star = value;
        } else if (word == "--track") {
            request.own.push_back(word);
            request.track = value;
        } else if (word == "--objects") {
            request.own.push_back(word);
            request.objects = value;
        } else if (word == "--step") {
            request.own.push_back(word);
            int step = 0;
            if (!parse_cli_int(value, step) || step < 0 || step > LAST_DAY_NIGHT_STEP) {
                err << prefix << "--step wants 0 (real time), 1 (1 hour), 2 (1 day), 3 (1 week) "
                    << "or 4 (1 month), not \"" << printable(value) << "\"\n";
                return STATUS_REFUSED;
            }
            request.step = step;
        } else if (word == "--size") {
            // The size is written straight into the request; a failed parse ends the command, so a
            // size read halfway is never used.
            if (!parse_picture_size(value, request.width, request.height)) {
                err << prefix << "--size wants WIDTHxHEIGHT in pixels (1 to " << CLI_LARGEST_SIDE
                    << "), not \"" << printable(value) << "\"\n";
                return STATUS_REFUSED;
            }
        } else if (!parse_cli_int(value, request.frames) || request.frames < 1 ||
                   request.frames > MOST_FRAMES) {
            // --frames is the only name left at this point of the chain. Its value is refused when
            // it is not a number, is below 1 or is above 100000.
            err << prefix << "--frames wants a number of frames from 1 to " << MOST_FRAMES
                << ", not \"" << printable(value) << "\"\n";
            return STATUS_REFUSED;
        } else {
            frames_given = true;
        }
    }
    // The registry lists the options of the movie in one text, separated by blanks. This test
    // comes after the loop, so --step 9 is refused for its value even with a movie that has no
    // steps.
    const std::vector<std::string> own = words(command->command_line.own);
    for (const std::string& option : request.own) {
        if (std::find(own.begin(), own.end(), option) == own.end()) {
            err << prefix << option << " does not apply to this movie\n";
            return STATUS_REFUSED;
        }
    }
    CliOptions options;
    std::string error;
    if (!parse_cli_options(rest, options, error)) {
        err << prefix << error << "\n";
        return STATUS_REFUSED;
    }
    // The shared parser accepts options that belong to other commands, so those given are compared
    // with the registry's list for this movie.
    if (const std::string option =
            unexpected_option(options, cli_option_words(command->command_line.options));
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
    if (request.out == CLI_STANDARD_OUTPUT && request.frames != 1) {
        err << prefix << "--out - writes one frame to standard output: give --frames 1 "
            << "or a directory for " << request.frames << " frames\n";
        return STATUS_REFUSED;
    }
    // Asked for only when there is one; otherwise null is kept, and null is set again at the end.
    Desktop* previous = has_desktop() ? &desktop() : nullptr;
    set_desktop(&base);
    // Its destructor runs on every way out from here, by return or by exception. The format
    // settings are reset as well, so none that were read from `base` stay in use once the earlier
    // desktop is back.
    struct Restore {
        Desktop* previous;
        ~Restore() {
            reset_format_settings();
            set_desktop(previous);
        }
    } restore{previous};
    for (const auto& [key, value] : options.intl) {
        // Kept as Latin-1, as the program's other texts are. These have to be in place before the
        // reset below, so that formats are read again with the values from the command line.
        base.set_profile_string("intl", key, utf8_to_latin1(value));
    }
    reset_format_settings();

    try {
        // Only FatalError is turned into a status; any other exception passes on to the caller,
        // with the desktop put back on the way.
        return movie->run(request, options, base, prefix, err);
    } catch (const FatalError&) {
        // The message has been printed by the desktop's echo.
        discard_screen_image();
        // The exception may have left run_frames before its own call, so the screen image is
        // dropped here and does not reach a later film.
        return STATUS_REFUSED;
    }
}

int movie_main(const std::vector<std::string>& args) {
    const std::unique_ptr<HeadlessDesktop> base = make_command_line_desktop();
    // `base` outlives the call, and run_movie_command puts the earlier desktop back before it
    // returns, so the current desktop never refers to one already destroyed.
    return run_movie_command(args, *base, std::cerr);
}

}  // namespace obk
