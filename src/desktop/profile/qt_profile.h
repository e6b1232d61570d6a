// The desktop's profile from Qt Core: the regional settings ("intl") derived from
// the system locale, and the file in which the user overrides any key.
#pragma once

#include <optional>
#include <string>

class QLocale;

namespace obk {

// The value of an "intl" key derived from a locale: sdecimal, iLzero,
// itlzero, stime, sshortdate (the short date as M, d and y letters with
// their separator); nullopt for another key.
std::optional<std::string> intl_from_locale(const QLocale& locale, const std::string& key);

// The user's desktop profile file: ORBISK_PROFILE when set, else
// $XDG_CONFIG_HOME/orbisk/desktop.ini (~/.config when XDG_CONFIG_HOME is unset).
std::string desktop_profile_path();

}  // namespace obk
