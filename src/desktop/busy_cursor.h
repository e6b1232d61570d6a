// The busy cursor around a long step (saving a file, loading a table).
#pragma once

namespace obk {

// on = 1: the hourglass cursor, shown; on = 0: one step of the show count
// back and the cursor saved by the last on = 1 restored.
void set_busy_cursor(int on);

}  // namespace obk
