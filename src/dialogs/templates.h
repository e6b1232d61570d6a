// The templates of the thirteen command dialogs as constant data: every
// control with its fixed id, kind, text and cell in its parent's grid (group
// boxes hold their own grid).  The desktop builds the real dialogs from them;
// the dialog procedures address the controls by these ids.
#pragma once

#include "desktop/desktop.h"

namespace obk {

enum class CommandDialog {
    year,            // DIAL_YEAR
    year_month,      // DIAL_YEAR_MONTH
    year_mr,         // DIAL_YEAR_MR (a year and a range of months)
    year_range,      // DIAL_YEAR_RANGE
    planets,         // DIAL_PLANETS
    planet_angle,    // DIAL_PLANET_ANGLE
    planet_apsides,  // DIAL_PLANET_APSIDES
    jm_graph,        // DIAL_JM_GRAPH
    dn_movie,        // DIAL_DN_MOVIE
    ec_movies,       // DIAL_EC_MOVIES
    jm_movies,       // DIAL_JM_MOVIES
    pl_movie,        // DIAL_PL_MOVIE
    bs_movie,        // DIAL_BS_MOVIE
};

inline constexpr int COMMAND_DIALOG_COUNT = 13;

// The template of a command dialog; its name is the dialog's (DIAL_YEAR ...),
// its caption empty where the procedure sets it from the shell's title.
const DialogTemplate& command_dialog_template(CommandDialog which);

// Controls shared by the dialogs with a date and time (group 120).
inline constexpr int CTL_YEAR = 113;
inline constexpr int CTL_MONTH = 114;
inline constexpr int CTL_DAY = 115;
inline constexpr int CTL_HOUR = 116;
inline constexpr int CTL_MINUTE = 117;
inline constexpr int CTL_NOW = 121;
inline constexpr int CTL_DATE_TIME_GROUP = 120;

// The year and months of DIAL_YEAR, DIAL_YEAR_MONTH, DIAL_YEAR_MR,
// DIAL_PLANETS and DIAL_PLANET_ANGLE (the month is the start month of a
// range), with their labels.
inline constexpr int CTL_YEAR_LABEL = 101;
inline constexpr int CTL_YEAR_FIELD = 113;
inline constexpr int CTL_MONTH_LABEL = 114;
inline constexpr int CTL_MONTH_FIELD = 115;
inline constexpr int CTL_STOP_MONTH_LABEL = 116;
inline constexpr int CTL_STOP_MONTH_FIELD = 117;

// DIAL_YEAR_RANGE.
inline constexpr int CTL_START_YEAR_FIELD = 115;
inline constexpr int CTL_STOP_YEAR_FIELD = 117;

// DIAL_PLANETS: check box CTL_PLANETS_FIRST_BOX + k for body 2 + k (the
// Earth to Pluto) in group 118, the distance radios in group 130.
inline constexpr int CTL_PLANETS_GROUP = 118;
inline constexpr int CTL_PLANETS_FIRST_BOX = 119;
inline constexpr int CTL_PLANETS_FROM_EARTH = 128;
inline constexpr int CTL_PLANETS_FROM_SUN = 129;
inline constexpr int CTL_PLANETS_DISTANCE_GROUP = 130;

// DIAL_PLANET_ANGLE: the main planet's radio CTL_MAIN_PLANET_BODY0 + body
// and the other planets' box CTL_OTHER_PLANET_BODY0 + body (Mercury 3 to
// Pluto 10).
inline constexpr int CTL_MAIN_PLANET_GROUP = 116;
inline constexpr int CTL_MAIN_PLANET_BODY0 = 114;
inline constexpr int CTL_OTHER_PLANETS_GROUP = 160;
inline constexpr int CTL_OTHER_PLANET_BODY0 = 122;

// DIAL_PLANET_APSIDES: box CTL_APSIDES_FIRST_BOX + k for body 2 + k (the
// Earth to Saturn).
inline constexpr int CTL_APSIDES_START_LABEL = 127;
inline constexpr int CTL_APSIDES_START_YEAR = 128;
inline constexpr int CTL_APSIDES_STOP_LABEL = 129;
inline constexpr int CTL_APSIDES_STOP_YEAR = 130;
inline constexpr int CTL_APSIDES_FIRST_BOX = 119;

// The moons' boxes of DIAL_JM_GRAPH and DIAL_JM_MOVIES: CTL_FIRST_MOON + k
// for moon k (Io 0 to Callisto 3), and the numbering or labelling box.
inline constexpr int CTL_MOONS_GROUP = 138;
inline constexpr int CTL_FIRST_MOON = 130;
inline constexpr int CTL_LABEL_MOONS = 141;

// DIAL_DN_MOVIE: the step radios CTL_FIRST_STEP + step (0 real time to 4
// one month).
inline constexpr int CTL_STEP_GROUP = 119;
inline constexpr int CTL_FIRST_STEP = 106;

// Time speed and view angle of DIAL_EC_MOVIES, DIAL_JM_MOVIES and
// DIAL_BS_MOVIE.
inline constexpr int CTL_SPEED_LABEL = 139;
inline constexpr int CTL_SPEED = 140;
inline constexpr int CTL_ANGLE_LABEL = 141;
inline constexpr int CTL_ANGLE = 142;
inline constexpr int CTL_ANGLE_DEGREES = 143;  // the degree sign (DIAL_EC_MOVIES)

// DIAL_EC_MOVIES: box CTL_EC_FIRST_PLANET + k for body 2 + k (the Earth to
// Pluto).
inline constexpr int CTL_EC_PLANETS_GROUP = 160;
inline constexpr int CTL_EC_FIRST_PLANET = 130;
inline constexpr int CTL_EC_LABEL_PLANETS = 161;

// DIAL_BS_MOVIE.
inline constexpr int CTL_BINARY_YEAR = 113;
inline constexpr int CTL_BINARY_LIST = 143;
inline constexpr int CTL_BINARY_LIST_LABEL = 144;
inline constexpr int CTL_BINARY_DEGREES = 145;

// DIAL_PL_MOVIE: the body radios CTL_PL_FIRST_BODY + body (0 Sun, 1 Moon,
// 3 Mercury .. 10 Pluto, 11 a star of the list).
inline constexpr int CTL_PL_SPEED_LABEL = 149;
inline constexpr int CTL_PL_SPEED = 150;
inline constexpr int CTL_PL_TURBO = 151;
inline constexpr int CTL_PL_ANGLE_LABEL = 152;
inline constexpr int CTL_PL_ANGLE = 153;
inline constexpr int CTL_PL_DEGREES = 172;
inline constexpr int CTL_PL_BODY_GROUP = 129;
inline constexpr int CTL_PL_FIRST_BODY = 130;
inline constexpr int CTL_PL_STAR_BODY = 141;
inline constexpr int CTL_PL_TRACK_BODY = 142;
inline constexpr int CTL_PL_VIEW_GROUP = 159;
inline constexpr int CTL_PL_VIEW_SUN_MOON = 160;
inline constexpr int CTL_PL_VIEW_PLANETS = 161;
inline constexpr int CTL_PL_VIEW_STARS = 162;
inline constexpr int CTL_PL_LABEL_PLANETS = 173;
inline constexpr int CTL_PL_STAR_LABEL = 170;
inline constexpr int CTL_PL_STAR_LIST = 171;

}  // namespace obk
