// Where the program's files are: the running program's directory, or the
// directory named by ORBISK_HOME; and how a settings file name is resolved.
#pragma once

#include <string>

namespace obk {

// ORBISK_HOME when set and not empty, else the data folder of the running
// program (through /proc/self/exe and data_directory_beside: share/orbisk
// of an installed program, the executable's folder in a build), else "./";
// always ending in '/'.
std::string program_directory_from_environment();

// `name` as it stands when it is an absolute path, else inside `directory`.
std::string path_in_directory(const std::string& directory, const std::string& name);

// The directory with a '/' at its end.
std::string with_trailing_slash(std::string directory);

}  // namespace obk
