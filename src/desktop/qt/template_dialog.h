// Modal dialogs laid out from their templates with Qt layouts: each control
// in its cell of its parent's grid (the dialog or a group box), the top-level
// push buttons in a row at the bottom, sizes in dialog units of the font, a
// label's mnemonic moving to the next control, radio buttons exclusive in
// their group, Enter the default button, Esc and the close button Cancel
// (DIALOG_CANCEL), F1 the help request.  Text is ISO 8859-1 on our side.
// Each control's widget is named "control_<id>".
#pragma once

#include "desktop/desktop.h"

class QWidget;

namespace obk {

// True when the template places controls inside group boxes or gives spans
// or sizes, the layout run_qt_dialog builds.
bool uses_template_layout(const DialogTemplate& dialog);

// Runs the dialog modally over `parent` (or none): the result the procedure
// passed to end(), -1 when the template cannot be built.  An exception of
// the procedure (fail_if) closes the dialog and goes on to the caller.
int run_qt_dialog(QWidget* parent, const DialogTemplate& dialog, DialogProc procedure);

}  // namespace obk
