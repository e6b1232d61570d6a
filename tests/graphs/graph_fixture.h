// A 1000 x 750 recording surface in logical mapping, so that logical units
// are device pixels and the fixed font measures 8 x 16 (cw, lh), on the
// in-memory desktop with the shell's state reset; helpers that read the
// curves and texts back out of the drawing.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astro/site.h"
#include "astro/sun.h"
#include "desktop/headless/headless.h"
#include "desktop/headless/recording.h"
#include "drawing/colors.h"
#include "drawing/surface.h"
#include "shell/main_window.h"

namespace obk::testing {

constexpr int CW = RECORDING_CHAR_WIDTH;
constexpr int LH = RECORDING_CHAR_HEIGHT;

inline Location site_at(double latitude, std::uint8_t lat_hemisphere, double longitude,
                        std::uint8_t lon_hemisphere, double time_zone) {
    Location site;
    site.latitude = latitude;
    site.lat_hemisphere = lat_hemisphere;
    site.longitude = longitude;
    site.lon_hemisphere = lon_hemisphere;
    site.time_zone = time_zone;
    return site;
}

// New York, the site of the examples.
inline Location new_york() {
    return site_at(40.0 + 42.0 / 60 + 51.0 / 3600, LAT_NORTH, 74.0 + 23.0 / 3600, LON_WEST, -5.0);
}

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_desktop(&desk);
        reset_shell_state();
        reset_colors();
        reset_sun_memo();
        build_pens();
        fresh_surface();
    }
    void TearDown() override {
        surface.reset();
        context.reset();
        free_pens();
        set_desktop(nullptr);
    }

    void fresh_surface() {
        surface.reset();
        context = std::make_unique<RecordingContext>(Size{1000, 750});
        surface.emplace(DrawSurface{*context});
        map_surface(*surface, MAP_LOGICAL, 1000, 750, true);
    }

    const DrawLog& log() const { return context->calls(); }

    // Every segment drawn in the pen of `slot`'s colour.
    std::vector<DrawCall> segments_of(int slot) const {
        std::vector<DrawCall> found;
        for (const DrawCall& call : context->calls_of(DrawOp::polyline)) {
            if (call.pen.colour == PALETTE[static_cast<std::size_t>(slot_color(slot))]) {
                found.push_back(call);
            }
        }
        return found;
    }

    // The points of a curve drawn as joined segments, in drawing order.
    std::vector<Point> curve_of(int slot) const {
        std::vector<Point> points;
        for (const DrawCall& call : segments_of(slot)) {
            if (points.empty()) {
                points.push_back(call.points.front());
            }
            points.push_back(call.points.back());
        }
        return points;
    }

    // True when each segment starts where the one before ended.
    bool joined(int slot) const {
        const std::vector<DrawCall> segments = segments_of(slot);
        for (std::size_t k = 1; k < segments.size(); ++k) {
            if (!(segments[k].points.front() == segments[k - 1].points.back())) {
                return false;
            }
        }
        return true;
    }

    std::vector<DrawCall> texts() const { return context->calls_of(DrawOp::text_out); }

    std::optional<DrawCall> text_call(const std::string& text) const {
        for (const DrawCall& call : texts()) {
            if (call.text == text) {
                return call;
            }
        }
        return std::nullopt;
    }

    // All of a drawing as text, for comparing two drawings.
    std::vector<std::string> described() const {
        std::vector<std::string> out;
        for (const DrawCall& call : log()) {
            out.push_back(describe(call));
        }
        return out;
    }

    HeadlessDesktop desk;
    std::unique_ptr<RecordingContext> context;
    std::optional<DrawSurface> surface;
};

}  // namespace obk::testing
