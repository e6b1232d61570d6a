/*
 * Holds the single state object behind the output module's accessors. It is created on first use,
 * and the accessors hand out references into it, not copies.
 */
#include "output/printer_state.h"

namespace obk {

PrinterState& printer_state() {
    static PrinterState s;
    return s;
}

Window* printing_owner() {
    return desktop().main_window();
}

const std::string& current_printer() {
    return printer_state().current_printer;
}

void set_current_printer(const std::string& name) {
    printer_state().current_printer = name.substr(0, PRINTER_NAME_LENGTH);
}

const FontDescription& printer_font() {
    return printer_state().printer_font;
}
bool font_device_scalable() {
    return printer_state().font_device_scalable;
}
bool font_truetype() {
    return printer_state().font_truetype;
}
bool print_aborted() {
    return printer_state().print_aborted;
}
Dialog* abort_dialog() {
    return printer_state().abort_dialog.get();
}

// Replacing the whole object also destroys a printing box still held, so this must not run inside
// that box's own procedure.
void reset_printer_state() {
    printer_state() = PrinterState{};
}
}  // namespace obk
