/*
 * Settles the two ways of giving months, --month M and --months M-M, into one range or one month,
 * and checks them with the year against a dialog's table. The public functions return false with
 * the reason in `error`; `checked_year_months` builds on `month_range` and alone fills in
 * defaults.
 */
#include "app/cli_months.h"

#include "base/string_table.h"
#include "base/text.h"

namespace obk {

namespace {

// True means refusal here, the reverse of the functions that call it.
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
    // With neither option given both ends stay empty, which lets the caller choose its own
    // default.
    first = options.month ? options.month : options.first_month;
    last = options.month ? options.month : options.last_month;
    return true;
}

bool single_month(const CliOptions& options, std::optional<int>& month, std::string& error) {
    if (both_given(options, error)) {
        return false;
    }
    // --months 4-4 passes and gives month 4, while 4-6 is refused.
    if (options.first_month && options.first_month != options.last_month) {
        error = "--months: this graph shows one month; give --month M or --months M-M";
        return false;
    }
    month = options.month ? options.month : options.first_month;
    return true;
}

bool checked_year_months(std::span<const FieldCheck> rows, const CliOptions& options,
                         int current_year, std::int16_t& year, std::int16_t& first_month,
                         std::int16_t& last_month, std::string& error) {
    std::optional<int> first;
    std::optional<int> last;
    if (!month_range(options, first, last, error)) {
        return false;
    }
    const int values[] = {options.year.value_or(current_year), first.value_or(1),
                          last.value_or(12)};
    // A range of one month is --month M, however it was typed.
    const std::string months_option = first == last ? "--month: " : "--months: ";
    // Rows pair with values by position: year, first month, last month. A shorter table leaves the
    // remaining values without a range check.
    for (std::size_t k = 0; k < std::size(values) && k < rows.size(); ++k) {
        const FieldCheck& row = rows[k];
        if (values[k] < row.minimum || values[k] > row.maximum) {
            error = (k == 0 ? std::string("--year: ") : months_option) +
                    latin1_to_utf8(load_string(row.message));
            return false;
        }
    }
    // Catches a range such as 9-3, where each month passes its own row.
    if (values[2] < values[1]) {
        error = months_option + latin1_to_utf8(load_string(MSG_STOP_MONTH));
        return false;
    }
    // Written only after the checks, so a refusal leaves the caller's values untouched.
    year = static_cast<std::int16_t>(values[0]);
    first_month = static_cast<std::int16_t>(values[1]);
    last_month = static_cast<std::int16_t>(values[2]);
    return true;
}

}  // namespace obk
