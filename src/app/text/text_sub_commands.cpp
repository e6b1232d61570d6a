// The sub-commands of the text program: only the reports as text and
// data; everything else was handed to the picture program before
// (app/text/picture_program.h).
#include "app/cli.h"
#include "app/cli_report.h"

namespace obk {

SubCommand find_sub_command(const std::string& name) {
    return name == "report" ? report_main : nullptr;
}

}  // namespace obk
