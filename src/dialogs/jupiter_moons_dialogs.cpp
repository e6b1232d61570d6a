// The Jupiter Moons Orbit graph's dialog and the Jupiter Moons movies'
// dialog: the moons to draw (Io to Callisto) and their numbers or labels.
#include "dialogs/dialog_procedure.h"

namespace obk {

namespace {

// These are bit numbers in the moons set and also offsets from CTL_FIRST_MOON: bit 3 belongs to
// the box CTL_FIRST_MOON + 3.
constexpr int FIRST_MOON = 0;  // Io
constexpr int LAST_MOON = 3;   // Callisto

void show_moons(Dialog& dialog) {
    set_check_boxes(dialog, params().moons, FIRST_MOON, LAST_MOON, CTL_FIRST_MOON);
    put_check(dialog, CTL_LABEL_MOONS, params().label_moons);
}

bool read_moons(Dialog& dialog, SmallSet& moons) {
    // CTL_FIRST_MOON is passed twice: as the base of the boxes and as the control that gets the
    // focus when none is checked.
    return read_some_checked(dialog, FIRST_MOON, CTL_FIRST_MOON, LAST_MOON, CTL_FIRST_MOON,
                             MSG_SELECT_MOON, moons);
}

}  // namespace

bool DIAL_JM_GRAPH(Dialog& dialog, const DialogEvent& event) {
    return fill_and_check(
        dialog, event, CommandDialog::jm_graph,
        [&] {
            show_year_month_fields(dialog, params().year, params().month, CTL_YEAR, CTL_MONTH);
            show_moons(dialog);
        },
        [&] {
            // Checking writes into the rows, so each OK works on a fresh copy of the constant
            // table.
            auto table = JM_GRAPH_CHECKS;
            if (!fields_pass(dialog, table)) {
                // True without dialog.end: the event is handled and the dialog stays open for a
                // correction.
                return true;
            }
            SmallSet moons = 0;
            if (!read_moons(dialog, moons)) {
                return true;
            }
            CommandParams& p = params();
            p.year = value_of(table, CTL_YEAR);
            p.month = value_of(table, CTL_MONTH);
            // The dialog has no day field, so p.day is still the earlier one; fix_day must run
            // after the new year and month are in p.
            fix_day(p);
            p.moons = moons;
            p.label_moons = is_checked(dialog, CTL_LABEL_MOONS);
            return ends_with_ok(dialog);
        });
}

// Takes the steps itself because fill_and_check answers false to every command, which would leave
// the Now button without effect.
bool DIAL_JM_MOVIES(Dialog& dialog, const DialogEvent& event) {
    const Step step = common_step(dialog, event, CommandDialog::jm_movies);
    if (step == Step::done) {
        return true;
    }
    if (step == Step::ignored) {
        return false;
    }
    CommandParams& p = params();
    if (step == Step::open) {
        take_params_date_time();
        show_working_date_time(dialog);
        show_number_field(dialog, p.time_speed, 3, CTL_SPEED);
        show_moons(dialog);
        return true;
    }
    if (step == Step::command) {
        return pressed_now(dialog, event);
    }
    auto table = JM_MOVIES_CHECKS;
    if (!fields_pass(dialog, table)) {
        return true;
    }
    SmallSet moons = 0;
    // The date comes after fields_pass because it uses the values left in the table: 31 and 2 each
    // pass their rows, but not together as a date. Nothing is stored until all checks pass, so a
    // later Cancel leaves the old values.
    if (!read_moons(dialog, moons) || !date_is_valid(dialog, table)) {
        return true;
    }
    store_date_time(p, table);
    p.time_speed = value_of(table, CTL_SPEED);
    p.moons = moons;
    p.label_moons = is_checked(dialog, CTL_LABEL_MOONS);
    return ends_with_ok(dialog);
}

}  // namespace obk
