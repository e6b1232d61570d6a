/*
 * Looks up strings by number and shows them in message boxes of the current desktop, each with a
 * single OK button. The fatal report reuses show_message and then adds a second box.
 */
#include "desktop/error_messages.h"

#include <string>

#include "base/string_table.h"
#include "base/text.h"

namespace obk {

namespace {
constexpr int CAPTION_ERROR = 62;
constexpr int CAPTION_FATAL = 689;
}  // namespace

MessageAnswer show_message(Window* owner, int message, bool fatal) {
    return desktop().message_box(owner, load_string(message),
                                 load_string(fatal ? CAPTION_FATAL : CAPTION_ERROR),
                                 MessageIcon::exclamation, MessageButtons::ok);
}

void show_message_with_detail(Window* owner, int message, const std::string& detail) {
    desktop().message_box(owner, load_string(message) + "\n\n" + utf8_to_latin1(detail),
                          load_string(CAPTION_ERROR), MessageIcon::exclamation, MessageButtons::ok);
}

void show_fatal_error(int message, const char* module, long line) {
    show_message(nullptr, message, true);
    const std::string place = std::string(module) + "/" + std::to_string(line);
    desktop().message_box(nullptr, place, "", MessageIcon::information, MessageButtons::ok);
}

}  // namespace obk
