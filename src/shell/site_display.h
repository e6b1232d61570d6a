// The current site where the user can always see it: after the window's
// title, and in the status line with the report viewer's place in the
// report.
#pragma once

#include <string>

#include "astro/site.h"
#include "reports/report_buffer.h"

namespace obk {

// The site's name without its padding.
std::string site_name(const Location& location);

// "Site: NAME", and while a report is shown "Site: NAME   Lines A-B of N"
// for the lines on a page of `rows` rows from the report's top line.
std::string site_status_text(const Location& location, const ReportBuffer& report, int rows);

// Sets the main window's title detail and status line from the shell.
void show_site();

}  // namespace obk
