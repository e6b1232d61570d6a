/*
 * Defines the table of commands and looks them up by number, by name and by kind. Small adapters
 * give the report, graph and movie routines one signature per kind, each picking from
 * CommandParams what its routine needs, so that the table can hold them side by side. The builders
 * report, graph, movie and action fill one CommandSpec per row and leave the fields of other kinds
 * at their defaults. The table is built on first use and stays constant, so the pointers and spans
 * given out remain valid. run_almanac_sections walks the same rows, which makes their order the
 * order of the Almanac.
 */
#include "shell/command_registry.h"

#include <algorithm>
#include <array>

#include "astro/planets.h"
#include "format/clock.h"
#include "graphs/jupiter_moons_graph.h"
#include "graphs/moon_graphs.h"
#include "graphs/planet_graphs.h"
#include "graphs/sun_graphs.h"
#include "movies/binary_star_movie.h"
#include "movies/day_night_movie.h"
#include "movies/ecliptic_movies.h"
#include "movies/jupiter_moons_movies.h"
#include "movies/planetarium_movie.h"
#include "reports/calendar_report.h"
#include "reports/conj_opp_report.h"
#include "reports/easter_report.h"
#include "reports/eclipse_reports.h"
#include "reports/meteor_report.h"
#include "reports/moon_apsides_report.h"
#include "reports/planet_apsides_report.h"
#include "reports/planet_view_report.h"
#include "reports/seasons_report.h"
#include "reports/static_text_report.h"
#include "reports/twilight_report.h"
#include "shell/frame_rate.h"
#include "shell/immediate_commands.h"
#include "shell/movie_timer.h"
#include "shell/save_as.h"
#include "shell/smooth_drawing.h"

