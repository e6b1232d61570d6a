/*
 * Finds the help context of a menu command, asks for the F1 key and runs the About box. Help
 * requests, the box's own included, go through open_help, where a refusal by the desktop becomes a
 * fatal error.
 */
#include "shell/help.h"

#include <array>

#include "shell/errors.h"
#include "shell/obk.h"

namespace obk {

namespace {

constexpr int HELP_REFUSED = 854;
constexpr int ABOUT_CONTEXT = 905;
constexpr int ABOUT_ICON = 114;

struct HelpContext {
    int command;
    int context;
};

// Searched in this order.
constexpr std::array<HelpContext, 55> HELP_CONTEXTS = {{
    {52, 100}, {53, 101}, {51, 102}, {110, 200}, {130, 300},
    {80, 400}, {81, 401}, {82, 402}, {83, 403}, {84, 404}, {85, 405}, {86, 406},
    {87, 407}, {88, 408}, {89, 409}, {90, 410}, {91, 411}, {92, 412}, {93, 413},
    {11, 500}, {12, 501}, {13, 502}, {14, 503}, {15, 504}, {16, 505}, {17, 506},
    {18, 507}, {19, 508}, {20, 509}, {21, 510}, {22, 511}, {23, 512}, {24, 513},
    {64, 600}, {65, 602}, {66, 602}, {63, 604}, {62, 604}, {61, 605}, {67, 606},
    {69, 607}, {68, 608}, {73, 609}, {70, 610}, {71, 611}, {72, 612},
    {121, 700}, {122, 701}, {120, 702}, {100, 800},
    {31, 900}, {32, 901}, {33, 902}, {35, 904}, {36, 905},
}};

}  // namespace

// Takes the first match in table order. Several commands may share a context: 65 and 66 both give
// 602. A command outside the table, such as 123, gives -1.
int help_context_of(int command) {
    for (const HelpContext& h : HELP_CONTEXTS) {
        if (h.command == command) {
            return h.context;
        }
    }
    return -1;
}

// Asking for both states also catches a short press that was over before this call.
bool f1_pressed() {
    KeyState key = desktop().async_key_state(KEY_F1);
    return key.down || key.pressed_since;
}

void open_help(HelpCommand command, int context, const std::string& keyword, const char* module) {
    fail_if(!desktop().help(shell().help_file_path, command, context, keyword), HELP_REFUSED,
            module, __LINE__);
}

const DialogTemplate& about_template() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const DialogTemplate about{"DIAL_ABOUT",
                                      "About Orbisk",
                                      {{ABOUT_ICON, ControlKind::icon, "ICON", 0, 0},
                                       {110, ControlKind::label, "Orbisk v. 1.08", 0, 1},
                                       {DIALOG_CANCEL, ControlKind::default_button, "&OK", 1, 1}}};
    return about;
}

bool DIAL_ABOUT(Dialog& dialog, const DialogEvent& event) {
    switch (event.kind) {
    case DialogEventKind::init:
        return true;
    case DialogEventKind::command:
        // The OK button carries DIALOG_CANCEL, so this one number ends the box; for other controls
        // the answer is false, meaning not handled.
        if (event.control == DIALOG_CANCEL) {
            dialog.end(DIALOG_CANCEL);
            return true;
        }
        return false;
    case DialogEventKind::help_request:
        open_help(HelpCommand::context, ABOUT_CONTEXT, "", "help");
        return true;
    default:
        return false;
    }
}

}  // namespace obk
