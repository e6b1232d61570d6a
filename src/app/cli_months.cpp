#include "app/cli_months.h"

namespace obk {

namespace {

bool both_given(const CliOptions& options, std::string& error) {
    if (options.month && options.first_month) {
        error = "--month and --months: give one of them";
        return true;
    }
    return false;
}

}  // namespace

bool month_range(const CliOptions& options, std::optional<int>& first, std::optional<int>& last,
                 std::string& error) {
    if (both_given(options, error)) {
        return false;
    }
    first = options.month ? options.month : options.first_month;
    last = options.month ? options.month : options.last_month;
    return true;
}

bool single_month(const CliOptions& options, std::optional<int>& month, std::string& error) {
    if (both_given(options, error)) {
        return false;
    }
    if (options.first_month && options.first_month != options.last_month) {
        error = "--months: this graph shows one month; give --month M or --months M-M";
        return false;
    }
    month = options.month ? options.month : options.first_month;
    return true;
}

}  // namespace obk
