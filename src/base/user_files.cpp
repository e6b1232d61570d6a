/*
 * Works out the folders for the program's data and the user's files, and creates folders when
 * asked. Paths are built as plain text: each base is first given a closing slash, so names can be
 * appended directly, and the folder functions return a path ending in '/'. Working out a path
 * creates nothing; that is left to make_directories, which goes through the path from the top
 * down.
 */
#include "base/user_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace obk {

namespace {

// stat follows symbolic links, so a link to a folder counts as one. A failed stat, for whatever
// reason, gives false.
bool is_directory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string slashed(std::string directory) {
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

// The base directory named by `variable` when it is absolute (the XDG rule:
// a relative value is ignored), else $HOME followed by `fallback`.
std::string xdg_base(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // Testing the first character also rules out an empty value, whose first character is the NUL.
    if (value != nullptr && value[0] == '/') {
        return slashed(value);
    }
    const char* home = std::getenv("HOME");
    // The "." matters for an empty HOME: slashed would turn an empty text into "/", the root
    // folder.
    std::string base = home != nullptr && *home != '\0' ? home : ".";
    return slashed(base) + fallback;
}

}  // namespace

std::string data_directory_beside(const std::string& executable_directory) {
    const std::string own = slashed(executable_directory);
    const std::string shared = own + "../share/orbisk/";
    return is_directory(shared) ? shared : own;
}

std::string user_data_directory() {
    return xdg_base("XDG_DATA_HOME", ".local/share/") + "orbisk/";
}

std::string user_config_directory() {
    return xdg_base("XDG_CONFIG_HOME", ".config/") + "orbisk/";
}

bool make_directories(const std::string& directory, std::string& error) {
    std::string path;
    std::size_t start = 0;
    while (start < directory.size()) {
        std::size_t slash = directory.find('/', start);
        if (slash == std::string::npos) {
            slash = directory.size();
        }
        // Each round takes a longer prefix: "/a/b/" gives "", "/a" and "/a/b". The empty one
        // before a leading slash is skipped below.
        path = directory.substr(0, slash);
        start = slash + 1;
        if (path.empty() || is_directory(path)) {
            continue;
        }
        // The folder may appear between the check above and this call, made by another process;
        // EEXIST with a folder in place is therefore a success.
        if (::mkdir(path.c_str(), 0700) != 0 && !(errno == EEXIST && is_directory(path))) {
            // Something other than a folder standing there is "not a directory".
            error = file_error_text(path, errno == EEXIST ? ENOTDIR : errno);
            return false;
        }
    }
    return true;
}

std::string file_error_text(const std::string& path, int error_number) {
    return path + ": " + std::strerror(error_number);
}

}  // namespace obk
