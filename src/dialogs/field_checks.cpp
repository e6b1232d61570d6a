/*
 * Turns the text of a dialog's integer fields into range-checked 16-bit numbers. check_fields
 * walks a table in row order, parsing each field with parse_field_integer and comparing the number
 * with the row's range; the first failure goes to field_error and ends the walk. Passing numbers
 * stay in the table's rows, where checked_value finds them by control id. The caller therefore
 * needs a writable copy of the table and reads from it only after a check without failure.
 */
#include "dialogs/field_checks.h"

#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"

namespace obk {

namespace {

constexpr const char* MODULE = "dial";

}  // namespace

std::span<const FieldCheck> dialog_validation_table(CommandDialog which) {
    switch (which) {
    case CommandDialog::year:
        return YEAR_CHECKS;
    case CommandDialog::year_month:
        return YEAR_MONTH_CHECKS;
    case CommandDialog::year_mr:
        return YEAR_MR_CHECKS;
    case CommandDialog::year_range:
        return YEAR_RANGE_CHECKS;
    case CommandDialog::planets:
        return PLANETS_CHECKS;
    case CommandDialog::planet_angle:
        return PLANET_ANGLE_CHECKS;
    case CommandDialog::planet_apsides:
        return PLANET_APSIDES_CHECKS;
    case CommandDialog::jm_graph:
        return JM_GRAPH_CHECKS;
    case CommandDialog::dn_movie:
        return DN_MOVIE_CHECKS;
    case CommandDialog::ec_movies:
        return EC_MOVIES_CHECKS;
    case CommandDialog::jm_movies:
        return JM_MOVIES_CHECKS;
    case CommandDialog::pl_movie:
        return PL_MOVIE_CHECKS;
    case CommandDialog::bs_movie:
        return BS_MOVIE_CHECKS;
    }
    // Reached only by a value outside the enumerators listed above; the empty span has no rows to
    // check.
    return {};
}

bool parse_field_integer(const std::string& text, std::int16_t& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digits = i;
    long number = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        number = number * 10 + (text[i] - '0');
        // Tested after each digit, so `number` never grows past 327689 and cannot overflow. 32768
        // itself must get through here because "-32768" is valid.
        if (number > 32768) {
            return false;
        }
        ++i;
    }
    // No digit was read: an empty or blank text or a lone sign is refused, not taken as 0.
    if (i == digits) {
        return false;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i != text.size()) {
        return false;
    }
    const long signed_number = negative ? -number : number;
    // "32768" stops here, while "-32768" passes. No lower test is needed, as the loop lets through
    // at most 32768.
    if (signed_number > 32767) {
        return false;
    }
    value = static_cast<std::int16_t>(signed_number);
    return true;
}

void check_fields(Dialog& dialog, int count, FieldCheck* table, bool& failed) {
    for (int row = 0; row < count; ++row) {
        FieldCheck& check = table[row];
        const std::optional<std::string> text = dialog.text(check.control);
        fail_if(!text.has_value(), MSG_DIALOG_ERROR, MODULE, __LINE__);
        std::int16_t value = 0;
        if (!parse_field_integer(*text, value)) {
            field_error(dialog, check.control, MSG_INVALID_NUMBER, true);
            failed = true;
            return;
        }
        // Both limits are accepted: with the range -64 to 64, "64" passes and "65" gets the row's
        // message.
        if (value < check.minimum || value > check.maximum) {
            field_error(dialog, check.control, check.message, true);
            failed = true;
            return;
        }
        check.value = value;
    }
    failed = false;
}

// A row that has not passed a check still holds its initial 0, which looks like a real value.
std::int16_t checked_value(const FieldCheck* table, int count, int control) {
    for (int row = 0; row < count; ++row) {
        if (table[row].control == control) {
            return table[row].value;
        }
    }
    fail_if(true, MSG_INTERNAL_ERROR, MODULE, __LINE__);
    return 0;
}

void field_error(Dialog& dialog, int control, int message, bool select) {
    dialog.message_box(load_string(message), load_string(MSG_ERROR_CAPTION),
                       MessageIcon::exclamation, MessageButtons::ok);
    fail_if(!dialog.focus(control), MSG_DIALOG_ERROR, MODULE, __LINE__);
    // Callers pass false for check boxes and lists, since a selection that fails is fatal.
    if (select) {
        fail_if(!dialog.select_all_text(control), MSG_DIALOG_ERROR, MODULE, __LINE__);
    }
}

}  // namespace obk
