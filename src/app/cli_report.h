// `orbisk report NAME [options]`: runs a report generator on the in-memory
// desktop and writes the lines it stored to standard output in UTF-8 (a
// page break as a form-feed line), the progress line to standard error when
// that is a terminal; Ctrl+C stops the generator as the Stop command does.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace obk {

class HeadlessDesktop;

// Exit status of a command-line run that was refused (bad name, option or
// parameter) or failed.
inline constexpr int CLI_USAGE_ERROR = 2;
// Exit status after Ctrl+C: the lines generated until then are written.
inline constexpr int CLI_INTERRUPTED = 130;

// The report names the command line knows, in the order they are listed.
std::vector<std::string> cli_report_names();

// Runs `args` (the words after "report": the name, then the options) on
// `base`, the in-memory desktop the command line runs on (--intl values go
// into its profile section "intl"), writing the report
// to `out` and messages to `err`.  `progress_on_err` draws the progress line
// on `err` (a terminal).  Returns the exit status: 0, CLI_USAGE_ERROR or
// CLI_INTERRUPTED.
int run_report_command(const std::vector<std::string>& args, HeadlessDesktop& base,
                       std::ostream& out, std::ostream& err, bool progress_on_err);

// The same with the process's standard streams, the progress line when
// standard error is a terminal, and Ctrl+C as Stop.
int report_main(const std::vector<std::string>& args);

}  // namespace obk
