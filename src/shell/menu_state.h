// The menu state while commands run: everything but Stop is grayed while a
// report or graph is prepared or drawn; during a movie the Movies popup and
// the adjustments that movie supports stay usable.
#pragma once

#include "shell/main_window.h"

namespace obk {

// Enables (`enable`) or grays the popups and items for a `kind` of view and
// its `command` (or 0); fatal 860 when an item cannot be changed.
void set_menu_state(ViewKind kind, int command, bool enable);

}  // namespace obk
