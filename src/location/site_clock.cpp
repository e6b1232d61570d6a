/*
 * Turns the kept daylight-saving choice and a city's zone name into the rule pointer a Location
 * carries. apply_site_clock reads the choice, then the city's zone name, then gets the rule
 * through look_up_zone, and leaves the pointer null as soon as a step gives nothing.
 */
#include "location/site_clock.h"

#include <cstring>

#include "base/string_table.h"
#include "base/text.h"
#include "desktop/desktop.h"
#include "desktop/error_messages.h"
#include "desktop/user_settings.h"
#include "location/city_database.h"

namespace obk {

namespace {

constexpr int MSG_NO_ZONE_DATABASE = 905;
constexpr const char* SETTING_KEY = "DaylightSaving";

bool database_message_shown = false;

}  // namespace

bool daylight_saving_chosen() {
    return user_setting(SETTING_KEY, "0") == "1";
}

bool set_daylight_saving_chosen(bool chosen, std::string& error) {
    return keep_user_setting(SETTING_KEY, chosen ? "1" : "0", error);
}

ZoneLookup look_up_zone(const std::string& name, const UtcOffsetRule*& rule) {
    rule = nullptr;
    const ZoneDatabase* database = zone_database();
    if (database == nullptr || !database->available()) {
        return ZoneLookup::no_database;
    }
    rule = database->find(name);
    return rule ? ZoneLookup::found : ZoneLookup::unknown;
}

void apply_site_clock(Location& location) {
    // Cleared first, so that no early return leaves the rule of an earlier city in place.
    location.zone = nullptr;
    if (!daylight_saving_chosen()) {
        return;
    }
    // strnlen stops at the array's end should the name fill it without a NUL.
    const std::string name =
        city_zone(std::string(location.name, strnlen(location.name, sizeof location.name)));
    if (name.empty()) {
        return;
    }
    const UtcOffsetRule* rule = nullptr;
    if (look_up_zone(name, rule) == ZoneLookup::no_database) {
        if (!database_message_shown) {
            database_message_shown = true;
            show_message(desktop().main_window(), MSG_NO_ZONE_DATABASE, false);
        }
        return;
    }
    // An unknown name arrives here with a null rule, so the fixed offset applies.
    location.zone = rule;
}

std::string no_zone_database_message() {
    return latin1_to_utf8(load_string(MSG_NO_ZONE_DATABASE));
}

}  // namespace obk
