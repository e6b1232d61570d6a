// STARS.DAT from any bytes.  Only a file of exactly its size gets past the
// first check, so an input whose first byte is odd is padded or cut to that
// size; a loaded catalogue then fills the planetarium dialog's star list.
#include "base/errors.h"
#include "desktop/headless/headless.h"
#include "dialogs/command_dialogs.h"
#include "dialogs/command_params.h"
#include "dialogs/field_checks.h"
#include "format/format.h"
#include "fuzz_support.h"
#include "movies/stars.h"

namespace {
obk::HeadlessDesktop* desk = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    desk = new obk::HeadlessDesktop;
    desk->set_program_directory(obk::fuzz::scratch_folder());
    desk->set_local_time(obk::LocalDateTime{2024, 3, 15, 21, 30, 0});
    obk::set_desktop(desk);
    obk::reset_format_settings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(obk::fuzz::as_text(data, size));
    if (!bytes.empty() && (bytes[0] & 1) != 0) {
        bytes.resize(obk::STAR_FILE_SIZE, '\0');
    }
    const std::string path = obk::fuzz::write_input("STARS.DAT", bytes);
    if (obk::load_star_catalogue(path)) {
        const obk::StarCatalogue* catalogue = obk::star_catalogue();
        OBK_FUZZ_CHECK(catalogue != nullptr);
        OBK_FUZZ_CHECK(catalogue->stars.size() <= obk::MAX_STARS);
        OBK_FUZZ_CHECK(bytes.size() == obk::STAR_FILE_SIZE);
        obk::CommandParams params;
        obk::set_command_defaults(params, obk::Location{});
        desk->queue_dialog_script([](obk::HeadlessDialog& d) { d.press(obk::DIALOG_CANCEL); });
        try {
            obk::run_command_dialog(obk::CommandDialog::pl_movie, params);
        } catch (const obk::FatalError&) {
            // A catalogue of the wrong stars is refused by the dialog.
        }
        obk::reset_dialogs();
    } else {
        OBK_FUZZ_CHECK(obk::star_catalogue() == nullptr);
    }
    obk::free_star_catalogue();
    desk->clear_message_boxes();
    return 0;
}
