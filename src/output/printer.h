// The printer of the run: which printer and font are chosen, the profile's
// word on the default printer, opening the printer for a job, and the
// Printer Setup and Select Font dialogs.  Sizes are printer pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "desktop/desktop.h"

namespace obk {

// ------------------------------------------------------------- messages

inline constexpr int MSG_PRINT_DOCUMENT = 195;      // "Printing"
inline constexpr int MSG_DEGREE_REPLACEMENT = 196;  // "d"
inline constexpr int MSG_NO_PRINTER = 687;          // "Printer has not been selected or ..."
inline constexpr int MSG_CANNOT_PRINT = 688;        // "Cannot print to current printer"
inline constexpr int MSG_NO_GRAPHICS = 858;         // "Cannot print graphics on currently ..."
inline constexpr int MSG_FONT_ENTRY = 863;          // "%s %s pt"
inline constexpr int MSG_SELECT_FONT = 864;         // "Select a font"
inline constexpr int MSG_PRINT_PROGRESS = 865;      // "Printing:  %s%% complete"
inline constexpr int MSG_SELECT_PRINTER = 867;      // "Select a printer"

// ------------------------------------------------------------- controls

inline constexpr int CTL_PRINT_PROGRESS = 101;  // DIAL_PRINT_CANCEL's label
inline constexpr int CTL_LIST_LABEL = 144;
inline constexpr int CTL_PRINTER_LIST = 145;
inline constexpr int CTL_PRINTER_SETUP = 146;
inline constexpr int CTL_PRINTER_FONT = 147;
inline constexpr int CTL_FONT_LIST = 143;

inline constexpr int PRINTER_SETUP_HELP_CONTEXT = 101;
inline constexpr int SELECT_FONT_HELP_CONTEXT = 1005;

inline constexpr int MAX_FACE_NAMES = 50;
inline constexpr int MAX_FONT_CHOICES = 50;
// Lines of a page in a scaled font: the line height is the page height / 75.
inline constexpr int SCALED_LINES_PER_PAGE = 75;

// ---------------------------------------------------------------- fonts

// A printer font as the desktop's font records describe it; heights and
// widths in printer pixels, angles in tenths of a degree.
struct FontDescription {
    std::int16_t height = 0;
    std::int16_t width = 0;
    std::int16_t escapement = 0;
    std::int16_t orientation = 0;
    std::int16_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strike_out = 0;
    std::uint8_t char_set = 0;
    std::uint8_t out_precision = 0;
    std::uint8_t clip_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0;  // 1 fixed pitch, 2 variable pitch
    char face_name[32] = {};
    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// Values of FontDescription::pitch_and_family.
inline constexpr std::uint8_t FIXED_PITCH = 1;
inline constexpr std::uint8_t VARIABLE_PITCH = 2;

// One entry of the Select Font list.
struct FontChoice {
    std::int16_t device_scalable = 0;
    std::int16_t truetype = 0;
    FontDescription font;
};

// ------------------------------------------------------- printer state

// The printer chosen for the run (empty: none yet, the desktop's default is
// taken when one is needed) and its font (all zero: the printer's own
// fixed-pitch font).  Neither is saved.
const std::string& current_printer();
void set_current_printer(const std::string& name);
const FontDescription& printer_font();
bool font_device_scalable();
bool font_truetype();
// True once the user pressed Cancel in the printing box of this job.
bool print_aborted();
// The printing box while a job runs, else null.
Dialog* abort_dialog();
// Back to the start of the run (tests).
void reset_printer_state();

// Fills current_printer from the profile's "windows" device (its text up to
// the first comma) when it is empty.
void read_default_printer();

// read_default_printer, then the printer's name and, from the profile
// section "printerports", its driver and port (the first two fields).
void printer_port_of(std::string& name, std::string& driver, std::string& port);

// The current printer ready for a job.
struct PrinterSurface {
    PrinterInfo printer;
    PrinterCapabilities capabilities;
};

// The current printer, or none after message 687 (no printer, or the
// desktop does not know it) or, when `need_images` and the printer takes
// no pictures, message 858.
std::optional<PrinterSurface> open_printer(bool need_images);

// ---------------------------------------------------------------- dialogs

const DialogTemplate& printer_setup_template();  // DIAL_PRINTER_SETUP
const DialogTemplate& select_font_template();    // DIAL_FONTS

bool DIAL_PRINTER_SETUP(Dialog& dialog, const DialogEvent& event);
bool DIAL_SELECT_FONT(Dialog& dialog, const DialogEvent& event);

// Font enumeration: each returns false to stop the enumeration.
bool ENUM_FACES(const std::string& face);
bool ENUM_FONTS(const PrinterFont& font);

// File, Printer Setup (fatal 698 when the dialog cannot be created).
void run_printer_setup();

}  // namespace obk
