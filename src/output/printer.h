// Printing through the desktop's printers: the report's lines page by page
// in the chosen printer font, or the window's screen image on one page, and
// the Printer Setup dialog.
#pragma once

#include "reports/reports.h"

namespace obk {

// Prints the lines of `buffer`.
void print_report(const ReportBuffer& buffer);

// Prints the screen image on one page; `daynight` when it shows the
// Day/Night map.
void print_window_image(bool daynight);

// Runs the Printer Setup dialog.
void run_printer_setup();

}  // namespace obk
