// The parameter dialogs of the report, graph and movie commands and the one
// record they share, CommandParams: each dialog opens with the values last
// accepted by any of them and writes them back on OK.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/graphics.h"

namespace obk {

struct CommandParams {
    std::int16_t year = 0;              // the year, or the first year of a range
    std::int16_t month = 0;             // the month, or the first month of a range
    std::int16_t day = 0;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::int16_t time_speed = 64;       // movie time speed, -64..64
    std::int16_t view_angle = 90;       // movie field of view, degrees 5..90
    std::int16_t title = 0;             // string number of the dialog caption
    std::int16_t stop_year = 0;         // last year of a range
    std::int16_t stop_month = 12;       // last month of a range
    std::int16_t binary_star = 0;       // 0..9 in the binary star list
    std::int16_t binary_year = 0;
    std::int16_t star = -1;             // planetarium star, catalogue number; -1 none yet
    std::int16_t pending_command = 0;   // the graph or movie whose dialog is open
    SmallSet planets = 0x7FC;           // Earth (2) to Pluto (10)
    SmallSet moons = 0xFFFF;            // bits 0-3 used: Io, Europa, Ganymede, Callisto
    SmallSet sky_objects = 0xFFB;       // Sun 0, Moon 1, planets 3..10, stars 11
    std::uint8_t dn_step = 4;           // Day/Night step: real time, hour, day, week, month
    std::uint8_t distance_from = 0;     // Planet Distance: 0 from the Earth, 1 from the Sun
    std::uint8_t main_planet = 3;       // Planet Angle: Mercury
    std::uint8_t tracked_body = 0;      // planetarium: 0 Sun, 1 Moon, 3..10 planets, 11 star
    std::uint8_t free_view = 1;         // planetarium: 1 when no body is tracked
    std::int16_t show_earth = 0;        // DIAL_PLANETS options, set by the shell
    std::int16_t label_moons = 1;
    std::int16_t show_months = 0;
    std::int16_t show_distance = 0;
    std::int16_t turbo = 0;
    std::int16_t label_planets = 1;
    std::int16_t cancelled = 0;         // true after Cancel, false after OK
};

// Sets the shell's CommandParams to its start values: date and time from
// the computer's clock (local time, seconds dropped), stop and binary years
// the current year, the rest as the record's initialisers.
void set_command_defaults();

// Runs the parameter dialog of template `name` (DIAL_YEAR, DIAL_PLANETS,
// ...) modally on the shell's CommandParams, whose title and options the
// caller has set.  Returns the dialog's result, -1 when it could not be
// created; the cancelled flag tells whether the user confirmed it.
int run_parameter_dialog(const std::string& name);

}  // namespace obk