namespace obk {

namespace {

// Every body's bit and more: the Almanac's planet sections cover all planets.
constexpr SmallSet ALMANAC_PLANETS = 0x0000FFFF;

// ------------------------------------------------------------ reports

void introduction(DrawSurface& surface, RunControl& run, const CommandParams&, Location location,
                  ReportBuffer& buffer, int phase, bool almanac) {
    if (location.zone) {
        // Clock time of a named zone: lines 702-703 say so instead.
        report_static_text(surface, run, buffer, 700, 799, phase, almanac, 702, 900, 2);
    } else {
        report_static_text(surface, run, buffer, 700, 799, phase, almanac);
    }
}

// The Location has no name because the dates do not depend on the site; it is there to fit the
// common signature, and the registry row offers no site options either.
void dates_of_easter(DrawSurface& surface, RunControl& run, const CommandParams& p, Location,
                     ReportBuffer& buffer, int phase, bool almanac) {
    report_dates_of_easter(surface, run, p.year, p.stop_year, buffer, phase, almanac);
}

// Covers p.month to p.stop_month of the single year p.year; stop_year plays no part. The other
// reports whose dialog is a range of months work the same way.
void planet_view_info(DrawSurface& surface, RunControl& run, const CommandParams& p,
                      Location location, ReportBuffer& buffer, int phase, bool almanac) {
    report_planet_view_info(surface, run, p.year, p.month, p.stop_month, location, p.planets,
                            buffer, phase, almanac);
}

// Covers the years p.year to p.stop_year and ignores the month fields, so a caller that wants one
// year must set both to it.
void planet_apsides(DrawSurface& surface, RunControl& run, const CommandParams& p,
                    Location location, ReportBuffer& buffer, int phase, bool almanac) {
    report_planet_apsides(surface, run, p.year, p.stop_year, location, p.planets, buffer, phase,
                          almanac);
}

void planet_conj_opp(DrawSurface& surface, RunControl& run, const CommandParams& p,
                     Location location, ReportBuffer& buffer, int phase, bool almanac) {
    report_planet_conj_opp(surface, run, p.year, p.month, p.stop_month, location, p.planets, buffer,
                           phase, almanac);
}

// A fixed text with neither parameters nor a site, which is why its row has no dialog and no
// options.
void planet_data(DrawSurface& surface, RunControl& run, const CommandParams&, Location,
                 ReportBuffer& buffer, int phase, bool almanac) {
    report_static_text(surface, run, buffer, 600, 640, phase, almanac);
}

void calendar(DrawSurface& surface, RunControl& run, const CommandParams& p, Location location,
              ReportBuffer& buffer, int phase, bool almanac) {
    report_calendar(surface, run, p.year, p.month, p.stop_month, location, buffer, phase, almanac);
}

void seasons(DrawSurface& surface, RunControl& run, const CommandParams& p, Location location,
             ReportBuffer& buffer, int phase, bool almanac) {
    report_seasons(surface, run, p.year, p.stop_year, location, buffer, phase, almanac);
}

// Lunar and solar eclipses share one routine; the flag after the location tells them apart, true
// for lunar and false for solar.
void lunar_eclipses(DrawSurface& surface, RunControl& run, const CommandParams& p,
                    Location location, ReportBuffer& buffer, int phase, bool almanac) {
    report_eclipses(surface, run, location, true, p.year, p.stop_year, buffer, phase, almanac);
}

void solar_eclipses(DrawSurface& surface, RunControl& run, const CommandParams& p,
                    Location location, ReportBuffer& buffer, int phase, bool almanac) {
    report_eclipses(surface, run, location, false, p.year, p.stop_year, buffer, phase, almanac);
}

void moon_apsides(DrawSurface& surface, RunControl& run, const CommandParams& p, Location location,
                  ReportBuffer& buffer, int phase, bool almanac) {
    report_moon_apsides(surface, run, location, p.year, p.month, p.stop_month, buffer, phase,
                        almanac);
}

void meteor_showers(DrawSurface& surface, RunControl& run, const CommandParams& p,
                    Location location, ReportBuffer& buffer, int phase, bool almanac) {
    report_meteor_showers(surface, run, location, p.year, p.month, p.stop_month, buffer, phase,
                          almanac);
}

void twilight(DrawSurface& surface, RunControl& run, const CommandParams& p, Location location,
              ReportBuffer& buffer, int phase, bool almanac) {
    report_twilight(surface, run, location, p.year, p.month, p.stop_month, buffer, phase, almanac);
}

// ------------------------------------------------------------- graphs

// The planets of the planets dialog without the Moon and the Earth, which
// only Planet Distance plots.
SmallSet planets_only(SmallSet planets) {
    // Works on a copy of the set, so the parameters keep the Moon and the Earth for a graph that
    // does plot them.
    return small_set_remove(small_set_remove(planets, BODY_MOON), BODY_EARTH);
}

// The graph routines take the surface last, while the common signature has it first; each adapter
// in this group does that reordering.
void jupiter_moons(DrawSurface& s, RunControl& run, const GraphOptions& options,
                   const CommandParams& p, Location l) {
    graph_jupiter_moons(run, options, p.year, p.month, p.moons, p.label_moons, l, s);
}
// The site is unused here and in the next four graphs, and their registry rows offer no site
// options.
void planet_orbit(DrawSurface& s, RunControl& run, const GraphOptions& options,
                  const CommandParams& p, Location) {
    graph_planet_orbit(run, options, p.year, planets_only(p.planets), s);
}
void planet_magnitude(DrawSurface& s, RunControl& run, const GraphOptions& options,
                      const CommandParams& p, Location) {
    graph_planet_magnitude(run, options, p.year, planets_only(p.planets), s);
}
void planet_illumination(DrawSurface& s, RunControl& run, const GraphOptions& options,
                         const CommandParams& p, Location) {
    graph_planet_illumination(run, options, p.year, planets_only(p.planets), s);
}
void planet_diameter(DrawSurface& s, RunControl& run, const GraphOptions& options,
                     const CommandParams& p, Location) {
    graph_planet_diameter(run, options, p.year, planets_only(p.planets), s);
}
void planet_distance(DrawSurface& s, RunControl& run, const GraphOptions& options,
                     const CommandParams& p, Location) {
    // The planet set goes through unfiltered. The numbered choice distance_from becomes a flag: 1
    // gives true, any other value false.
    graph_planet_distance(run, options, p.year, p.planets, p.distance_from == 1, s);
}
void planet_angle(DrawSurface& s, RunControl& run, const GraphOptions& options,
                  const CommandParams& p, Location l) {
    // p.planets is passed as chosen, without planets_only, next to the one planet the angles are
    // measured from.
    graph_planet_angle(run, options, p.year, p.month, p.main_planet, p.planets, l, s);
}
// This graph, the four Sun graphs after it and moon_speed take just a year and the site; the month
// fields have no effect on them.
void equation_of_time(DrawSurface& s, RunControl& run, const GraphOptions& options,
                      const CommandParams& p, Location l) {
    graph_equation_of_time(run, options, p.year, l, s);
}
void day_length(DrawSurface& s, RunControl& run, const GraphOptions& options,
                const CommandParams& p, Location l) {
    graph_day_length(run, options, p.year, l, s);
}
void sun_angle(DrawSurface& s, RunControl& run, const GraphOptions& options, const CommandParams& p,
               Location l) {
    graph_sun_angle(run, options, p.year, l, s);
}
void sun_shadow(DrawSurface& s, RunControl& run, const GraphOptions& options,
                const CommandParams& p, Location l) {
    graph_sun_shadow(run, options, p.year, l, s);
}
void sunrise(DrawSurface& s, RunControl& run, const GraphOptions& options, const CommandParams& p,
             Location l) {
    graph_sunrise(run, options, p.year, l, s);
}
void moon_speed(DrawSurface& s, RunControl& run, const GraphOptions& options,
                const CommandParams& p, Location l) {
    graph_moon_speed(run, options, p.year, l, s);
}
// Takes a month as well as the year, so its row has the year_month dialog and the month options
// where moon_speed has neither.
void moon_illumination(DrawSurface& s, RunControl& run, const GraphOptions& options,
                       const CommandParams& p, Location l) {
    graph_moon_illumination(run, options, p.year, p.month, l, s);
}

// ------------------------------------------------------------- movies

// The dialog's time of day: hours with the minutes as a fraction.
double dialog_hours(const CommandParams& params) {
    // 18:30 gives 18 + 30 / 60.0 = 18.5. The divisor is written 60.0 because a division of whole
    // numbers would turn 30 / 60 into 0 and lose the minutes.
    return params.hour + params.minute / 60.0;
}

// The movies get their Location by reference, where reports and graphs get a copy, so a change
// made during a tick reaches the caller's object.
void day_night(DrawSurface& surface, int width, int height, const MovieOptions& options,
               CommandParams& params, Location& location) {
    day_night_tick(location, params.day, params.month, params.year, dialog_hours(params),
                   location.speed_step, surface, width, height, options.frame_counter,
                   options.step);
}

// The common signature has no argument for the kind of movie, so it is a template argument:
// ecliptic<ECLIPTIC_TOP> and ecliptic<ECLIPTIC_SIDE> are two functions with one body that fit the
// same table field.
template <MovieKind KIND>
void ecliptic(DrawSurface& surface, int width, int height, const MovieOptions& options,
              CommandParams& params, Location& location) {
    ecliptic_tick(KIND, location, params.day, params.month, params.year, dialog_hours(params),
                  params.planets, params.label_planets, surface, width, height,
                  options.frame_counter, options.trails, options.step);
}

// The same scheme as ecliptic, for the side and top views of Jupiter's moons, with the moon set
// and its labels in place of the planets'.
template <MovieKind KIND>
void jupiter_moons_movie(DrawSurface& surface, int width, int height, const MovieOptions& options,
                         CommandParams& params, Location& location) {
    jupiter_tick(KIND, location, params.year, params.month, params.day, dialog_hours(params),
                 params.moons, params.label_moons, surface, width, height, options.frame_counter,
                 options.trails, options.step);
}

// Reads binary_year rather than year, and neither a date nor a time of day; its row offers --year
// but no --date, --time or site options.
void binary_star(DrawSurface& surface, int width, int height, const MovieOptions& options,
                 CommandParams& params, Location& location) {
    binary_tick(location, params.binary_star, params.binary_year, surface, width, height,
                options.frame_counter, options.trails, options.step);
}

// Translates the general parameters into those of the planetarium. free_view is turned round: 0
// means tracking. The body and the star are both copied, whichever of them is being followed.
PlanetariumParams planetarium_params(const CommandParams& params) {
    PlanetariumParams p;
    p.year = params.year;
    p.month = params.month;
    p.day = params.day;
    p.hours = dialog_hours(params);
    p.tracking = params.free_view == 0;
    p.body = params.tracked_body;
    p.star = params.star;
    p.view = params.sky_objects;
    p.label = params.label_planets;
    return p;
}

void planetarium(DrawSurface& surface, int width, int height, const MovieOptions& options,
                 CommandParams& params, Location& location) {
    // The parameters are translated afresh for each frame, so a change to `params` shows on the
    // next one. The last argument is the elapsed clock time, where the other movies pass
    // options.step: the time shown follows the clock and not the number of ticks.
    planetarium_tick(location, planetarium_params(params), surface, width, height,
                     options.frame_counter, options.trails, elapsed_clock_day());
}

// The thumb of the free view's scroll bars rests in the middle.
constexpr int PLANETARIUM_THUMB_HOME = 180;

// A scroll bar of the free view: the view pans, the timer waits while the
// thumb is dragged, and the thumb goes back to the middle.
void planetarium_scroll(const Message& message, Location& location) {
    // Anything that is not hscroll counts as vertical, so the caller must pass scroll messages
    // only.
    const ScrollBar bar =
        message.kind == MessageKind::hscroll ? ScrollBar::horizontal : ScrollBar::vertical;
    // This is the scroll_planetarium with four arguments, not the dispatcher's function of that
    // name, which takes one Message. It changes the view through `location` and returns what
    // should happen to the timer.
    const ScrollTimer timer = scroll_planetarium(bar, static_cast<int>(message.wparam),
                                                 static_cast<int>(message.lparam), location);
    // A result that is neither stop nor restart leaves the timer as it is.
    if (timer == ScrollTimer::stop) {
        stop_timer();
    } else if (timer == ScrollTimer::restart) {
        restart_timer();
    }
    // The view has already been panned at this point, so without a window only the thumb's return
    // is skipped. Back at 180, the thumb can be moved either way again.
    if (shell().window != nullptr) {
        shell().window->set_scroll_position(bar, PLANETARIUM_THUMB_HOME, true);
    }
}

// The Display menu's frame-rate choices.
template <int COMMAND>
void choose_frame_rate_of() {
    // An action takes no arguments, so the command number is compiled into the function. The
    // number in the angle brackets must equal the one of its row: row 124 uses
    // choose_frame_rate_of<124>.
    choose_frame_rate(frame_rate_of_command(COMMAND));
}

// -------------------------------------------------------------- table

using D = CommandDialog;
using K = CommandKind;

// The command-line options shared by every report of one year and its
// months, of a range of years, and so on.
constexpr const char* MONTHS_AT_SITE = "--year --months --month site";
// --year is offered beside --from and --to because it stands for both: --year 2024 is the range
// 2024 to 2024.
constexpr const char* YEARS_AT_SITE = "--from --to --year site";
constexpr const char* PLANET_MONTHS = "--year --months --month --planets site";
constexpr const char* PLANET_YEARS = "--from --to --year --planets site";
// Text for `orbisk --help`, not read as options. Neighbouring rows with equal usage text are
// printed as one group, so equation-of-time to sunrise show "(--year)" once; moon-speed has the
// same text but stands after the planet graphs and starts a new group.
constexpr const char* SUN_GRAPH_USAGE = "(--year)";
constexpr const char* PLANET_GRAPH_USAGE = "(--year --planets)";
constexpr const char* MOVIE_AT_SITE = "--date --time --intl site";

// `dialog` may be empty for a report that runs without asking, and `runner` may be null, as it is
// for the Almanac, whose row only marks where its sections end.
CommandSpec report(int number, const char* menu, const char* name, const char* options,
                   std::optional<CommandDialog> dialog, int caption, ReportRunner runner,
                   int phase) {
    CommandSpec c;
    c.number = number;
    c.kind = K::report;
    c.menu_text = menu;
    // The last two fields, the command's own options and its usage text, are empty strings and not
    // null: the help builds strings from the first and reads the first character of the second.
    c.command_line = CommandLineSpec{name, options, "", ""};
    c.dialog = dialog;
    c.caption = caption;
    // Comparing an empty optional with a value is false, so reports without a dialog pass through.
    // planet_apsides is a different dialog and keeps the default boxes.
    if (dialog == D::planets) {
        c.planet_boxes = PlanetBoxes{false, true, false};
    }
    c.report = runner;
    c.phase = phase;
    return c;
}

// `boxes` matters for the planets dialog; Planet Distance is the one row that gives its own, the
// other graphs take the defaults.
CommandSpec graph(int number, const char* menu, CommandLineSpec command_line, CommandDialog dialog,
                  int caption, GraphFunction runner, PlanetBoxes boxes = {}) {
    CommandSpec c;
    c.number = number;
    c.kind = K::graph;
    c.menu_text = menu;
    c.command_line = command_line;
    c.dialog = dialog;
    c.caption = caption;
    c.planet_boxes = boxes;
    c.graph = runner;
    return c;
}

// `copies` is a mask of COPY_ flags joined with |, as in COPY_SPEED | COPY_ANGLE, so a movie can
// ask for several at once.
CommandSpec movie(int number, const char* menu, CommandLineSpec command_line, CommandDialog dialog,
                  int caption, MovieTick tick, unsigned copies) {
    CommandSpec c;
    c.number = number;
    c.kind = K::movie;
    c.menu_text = menu;
    c.command_line = command_line;
    c.dialog = dialog;
    c.caption = caption;
    c.tick = tick;
    c.copies = copies;
    return c;
}

// Sets no command-line name, dialog or caption; an action is reached by its number and is run
// without parameters.
CommandSpec action(int number, const char* menu, CommandAction run) {
    CommandSpec c;
    c.number = number;
    c.kind = K::action;
    c.menu_text = menu;
    c.action = run;
    return c;
}

// The planetarium pans its free view with the scroll bars.
CommandSpec planetarium_movie(CommandSpec command) {
    // `command` is a copy, so the row can be wrapped around movie() inside the table. This is the
    // one place that sets `scroll`.
    command.scroll = planetarium_scroll;
    return command;
}

// The Sun does not rise and set every day beyond 60 degrees.
CommandSpec low_latitudes_only(CommandSpec command) {
    // Wraps a graph() row in the same way. command_help reads the flag and adds the line about the
    // 60 degrees.
    command.low_latitudes_only = true;
    return command;
}

// The order of the rows has meaning. It is the order of the help lists, it decides which commands
// share a usage line, and the reports before the Almanac are its sections in the order they run. A
// report placed after the Almanac's row would be left out of it. Numbers must be unique, because a
// lookup by number returns the first match.
const std::vector<CommandSpec>& table() {
    // A static inside the function is built on the first call, so other code may ask for the table
    // during start-up without depending on the order in which files are initialised. Being const,
    // the vector never moves its elements.
    static const std::vector<CommandSpec> commands = {
        report(80, "&Introduction", "introduction", "", std::nullopt, 0, introduction,
               PHASE_INTRODUCTION),
        report(81, "&Calendar...", "calendar", MONTHS_AT_SITE, D::year_mr, 70, calendar,
               PHASE_CALENDAR),
        report(82, "Seaso&ns...", "seasons", YEARS_AT_SITE, D::year_range, 75, seasons,
               PHASE_SEASONS),
        report(83, "Dates of &Easter...", "easter", "--from --to --year", D::year_range, 76,
               dates_of_easter, PHASE_EASTER),
        report(84, "L&unar Eclipses...", "lunar-eclipses", YEARS_AT_SITE, D::year_range, 78,
               lunar_eclipses, PHASE_LUNAR_ECLIPSES),
        report(85, "&Solar Eclipses...", "solar-eclipses", YEARS_AT_SITE, D::year_range, 77,
               solar_eclipses, PHASE_SOLAR_ECLIPSES),
        report(86, "Planet &View Info...", "planet-view", PLANET_MONTHS, D::planets, 80,
               planet_view_info, PHASE_PLANET_VIEW_INFO),
        report(87, "Planet &Apsides...", "planet-apsides", PLANET_YEARS, D::planet_apsides, 0,
               planet_apsides, PHASE_PLANET_APSIDES),
        report(88, "&Planet Conj/Opp...", "conj-opp", PLANET_MONTHS, D::planets, 81,
               planet_conj_opp, PHASE_PLANET_CONJ_OPP),
        report(89, "Planet &Data", "planet-data", "", std::nullopt, 0, planet_data,
               PHASE_PLANET_DATA),
        report(90, "&Moon Apsides...", "moon-apsides", MONTHS_AT_SITE, D::year_mr, 71, moon_apsides,
               PHASE_MOON_APSIDES),
        report(91, "Meteor S&howers...", "meteor-showers", MONTHS_AT_SITE, D::year_mr, 72,
               meteor_showers, PHASE_METEOR_SHOWERS),
        report(92, "&Twilight...", "twilight", MONTHS_AT_SITE, D::year_mr, 73, twilight,
               PHASE_TWILIGHT),
        // The Almanac runs the sections above (run_almanac_sections).
        report(ALMANAC_COMMAND, "A&lmanac...", "almanac", MONTHS_AT_SITE, D::year_mr, 74, nullptr,
               0),

        graph(11, "&Jupiter Moons Orbit...",
              {"jupiter-moons", "--year --month --months --moons site", "--no-numbers",
               "(--year --month [--moons] [--no-numbers])"},
              D::jm_graph, 0, jupiter_moons),
        graph(18, "E&quation of Time...", {"equation-of-time", "--year site", "", SUN_GRAPH_USAGE},
              D::year, 82, equation_of_time),
        graph(19, "Day &Length...", {"day-length", "--year site", "", SUN_GRAPH_USAGE}, D::year, 83,
              day_length),
        graph(20, "Sun A&ngle...", {"sun-angle", "--year site", "", SUN_GRAPH_USAGE}, D::year, 84,
              sun_angle),
        // The Twilight report holds at any latitude; these two graphs do not:
        // the Sunrise graph's azimuth scale (30 to 150 degrees) cannot show
        // the summer sunrises beyond about 62 degrees, and the noon shadow of
        // the winter Sun there, many times longer than the summer one, leaves
        // the Sun Shadow graph's year a single stroke.
        low_latitudes_only(graph(21, "Sun Shado&w...",
                                 {"sun-shadow", "--year site", "", SUN_GRAPH_USAGE}, D::year, 85,
                                 sun_shadow)),
        low_latitudes_only(graph(22, "Sun&rise...", {"sunrise", "--year site", "", SUN_GRAPH_USAGE},
                                 D::year, 86, sunrise)),
        graph(12, "Planet &Orbit...", {"planet-orbit", "--year --planets", "", PLANET_GRAPH_USAGE},
              D::planets, 90, planet_orbit),
        graph(13, "Planet &Magnitude...",
              {"planet-magnitude", "--year --planets", "", PLANET_GRAPH_USAGE}, D::planets, 91,
              planet_magnitude),
        graph(14, "Planet Illum. &Frac...",
              {"planet-illumination", "--year --planets", "", PLANET_GRAPH_USAGE}, D::planets, 92,
              planet_illumination),
        graph(15, "Planet &Diameter...",
              {"planet-diameter", "--year --planets", "", PLANET_GRAPH_USAGE}, D::planets, 93,
              planet_diameter),
        graph(16, "Planet Di&stance...",
              {"planet-distance", "--year --planets", "--from-sun",
               "(--year --planets [--from-sun])"},
              D::planets, 106, planet_distance, PlanetBoxes{true, false, true}),
        graph(17, "Planet &Angle...",
              {"planet-angle", "--year --month --months --planets site", "--main",
               "(--year --month --main PLANET --planets)"},
              D::planet_angle, 0, planet_angle),
        graph(23, "Moon An&gular Speed...", {"moon-speed", "--year site", "", SUN_GRAPH_USAGE},
              D::year, 87, moon_speed),
        graph(24, "Moon Ill&um. Frac...",
              {"moon-illumination", "--year --month --months site", "", "(--year --month)"},
              D::year_month, 88, moon_illumination),

        movie(67, "&Binary Star...",
              {"binary-star", "--year --speed --view-angle --intl", "--star --trails",
               "--star NAME|INDEX [--trails] (--year --speed --view-angle)"},
              D::bs_movie, 0, binary_star, COPY_SPEED | COPY_ANGLE),
        movie(62, "Ec&liptic Top...",
              {"ecliptic-top", "--date --time --speed --view-angle --planets --intl site",
               "--trails --no-labels",
               "[--trails] [--no-labels] (--date --time --speed --view-angle --planets, the "
               "site)"},
              D::ec_movies, 63, ecliptic<ECLIPTIC_TOP>, COPY_SPEED | COPY_ANGLE),
        movie(63, "&Ecliptic Side...",
              {"ecliptic-side", "--date --time --speed --view-angle --planets --intl site",
               "--trails --no-labels",
               "[--trails] [--no-labels] (--date --time --speed --view-angle --planets, the "
               "site)"},
              D::ec_movies, 64, ecliptic<ECLIPTIC_SIDE>, COPY_SPEED | COPY_ANGLE),
        movie(61, "Da&y/Night...",
              {"day-night", MOVIE_AT_SITE, "--step",
               "--step 0-4 (real time, 1 hour, 1 day, 1 week, 1 month; --date --time, the "
               "site)"},
              D::dn_movie, 0, day_night, COPY_STEP),
        movie(65, "&Jupiter Moons Side...",
              {"jupiter-side", "--date --time --speed --moons --intl site", "--trails --no-labels",
               "[--trails] [--no-labels] (--date --time --speed --moons)"},
              D::jm_movies, 66, jupiter_moons_movie<JUPITER_SIDE>, COPY_SPEED),
        movie(66, "Jupiter &Moons Top...",
              {"jupiter-top", "--date --time --speed --moons --intl site", "--trails --no-labels",
               "[--trails] [--no-labels] (--date --time --speed --moons)"},
              D::jm_movies, 67, jupiter_moons_movie<JUPITER_TOP>, COPY_SPEED),
        planetarium_movie(movie(
            64, "&Planetarium...",
            {"planetarium", "--date --time --speed --view-angle --intl site",
             "--track --star --objects --turbo --free --trails --no-labels",
             "[--track BODY | --star NAME] [--free] [--objects sun-moon,planets,stars] [--turbo] "
             "[--trails] [--no-labels] (--date --time --speed --view-angle, the site); one frame "
             "per 250 ms tick of the clock"},
            D::pl_movie, 0, planetarium, COPY_SCROLL_BARS | COPY_SPEED | COPY_ANGLE | COPY_TURBO)),

        action(31, "&Index", help_index),
        action(32, "&Keyboard", help_keys),
        action(33, "&Commands", help_commands),
        action(35, "&Using Help", help_on_help),
        action(36, "&About...", show_about_box),
        action(51, "E&xit\tCtrl+Q", exit_program),
        action(52, "&Print\tCtrl+P", print_view),
        action(53, "P&rinter Setup...", printer_setup),
        action(54, "Save &Picture As...", save_picture_as),
        action(55, "Save Report &As...\tCtrl+S", save_report_as),
        action(68, "Slow &Down\tF3", slow_down),
        action(69, "Speed &Up\tF2", speed_up),
        action(70, "Zoom &In\tF5", zoom_in),
        action(71, "Zoom &Out\tF6", zoom_out),
        action(72, "Jet &Trails\tF7", toggle_jet_trails),
        action(73, "&Reverse Time Speed\tF4", reverse_time_speed),
        action(100, "&Stop Command\tEsc", stop_command),
        action(110, "&Copy\tCtrl+C", copy_view),
        action(120, "&Assign Colors...", assign_colors),
        action(121, "&Tick Marks", choose_tick_marks),
        action(122, "&Grid Lines", choose_grid_lines),
        action(123, "&4 Frames per Second", choose_frame_rate_of<123>),
        action(124, "&10 Frames per Second", choose_frame_rate_of<124>),
        action(125, "&25 Frames per Second", choose_frame_rate_of<125>),
        action(126, "&60 Frames per Second", choose_frame_rate_of<126>),
        action(129, "S&mooth Drawing", toggle_smooth_drawing),
        action(130, "&Set Location...", set_location),
    };
    return commands;
}

}  // namespace

// Gives a view of the table, not a copy; it stays valid until the program ends.
std::span<const CommandSpec> command_registry() {
    return table();
}

// Returns null for a number without a row, so callers must test the result: 82 finds Seasons, 34
// finds nothing. The numbers have gaps and are not sorted, hence the search from the front.
const CommandSpec* find_command(int number) {
    const auto& commands = table();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [number](const CommandSpec& c) { return c.number == number; });
    return found == commands.end() ? nullptr : &*found;
}

