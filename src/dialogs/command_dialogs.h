// The thirteen command dialogs: running one on the shell's dialog values,
// their help topics and their procedures.  The values themselves are in
// command_params.h, the fields' checks in field_checks.h, the field
// helpers in dialog_fields.h.
#pragma once

#include "desktop/desktop.h"
#include "dialogs/command_params.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/field_checks.h"
#include "dialogs/templates.h"

namespace obk {

// The help topic of a dialog (the help file's context number).
int command_dialog_help_context(CommandDialog which);

// Runs a command dialog modally on the desktop with `params`: it opens with
// the stored values (caption from params.title where the template has
// none), checks its fields on OK and stores them, and on Cancel only sets
// params.cancelled.  Returns the desktop's result: DIALOG_OK, DIALOG_CANCEL, or -1
// when the dialog could not be created or filled (fatal 698 for the shell).
// DIAL_PLANETS reads params.show_earth, show_months and show_distance;
// DIAL_EC_MOVIES reads params.pending_command (63 hides the view angle).
int run_command_dialog(CommandDialog which, CommandParams& params);

// The dialog procedures, named after their templates.  They work on the
// params of the run_command_dialog that runs them.
bool DIAL_YEAR(Dialog& dialog, const DialogEvent& event);
bool DIAL_YEAR_MONTH(Dialog& dialog, const DialogEvent& event);
bool DIAL_YEAR_MR(Dialog& dialog, const DialogEvent& event);
bool DIAL_YEAR_RANGE(Dialog& dialog, const DialogEvent& event);
bool DIAL_PLANETS(Dialog& dialog, const DialogEvent& event);
bool DIAL_PLANET_ANGLE(Dialog& dialog, const DialogEvent& event);
bool DIAL_PLANET_APSIDES(Dialog& dialog, const DialogEvent& event);
bool DIAL_JM_GRAPH(Dialog& dialog, const DialogEvent& event);
bool DIAL_DN_MOVIE(Dialog& dialog, const DialogEvent& event);
bool DIAL_EC_MOVIES(Dialog& dialog, const DialogEvent& event);
bool DIAL_JM_MOVIES(Dialog& dialog, const DialogEvent& event);
bool DIAL_PL_MOVIE(Dialog& dialog, const DialogEvent& event);
bool DIAL_BS_MOVIE(Dialog& dialog, const DialogEvent& event);

// The number of named stars the planetarium's star list must hold.
inline constexpr int PLANETARIUM_STAR_COUNT = 284;

// Forgets the state of a dialog that was left by an exception (tests).
void reset_dialogs();

}  // namespace obk
