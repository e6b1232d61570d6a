// The lists of the manual page, written from the command registry: the
// REPORTS, GRAPHS and MOVIES sections in roff, each command by its
// command-line name with its options.  The build fills docs/orbisk.1.in with
// `orbisk --man-lists`, so the page lists what the program accepts.
#pragma once

#include <string>

namespace obk {

std::string manual_page_lists();

}  // namespace obk
