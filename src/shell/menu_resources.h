// The program's menu bar "MENUS" and accelerator table "ACCELERATORS" as
// constant tables: nine popups whose items carry the command numbers the
// shell dispatches, and the keys of the movie adjustments, Stop and Copy.
#pragma once

#include <vector>

#include "desktop/desktop.h"

namespace obk {

// The menu bar, popups by position 0 (File) to 8 (Help).
const std::vector<MenuPopupSpec>& menu_resource();

// F2 to F7 (the movie adjustments), Esc (Stop), Ctrl+Insert and Ctrl+C
// (Copy), Ctrl+P (Print) and Ctrl+Q (Exit).
const std::vector<AcceleratorSpec>& accelerator_resource();

// The resources by name ("MENUS", "ACCELERATORS"); null for any other name.
const std::vector<MenuPopupSpec>* find_menu_resource(const char* name);
const std::vector<AcceleratorSpec>* find_accelerator_resource(const char* name);

}  // namespace obk
