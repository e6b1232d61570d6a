// The user's own settings: one key of the program's section of the
// settings file in the user's configuration folder
// ($XDG_CONFIG_HOME/orbisk/OBK.INI), read with a fallback and kept with
// the reason when it cannot be.
#pragma once

#include <string>

namespace obk {

// The settings file's path.
std::string user_settings_file();

// The kept value of `key`, or `fallback` when none is kept.
std::string user_setting(const std::string& key, const std::string& fallback);

// Keeps key=value for the next run, making the configuration folder first;
// false with the file (or folder) and the system's reason in `error` when
// it cannot (the file as it was is left whole).
bool keep_user_setting(const std::string& key, const std::string& value, std::string& error);

}  // namespace obk
