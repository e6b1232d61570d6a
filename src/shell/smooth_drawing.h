// Display, Smooth Drawing: the window's lines, curves and text antialiased
// or in exact pixels.  The choice is kept in the user's settings file and
// is on until the user turns it off.
#pragma once

namespace obk {

class Window;

// The choice kept in the settings (on when none is kept).
bool smooth_drawing_chosen();

// At the window's creation: the desktop draws as chosen and the menu item
// shows it.
void apply_smooth_drawing(Window& window);

// The menu command (129): turns the choice over, keeps it, and draws the
// graph or movie frame on the window again in the new way.
void toggle_smooth_drawing();

}  // namespace obk
