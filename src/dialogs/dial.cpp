#include "dialogs/dial.h"

#include <cmath>

#include "astro/calendar.h"
#include "desktop/desktop.h"
#include "format/strtab.h"
#include "shell/obk.h"

namespace obk {

void set_command_defaults() {
    CommandParams& p = shell().params;
    p = CommandParams{};
    double day = 0.0;
    std::int16_t month = 0;
    std::int16_t year = 0;
    calendar_from_jd(now_julian_day(), day, month, year);
    double whole_day = std::floor(day);
    double hours = (day - whole_day) * 24.0;
    double whole_hours = std::floor(hours);
    p.day = static_cast<std::int16_t>(whole_day);
    p.month = month;
    p.year = year;
    p.hour = static_cast<std::int16_t>(whole_hours);
    p.minute = static_cast<std::int16_t>(std::floor((hours - whole_hours) * 60.0));
    p.stop_year = year;
    p.binary_year = year;
}

int run_parameter_dialog(const std::string& name) {
    // The dialogs' fields are not built yet: this one offers OK, which keeps
    // the values CommandParams holds, and Cancel.
    DialogTemplate dialog{name, "",
                          {{DIALOG_OK, ControlKind::default_button, "&OK", 0, 0},
                           {DIALOG_CANCEL, ControlKind::button, "&Cancel", 0, 1}}};
    return desktop().run_dialog(dialog, [](Dialog& d, const DialogEvent& event) {
        CommandParams& p = shell().params;
        if (event.kind == DialogEventKind::init) {
            d.set_caption(load_string(p.title));
            return true;
        }
        if (event.kind == DialogEventKind::command &&
            (event.control == DIALOG_OK || event.control == DIALOG_CANCEL)) {
            p.cancelled = event.control == DIALOG_CANCEL;
            d.end(event.control == DIALOG_OK ? 1 : 0);
            return true;
        }
        return false;
    });
}

}  // namespace obk
