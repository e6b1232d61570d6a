/*
 * Chooses from the arguments alone whether this process can do the run, and otherwise replaces it
 * with the picture program, located from its own executable.
 */
#include "app/text/picture_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/cli.h"
#include "base/paths.h"

namespace obk {

bool runs_as_text(int argc, char** argv) {
    // No arguments means the workbench, which needs a window.
    if (argc < 2) {
        return false;
    }
    const std::string_view first = argv[1];
    if (first == "--help" || first == "-h" || first == "--version" || first == "--completion" ||
        first == "--man-lists") {
        return true;
    }
    if (first != "report") {
        return false;
    }
    // `--pdf` counts wherever it stands after `report`, even as another option's value.
    for (int k = 2; k < argc; ++k) {
        if (std::string_view(argv[k]) == "--pdf") {
            return false;
        }
    }
    return true;
}

std::string picture_program_path(const std::string& executable) {
    const std::size_t slash = executable.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : executable.substr(0, slash + 1);
    // The slash is kept: /usr/bin/orbisk gives /usr/bin/../lib/orbisk/orbisk-pictures.
    return folder + PICTURE_PROGRAM;
}

int run_picture_program(char** argv) {
    char buffer[4096];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        std::fprintf(stderr, "orbisk: cannot find the program's own folder\n");
        return EXIT_USAGE;
    }
    const std::string path =
        picture_program_path(std::string(buffer, static_cast<std::size_t>(length)));
    // The twin lives elsewhere: it is told where this program's data are.
    setenv("ORBISK_HOME", program_directory_from_environment().c_str(), 0);
    ::execv(path.c_str(), argv);
    // Reached only when execv failed, since on success it does not return.
    std::fprintf(stderr, "orbisk: cannot start %s for pictures and the workbench: %s\n",
                 path.c_str(), std::strerror(errno));
    return EXIT_USAGE;
}

}  // namespace obk
