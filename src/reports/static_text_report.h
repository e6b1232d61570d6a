// The text reports: a title and lines copied from the string table, as the
// Introduction and Planet Data reports are.
#pragma once

#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

// A report copied from string-table entries `first` (the title, centred)
// to `last`: a text "!" is skipped, '#' stands for the regional decimal
// separator.  The Introduction is 700..799, Planet Data 600..640.  Returns
// at once, without the closing page break, when the user stops it.
void report_static_text(DrawSurface& surface, RunControl& run, ReportBuffer& buffer, int first,
                        int last, int phase, bool almanac);

// The same with the entries from `swap_first` on read from `with_first` on
// instead, `count` of them (another wording of a few lines).
void report_static_text(DrawSurface& surface, RunControl& run, ReportBuffer& buffer, int first,
                        int last, int phase, bool almanac, int swap_first, int with_first,
                        int count);

}  // namespace obk
