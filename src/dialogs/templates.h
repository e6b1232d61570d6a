// The templates of the thirteen command dialogs as constant data: every
// control with its fixed id, kind, text and cell in its parent's grid (group
// boxes hold their own grid).  The desktop builds the real dialogs from them;
// the procedures in dial.cpp address the controls by these ids.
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

}  // namespace obk
