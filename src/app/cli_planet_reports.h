// The planet reports of `orbisk report`: planet-view and conj-opp (--year,
// --months M1-M2, --planets, the site) and planet-apsides (--from/--to or
// --year, --planets, the site), with the checks and messages of their
// dialogs.  The reports run with the workbench's own generators.
#pragma once

#include <string>
#include <vector>

#include "app/cli_options.h"
#include "base/run_control.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"

namespace obk {

// Checks the options and, when they pass, runs the report into `buffer`
// on `surface`, polling `control`; false with a one-line UTF-8 message in `error` when
// refused.  `current_year` is the default year.  Planets not covered by
// the report are left out as its dialog leaves them out; none left gives
// "Select at least one planet".
bool run_cli_planet_view(const CliOptions& options, DrawSurface& surface, RunControl& control,
                         ReportBuffer& buffer, int current_year, std::string& error);
bool run_cli_planet_apsides(const CliOptions& options, DrawSurface& surface, RunControl& control,
                            ReportBuffer& buffer, int current_year, std::string& error);
bool run_cli_conj_opp(const CliOptions& options, DrawSurface& surface, RunControl& control,
                      ReportBuffer& buffer, int current_year, std::string& error);

}  // namespace obk
