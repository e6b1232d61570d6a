// fail_if and show_message until the shell's error module is merged: the
// same boxes through the desktop, the same FatalError.
#include <string>

#include "format/strtab.h"
#include "shell/errors.h"

namespace obk {

FatalError::FatalError(const char* module_name, long line_number)
    : std::runtime_error(std::string(module_name) + "/" + std::to_string(line_number)),
      module(module_name),
      line(line_number) {}

MessageAnswer show_message(Window* owner, int message, bool fatal) {
    return desktop().message_box(owner, load_string(message), load_string(fatal ? 689 : 62),
                                 MessageIcon::exclamation, MessageButtons::ok);
}

void fail_if(bool failed, int message, const char* module, long line) {
    if (!failed) {
        return;
    }
    show_message(nullptr, message, true);
    desktop().message_box(nullptr, std::string(module) + "/" + std::to_string(line), "",
                          MessageIcon::exclamation, MessageButtons::ok);
    throw FatalError(module, line);
}

}  // namespace obk
