// A main window on the in-memory desktop whose drawing is recorded (cells
// of 8 x 16 pixels) or painted on its picture, a pixel-mapped surface on it
// and an empty report buffer, as the shell prepares them before it calls a
// generator.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/string_table.h"
#include "desktop/error_messages.h"
#include "desktop/headless/headless.h"
#include "drawing/surface.h"
#include "format/format.h"
#include "reports/easter_report.h"
#include "reports/report_buffer.h"
#include "reports/static_text_report.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk::testing {

constexpr int CELL_W = RECORDING_CHAR_WIDTH;
constexpr int CELL_H = RECORDING_CHAR_HEIGHT;
constexpr int STOP_COMMAND = 100;

class ReportTest : public ::testing::Test {
protected:
    // A client area of `rows` whole text rows plus `extra` pixels.
    void open_window(int rows, int extra = 8, int columns = 80, bool recording = true) {
        desk.use_recording_window(recording);
        WindowSpec desc;
        desc.title = "Orbisk";
        desc.width = columns * CELL_W + 4;
        desc.height = rows * CELL_H + extra;
        desc.menu = menu_resource();
        desc.accelerators = accelerator_resource();
        window = static_cast<HeadlessWindow*>(desk.create_main_window(
            desc, [this](Window& w, const Message& m) { return procedure(w, m); }));
        ASSERT_NE(window, nullptr);
        desk.run_pending();
        context = window->context();
        surface.emplace(DrawSurface{*context});
        map_surface(*surface, MAP_PIXELS, 0, 0, false);
        if (recording) {
            window->clear_drawing();
        }
    }

    void SetUp() override {
        set_desktop(&desk);
        reset_shell_state();
        reset_report_state();
        reset_format_settings();
        open_window(30);
    }

    void TearDown() override {
        set_progress_listener(nullptr);
        report_free(buffer);
        surface.reset();
        context.reset();
        reset_shell_state();
        set_desktop(nullptr);
    }

    // The command message of Stop (Esc) is what ends a generator.
    virtual std::int32_t procedure(Window& w, const Message& m) {
        if (m.kind == MessageKind::command && m.wparam == STOP_COMMAND) {
            stop_command();
            return 0;
        }
        return desk.default_handling(w, m);
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (std::int32_t k = 0; k < buffer.line_count; ++k) {
            out.emplace_back(report_line(buffer, k));
        }
        return out;
    }

    std::vector<DrawCall> texts() const {
        std::vector<DrawCall> out;
        for (const DrawCall& call : window->drawing()) {
            if (call.op == DrawOp::text_out) {
                out.push_back(call);
            }
        }
        return out;
    }

    // Runs `body` and expects it to end with fatal message `message`.
    template <typename Body>
    void expect_fatal(int message, const char* module, Body body) {
        desk.clear_message_boxes();
        try {
            body();
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalError& e) {
            EXPECT_STREQ(e.module, module);
        }
        ASSERT_FALSE(desk.message_boxes().empty());
        EXPECT_EQ(desk.message_boxes().front().text, load_string(message));
    }

    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
    std::unique_ptr<DeviceContext> context;
    std::optional<DrawSurface> surface;
    ReportBuffer buffer;
};

}  // namespace obk::testing
