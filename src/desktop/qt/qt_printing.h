// Printing on Qt: the system's printers and a PDF file, their setup
// dialog, their fonts and page sizes, and print jobs drawn through a
// painter on the printer at its own resolution.  The
// functions are the QtDesktop's printer members (qt_desktop.h).
#pragma once

namespace obk {

// The printer after the system's printers: a PDF file the user names when
// the job starts, or the file ORBISK_PRINT_PDF names (scripts and tests).
inline constexpr const char* PDF_PRINTER_NAME = "Print to PDF file";

}  // namespace obk
