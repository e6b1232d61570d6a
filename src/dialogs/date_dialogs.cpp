// The dialogs of a year, a year and month, a year and its range of months,
// and a range of years.
#include "dialogs/dialog_procedure.h"

namespace obk {

// Hands fill_and_check two steps, one that fills the field and one that checks and stores on OK. A
// failed check returns true without ending the dialog, so it stays open; ends_with_ok is what
// closes it.
bool DIAL_YEAR(Dialog& dialog, const DialogEvent& event) {
    return fill_and_check(
        dialog, event, CommandDialog::year,
        [&] { put_text(dialog, CTL_YEAR_FIELD, number_text("%4d", params().year)); },
        [&] {
            // A copy, because fields_pass writes the parsed numbers into the table and value_of
            // reads them back from there.
            auto table = YEAR_CHECKS;
            if (!fields_pass(dialog, table)) {
                return true;
            }
            CommandParams& p = params();
            p.year = value_of(table, CTL_YEAR_FIELD);
            fix_day(p);
            return ends_with_ok(dialog);
        });
}

bool DIAL_YEAR_MONTH(Dialog& dialog, const DialogEvent& event) {
    return fill_and_check(
        dialog, event, CommandDialog::year_month,
        [&] {
            show_year_month_fields(dialog, params().year, params().month, CTL_YEAR_FIELD,
                                   CTL_MONTH_FIELD);
        },
        [&] {
            auto table = YEAR_MONTH_CHECKS;
            if (!fields_pass(dialog, table)) {
                return true;
            }
            CommandParams& p = params();
            p.year = value_of(table, CTL_YEAR_FIELD);
            p.month = value_of(table, CTL_MONTH_FIELD);
            // There is no day field here, so the stored day may not fit the new month: 31 kept
            // from May becomes 1 when the month is set to 6.
            fix_day(p);
            return ends_with_ok(dialog);
        });
}

bool DIAL_YEAR_MR(Dialog& dialog, const DialogEvent& event) {
    return fill_and_check(
        dialog, event, CommandDialog::year_mr,
        [&] {
            // The stored pair can be reversed, since other dialogs change month without touching
            // stop_month. Month 9 with stop month 4 is shown as 4 to 9, while the record keeps 9
            // and 4 until OK.
            DialState& state = dial_state();
            state.first = params().month;
            state.last = params().stop_month;
            order_range(state.first, state.last);
            show_year_months_fields(dialog, params().year, state.first, state.last, CTL_YEAR_FIELD,
                                    CTL_MONTH_FIELD, CTL_STOP_MONTH_FIELD);
        },
        [&] {
            auto table = YEAR_MR_CHECKS;
            // The range test reads its values out of the table, so it must come second: || skips
            // it when fields_pass has failed and the table is incomplete.
            if (!fields_pass(dialog, table) ||
                !stop_not_before_start(dialog, table, CTL_MONTH_FIELD, CTL_STOP_MONTH_FIELD,
                                       MSG_STOP_MONTH)) {
                return true;
            }
            CommandParams& p = params();
            p.year = value_of(table, CTL_YEAR_FIELD);
            p.month = value_of(table, CTL_MONTH_FIELD);
            p.stop_month = value_of(table, CTL_STOP_MONTH_FIELD);
            fix_day(p);
            return ends_with_ok(dialog);
        });
}

bool DIAL_YEAR_RANGE(Dialog& dialog, const DialogEvent& event) {
    return fill_and_check(
        dialog, event, CommandDialog::year_range,
        [&] {
            // Ordered in the working state, not in the record, so that leaving with Cancel keeps
            // the stored years as they were.
            DialState& state = dial_state();
            state.first = params().year;
            state.last = params().stop_year;
            order_range(state.first, state.last);
            show_year_range_fields(dialog, state.first, state.last, CTL_START_YEAR_FIELD,
                                   CTL_STOP_YEAR_FIELD);
        },
        [&] {
            auto table = YEAR_RANGE_CHECKS;
            if (!fields_pass(dialog, table) ||
                !stop_not_before_start(dialog, table, CTL_START_YEAR_FIELD, CTL_STOP_YEAR_FIELD,
                                       MSG_STOP_YEAR)) {
                return true;
            }
            CommandParams& p = params();
            p.year = value_of(table, CTL_START_YEAR_FIELD);
            p.stop_year = value_of(table, CTL_STOP_YEAR_FIELD);
            fix_day(p);
            return ends_with_ok(dialog);
        });
}

}  // namespace obk
