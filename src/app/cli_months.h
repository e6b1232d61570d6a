// The month options, one spelling for every command that asks for months:
// --months M1-M2 and --month M (the range of that one month) both name the
// months of a report, and both name the one month of a graph.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "app/cli_options.h"
#include "dialogs/field_checks.h"

namespace obk {

// The first and last month of the options, empty when neither option is
// given.  False with a one-line message when both are given.
bool month_range(const CliOptions& options, std::optional<int>& first, std::optional<int>& last,
                 std::string& error);

// The one month of the options: --month M or --months M-M.  False with a
// one-line message when both are given or the range spans more months.
bool single_month(const CliOptions& options, std::optional<int>& month, std::string& error);

// The year (default `current_year`) and months (default 1-12) of a dialog
// whose first three rows check the year, the first and the last month,
// checked in the rows' order and then for their order.  False with the
// row's message after the option it concerns ("--months: ...").
bool checked_year_months(std::span<const FieldCheck> rows, const CliOptions& options,
                         int current_year, std::int16_t& year, std::int16_t& first_month,
                         std::int16_t& last_month, std::string& error);

}  // namespace obk
