// Where the program's files live once it is installed: the read-only data
// relative to the executable, and the files the user's work writes in the
// user's own folders (the XDG base directories), never beside the program.
#pragma once

#include <string>

namespace obk {

// The data folder of a program whose executable is in `executable_directory`:
// `../share/orbisk/` beside it when that folder exists (an installed program,
// whatever the prefix), else the executable's own folder (a build folder).
// Always ends in '/'.
std::string data_directory_beside(const std::string& executable_directory);

// $XDG_DATA_HOME/orbisk/, or $HOME/.local/share/orbisk/ when the variable is
// unset, empty or not absolute: the user's CITIES.DAT.
std::string user_data_directory();

// $XDG_CONFIG_HOME/orbisk/, or $HOME/.config/orbisk/ likewise: OBK.INI and
// the desktop settings.
std::string user_config_directory();

// Makes `directory` and any missing parent (mode 0700 for new ones).  On
// failure returns false and sets `error` to the system's reason for the
// folder that could not be made, as "PATH: reason".
bool make_directories(const std::string& directory, std::string& error);

// "PATH: reason" for the error number `error_number` (strerror's text).
std::string file_error_text(const std::string& path, int error_number);

}  // namespace obk
