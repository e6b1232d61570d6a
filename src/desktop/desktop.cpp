#include "desktop/desktop.h"

#include <stdexcept>

namespace obk {

namespace {
Desktop* current_desktop = nullptr;
}

Desktop& desktop() {
    if (current_desktop == nullptr) {
        throw std::logic_error("no desktop has been set");
    }
    return *current_desktop;
}

bool has_desktop() { return current_desktop != nullptr; }

void set_desktop(Desktop* d) { current_desktop = d; }

}  // namespace obk
