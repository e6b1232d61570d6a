// The program: the command line, or the workbench on the Qt desktop.
#include <QApplication>



#include "app/cli.h"
#include "desktop/qt/qt_desktop.h"
#include "shell/entry.h"
#include "shell/errors.h"

int main(int argc, char** argv) {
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
