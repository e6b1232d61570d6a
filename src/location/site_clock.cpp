#include "location/site_clock.h"

#include <cerrno>
#include <cstring>

#include "base/string_table.h"
#include "base/text.h"
#include "base/user_files.h"
#include "desktop/desktop.h"
#include "desktop/error_messages.h"
#include "location/city_database.h"

namespace obk {

namespace {

constexpr int MSG_SETTINGS_FILE = 89;
constexpr int MSG_PRODUCT_NAME = 52;
constexpr int MSG_NO_ZONE_DATABASE = 905;
constexpr const char* SETTING_KEY = "DaylightSaving";

bool database_message_shown = false;

std::string settings_path() {
    return user_config_directory() + load_string(MSG_SETTINGS_FILE);
}

}  // namespace

bool daylight_saving_chosen() {
    return desktop().settings_string(settings_path(), load_string(MSG_PRODUCT_NAME), SETTING_KEY,
                                     "0") == "1";
}

bool set_daylight_saving_chosen(bool chosen, std::string& error) {
    if (!make_directories(user_config_directory(), error)) {
        return false;
    }
    errno = 0;
    const std::string file = settings_path();
    if (!desktop().write_settings_string(file, load_string(MSG_PRODUCT_NAME), SETTING_KEY,
                                         chosen ? "1" : "0")) {
        // The failing step of the write (open, write, rename) left its reason.
        error = file_error_text(file, errno != 0 ? errno : EIO);
        return false;
    }
    return true;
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
    location.zone = nullptr;
    if (!daylight_saving_chosen()) {
        return;
    }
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
    location.zone = rule;
}

std::string no_zone_database_message() {
    return latin1_to_utf8(load_string(MSG_NO_ZONE_DATABASE));
}

}  // namespace obk
