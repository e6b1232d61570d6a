// Help: the help file obk.hlp beside the program shown by the desktop's help
// viewer at its index, a keyword or a command's context, F1 context help on
// menu items and dialogs, and the About box.
#pragma once

#include <string>

#include "desktop/desktop.h"

namespace obk {

// The help context of a menu command, or -1 when it has none.
int help_context_of(int command);

// True when F1 is down now or was pressed since the last question.
bool f1_pressed();

// Help viewer requests on the shell's help file; a refusal is fatal 854,
// reported for `module`.
void open_help(HelpCommand command, int context, const std::string& keyword, const char* module);

// The About box: template DIAL_ABOUT and its procedure.  The procedure
// draws the program icon ICON.png from the program's directory in control
// 114.
const DialogTemplate& about_template();
bool DIAL_ABOUT(Dialog& dialog, const DialogEvent& event);

// Forgets the module's state (the About box's icon); for tests.
void reset_help();

}  // namespace obk
