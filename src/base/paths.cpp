/*
 * Works out the program's data directory from the environment or the running executable, and joins
 * file names to directories.
 */
#include "base/paths.h"

#include "base/user_files.h"

#include <cstdlib>
#include <unistd.h>

namespace obk {

std::string with_trailing_slash(std::string directory) {
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

std::string program_directory_from_environment() {
    const char* home = std::getenv("ORBISK_HOME");
    if (home != nullptr && *home != '\0') {
        return with_trailing_slash(home);
    }
    char buffer[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) {
        std::string path(buffer, static_cast<std::size_t>(length));
        std::size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            // The slash is kept: /opt/bin/prog passes on /opt/bin/.
            return data_directory_beside(path.substr(0, slash + 1));
        }
    }
    return "./";
}

std::string path_in_directory(const std::string& directory, const std::string& name) {
    if (!name.empty() && name.front() == '/') {
        return name;
    }
    return with_trailing_slash(directory) + name;
}

}  // namespace obk
