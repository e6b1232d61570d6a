#include "location/location.h"

#include "dialogs/dial.h"
#include "shell/obk.h"

namespace obk {

Location location_edit;

void load_cities(Location&) {
    // The city database is not built yet: the site keeps its empty name.
}

void ask_save_cities() {
    // The city database is not built yet, so nothing can have changed it.
}

void free_cities() {
    // The city database is not built yet: there is no table to release.
}

int run_set_location_dialog() {
    // The dialog's fields are not built yet: OK keeps location_edit as it is.
    DialogTemplate dialog{"DIAL_SET_LOCATION", "Set Location",
                          {{DIALOG_OK, ControlKind::default_button, "&OK", 0, 0},
                           {DIALOG_CANCEL, ControlKind::button, "&Cancel", 0, 1}}};
    return desktop().run_dialog(dialog, [](Dialog& d, const DialogEvent& event) {
        if (event.kind == DialogEventKind::command &&
            (event.control == DIALOG_OK || event.control == DIALOG_CANCEL)) {
            shell().params.cancelled = event.control == DIALOG_CANCEL;
            d.end(event.control == DIALOG_OK ? 1 : 0);
            return true;
        }
        return event.kind == DialogEventKind::init;
    });
}

}  // namespace obk
