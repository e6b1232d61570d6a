// The record of dialog values shared by every command (CommandParams), its
// defaults from the desktop's clock, and the small rules the dialogs apply
// to stored values.
#pragma once

#include <cstdint>

#include "astro/site.h"
#include "drawing/surface.h"

namespace obk {

// The dialog values shared by all commands; only OK of a dialog (and
// fix_day) changes them.  Months 1-12, hours 0-23 local time, bodies by
// BodyId, moons 0 Io .. 3 Callisto.
struct CommandParams {
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::int16_t time_speed = 64;  // -64..64
    std::int16_t view_angle = 90;  // degrees, 5..90
    std::int16_t title = 0;        // string number of the caption, set by the shell
    std::int16_t stop_year = 0;
    std::int16_t stop_month = 12;
    std::int16_t binary_star = 0;  // 0..9
    std::int16_t binary_year = 0;
    std::int16_t star = -1;            // catalogue number; -1 none yet
    std::int16_t pending_command = 0;  // set by the shell
    SmallSet planets = 0x7FCu;         // Earth .. Pluto (2..10)
    SmallSet moons = 0xFFFFu;          // 0..15; 0..3 used
    SmallSet sky_objects = 0xFFBu;     // 0, 1, 3..11
    std::uint8_t dn_step = 4;          // 0 real time .. 4 one month
    std::uint8_t distance_from = 0;    // 0 the Earth, 1 the Sun
    std::uint8_t main_planet = 3;      // Mercury
    std::uint8_t tracked_body = 0;     // 0 Sun, 1 Moon, 3..10, 11 star
    std::uint8_t free_view = 1;
    bool show_earth = false;  // DIAL_PLANETS options, set by the shell
    bool label_moons = true;
    bool show_months = false;
    bool show_distance = false;
    bool turbo = false;
    bool label_planets = true;
    bool cancelled = false;
    friend bool operator==(const CommandParams&, const CommandParams&) = default;
};

// Every field to its initial value; day, month, year, hour and minute (and
// stop_year, binary_year) the current instant on `site`'s clock
// (read_site_clock_fields), as the dialogs' Now button gives it.
void set_command_defaults(CommandParams& params, const Location& site);

// The desktop clock's local date and time; the seconds are dropped, never
// rounded into the minute.
void read_clock_fields(std::int16_t& day, std::int16_t& month, std::int16_t& year,
                       std::int16_t& hour, std::int16_t& minute);

// The current instant on the site's clock (UT plus its offset at that
// instant, or its zone's), when the desktop can tell UT; else the desktop
// clock's local reading as above.  Seconds dropped.
void read_site_clock_fields(const Location& site, std::int16_t& day, std::int16_t& month,
                            std::int16_t& year, std::int16_t& hour, std::int16_t& minute);

// The day becomes 1 when it is not a date of its month and year.
void fix_day(CommandParams& params);

// Puts a stored range in order: swaps the two values when the second is
// smaller than the first.
void order_range(std::int16_t& first, std::int16_t& second);

}  // namespace obk
