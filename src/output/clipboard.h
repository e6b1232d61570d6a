// Edit, Copy: the report text, or else a picture of the main window, on the
// desktop's clipboard.  Text lines end in carriage return and line feed,
// page breaks stay form feeds, single-byte ISO 8859-1 text as held (the
// desktop converts it at its edge); never truncated.
#pragma once

#include "reports/report_buffer.h"

namespace obk {

// With lines in `buffer`: every line followed by "\r\n".  Without: a
// capture of the window's client area, and the window keeps a fresh screen
// image of its own.  Fatal: 851 when the text cannot be built, 852 when no
// image could be taken, 697 when the clipboard refuses.
void copy_to_clipboard(const ReportBuffer& buffer);

// The clipboard text of a report: each line and "\r\n".
std::string clipboard_text(const ReportBuffer& buffer);

}  // namespace obk
