/*
 * Runs a command dialog by pairing its template with its procedure and lending the caller's params
 * to the shared dial_state() for the length of the run. Because that state is shared, only one
 * command dialog may run at a time.
 */
#include "dialogs/command_dialogs.h"

#include "dialogs/dialog_procedure.h"

namespace obk {

int command_dialog_help_context(CommandDialog which) {
    switch (which) {
    case CommandDialog::year:
        return 1015;
    case CommandDialog::year_month:
        return 1016;
    case CommandDialog::year_mr:
        return 1017;
    case CommandDialog::year_range:
        return 1018;
    case CommandDialog::planets:
        return 1008;
    case CommandDialog::planet_angle:
        return 506;
    case CommandDialog::planet_apsides:
        return 407;
    case CommandDialog::jm_graph:
        return 500;
    case CommandDialog::dn_movie:
        return 605;
    case CommandDialog::ec_movies:
        return 604;
    case CommandDialog::jm_movies:
        return 602;
    case CommandDialog::pl_movie:
        return 600;
    case CommandDialog::bs_movie:
        return 606;
    }
    // Reached only by a value outside the cases above.
    return 0;
}

int run_command_dialog(CommandDialog which, CommandParams& params) {
    // Indexed by the value of CommandDialog, so the order must follow the enum; a new dialog needs
    // its entry at the matching place.
    static const DialogProc procedures[COMMAND_DIALOG_COUNT] = {
        DIAL_YEAR,         DIAL_YEAR_MONTH,     DIAL_YEAR_MR,  DIAL_YEAR_RANGE, DIAL_PLANETS,
        DIAL_PLANET_ANGLE, DIAL_PLANET_APSIDES, DIAL_JM_GRAPH, DIAL_DN_MOVIE,   DIAL_EC_MOVIES,
        DIAL_JM_MOVIES,    DIAL_PL_MOVIE,       DIAL_BS_MOVIE};
    // The destructor clears the state on a normal return and when an exception unwinds through
    // run_dialog, so no pointer to the caller's params is left behind.
    struct Running {
        explicit Running(CommandParams& p) {
            dial_state() = DialState{};
            dial_state().params = &p;
        }
        ~Running() { dial_state() = DialState{}; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(params);
    return desktop().run_dialog(command_dialog_template(which),
                                procedures[static_cast<std::size_t>(which)]);
}

void reset_dialogs() {
    dial_state() = DialState{};
}

}  // namespace obk
