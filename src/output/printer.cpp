#include "output/printer.h"

namespace obk {

void print_report(const ReportBuffer&) {
    // Printing is not built yet: nothing is sent to a printer.
}

void print_window_image(bool) {
    // Printing is not built yet: nothing is sent to a printer.
}

void run_printer_setup() {
    // The Printer Setup dialog is not built yet: nothing is shown.
}

}  // namespace obk
