// The movies in the workbench's command table: command 61 runs the
// Day/Night tick, 62 and 63 the Ecliptic Top and Side ticks, 64 the
// Planetarium tick (and its panning by the scroll bars), 65 and 66 the
// Jupiter Moons ticks and 67 the Binary Star tick, with the dialog's values
// and the Jet Trails choice the shell hands them.
#include "app/movie_commands.h"

#include "dialogs/dial.h"
#include "movies/binary_star_movie.h"
#include "movies/day_night_movie.h"
#include "movies/ecliptic_movies.h"
#include "movies/jupiter_moons_movies.h"
#include "movies/planetarium_movie.h"
#include "shell/commands.h"
#include "shell/obk.h"
#include "shell/timer.h"

namespace obk {

namespace {

constexpr int DAY_NIGHT_COMMAND = 61;
constexpr int ECLIPTIC_TOP_COMMAND = 62;
constexpr int ECLIPTIC_SIDE_COMMAND = 63;
constexpr int PLANETARIUM_COMMAND = 64;
constexpr int JUPITER_SIDE_COMMAND = 65;
constexpr int JUPITER_TOP_COMMAND = 66;
constexpr int BINARY_STAR_COMMAND = 67;
// The middle position, to which the thumb returns after each scroll message so that it can be
// moved either way again.
constexpr int PLANETARIUM_THUMB_HOME = 180;

// The dialog's time of day: hours with the minutes as a fraction.
double dialog_hours(const CommandParams& params) {
    // Dividing by 60.0 and not 60 keeps the fraction: 18 hours 45 minutes give 18.75.
    return params.hour + params.minute / 60.0;
}

// Serves both ecliptic commands, which differ only in `kind`, so a change to the arguments is made
// once for the two views.
void ecliptic(MovieKind kind, DrawSurface& surface, int width, int height,
              const MovieOptions& options, const CommandParams& params, const Location& location) {
    // Mind the order of the date: day, month, year here, but year, month, day in jupiter_tick
    // below.
    ecliptic_tick(kind, location, params.day, params.month, params.year, dialog_hours(params),
                  params.planets, params.label_planets, surface, width, height,
                  options.frame_counter, options.trails);
}

// The same arrangement for the two Jupiter commands, with the moons and their labels in place of
// the planets.
void jupiter_moons_tick(MovieKind kind, DrawSurface& surface, int width, int height,
                        const MovieOptions& options, const CommandParams& params,
                        const Location& location) {
    jupiter_tick(kind, location, params.year, params.month, params.day, dialog_hours(params),
                 params.moons, params.label_moons, surface, width, height, options.frame_counter,
                 options.trails);
}

// Built anew on each tick from the values handed in, so nothing is carried over here from one tick
// to the next.
PlanetariumParams planetarium_params(const CommandParams& params) {
    PlanetariumParams p;
    p.year = params.year;
    p.month = params.month;
    p.day = params.day;
    p.hours = dialog_hours(params);
    // The sense is reversed: `free_view` 0 means that the film tracks a body, any other value that
    // the view is free.
    p.tracking = params.free_view == 0;
    p.body = params.tracked_body;
    p.star = params.star;
    p.view = params.sky_objects;
    p.label = params.label_planets;
    return p;
}

// A scroll bar of the free view: the view pans, the timer waits while the
// thumb is dragged, and the thumb goes back to the middle.
void planetarium_scroll(const Message& message, Location& location) {
    // Whatever is not a horizontal scroll counts as vertical, so only scroll messages may be
    // passed in.
    const ScrollBar bar =
        message.kind == MessageKind::hscroll ? ScrollBar::horizontal : ScrollBar::vertical;
    const ScrollTimer timer = scroll_planetarium(bar, static_cast<int>(message.wparam),
                                                 static_cast<int>(message.lparam), location);
    // The film decides what happens to the timer; an answer other than these two leaves it as it
    // is.
    if (timer == ScrollTimer::stop) {
        stop_timer();
    } else if (timer == ScrollTimer::restart) {
        restart_timer();
    }
    // Without a window there is no thumb to move, but the scroll has already been handed to the
    // film above.
    if (shell().window != nullptr) {
        shell().window->set_scroll_position(bar, PLANETARIUM_THUMB_HOME, true);
    }
}

// Goes through the public function, so start-up and a later call by hand register exactly the same
// entries.
struct MovieCommands {
    MovieCommands() { register_movie_commands(); }
};

// Filled in before main() runs, so the first tick of a movie finds it.
const MovieCommands movie_commands;

}  // namespace

// Registers seven ticks and one scroll handler. The lambdas capture nothing and draw on their
// arguments alone, so a second call simply hands over the same functions again. The table passes
// `params` and `location` by non-const reference, but the ecliptic and Jupiter helpers take them
// as const, so those ticks cannot change the caller's values; a tick that has to write back must
// not go through such a helper.
void register_movie_commands() {
    set_movie_tick(DAY_NIGHT_COMMAND, [](DrawSurface& surface, int width, int height,
                                         const MovieOptions& options, CommandParams& params,
                                         Location& location) {
        // The speed step is taken from the location, not from the options, and the trails choice
        // is not passed on for this movie.
        day_night_tick(location, params.day, params.month, params.year, dialog_hours(params),
                       location.speed_step, surface, width, height, options.frame_counter);
    });
    set_movie_tick(ECLIPTIC_TOP_COMMAND,
                   [](DrawSurface& surface, int width, int height, const MovieOptions& options,
                      CommandParams& params, Location& location) {
                       ecliptic(ECLIPTIC_TOP, surface, width, height, options, params, location);
                   });
    set_movie_tick(ECLIPTIC_SIDE_COMMAND,
                   [](DrawSurface& surface, int width, int height, const MovieOptions& options,
                      CommandParams& params, Location& location) {
                       ecliptic(ECLIPTIC_SIDE, surface, width, height, options, params, location);
                   });
    set_movie_tick(PLANETARIUM_COMMAND, [](DrawSurface& surface, int width, int height,
                                           const MovieOptions& options, CommandParams& params,
                                           Location& location) {
        // The present moment is read afresh for each tick and handed in as the last argument.
        planetarium_tick(location, planetarium_params(params), surface, width, height,
                         options.frame_counter, options.trails, now_julian_day());
    });
    // Panning needs a hook of its own because it answers scroll messages, not timer ticks.
    set_planetarium_scroll(planetarium_scroll);
    set_movie_tick(JUPITER_SIDE_COMMAND, [](DrawSurface& surface, int width, int height,
                                            const MovieOptions& options, CommandParams& params,
                                            Location& location) {
        jupiter_moons_tick(JUPITER_SIDE, surface, width, height, options, params, location);
    });
    set_movie_tick(JUPITER_TOP_COMMAND, [](DrawSurface& surface, int width, int height,
                                           const MovieOptions& options, CommandParams& params,
                                           Location& location) {
        jupiter_moons_tick(JUPITER_TOP, surface, width, height, options, params, location);
    });
    set_movie_tick(BINARY_STAR_COMMAND,
                   [](DrawSurface& surface, int width, int height, const MovieOptions& options,
                      CommandParams& params, Location& location) {
                       // The star and its year stand where the other movies take a date and a time
                       // of day.
                       binary_tick(location, params.binary_star, params.binary_year, surface, width,
                                   height, options.frame_counter, options.trails);
                   });
}

}  // namespace obk
