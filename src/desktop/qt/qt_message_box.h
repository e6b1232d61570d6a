// Message boxes on Qt: the program's icons and button sets as a
// QMessageBox, and the answer back.
#pragma once

#include <string>

#include "desktop/desktop.h"

class QWidget;

namespace obk {

// A message box modal to `parent` (none: to the application): the button
// chosen, or the box's escape answer when it is closed by Esc or its frame.
MessageAnswer run_message_box(QWidget* parent, const std::string& text, const std::string& caption,
                              MessageIcon icon, MessageButtons buttons);

}  // namespace obk
