// The Planetarium's dialog: date and time, speed and view angle, what the
// sky shows, the body to aim at and, for a star, the star of the named
// stars' list.
#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"
#include "dialogs/dialog_procedure.h"
#include "movies/stars.h"

namespace obk {

namespace {

constexpr const char* MODULE = "dial";

// 141 - 130 = 11, the same number as the stars' sky object.
constexpr int STAR_BODY = CTL_PL_STAR_BODY - CTL_PL_FIRST_BODY;
constexpr int FIRST_TURBO_BODY = 3;  // Mercury: the Sun and the Moon move too fast
constexpr int LAST_CONSTELLATION = 87;
// Ids in the string table: constellation 5 has its name at 505, and star name 1 is at 201.
constexpr int FIRST_CONSTELLATION_NAME = 500;
constexpr int FIRST_STAR_NAME = 200;

// Sky objects: 0 the Sun, 1 the Moon, 3..10 the planets, 11 the stars.
constexpr int SKY_SUN = 0;
constexpr int SKY_MOON = 1;
// Number 2 is left out between the Moon and the planets; it is the Earth's body number.
constexpr int SKY_FIRST_PLANET = 3;
constexpr int SKY_LAST_PLANET = 10;
constexpr int SKY_STARS = 11;
// The View boxes read as a set: 0 Sun/Moon, 1 Planets, 2 Stars.
constexpr int VIEW_SUN_MOON = 0;
constexpr int VIEW_PLANETS = 1;
constexpr int VIEW_STARS = 2;

// Hiding the list keeps its entries and its selection, which store_planetarium still reads.
void show_star_list(Dialog& dialog, bool shown) {
    show_control(dialog, CTL_PL_STAR_LABEL, shown);
    show_control(dialog, CTL_PL_STAR_LIST, shown);
}

// Every named star, by constellation and then in catalogue order, as
// "constellation/name"; false when the list refused an entry.
bool fill_star_list(Dialog& dialog) {
    // Runs parallel to the list: element i is the catalogue index of the star shown in entry i.
    std::vector<std::int16_t>& star_of_entry = dial_state().star_of_entry;
    star_of_entry.clear();
    const StarCatalogue* catalogue = star_catalogue();
    if (catalogue != nullptr) {
        // Going through the whole catalogue once for each constellation groups the stars without
        // sorting them and keeps catalogue order within a group.
        for (int constellation = 0; constellation <= LAST_CONSTELLATION; ++constellation) {
            for (std::size_t k = 0; k < catalogue->stars.size(); ++k) {
                const StarRecord& star = catalogue->stars[k];
                // A name number of 0 marks a star without a name, which gets no entry.
                if (star.constellation != constellation || star.name == 0) {
                    continue;
                }
                const std::string entry = load_string(FIRST_CONSTELLATION_NAME + constellation) +
                                          "/" + load_string(FIRST_STAR_NAME + star.name);
                if (dialog.list_add(CTL_PL_STAR_LIST, entry) < 0) {
                    return false;
                }
                // Added only once the list has taken the entry, so both stay the same length. The
                // pairing also relies on the list keeping entries in the order they were added.
                star_of_entry.push_back(static_cast<std::int16_t>(k));
            }
        }
    }
    // The number of entries must match the fixed count, so a change to the named stars of the
    // catalogue needs a change to the constant too.
    fail_if(dialog.list_count(CTL_PL_STAR_LIST) != PLANETARIUM_STAR_COUNT, MSG_INTERNAL_ERROR,
            MODULE, __LINE__);
    return true;
}

void select_star_entry(Dialog& dialog, std::int16_t star) {
    const std::vector<std::int16_t>& star_of_entry = dial_state().star_of_entry;
    // Star -1 means no star chosen yet and selects the first entry without a search. A star that
    // isn't in the list leaves -1, which store_planetarium refuses if it is still the selection at
    // OK.
    int entry = star == -1 ? 0 : -1;
    for (std::size_t i = 0; i < star_of_entry.size() && entry < 0; ++i) {
        if (star_of_entry[i] == star) {
            entry = static_cast<int>(i);
        }
    }
    dialog.list_select(CTL_PL_STAR_LIST, entry);
}

void choose_body(Dialog& dialog, int radio) {
    check_radio(dialog, CTL_PL_FIRST_BODY, CTL_PL_STAR_BODY, radio);
    dial_state().body = radio - CTL_PL_FIRST_BODY;
}

bool open_planetarium(Dialog& dialog) {
    CommandParams& p = params();
    DialState& state = dial_state();
    state.body = p.tracked_body;
    // The list is filled even when it will be hidden, because OK needs a selected star for any
    // body. If filling fails, the dialog ends with -1.
    if (!fill_star_list(dialog)) {
        dialog.end(-1);
        return true;
    }
    select_star_entry(dialog, p.star);
    take_params_date_time();
    show_working_date_time(dialog);
    show_number_field(dialog, p.time_speed, 3, CTL_PL_SPEED);
    show_number_field(dialog, p.view_angle, 2, CTL_PL_ANGLE);
    // One member stands for its whole box: the Sun for Sun/Moon, Mercury for the planets. A set of
    // 0, 1 and 3 therefore shows Planets checked, and OK would store 3 to 10.
    put_check(dialog, CTL_PL_VIEW_SUN_MOON, small_set_has(p.sky_objects, SKY_SUN));
    put_check(dialog, CTL_PL_VIEW_PLANETS, small_set_has(p.sky_objects, SKY_FIRST_PLANET));
    put_check(dialog, CTL_PL_VIEW_STARS, small_set_has(p.sky_objects, SKY_STARS));
    check_radio(dialog, CTL_PL_FIRST_BODY, CTL_PL_STAR_BODY, CTL_PL_FIRST_BODY + state.body);
    put_check(dialog, CTL_PL_TURBO, p.turbo);
    // The box means the opposite of the stored flag: tracking is on when free_view is 0.
    put_check(dialog, CTL_PL_TRACK_BODY, p.free_view == 0);
    put_check(dialog, CTL_PL_LABEL_PLANETS, p.label_planets);
    if (state.body != STAR_BODY) {
        show_star_list(dialog, false);
    }
    return true;
}

// The sky objects of the View boxes.
SmallSet sky_objects_of(SmallSet view) {
    // View boxes 0 and 2, for example, give the sky objects 0, 1 and 11.
    SmallSet sky = 0;
    if (small_set_has(view, VIEW_SUN_MOON)) {
        sky = small_set_add(small_set_add(sky, SKY_SUN), SKY_MOON);
    }
    if (small_set_has(view, VIEW_STARS)) {
        sky = small_set_add(sky, SKY_STARS);
    }
    if (small_set_has(view, VIEW_PLANETS)) {
        for (int planet = SKY_FIRST_PLANET; planet <= SKY_LAST_PLANET; ++planet) {
            sky = small_set_add(sky, planet);
        }
    }
    return sky;
}

// All checks come before the first write to the params, so a refused OK leaves them as they were.
bool store_planetarium(Dialog& dialog) {
    CommandParams& p = params();
    const DialState& state = dial_state();
    auto table = PL_MOVIE_CHECKS;
    if (!fields_pass(dialog, table)) {
        return true;
    }
    SmallSet view = 0;
    if (!read_some_checked(dialog, VIEW_SUN_MOON, CTL_PL_VIEW_SUN_MOON, VIEW_STARS,
                           CTL_PL_VIEW_SUN_MOON, MSG_SELECT_VIEW, view)) {
        return true;
    }
    const bool turbo = is_checked(dialog, CTL_PL_TURBO);
    const bool tracking = is_checked(dialog, CTL_PL_TRACK_BODY);
    if (turbo) {
        if (!tracking) {
            field_error(dialog, CTL_PL_TRACK_BODY, MSG_TURBO, false);
            return true;
        }
        // Turbo needs a tracked body from 3 to 11. With the Moon, body 1, the error goes to its
        // radio, 130 + 1 = 131.
        if (state.body < FIRST_TURBO_BODY || state.body > STAR_BODY) {
            field_error(dialog, CTL_PL_FIRST_BODY + state.body, MSG_TURBO, false);
            return true;
        }
    }
    if (!date_is_valid(dialog, table)) {
        return true;
    }
    // Checked for the Sun, Moon and planets as well, since the star is stored whichever body is
    // tracked.
    const int entry = dialog.list_selection(CTL_PL_STAR_LIST);
    if (entry < 0 || entry >= static_cast<int>(state.star_of_entry.size())) {
        field_error(dialog, CTL_PL_STAR_LIST, MSG_SELECT_STAR, false);
        return true;
    }
    store_date_time(p, table);
    p.time_speed = value_of(table, CTL_PL_SPEED);
    p.view_angle = value_of(table, CTL_PL_ANGLE);
    p.tracked_body = static_cast<std::uint8_t>(state.body);
    p.free_view = tracking ? 0 : 1;
    p.turbo = turbo;
    // Turns the list entry back into an index into the star catalogue.
    p.star = state.star_of_entry[static_cast<std::size_t>(entry)];
    p.sky_objects = sky_objects_of(view);
    p.label_planets = is_checked(dialog, CTL_PL_LABEL_PLANETS);
    return ends_with_ok(dialog);
}

}  // namespace

bool DIAL_PL_MOVIE(Dialog& dialog, const DialogEvent& event) {
    switch (common_step(dialog, event, CommandDialog::pl_movie)) {
    case Step::done:
        return true;
    case Step::ignored:
        return false;
    case Step::open:
        return open_planetarium(dialog);
    case Step::command:
        if (pressed_now(dialog, event)) {
            return true;
        }
        // The range alone isn't enough: 132 lies within it, but the template has no radio with
        // that id because body 2 isn't offered.
        if (event.control < CTL_PL_FIRST_BODY || event.control > CTL_PL_STAR_BODY ||
            !dialog.has_control(event.control)) {
            return false;
        }
        choose_body(dialog, event.control);
        // Follows choose_body, which sets the body tested here.
        show_star_list(dialog, dial_state().body == STAR_BODY);
        return true;
    case Step::ok:
        return store_planetarium(dialog);
    }
    return false;
}

}  // namespace obk
