/*
 * Plots a month of waves, each chosen moon's offset from Jupiter against the day, over a frame, a
 * planet band and a day axis that are drawn first. A single loop over the samples computes the
 * satellites' places together and adds one segment to each chosen moon's wave, so the waves grow
 * side by side from left to right. The last point and direction of each wave are carried from
 * sample to sample in a Wave. A stop request is looked for before every sample and leaves the
 * waves cut off there.
 */
#include "graphs/jupiter_moons_graph.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/calendar.h"
#include "astro/jupiter.h"
#include "base/string_table.h"
#include "drawing/colors.h"
#include "drawing/graph_frame.h"
#include "drawing/label_placement.h"
#include "format/names.h"

namespace obk {

namespace {

constexpr int STR_TITLE = 0;
constexpr int STR_MOON_LEGEND = 1;
constexpr int STR_WEST = 2;
constexpr int STR_EAST = 3;
constexpr int STR_DAY_AXIS = 4;

constexpr int SLOT_JUPITER = 6;
// Thirty Jupiter radii each side of the centre line fill the plot's height.
constexpr double RADII_EACH_SIDE = 30.0;
// Samples every 3 hours.
constexpr int SAMPLES_PER_DAY = 8;

// The direction of a wave's last step.
enum class Trend { rising, falling, unknown };

// The end of one moon's curve so far. An x of -1 means that nothing has been plotted yet, so the
// first sample only sets the point and draws no line.
struct Wave {
    int x = -1;
    int y = 0;
    Trend trend = Trend::unknown;
};

}  // namespace

void graph_jupiter_moons(RunControl& run, const GraphOptions& options, std::int16_t year,
                         std::int16_t month, SmallSet moons, bool number_moons,
                         const Location& site, DrawSurface& surface) {
    const int days = days_in_month(month, year);
    std::string month_name;
    load_month_name(month, month_name);
    remove_blanks(month_name);

    const int cw = char_width(surface);
    const int lh = line_height(surface);
    GraphLayout layout = make_graph_layout(surface, 3, 5);
    // Whole units per day keep the day columns equally wide, and the width is then cut to a
    // multiple of them: 1000 units shared by 31 days give 32 a day and a width of 992.
    const int column = (LOGICAL_WIDTH - 2 * layout.left) / days;
    layout.width = static_cast<std::int16_t>(column * days);
    const int left = layout.left;
    const int bottom = layout.bottom;
    const int width = layout.width;
    const int height = layout.height;
    // Logical units per Jupiter radius: a plot 600 high gives 10, and the band then reaches 10
    // units to each side of the centre, the size of the planet's disc.
    const double scale = height / 2.0 / RADII_EACH_SIDE;

    const std::string title = format_string(STR_TITLE, month_name.c_str(), static_cast<int>(year));
    draw_graph_title(surface, layout, title, 1);
    draw_text_centred(surface, left + width / 2, LOGICAL_HEIGHT - 2 * lh,
                      load_string(STR_MOON_LEGEND));
    draw_x_axis_title(surface, layout, load_string(STR_DAY_AXIS));
    // The offsets are positive to the east of the planet, so "E" stands in
    // the upper quarter, on the side the positive offsets run to, and "W" in
    // the lower one.
    draw_text_vertical(surface, left - 2 * cw, LOGICAL_HEIGHT - height / 4 - bottom,
                       load_string(STR_EAST));
    draw_text_vertical(surface, left - 2 * cw, LOGICAL_HEIGHT - (height / 4) * 3 - bottom,
                       load_string(STR_WEST));

    const int centre = height / 2 + bottom;
    const int band = nearest_long(scale);
    draw_frame(surface, left + 1, centre + band, left + width, centre - band, false,
               PALETTE[static_cast<std::size_t>(slot_color(SLOT_JUPITER))]);
    draw_frame(surface, left, bottom + height, left + width, bottom, false,
               desktop().system_colour(SystemColour::window_text));
    surface.dc.set_background_transparent(true);
    draw_day_axis(days, column, left, bottom, height, 0, lh, surface, options);

    const JulianDay first_day = julian_day(1.0, month, year);
    // Serves a site without a named zone: at zone -5 the month starts 5/24 day after first_day, at
    // 05:00 UT.
    const JulianDay start = first_day - site.time_zone / 24.0;
    Wave waves[SATELLITE_COUNT];
    // The numbers stay inside the plot and clear of each other.
    LabelPlacer numbers(LabelBox{left, bottom, left + width, bottom + height});
    SatellitePlaces sat;
    for (int sample = 0; sample < days * SAMPLES_PER_DAY; ++sample) {
        if (run.poll(true)) {
            return;
        }
        const double t = static_cast<double>(sample) / SAMPLES_PER_DAY;
        jupiter_satellites(site.zone ? ut_from_local(site, first_day + t) : start + t, sat);
        const int x = left + static_cast<int>(std::trunc(column * t));
        for (int moon = 0; moon < SATELLITE_COUNT; ++moon) {
            if (!small_set_has(moons, moon)) {
                continue;
            }
            select_curve_pen(surface, SLOT_IO + moon);
            const double offset = sat[static_cast<std::size_t>(moon)].x;
            // The two subtractions make y grow with the offset, so 0 lies half the plot height
            // below LOGICAL_HEIGHT - bottom and a positive offset lies higher.
            const int y = LOGICAL_HEIGHT - nearest_long(bottom + height / 2 - offset * scale);
            Wave& wave = waves[moon];
            if (wave.x >= 0) {
                draw_line(surface, wave.x, wave.y, x, y);
                Trend trend = wave.trend;
                // An equal y keeps the old trend, so a flat step at the crest is not taken for a
                // turn. The turn shows only at the first sample past the crest, and the number is
                // placed by that point.
                if (y > wave.y) {
                    trend = Trend::rising;
                } else if (y < wave.y) {
                    trend = Trend::falling;
                }
                // A turn of the wave is a greatest elongation; on the first
                // day the wave's direction is not yet known.
                if (trend != wave.trend && t > 1.0 && number_moons) {
                    const std::string number = std::to_string(moon + 1);
                    place_label(surface, numbers, x - text_width(surface, number) / 2, y + lh,
                                Point{x, y}, number);
                }
                wave.trend = trend;
            }
            wave.x = x;
            wave.y = y;
        }
    }
}

}  // namespace obk
