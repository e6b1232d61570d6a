// The dialogs of the Day/Night map, the Ecliptic views and the Binary Star
// movie.
#include "astro/planets.h"
#include "base/string_table.h"
#include "dialogs/dialog_procedure.h"

namespace obk {

namespace {

constexpr int ECLIPTIC_SIDE = 63;  // the command whose view has no angle
constexpr int LAST_STEP = 4;       // one month
constexpr int FIRST_BINARY_NAME = 94;
constexpr int BINARY_STAR_COUNT = 10;

// Step 0 is CTL_FIRST_STEP and step 4 is CTL_FIRST_STEP + 4, so the radio ids must stay
// consecutive and in step order.
int step_radio(int step) {
    return CTL_FIRST_STEP + step;
}

}  // namespace

// The chosen step lives in the shared state between events: opening loads it from the params, a
// click on a radio replaces it, and OK stores it. The radios themselves are never read back.
bool DIAL_DN_MOVIE(Dialog& dialog, const DialogEvent& event) {
    const Step step = common_step(dialog, event, CommandDialog::dn_movie);
    if (step == Step::done) {
        return true;
    }
    if (step == Step::ignored) {
        return false;
    }
    CommandParams& p = params();
    // Must be a reference: a copy would lose the clicked step when this call returns.
    DialState& state = dial_state();
    if (step == Step::open) {
        // common_step has just reset the state to step 0, so the stored step has to be loaded
        // before the radio is checked.
        state.step = p.dn_step;
        check_radio(dialog, step_radio(0), step_radio(LAST_STEP), step_radio(state.step));
        take_params_date_time();
        show_working_date_time(dialog);
        return true;
    }
    if (step == Step::command) {
        if (pressed_now(dialog, event)) {
            return true;
        }
        // Only the five step radios are handled below; another control would give a step outside 0
        // to 4.
        if (event.control < step_radio(0) || event.control > step_radio(LAST_STEP)) {
            return false;
        }
        check_radio(dialog, step_radio(0), step_radio(LAST_STEP), event.control);
        state.step = event.control - CTL_FIRST_STEP;
        return true;
    }
    auto table = DN_MOVIE_CHECKS;
    // The order matters: date_is_valid reads the numbers that fields_pass leaves in the table, and
    // || skips it when a field has failed.
    if (!fields_pass(dialog, table) || !date_is_valid(dialog, table)) {
        return true;
    }
    store_date_time(p, table);
    p.dn_step = static_cast<std::uint8_t>(state.step);
    return ends_with_ok(dialog);
}

bool DIAL_EC_MOVIES(Dialog& dialog, const DialogEvent& event) {
    const Step step = common_step(dialog, event, CommandDialog::ec_movies);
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
        // Filled even when the field is hidden below, because the table still has a row for
        // CTL_ANGLE and OK reads it: a stored 45 is shown, checked and stored again as 45.
        show_number_field(dialog, p.view_angle, 2, CTL_ANGLE);
        // The first box stands for BODY_EARTH, not for bit 0; OK must read the boxes with the same
        // first bit and first control.
        set_check_boxes(dialog, p.planets, BODY_EARTH, BODY_PLUTO, CTL_EC_FIRST_PLANET);
        // The side view has no view angle to choose.
        if (p.pending_command == ECLIPTIC_SIDE) {
            show_control(dialog, CTL_ANGLE, false);
            show_control(dialog, CTL_ANGLE_LABEL, false);
            show_control(dialog, CTL_ANGLE_DEGREES, false);
        }
        put_check(dialog, CTL_EC_LABEL_PLANETS, p.label_planets);
        return true;
    }
    if (step == Step::command) {
        // Clicks on the check boxes end up here as false; their state is read only on OK.
        return pressed_now(dialog, event);
    }
    auto table = EC_MOVIES_CHECKS;
    if (!fields_pass(dialog, table)) {
        return true;
    }
    SmallSet planets = 0;
    // At most one message appears per OK: no planet checked stops the test before the date is
    // looked at.
    if (!read_some_checked(dialog, BODY_EARTH, CTL_EC_FIRST_PLANET, BODY_PLUTO, CTL_EC_FIRST_PLANET,
                           MSG_SELECT_PLANET, planets) ||
        !date_is_valid(dialog, table)) {
        return true;
    }
    store_date_time(p, table);
    p.time_speed = value_of(table, CTL_SPEED);
    p.view_angle = value_of(table, CTL_ANGLE);
    p.planets = planets;
    p.label_planets = is_checked(dialog, CTL_EC_LABEL_PLANETS);
    return ends_with_ok(dialog);
}

// Without a Now button or radios to follow, this dialog needs only the opening and OK steps of
// fill_and_check.
bool DIAL_BS_MOVIE(Dialog& dialog, const DialogEvent& event) {
    return fill_and_check(
        dialog, event, CommandDialog::bs_movie,
        [&] {
            const CommandParams& p = params();
            put_text(dialog, CTL_BINARY_YEAR, number_text("%4d", p.binary_year));
            show_number_field(dialog, p.time_speed, 3, CTL_SPEED);
            show_number_field(dialog, p.view_angle, 2, CTL_ANGLE);
            for (int k = 0; k < BINARY_STAR_COUNT; ++k) {
                // Names are added in the order of strings 94 to 103, so that list index k is also
                // the star number k kept in binary_star; a list in another order would select and
                // store the wrong star.
                if (dialog.list_add(CTL_BINARY_LIST, load_string(FIRST_BINARY_NAME + k)) < 0) {
                    // A name that cannot be added closes the dialog with -1, which is neither the
                    // OK nor the Cancel path; the return leaves only this lambda, and
                    // fill_and_check still reports the event as handled.
                    dialog.end(-1);
                    return;
                }
            }
            // Comes after the loop, since the entry must exist before it can be selected.
            dialog.list_select(CTL_BINARY_LIST, p.binary_star);
        },
        [&] {
            auto table = BS_MOVIE_CHECKS;
            if (!fields_pass(dialog, table)) {
                return true;
            }
            const int selected = dialog.list_selection(CTL_BINARY_LIST);
            // A negative index means that no star is selected. It must be refused here, because
            // the validation table covers only the number fields.
            if (selected < 0) {
                field_error(dialog, CTL_BINARY_LIST, MSG_SELECT_BINARY, false);
                return true;
            }
            CommandParams& p = params();
            p.binary_year = value_of(table, CTL_BINARY_YEAR);
            p.time_speed = value_of(table, CTL_SPEED);
            p.view_angle = value_of(table, CTL_ANGLE);
            // Stores the zero-based list index, the same number that list_select takes at the next
            // opening.
            p.binary_star = static_cast<std::int16_t>(selected);
            return ends_with_ok(dialog);
        });
}

}  // namespace obk
