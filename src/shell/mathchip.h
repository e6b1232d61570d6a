// Keeping the floating-point unit's state across a change of focus.  The
// desktops this program runs on keep that state per process themselves, so
// the save and restore only keep track of their order.
#pragma once

namespace obk {

// false: save the state (at creation and when the window loses the focus);
// true: restore it (when the window gains the focus), fatal 690 when no
// state was ever saved.
void preserve_math_state(bool restore);

// Forgets the saved state (tests).
void reset_math_state();

}  // namespace obk
