// The program: the command line, or the workbench on the Qt desktop.
#include <QApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/cli.h"
#include "base/errors.h"
#include "desktop/error_messages.h"
#include "desktop/qt/qt_desktop.h"
#include "desktop/zones/qt_zones.h"
#include "shell/program_entry.h"

namespace {

// Qt wants a private runtime directory and warns on every start without
// one (a console session, a CI job); give it the one it would choose.
void ensure_runtime_directory() {
    if (std::getenv("XDG_RUNTIME_DIR") != nullptr) {
        return;
    }
    const std::string path = "/tmp/runtime-" + std::to_string(getuid());
    struct stat info {};
    if (mkdir(path.c_str(), 0700) == 0 ||
        (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & 0077) == 0)) {
        setenv("XDG_RUNTIME_DIR", path.c_str(), 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ensure_runtime_directory();
    obk::install_qt_zone_database();
    int status = 0;
    if (obk::run_command_line(argc, argv, status) == obk::CommandLineAction::done) {
        return status;
    }
    QApplication application(argc, argv);
    obk::QtDesktop desktop;
    obk::set_desktop(&desktop);
    try {
        status = obk::program_entry(desktop);
    } catch (const obk::FatalError&) {
        // The program entry ends fatal errors itself; this only keeps one
        // that escaped from ending with a crash.
        status = 0;
    }
    obk::set_desktop(nullptr);
    return status;
}
