// The desktop's virtual-key codes of Qt's keys.
#pragma once

namespace obk {

// The virtual-key code of a Qt key, or 0 for keys without one.
int virtual_key_of(int qt_key);

}  // namespace obk
