// The in-memory desktop with a main window, a pixel-mapped surface on it
// and a report buffer, as the shell prepares them before a generator runs.
// The window is minimised, so that what is measured is the generator's own
// work (astronomy, formatting, storage, the progress estimate) and not the
// drawing of a progress line at each of its hundreds of thousands of steps,
// whose cost is the desktop's.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "astro/site.h"
#include "desktop/headless/headless.h"
#include "drawing/surface.h"
#include "reports/report_buffer.h"
#include "shell/main_window.h"

namespace obk::bench {

class ReportBench {
public:
    ReportBench() {
        set_desktop(&desk);
        reset_shell_state();
        desk.use_recording_window(true);
        WindowSpec desc;
        desc.title = "Orbisk";
        desc.width = 660;
        desc.height = 480;
        window = static_cast<HeadlessWindow*>(desk.create_main_window(
            desc, [this](Window& w, const Message& m) { return desk.default_handling(w, m); }));
        desk.run_pending();
        window->set_minimised(true);
        context = window->context();
        surface.emplace(DrawSurface{*context});
        map_surface(*surface, MAP_PIXELS, 0, 0, false);
    }

    ~ReportBench() {
        surface.reset();
        context.reset();
        set_desktop(nullptr);
    }

    // Runs `generate` once per iteration on an emptied buffer.
    template <typename Generate>
    void run(benchmark::State& state, Generate generate) {
        for (auto _ : state) {
            generate(*surface, buffer);
            benchmark::DoNotOptimize(buffer.line_count);
            state.PauseTiming();
            report_free(buffer);
            state.ResumeTiming();
        }
    }

    HeadlessDesktop desk;
    HeadlessWindow* window = nullptr;
    std::unique_ptr<DeviceContext> context;
    std::optional<DrawSurface> surface;
    ReportBuffer buffer;
};

inline Location new_york() {
    Location location;
    copy_far_string(location.name, sizeof location.name, "New York");
    location.latitude = 40.7142;
    location.lat_hemisphere = LAT_NORTH;
    location.longitude = 74.0064;
    location.lon_hemisphere = LON_WEST;
    location.time_zone = -5.0;
    return location;
}

}  // namespace obk::bench
