// The movies' frame rate, chosen on the Display menu among 4, 10, 25 and
// 60 frames per second and kept in the user's OBK.INI.  4 frames per second
// is the 250 ms tick every movie's time speed is made for; at a faster rate
// each tick steps the simulated clock that much less (MovieOptions::step).
#pragma once

#include <array>

namespace obk {

inline constexpr std::array<int, 4> FRAME_RATES = {4, 10, 25, 60};
inline constexpr int DEFAULT_FRAME_RATE = 4;
// The Display menu's choices, one command per rate in FRAME_RATES' order.
inline constexpr int FIRST_FRAME_RATE_COMMAND = 123;

// The timer interval of `rate` frames per second, ms: 1000 / rate rounded
// (250, 100, 40, 17).
unsigned frame_interval_ms(int rate);

// The rate of a frame-rate command, or 0 for any other command.
int frame_rate_of_command(int command);

// The rate read from the settings file, the default when it holds none of
// the four; checks its menu item.
void load_frame_rate();

// Makes `rate` the shell's frame rate (one of FRAME_RATES; any other is
// ignored): checks its menu item alone, keeps it in the settings file and
// restarts the timer at its interval.
void choose_frame_rate(int rate);

}  // namespace obk
