// A main window on the in-memory desktop (a raster picture, so that Stop
// can keep it as the screen image), a pixel-mapped surface on it, an empty report buffer and the
// shell's state as a command leaves it just before it calls its generator. Esc and the Stop command
// reach the generator through the shell's own Stop handling.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astro/site.h"
#include "astro/sun.h"
#include "desktop/headless/headless.h"
#include "drawing/surface.h"
#include "format/format.h"
#include "reports/report_buffer.h"
#include "shell/main_window.h"
#include "shell/menu_resources.h"

namespace obk::testing {

constexpr int STOP_COMMAND = 100;

// Latitude north positive, longitude east positive, degrees; zone hours.
inline Location make_site(const char* name, double latitude, double longitude, double zone,
                          std::int16_t elevation = 0) {
    Location location;
    copy_far_string(location.name, sizeof location.name, name);
    location.latitude = latitude < 0.0 ? -latitude : latitude;
    location.lat_hemisphere = latitude < 0.0 ? LAT_SOUTH : LAT_NORTH;
    location.longitude = longitude < 0.0 ? -longitude : longitude;
    location.lon_hemisphere = longitude < 0.0 ? LON_WEST : LON_EAST;
    location.time_zone = zone;
    location.elevation = elevation;
    return location;
}

inline std::string centred(const std::string& title) {
    std::string line = title;
    centre_line(line);
    return line;
}

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desk);
        reset_shell_state();
        reset_report_state();
        reset_format_settings();
        reset_sun_memo();
        WindowSpec desc;
        desc.title = "Orbisk";
        desc.width = 660;
        desc.height = 480;
        desc.menu = menu_resource();
        desc.accelerators = accelerator_resource();
        window = static_cast<HeadlessWindow*>(desk.create_main_window(
            desc, [this](Window& w, const Message& m) { return procedure(w, m); }));
        ASSERT_NE(window, nullptr);
        desk.run_pending();
        context = window->context();
        surface.emplace(DrawSurface{*context});
        map_surface(*surface, MAP_PIXELS, 0, 0, false);
    }

    void TearDown() override {
        set_progress_listener(nullptr);
        report_free(buffer);
        surface.reset();
        context.reset();
        reset_shell_state();
        set_desktop(nullptr);
    }

    std::int32_t procedure(Window& w, const Message& m) {
        if (m.kind == MessageKind::command && m.wparam == STOP_COMMAND) {
            stop_command();
            return 0;
        }
        return desk.default_handling(w, m);
    }

    // Calls `action` at the n-th progress line (counting from 1).
    void at_progress(int n, std::function<void()> action) {
        set_progress_listener([count = 0, n, action](const std::string&) mutable {
            if (++count == n) {
                action();
            }
        });
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (std::int32_t k = 0; k < buffer.line_count; ++k) {
            out.emplace_back(report_line(buffer, k));
        }
        return out;
    }

    int page_breaks() const {
        int n = 0;
        for (std::int32_t k = 0; k < buffer.line_count; ++k) {
            n += is_page_break(report_line(buffer, k)) ? 1 : 0;
        }
        return n;
    }

    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
    std::unique_ptr<DeviceContext> context;
    std::optional<DrawSurface> surface;
    ReportBuffer buffer;
};

}  // namespace obk::testing
