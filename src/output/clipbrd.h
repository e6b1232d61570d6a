// Edit, Copy: the report text, or else a picture of the main window, on the
// desktop's clipboard.  Text lines end in carriage return and line feed;
// page breaks stay form feeds; single-byte text as held.
#pragma once

#include "reports/reports.h"

namespace obk {

// With lines in `buffer`: every line followed by "\r\n".  Without: a
// capture of the window's client area, and the window keeps a fresh screen
// image of its own.
void copy_to_clipboard(ReportBuffer buffer);

}  // namespace obk
