/*
 * Keeps the pointer behind desktop() and gives desktop implementations shared helpers for default
 * message handling, printer profile entries and key states. The pointer is not owned, so the
 * object must outlive its registration. set_desktop must run before desktop(), which otherwise
 * throws.
 */
#include "desktop/desktop.h"

#include <stdexcept>

#include "base/errors.h"
#include "desktop/error_messages.h"
#include "desktop/ini.h"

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

bool has_desktop() {
    return current_desktop != nullptr;
}

void set_desktop(Desktop* d) {
    current_desktop = d;
    // Handler and pointer change together, so clearing the desktop also removes the handler that
    // needs one.
    set_fatal_handler(d != nullptr ? &show_fatal_error : nullptr);
}

Message make_message(MessageKind kind, std::uint32_t wparam, std::int32_t lparam) {
    Message m;
    m.kind = kind;
    m.wparam = wparam;
    m.lparam = lparam;
    return m;
}

std::int32_t common_default_handling(Window& window, const Message& message) {
    switch (message.kind) {
    case MessageKind::close:
        window.destroy();
        return 0;
    case MessageKind::paint:
        // The returned context is a temporary, destroyed at the end of this statement, which ends
        // the paint.
        window.begin_paint();
        return 0;
    default:
        return 0;
    }
}

std::optional<std::string> printer_profile_string(Desktop& desktop, const std::string& section,
                                                  const std::string& key) {
    if (equal_ignoring_case(section, "windows") && equal_ignoring_case(key, "device")) {
        // With no default printer, control falls through both tests to nullopt.
        if (std::optional<PrinterInfo> p = desktop.default_printer()) {
            return p->name + "," + p->driver + "," + p->port;
        }
    }
    if (equal_ignoring_case(section, "devices") || equal_ignoring_case(section, "printerports")) {
        for (const PrinterInfo& p : desktop.printers()) {
            if (equal_ignoring_case(p.name, key)) {
                return p.driver + "," + p.port;
            }
        }
    }
    return std::nullopt;
}

void note_key_state(KeyStates& keys, int virtual_key, bool down) {
    KeyState& k = keys[virtual_key];
    if (down) {
        k.down = true;
        k.pressed_since = true;
    } else {
        // pressed_since stays set: a key pressed and released between two questions answers down =
        // false, pressed_since = true, then false for both.
        k.down = false;
    }
}

KeyState take_key_state(KeyStates& keys, int virtual_key) {
    KeyState& k = keys[virtual_key];
    // Copied before the clearing, so the caller still sees the press.
    KeyState now = k;
    k.pressed_since = false;
    return now;
}

std::optional<PrinterCapabilities> Desktop::printer_capabilities(const PrinterInfo&) {
    return std::nullopt;
}

std::vector<PrinterFont> Desktop::printer_face_fonts(const PrinterInfo&, const std::string&) {
    return {};
}

// The procedure is taken by value, as the desktops that make the dialog keep it.
std::unique_ptr<Dialog>
Desktop::create_modeless_dialog(const DialogTemplate&,
                                DialogProc) {  // NOLINT(performance-unnecessary-value-param)
    return nullptr;
}

}  // namespace obk
