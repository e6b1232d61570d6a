// Edit, Copy: the report text, or else a picture of the main window, on the
// desktop's clipboard.  Text follows the desktop's convention: lines end in
// carriage return and line feed and page breaks stay form feeds, or lines
// end in line feed and a page break is an empty line; single-byte ISO 8859-1 text as held (the
// desktop converts it at its edge); never truncated.
#pragma once

#include "reports/report_buffer.h"

namespace obk {

// With lines in `buffer`: its text as clipboard_text gives it for the
// desktop's convention.  Without: a
// capture of the window's client area, and the window keeps a fresh screen
// image of its own.  Fatal: 851 when the text cannot be built, 852 when no
// image could be taken, 697 when the clipboard refuses.
void copy_to_clipboard(const ReportBuffer& buffer);

// The clipboard text of a report: each line and "\r\n" (`crlf`), else each
// line and "\n" with every page-break line left empty.
std::string clipboard_text(const ReportBuffer& buffer, bool crlf = true);

}  // namespace obk
