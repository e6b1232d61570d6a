// The state that choosing a printer and printing pages share within the
// output module: the printer and font chosen for the run, the lists of the
// Select Font dialog and the printing box of the job that runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "output/printer.h"

namespace obk {

inline constexpr std::size_t PRINTER_NAME_LENGTH = 80;

struct PrinterState {
    std::string current_printer;
    std::string printer_before_setup;  // what Cancel of Printer Setup restores
    FontDescription printer_font;
    bool font_device_scalable = false;
    bool font_truetype = false;
    std::vector<std::string> face_names;
    std::vector<FontChoice> font_choices;
    std::int16_t last_font_index = 0;
    bool print_aborted = false;
    // Kept after Cancel has hidden it: a box is never destroyed inside its
    // own procedure.  close_abort_dialog releases it.
    std::unique_ptr<Dialog> abort_dialog;
};

// The one state of the run.
PrinterState& printer_state();

// The window that owns the printing boxes and messages (may be null).
Window* printing_owner();

}  // namespace obk
