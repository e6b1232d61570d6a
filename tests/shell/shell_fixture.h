// The main window on the in-memory desktop with the shell's own window
// procedure, reset to the start of a run; graph and movie drawings that
// record their calls, which a test puts in place of the registry's.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/scratch.h"
#include "../support/user_folders.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"
#include "desktop/headless/headless.h"
#include "dialogs/command_dialogs.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "drawing/surface.h"
#include "format/format.h"
#include "location/city_database.h"
#include "location/set_location_dialog.h"
#include "movies/stars.h"
#include "reports/report_buffer.h"
#include "shell/command_dispatch.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk::testing {

constexpr int CLIENT_W = 640;
constexpr int CLIENT_H = 480;

// What the stand-in drawings saw.
struct DrawingLog {
    int graph_calls = 0;
    std::vector<Size> graph_sizes;    // device size of the mapping each time
    std::vector<bool> graph_stopped;  // what poll_messages said at the end
    int tick_calls = 0;
    std::vector<std::uint32_t> frames;
    // Run inside the graph, before its poll: a test's interference.
    std::function<void(int call)> during_graph;
};

inline DrawingLog& drawing_log() {
    static DrawingLog log;
    return log;
}

// A graph that fills the whole logical plane's left half and polls like a
// real one.
inline void test_graph(DrawSurface& surface, RunControl& run, const GraphOptions&,
                       const CommandParams&, Location) {
    DrawingLog& log = drawing_log();
    ++log.graph_calls;
    Mapping m = surface.dc.mapping();
    log.graph_sizes.push_back(Size{m.device_extent.width, -m.device_extent.height});
    fill_rect(surface, 0, LOGICAL_HEIGHT, LOGICAL_WIDTH / 2, 0, make_rgb(0, 0, 255),
              make_rgb(0, 0, 255));
    if (log.during_graph) {
        log.during_graph(log.graph_calls);
    }
    log.graph_stopped.push_back(run.poll(true));
}

// A movie frame: a red block whose place moves with the frame number.
inline void test_tick(DrawSurface& surface, int, int, const MovieOptions& options, CommandParams&,
                      Location&) {
    DrawingLog& log = drawing_log();
    ++log.tick_calls;
    log.frames.push_back(options.frame_counter);
    fill_rect(surface, 0, LOGICAL_HEIGHT, 100, 650, make_rgb(255, 0, 0), make_rgb(255, 0, 0));
}

// A catalogue with the planetarium dialog's 284 named stars, all of them
// Alpheratz in Andromeda.
inline StarCatalogue named_stars() {
    StarCatalogue catalogue;
    StarRecord star;
    star.name = 86;
    catalogue.stars.assign(284, star);
    return catalogue;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A program directory of its own with only the world map: no city
        // database, nothing of the user's read or written.
        directory = testing::make_scratch_dir("orbisk_shell");
        ASSERT_FALSE(directory.empty());
        std::filesystem::copy_file(std::filesystem::path(ORBISK_DATA_DIR) / "WORLDMAP.pbm",
                                   directory / "WORLDMAP.pbm");
        desk.set_program_directory(directory.string());
        set_desktop(&desk);
        reset_shell_state();
        reset_colors();
        reset_command_table();
        reset_report_state();
        reset_format_settings();
        discard_screen_image();
        free_cities();
        free_star_catalogue();
        reset_dialogs();
        drawing_log() = DrawingLog{};
        desk.set_local_time(LocalDateTime{2024, 3, 15, 21, 30, 10});
    }

    void TearDown() override {
        discard_screen_image();
        report_free(shell().report);
        reset_command_table();
        reset_shell_state();
        free_cities();
        free_star_catalogue();
        reset_dialogs();
        set_desktop(nullptr);
        std::filesystem::remove_all(directory);
    }

    // The window as the program entry creates it, with every message of
    // its creation handled.
    HeadlessWindow& open_window(bool clear_boxes = true) {
        WindowSpec desc{"Orbisk", CLIENT_W, CLIENT_H, menu_resource(), accelerator_resource()};
        window = static_cast<HeadlessWindow*>(desk.create_main_window(desc, WNDPROC));
        EXPECT_NE(window, nullptr);
        hide_scroll_bars(3);
        window->update();
        desk.run_pending();
        if (clear_boxes) {
            desk.clear_message_boxes();
        }
        return *window;
    }

    void command(int id) {
        Message m;
        m.kind = MessageKind::command;
        m.wparam = static_cast<std::uint32_t>(id);
        desk.post_message(m);
        desk.run_pending();
    }

    // Runs `id` with its dialog confirmed (OK pressed).
    void command_ok(int id) {
        desk.queue_dialog_script([](HeadlessDialog& d) { d.press(DIALOG_OK); });
        command(id);
    }

    void command_cancel(int id) {
        desk.queue_dialog_script([](HeadlessDialog& d) { d.press(DIALOG_CANCEL); });
        command(id);
    }

    // The colour of a window pixel.
    Rgb window_pixel(int x, int y) {
        std::unique_ptr<DeviceContext> dc = window->picture()->context();
        return dc->pixel(x, y);
    }

    std::vector<std::string> box_texts() const {
        std::vector<std::string> out;
        for (const MessageBoxRecord& box : desk.message_boxes()) {
            out.push_back(box.text);
        }
        return out;
    }

    bool popup_enabled(int position) const {
        return window->menu_popup_enabled(position).value_or(false);
    }
    bool item_enabled(int command) const {
        return window->menu_item_enabled(command).value_or(false);
    }

    UserFolders user;  // the user's own files: scratch, never the real home
    std::filesystem::path directory;
    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
};

inline const Rgb BLUE = make_rgb(0, 0, 255);
inline const Rgb RED = make_rgb(255, 0, 0);
inline const Rgb WHITE = make_rgb(255, 255, 255);

}  // namespace obk::testing
