// The headless desktop with a fixed clock and default regional settings,
// and small helpers to run a command dialog with a script and read what it
// showed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/headless/headless.h"
#include "dialogs/command_dialogs.h"
#include "format/format.h"
#include "movies/stars.h"

namespace obk::test {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desk);
        reset_format_settings();
        desk.set_local_time(LocalDateTime{1992, 7, 4, 10, 30, 0});
        set_command_defaults(params, Location{});
    }
    void TearDown() override {
        reset_dialogs();
        free_star_catalogue();
        reset_format_settings();
        set_desktop(nullptr);
    }

    int run(CommandDialog which, DialogScript script) {
        desk.queue_dialog_script(std::move(script));
        return run_command_dialog(which, params);
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> box_texts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : desk.message_boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    static std::string text_of(const HeadlessDialog& dialog, int id) {
        const ControlState* control = dialog.control(id);
        return control == nullptr ? std::string("<no control>") : control->text;
    }
    static bool checked_of(const HeadlessDialog& dialog, int id) {
        const ControlState* control = dialog.control(id);
        return control != nullptr && control->checked;
    }
    static bool enabled_of(const HeadlessDialog& dialog, int id) {
        const ControlState* control = dialog.control(id);
        return control != nullptr && control->enabled;
    }
    static bool shown_of(const HeadlessDialog& dialog, int id) {
        const ControlState* control = dialog.control(id);
        return control != nullptr && control->shown;
    }

    HeadlessDesktop desk;
    CommandParams params;
};

}  // namespace obk::test
