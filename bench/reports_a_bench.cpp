// A full year of the Twilight, Moon Apsides and Meteor Showers reports at
// New York, generated into the report buffer on a main window of the
// in-memory desktop drawn as on screen, as the workbench runs them.
#include <benchmark/benchmark.h>

#include <memory>

#include "astro/site.h"
#include "desktop/headless/headless.h"
#include "drawing/surface.h"
#include "reports/meteor_report.h"
#include "reports/moon_apsides_report.h"
#include "reports/report_buffer.h"
#include "reports/twilight_report.h"
#include "shell/shell_run_control.h"

namespace {

using Generator = void (*)(obk::DrawSurface&, obk::RunControl&, obk::Location, std::int16_t,
                           std::int16_t, std::int16_t, obk::ReportBuffer&, int, bool);

// The desktop, surface, site and buffer are set up once, outside the loop, so an iteration times a
// single call of the generator handed in by the registrations below.
void full_year(benchmark::State& state, Generator generator, int phase) {
    obk::HeadlessDesktop desk;
    obk::set_desktop(&desk);
    obk::WindowSpec desc;
    desc.title = "Orbisk";
    desc.width = 640;
    desc.height = 480;
    obk::Window* window = desk.create_main_window(
        desc, [&](obk::Window& w, const obk::Message& m) { return desk.default_handling(w, m); });
    desk.run_pending();
    std::unique_ptr<obk::DeviceContext> dc = window->context();
    obk::DrawSurface surface{*dc};
    obk::map_surface(surface, obk::MAP_PIXELS, 0, 0, false);

    obk::Location site;
    obk::copy_far_string(site.name, sizeof site.name, "New York City");
    // Both coordinates are positive, with the hemisphere held apart, while the time zone carries
    // its own sign: -5.0 is five hours behind UTC.
    site.latitude = 40.714;
    site.lat_hemisphere = obk::LAT_NORTH;
    site.longitude = 74.006;
    site.lon_hemisphere = obk::LON_WEST;
    site.time_zone = -5.0;
    site.elevation = 10;

    obk::ReportBuffer buffer;
    for (auto _ : state) {
        // Months 1 to 12 make the full year. The site goes by value, so a generator cannot alter
        // the one the next iteration uses.
        generator(surface, obk::shell_run_control(), site, 2024, 1, 12, buffer, phase, false);
        benchmark::DoNotOptimize(buffer.line_count);
        // Emptying the buffer happens with the clock stopped, so its cost is not counted and the
        // next iteration does not start with old lines.
        state.PauseTiming();
        obk::report_free(buffer);
        state.ResumeTiming();
    }
    // The current desktop is a local object, so the global pointer is cleared before it is
    // destroyed.
    obk::set_desktop(nullptr);
}

}  // namespace

BENCHMARK_CAPTURE(full_year, twilight, obk::report_twilight, obk::PHASE_TWILIGHT)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(full_year, moon_apsides, obk::report_moon_apsides, obk::PHASE_MOON_APSIDES)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(full_year, meteor_showers, obk::report_meteor_showers, obk::PHASE_METEOR_SHOWERS)
    ->Unit(benchmark::kMillisecond);
