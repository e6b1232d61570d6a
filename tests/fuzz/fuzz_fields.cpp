// The dialogs' field readers on any text.  The first byte picks a command
// dialog (or Set Location); the rest, cut at line feeds, is typed into the
// dialog's edit fields in order before OK.  A field error shows its box
// and the dialog stays open, so Cancel ends it then.  The integer reader is
// also compared with the rule it documents.
#include <cctype>

#include "base/errors.h"
#include "desktop/headless/headless.h"
#include "dialogs/command_dialogs.h"
#include "dialogs/command_params.h"
#include "dialogs/field_checks.h"
#include "dialogs/templates.h"
#include "format/format.h"
#include "fuzz_support.h"
#include "location/city_database.h"
#include "location/city_lines.h"
#include "location/set_location_dialog.h"

namespace {

// Blanks (spaces and tabs), an optional sign, digits, blanks; the value
// within 16 bits.
bool reference_integer(const std::string& text, long& value) {
    std::size_t k = 0;
    auto blank = [&](std::size_t at) {
        return at < text.size() && (text[at] == ' ' || text[at] == '\t');
    };
    while (blank(k)) {
        ++k;
    }
    bool negative = false;
    if (k < text.size() && (text[k] == '-' || text[k] == '+')) {
        negative = text[k] == '-';
        ++k;
    }
    const std::size_t digits = k;
    value = 0;
    while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])) != 0) {
        value = std::min(value * 10 + (text[k] - '0'), 100000L);
        ++k;
    }
    if (k == digits) {
        return false;
    }
    while (blank(k)) {
        ++k;
    }
    value = negative ? -value : value;
    return k == text.size() && value >= -32768 && value <= 32767;
}

std::vector<int> edit_controls(const obk::DialogTemplate& dialog) {
    std::vector<int> ids;
    for (const obk::ControlSpec& control : dialog.controls) {
        if (control.kind == obk::ControlKind::edit || control.kind == obk::ControlKind::combo) {
            ids.push_back(control.id);
        }
    }
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::vector<std::string> texts =
        obk::fuzz::split(obk::fuzz::as_text(data + 1, size - 1), '\n');
    for (const std::string& text : texts) {
        long expected = 0;
        std::int16_t value = 0;
        const bool ok = obk::parse_field_integer(text, value);
        OBK_FUZZ_CHECK(ok == reference_integer(text, expected));
        OBK_FUZZ_CHECK(!ok || value == expected);
    }

    // A desktop of this input's own: a dialog that ends before its script
    // runs leaves no script behind for the next input.
    obk::HeadlessDesktop local;
    obk::HeadlessDesktop* desk = &local;
    desk->set_program_directory(obk::fuzz::scratch_folder());
    desk->set_local_time(obk::LocalDateTime{2024, 3, 15, 21, 30, 0});
    obk::set_desktop(desk);
    obk::reset_format_settings();

    const int which = data[0] % (obk::COMMAND_DIALOG_COUNT + 1);
    auto script = [&texts](const obk::DialogTemplate& dialog) {
        return [texts, ids = edit_controls(dialog)](obk::HeadlessDialog& d) {
            for (std::size_t k = 0; k < ids.size() && k < texts.size(); ++k) {
                d.type_text(ids[k], texts[k]);
            }
            d.press(obk::DIALOG_OK);
            if (!d.ended()) {
                d.press(obk::DIALOG_CANCEL);
            }
        };
    };
    try {
        if (which == obk::COMMAND_DIALOG_COUNT) {
            obk::fuzz::write_input("CITIES.DAT", "Dakar\nDakar|14|40|0|N|17|26|0|W|22|0.00\n");
            obk::Location location{};
            obk::load_cities(location);
            desk->queue_dialog_script(script(obk::set_location_template()));
            obk::run_set_location(location);
            obk::free_cities();
        } else {
            const auto dialog = static_cast<obk::CommandDialog>(which);
            obk::CommandParams params;
            obk::set_command_defaults(params, obk::Location{});
            desk->queue_dialog_script(script(obk::command_dialog_template(dialog)));
            obk::run_command_dialog(dialog, params);
            // Whatever was typed, what the dialog keeps is a date.
            OBK_FUZZ_CHECK(params.month >= 1 && params.month <= 12);
            OBK_FUZZ_CHECK(params.day >= 1 && params.day <= 31);
        }
    } catch (const obk::FatalError&) {
        // Planetarium without its star catalogue: refused as the program does.
    }
    obk::reset_dialogs();
    obk::set_desktop(nullptr);
    return 0;
}
