// The program as the command line starts it: text it writes itself, and
// anything that needs pictures or a window handed to the picture program.
#include "app/cli.h"
#include "app/text/picture_program.h"
#include "desktop/zones/qt_zones.h"

int main(int argc, char** argv) {
    if (!obk::runs_as_text(argc, argv)) {
        return obk::run_picture_program(argv);
    }
    obk::install_qt_zone_database();
    int status = 0;
    obk::run_command_line(argc, argv, status);
    return status;
}
