// The main window's one periodic timer (id 1) that drives the movies: one
// tick per frame at the shell's frame rate while the window has the focus
// (250 ms at 4 frames per second), 120 times as long without it.
#pragma once

namespace obk {

inline constexpr int TIMER_ID = 1;
// The intervals at 4 frames per second.
inline constexpr unsigned TIMER_FOCUSED_MS = 250;
inline constexpr unsigned TIMER_UNFOCUSED_MS = 30000;

// The intervals at the shell's frame rate, ms.
unsigned focused_timer_ms();
unsigned unfocused_timer_ms();

// Kills timer 1 and creates it again with focused_timer_ms(); fatal 692 when
// the desktop has no timer left.
void restart_timer();

// Kills timer 1 and creates it again with unfocused_timer_ms(); without a
// timer left the movie only pauses.
void slow_timer();

// Kills timer 1.
void stop_timer();

}  // namespace obk
