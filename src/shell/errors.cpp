/*
 * Shows numbered strings in modal boxes and turns a failed check into an exception. fail_if goes
 * through show_message for its first box, adds a second with the place, then throws, so its caller
 * never continues.
 */
#include "shell/errors.h"

#include <cstdio>

#include "format/strtab.h"
#include "format/strtab_parse.h"

namespace obk {

namespace {
constexpr int CAPTION_ERROR = 62;
constexpr int CAPTION_FATAL = 689;
}  // namespace

// The what() text has the form "module/line", for example "obk/120". The module pointer is kept
// without copying its text, so that text must outlive the exception, as a string literal does.
FatalError::FatalError(const char* module_name, long line_number)
    : std::runtime_error(std::string(module_name) + "/" + std::to_string(line_number)),
      module(module_name), line(line_number) {}

MessageAnswer show_message(Window* owner, int message, bool fatal) {
    return desktop().message_box(owner, load_string(message),
                                 load_string(fatal ? CAPTION_FATAL : CAPTION_ERROR),
                                 MessageIcon::exclamation, MessageButtons::ok);
}

void show_message_with_detail(Window* owner, int message, const std::string& detail) {
    desktop().message_box(owner, load_string(message) + "\n\n" + utf8_to_latin1(detail),
                          load_string(CAPTION_ERROR), MessageIcon::exclamation, MessageButtons::ok);
}

void fail_if(bool failed, int message, const char* module, long line) {
    if (!failed) {
        return;
    }
    show_message(nullptr, message, true);
    char place[96];
    std::snprintf(place, sizeof place, "%s/%ld", module, line);
    desktop().message_box(nullptr, place, "", MessageIcon::information, MessageButtons::ok);
    throw FatalError(module, line);
}

}  // namespace obk
