// The month options, one spelling for every command that asks for months:
// --months M1-M2 and --month M (the range of that one month) both name the
// months of a report, and both name the one month of a graph.
#pragma once

#include <optional>
#include <string>

#include "app/cli_options.h"

namespace obk {

// The first and last month of the options, empty when neither option is
// given.  False with a one-line message when both are given.
bool month_range(const CliOptions& options, std::optional<int>& first, std::optional<int>& last,
                 std::string& error);

// The one month of the options: --month M or --months M-M.  False with a
// one-line message when both are given or the range spans more months.
bool single_month(const CliOptions& options, std::optional<int>& month, std::string& error);

}  // namespace obk
