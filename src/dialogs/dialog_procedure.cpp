/*
 * Keeps the one working state that the command dialogs' procedures share and does the handling
 * that comes before each dialog's own code. common_step sorts an event: opening resets the state,
 * help and Cancel are finished here, and OK or another control goes back to the caller as a Step.
 * The date and time helpers copy params into the state and from there into the fields.
 * state.params must be set before anything here calls params().
 */
#include "dialogs/dialog_procedure.h"

#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"
#include "dialogs/command_params.h"
#include "shell/main_window.h"

namespace obk {

namespace {

constexpr const char* MODULE = "dial";

DialState state;

void open_help(int context) {
    const std::string help_file = desktop().program_directory() + load_string(MSG_HELP_FILE);
    const bool shown = desktop().help(help_file, HelpCommand::context, context, "");
    fail_if(!shown, MSG_HELP_ERROR, MODULE, __LINE__);
}

// The Now button: the clock into the working values and the fields only.
void show_now(Dialog& dialog) {
    // The params stay as they were, so Cancel after Now keeps the stored date and time.
    read_site_clock_fields(shell().location, state.day, state.month, state.year, state.hour,
                           state.minute);
    show_working_date_time(dialog);
}

}  // namespace

DialState& dial_state() {
    return state;
}

CommandParams& params() {
    fail_if(state.params == nullptr, MSG_INTERNAL_ERROR, MODULE, __LINE__);
    return *state.params;
}

Step common_step(Dialog& dialog, const DialogEvent& event, CommandDialog which) {
    switch (event.kind) {
    case DialogEventKind::init: {
        // The reset drops what the previous dialog left behind, but the params pointer was set
        // before this event and must survive it, or the next params() call would be fatal.
        CommandParams* running = state.params;
        state = DialState{};
        state.params = running;
        if (command_dialog_template(which).caption.empty()) {
            dialog.set_caption(load_string(params().title));
        }
        return Step::open;
    }
    case DialogEventKind::help_request:
        open_help(command_dialog_help_context(which));
        return Step::done;
    case DialogEventKind::swatch_paint:
        return Step::ignored;
    case DialogEventKind::command:
        break;
    }
    if (event.control == DIALOG_CANCEL) {
        params().cancelled = true;
        dialog.end(DIALOG_CANCEL);
        return Step::done;
    }
    if (event.control == DIALOG_OK) {
        // The dialog is not ended here: the caller's checks may still keep it open, and
        // ends_with_ok closes it once they pass.
        params().cancelled = false;
        return Step::ok;
    }
    return Step::command;
}

void take_params_date_time() {
    const CommandParams& p = params();
    state.day = p.day;
    state.month = p.month;
    state.year = p.year;
    state.hour = p.hour;
    state.minute = p.minute;
}

void show_working_date_time(Dialog& dialog) {
    show_date_time_fields(dialog, state.day, state.year, state.month, state.hour, state.minute);
}

bool pressed_now(Dialog& dialog, const DialogEvent& event) {
    if (event.control == CTL_NOW) {
        show_now(dialog);
        return true;
    }
    return false;
}

bool ends_with_ok(Dialog& dialog) {
    dialog.end(DIALOG_OK);
    return true;
}

bool read_some_checked(Dialog& dialog, int first_bit, int first_control, int last_bit,
                       int error_control, int message, SmallSet& set) {
    // `set` is overwritten even when the result is false, so callers read into a local and store
    // it only on success.
    set = read_check_boxes(dialog, first_bit, first_control, last_bit);
    if (set == 0) {
        field_error(dialog, error_control, message, false);
        return false;
    }
    return true;
}

}  // namespace obk