// The name must match exactly, upper and lower case included, and belong to the given kind:
// "seasons" is found as a report but not as a graph.
const CommandSpec* find_command(CommandKind kind, std::string_view name) {
    for (const CommandSpec& c : table()) {
        // The null test has to come before the comparison, since a string_view cannot be compared
        // with a null pointer.
        if (c.kind == kind && c.command_line.name != nullptr && name == c.command_line.name) {
            return &c;
        }
    }
    return nullptr;
}

// The names come in table order and are copies, so the caller may sort or change them. The Almanac
// is included, although it has no report function.
std::vector<std::string> command_line_names(CommandKind kind) {
    std::vector<std::string> names;
    for (const CommandSpec& c : table()) {
        if (c.kind == kind && c.command_line.name != nullptr) {
            names.emplace_back(c.command_line.name);
        }
    }
    return names;
}

std::span<const FieldCheck> validation_table(const CommandSpec& command) {
    // The optional may be read only when it holds a dialog. Introduction and Planet Data have none
    // and get an empty list of checks; commands that share a dialog share its checks.
    if (!command.dialog) {
        return {};
    }
    return dialog_validation_table(*command.dialog);
}

// The text is as the menu takes it, with the & before the shortcut letter and, where there is one,
// a tab and the key: for 52 it is "&Print", a tab and "Ctrl+P". An unknown number gives an empty
// view.
std::string_view menu_text_of(int number) {
    const CommandSpec* command = find_command(number);
    return command == nullptr ? std::string_view{} : std::string_view{command->menu_text};
}

// Changes the caller's `params`: stop_year and planets keep their new values afterwards. The
// sections share one buffer and one RunControl.
void run_almanac_sections(DrawSurface& surface, RunControl& run, CommandParams& params,
                          const Location& location, ReportBuffer& buffer) {
    // Sections such as Seasons run from year to stop_year, while the Almanac asks for one year and
    // its months. For 2024 this makes them cover 2024 to 2024 instead of running to a stop_year
    // left by an earlier report.
    params.stop_year = params.year;
    // The Almanac offers no choice of planets, so a selection left by another command must not
    // narrow its planet sections.
    params.planets = ALMANAC_PLANETS;
    for (const CommandSpec& section : table()) {
        if (section.kind != CommandKind::report) {
            continue;
        }
        // The Almanac's own row ends the walk, after the reports 80 to 92. The stop request is
        // tested before each section, so after a stop no further section is started.
        if (section.number == ALMANAC_COMMAND || run.stop_requested()) {
            break;
        }
        // A report row without a function is passed over instead of being called through null.
        if (section.report != nullptr) {
            // The final true tells the report that it runs as a section of the Almanac, and the
            // phase is the one its own row gives.
            section.report(surface, run, params, location, buffer, section.phase, true);
        }
    }
}

}  // namespace obk
