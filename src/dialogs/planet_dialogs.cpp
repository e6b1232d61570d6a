// The planets dialog (reports and planet graphs, with or without months and
// the distance choice), Planet Angle and Planet Apsides.
#include "astro/planets.h"
#include "dialogs/dialog_procedure.h"

namespace obk {

namespace {

// The planets dialog's box of the Mercury, the first one when the Earth is
// not offered.
constexpr int PLANETS_MERCURY_BOX = CTL_PLANETS_FIRST_BOX + (BODY_MERCURY - BODY_EARTH);

// From the Earth the Earth cannot be one of the planets.
void update_earth_box(Dialog& dialog) {
    // With the distance choice hidden the Earth's box stays as it is, even though the choice
    // itself still holds a value.
    if (!params().show_distance) {
        return;
    }
    // The check goes as well as the use of the box, and enabling it later doesn't bring the check
    // back: going from From Earth to From Sun leaves the Earth unchecked until the user checks it.
    if (dial_state().choice == 0) {
        put_check(dialog, CTL_PLANETS_FIRST_BOX, false);
        enable_control(dialog, CTL_PLANETS_FIRST_BOX, false);
    } else {
        enable_control(dialog, CTL_PLANETS_FIRST_BOX, true);
    }
}

// Fills the fields from the params. The working copies go to the dial state, so the params stay
// untouched until store_planets accepts the input.
void open_planets(Dialog& dialog, int first_body, int first_box) {
    CommandParams& p = params();
    DialState& state = dial_state();
    state.first = p.month;
    state.last = p.stop_month;
    // The range is ordered on the dial state's copies, not in the params.
    order_range(state.first, state.last);
    if (!p.show_earth) {
        show_control(dialog, CTL_PLANETS_FIRST_BOX, false);
    }
    // Kept when the choice is hidden, so a later Planet Distance opens
    // with the choice last made there.
    state.choice = p.distance_from == 0 ? 0 : 1;
    if (p.show_distance) {
        // The radios have consecutive ids, so the choice is an offset: 128 + 0 is From Earth, 128
        // + 1 is From Sun.
        check_radio(dialog, CTL_PLANETS_FROM_EARTH, CTL_PLANETS_FROM_SUN,
                    CTL_PLANETS_FROM_EARTH + state.choice);
    } else {
        show_control(dialog, CTL_PLANETS_DISTANCE_GROUP, false);
        show_control(dialog, CTL_PLANETS_FROM_EARTH, false);
        show_control(dialog, CTL_PLANETS_FROM_SUN, false);
    }
    // Hidden month fields are still filled below, because store_planets reads both months whether
    // they are shown or not.
    if (!p.show_months) {
        for (int control :
             {CTL_MONTH_LABEL, CTL_MONTH_FIELD, CTL_STOP_MONTH_LABEL, CTL_STOP_MONTH_FIELD}) {
            show_control(dialog, control, false);
        }
    }
    show_year_months_fields(dialog, p.year, state.first, state.last, CTL_YEAR_FIELD,
                            CTL_MONTH_FIELD, CTL_STOP_MONTH_FIELD);
    set_check_boxes(dialog, p.planets, first_body, BODY_PLUTO, first_box);
    // Must follow set_check_boxes, which can check the Earth from the stored set; with From Earth
    // chosen that check is taken off again here.
    update_earth_box(dialog);
}

// Checks in turn the fields, the order of the months and the set of planets. The params are
// written only after the last check has passed, so a refused OK changes nothing in them. A refusal
// returns true, since the event has been dealt with.
bool store_planets(Dialog& dialog, int first_body, int first_box) {
    CommandParams& p = params();
    const DialState& state = dial_state();
    auto table = PLANETS_CHECKS;
    if (!fields_pass(dialog, table) ||
        !stop_not_before_start(dialog, table, CTL_MONTH_FIELD, CTL_STOP_MONTH_FIELD,
                               MSG_STOP_MONTH)) {
        return true;
    }
    SmallSet planets = read_check_boxes(dialog, first_body, first_box, BODY_PLUTO);
    // A choice of 0 counts only while it is offered. In a dialog without distances the Earth can
    // stay in the set although the kept choice is 0.
    const bool from_earth = p.show_distance && state.choice == 0;
    if (from_earth) {
        planets = small_set_remove(planets, BODY_EARTH);
    }
    // Tested after the Earth is taken out, so a set holding the Earth alone counts as empty when
    // distances are from the Earth. The error goes to a box the user can check: 119 for the Earth,
    // or 120 for Mercury when the Earth is hidden or grayed.
    if (planets == 0) {
        const bool earth_usable = p.show_earth && !from_earth;
        field_error(dialog, earth_usable ? CTL_PLANETS_FIRST_BOX : PLANETS_MERCURY_BOX,
                    MSG_SELECT_PLANET, false);
        return true;
    }
    p.year = value_of(table, CTL_YEAR_FIELD);
    p.month = value_of(table, CTL_MONTH_FIELD);
    p.stop_month = value_of(table, CTL_STOP_MONTH_FIELD);
    p.planets = planets;
    // Stored even when the radios were hidden. It is then the value read at opening, with anything
    // other than 0 turned into 1.
    p.distance_from = static_cast<std::uint8_t>(state.choice);
    // Comes after the new year and month are in place, so that it works on the new date.
    fix_day(p);
    return ends_with_ok(dialog);
}

// Planet Angle: the main planet's radio and the same planet's box among
// the others, which is cleared and grayed while it is the main planet.
int main_planet_radio(int body) {
    // Gives 117 for Mercury (114 + 3) up to 124 for Pluto; the boxes of the other planets follow
    // at 125 to 132, so the two runs don't overlap.
    return CTL_MAIN_PLANET_BODY0 + body;
}
int other_planet_box(int body) {
    return CTL_OTHER_PLANET_BODY0 + body;
}

// Doesn't enable the box of the planet chosen before; a caller that changes the choice has to do
// that first.
void choose_main_planet(Dialog& dialog, int body) {
    dial_state().main_planet = body;
    check_radio(dialog, main_planet_radio(BODY_MERCURY), main_planet_radio(BODY_PLUTO),
                main_planet_radio(body));
    put_check(dialog, other_planet_box(body), false);
    enable_control(dialog, other_planet_box(body), false);
}

}  // namespace

bool DIAL_PLANETS(Dialog& dialog, const DialogEvent& event) {
    const Step step = common_step(dialog, event, CommandDialog::planets);
    if (step == Step::done) {
        return true;
    }
    if (step == Step::ignored) {
        return false;
    }
    const bool show_earth = params().show_earth;
    // The first body and the first box have to move together, since the boxes are matched to
    // bodies by counting on from this pair: Earth with 119 or Mercury with 120.
    const int first_body = show_earth ? BODY_EARTH : BODY_MERCURY;
    const int first_box = show_earth ? CTL_PLANETS_FIRST_BOX : PLANETS_MERCURY_BOX;
    switch (step) {
    case Step::open:
        open_planets(dialog, first_body, first_box);
        return true;
    case Step::command:
        // Only the two distance radios are handled here; other controls are reported as not
        // handled.
        if (event.control != CTL_PLANETS_FROM_EARTH && event.control != CTL_PLANETS_FROM_SUN) {
            return false;
        }
        check_radio(dialog, CTL_PLANETS_FROM_EARTH, CTL_PLANETS_FROM_SUN, event.control);
        dial_state().choice = event.control == CTL_PLANETS_FROM_EARTH ? 0 : 1;
        update_earth_box(dialog);
        return true;
    default:
        return store_planets(dialog, first_body, first_box);
    }
}

bool DIAL_PLANET_ANGLE(Dialog& dialog, const DialogEvent& event) {
    const Step step = common_step(dialog, event, CommandDialog::planet_angle);
    if (step == Step::done) {
        return true;
    }
    if (step == Step::ignored) {
        return false;
    }
    CommandParams& p = params();
    DialState& state = dial_state();
    if (step == Step::open) {
        show_year_month_fields(dialog, p.year, p.month, CTL_YEAR_FIELD, CTL_MONTH_FIELD);
        // The stored set may contain the main planet, so the boxes are set first and
        // choose_main_planet then clears that one.
        set_check_boxes(dialog, p.planets, BODY_MERCURY, BODY_PLUTO,
                        other_planet_box(BODY_MERCURY));
        choose_main_planet(dialog, p.main_planet);
        return true;
    }
    if (step == Step::command) {
        // The radio's id gives the body: 120 - 114 is 6, Jupiter.
        if (event.control < main_planet_radio(BODY_MERCURY) ||
            event.control > main_planet_radio(BODY_PLUTO)) {
            return false;
        }
        // The old box is enabled before the new one is grayed. In the reverse order, pressing the
        // radio of the current main planet again would leave its own box enabled.
        enable_control(dialog, other_planet_box(state.main_planet), true);
        choose_main_planet(dialog, event.control - CTL_MAIN_PLANET_BODY0);
        return true;
    }
    auto table = PLANET_ANGLE_CHECKS;
    if (!fields_pass(dialog, table)) {
        return true;
    }
    // The first box that can be checked takes the error.
    const int first_usable =
        other_planet_box(state.main_planet == BODY_MERCURY ? BODY_VENUS : BODY_MERCURY);
    SmallSet planets = 0;
    if (!read_some_checked(dialog, BODY_MERCURY, other_planet_box(BODY_MERCURY), BODY_PLUTO,
                           first_usable, MSG_SELECT_PLANET, planets)) {
        return true;
    }
    p.year = value_of(table, CTL_YEAR_FIELD);
    p.month = value_of(table, CTL_MONTH_FIELD);
    p.planets = planets;
    p.main_planet = static_cast<std::uint8_t>(state.main_planet);
    fix_day(p);
    return ends_with_ok(dialog);
}

bool DIAL_PLANET_APSIDES(Dialog& dialog, const DialogEvent& event) {
    // The Earth to Saturn.
    constexpr int LAST_BODY = BODY_SATURN;
    return fill_and_check(
        dialog, event, CommandDialog::planet_apsides,
        [&] {
            DialState& state = dial_state();
            // The same two state fields that hold months in the planets dialog hold years here.
            state.first = params().year;
            state.last = params().stop_year;
            order_range(state.first, state.last);
            show_year_range_fields(dialog, state.first, state.last, CTL_APSIDES_START_YEAR,
                                   CTL_APSIDES_STOP_YEAR);
            // Only the Earth to Saturn have boxes. An accepted OK replaces the whole set, so outer
            // planets chosen in another dialog are dropped from it.
            set_check_boxes(dialog, params().planets, BODY_EARTH, LAST_BODY, CTL_APSIDES_FIRST_BOX);
        },
        [&] {
            auto table = PLANET_APSIDES_CHECKS;
            if (!fields_pass(dialog, table) ||
                !stop_not_before_start(dialog, table, CTL_APSIDES_START_YEAR, CTL_APSIDES_STOP_YEAR,
                                       MSG_STOP_YEAR)) {
                return true;
            }
            SmallSet planets = 0;
            if (!read_some_checked(dialog, BODY_EARTH, CTL_APSIDES_FIRST_BOX, LAST_BODY,
                                   CTL_APSIDES_FIRST_BOX, MSG_SELECT_PLANET, planets)) {
                return true;
            }
            CommandParams& p = params();
            // The start year goes into the year that the other dialogs use too; only the stop year
            // has a field of its own.
            p.year = value_of(table, CTL_APSIDES_START_YEAR);
            p.stop_year = value_of(table, CTL_APSIDES_STOP_YEAR);
            p.planets = planets;
            fix_day(p);
            return ends_with_ok(dialog);
        });
}

}  // namespace obk
