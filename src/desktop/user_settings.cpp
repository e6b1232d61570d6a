/*
 * Joins the user's configuration folder and a file name from the string table into the settings
 * path, then reads or writes single keys there through desktop(), under a section that also comes
 * from the string table.
 */
#include "desktop/user_settings.h"

#include <cerrno>

#include "base/string_table.h"
#include "base/user_files.h"
#include "desktop/desktop.h"

namespace obk {

namespace {

constexpr int MSG_SETTINGS_FILE = 89;
constexpr int MSG_PRODUCT_NAME = 52;

}  // namespace

std::string user_settings_file() {
    return user_config_directory() + load_string(MSG_SETTINGS_FILE);
}

std::string user_setting(const std::string& key, const std::string& fallback) {
    return desktop().settings_string(user_settings_file(), load_string(MSG_PRODUCT_NAME), key,
                                     fallback);
}

bool keep_user_setting(const std::string& key, const std::string& value, std::string& error) {
    if (!make_directories(user_config_directory(), error)) {
        return false;
    }
    // Cleared so that an earlier call's error is not reported for this write; if it is still 0
    // after a failure, EIO is used.
    errno = 0;
    const std::string file = user_settings_file();
    if (!desktop().write_settings_string(file, load_string(MSG_PRODUCT_NAME), key, value)) {
        // The failing step of the write (open, write, rename) left its reason.
        error = file_error_text(file, errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

}  // namespace obk
