// The main window's one periodic timer (id 1) that drives the movies:
// 250 ms while the window has the focus.
#pragma once

namespace obk {

inline constexpr int TIMER_ID = 1;
inline constexpr unsigned TIMER_FOCUSED_MS = 250;
inline constexpr unsigned TIMER_UNFOCUSED_MS = 30000;

// Kills timer 1 and creates it again with 250 ms; fatal 692 when the desktop
// has no timer left.
void restart_timer();

// Kills timer 1.
void stop_timer();

}  // namespace obk
