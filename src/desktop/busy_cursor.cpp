/*
 * Passes the flag to the current desktop; any nonzero value counts as on.
 */
#include "desktop/busy_cursor.h"

#include "desktop/desktop.h"

namespace obk {

void set_busy_cursor(int on) {
    desktop().set_busy_cursor(on != 0);
}

}  // namespace obk
