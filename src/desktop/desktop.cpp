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

std::optional<PrinterCapabilities> Desktop::printer_capabilities(const PrinterInfo&) {
    return std::nullopt;
}

std::vector<PrinterFont> Desktop::printer_face_fonts(const PrinterInfo&, const std::string&) {
    return {};
}

std::unique_ptr<Dialog> Desktop::create_modeless_dialog(const DialogTemplate&, DialogProc) {
    return nullptr;
}

}  // namespace obk
