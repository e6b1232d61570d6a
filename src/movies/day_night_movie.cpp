/*
 * Paints the world map with its sunlit part marked and moves the moment shown by one step per
 * tick. A tick fetches the scaled map, advances the clock, derives the Sun's declination and
 * subsolar column, and turns the declination into a table of half-widths that is painted as bands.
 * The map, the caption and an inverted copy to the window follow. The table steps depend on their
 * order: the trace clears the table, the polar fill looks for rows still empty, then the bands are
 * drawn. The clock lives in a file-wide state between ticks, so frame 0 must come first to set it.
 */
#include "movies/day_night_movie.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "astro/coords.h"
#include "astro/sun.h"
#include "base/errors.h"
#include "base/paths.h"
#include "base/string_table.h"
#include "base/text_format.h"
#include "drawing/image_store.h"
#include "drawing/label_placement.h"
#include "format/clock.h"
#include "format/format.h"
#include "movies/movie_engine.h"

namespace obk {

namespace {

constexpr const char* MODULE = "dn_movie";
constexpr int MSG_GDI_ERROR = 693;

constexpr int STR_DAY_NIGHT = 186;
constexpr int STR_DATE_TIME_SPEED = 187;
constexpr std::size_t TEXT_LIMIT = 80;

// The terminator is traced from -90 to 90 degrees along its circle in 100
// steps of 1.8 degrees.
constexpr int TERMINATOR_STEPS = 100;
// Rows of the polar cap lit beyond the last row without a band.
constexpr int POLAR_MARGIN_ROWS = 3;
// Rows are 750 / 175 = 4.3 units high; a band 5 high overlaps the next so
// that no gap shows.
constexpr int BAND_HEIGHT = 5;

struct DayNightState {
    // `ut` is the moment shown; `reading` is the computer clock at the last tick, from which the
    // real-time step takes its difference.
    MovieClock clock;
};

DayNightState state;

// `line` comes from the caller's __LINE__, so the error points to the failed call and not to this
// helper.
void check_gdi(bool ok, long line) {
    fail_if(!ok, MSG_GDI_ERROR, MODULE, line);
}

// Writes the half-width for `row` at entry 175 - row, the order draw_lit_bands reads back. A width
// of 0 becomes 1, so a row the terminator touches keeps a thin band and stays distinct from -1,
// the mark for no band.
void set_entry(LitTable& table, int row, int half_width) {
    int entry = MAP_ROWS - row;
    // Row 0 (a point within about a degree of a pole) lies outside the table.
    if (entry < 0 || entry >= MAP_ROWS) {
        return;
    }
    table[static_cast<std::size_t>(entry)] =
        static_cast<std::int16_t>(half_width == 0 ? 1 : half_width);
}

// The world map stretched over the whole logical surface of a picture of
// `width` x `height` pixels, kept in the image store's slot 1.
Picture& scaled_map(int width, int height) {
    Picture* kept = image_slot(DAY_NIGHT_IMAGE_SLOT);
    // The kept map serves only while its pixel size matches; after a change of size it is built
    // again and replaces the old one in the slot.
    if (kept != nullptr && kept->size() == Size{width, height}) {
        return *kept;
    }
    std::unique_ptr<Picture> worldmap = desktop().load_picture(world_map_path());
    check_gdi(worldmap != nullptr, __LINE__);
    Size source = worldmap->size();
    check_gdi(source.width > 0 && source.height > 0, __LINE__);
    std::unique_ptr<DeviceContext> source_dc = worldmap->context();
    check_gdi(source_dc != nullptr, __LINE__);

    std::unique_ptr<Picture> map = desktop().create_picture(width, height);
    check_gdi(map != nullptr, __LINE__);
    {
        std::unique_ptr<DeviceContext> dc = map->context();
        check_gdi(dc != nullptr, __LINE__);
        DrawSurface surface{*dc};
        map_surface(surface, MAP_LOGICAL, width, height, false);
        const Rgb black = make_rgb(0, 0, 0);
        // XOR onto black is a plain copy, since a pixel XOR 0 is itself. Without this fill,
        // whatever the new picture held would mix into the map.
        fill_rect(surface, 0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT, black, black);
        // y grows upward on the surface: the source is read from its last
        // row up, so the map stands upright.
        check_gdi(dc->stretch_copy(Rect{0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT}, *source_dc,
                                   Rect{0, source.height - 1, source.width, -1},
                                   StretchMode::keep_white, RasterOp::xor_source),
                  __LINE__);
    }
    // The slot takes over ownership below, so the address is noted first. The check that the slot
    // returns this same picture guards the reference handed back, which would dangle if the slot
    // had not kept it.
    Picture* made = map.get();
    set_image_slot(DAY_NIGHT_IMAGE_SLOT, std::move(map));
    check_gdi(image_slot(DAY_NIGHT_IMAGE_SLOT) == made, __LINE__);
    return *made;
}

}  // namespace

std::string world_map_path() {
    return path_in_directory(desktop().program_directory(), WORLDMAP_FILE);
}

// Each row is placed first, then its backing is filled, then its text is drawn, so the backing
// cannot cover its own letters. The title goes first, one line height above the date line, and
// both share one placer so that the second is placed with the first known.
void draw_caption(DrawSurface& surface, const std::string& title, const std::string& date_line) {
    const int cw = char_width(surface);
    const int lh = line_height(surface);
    LabelPlacer lines(LabelBox{0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT});
    const Rgb background = desktop().system_colour(SystemColour::window);
    const std::pair<const std::string&, int> rows[] = {{title, 2 * lh}, {date_line, lh}};
    for (const auto& [text, y] : rows) {
        const LabelBox box = lines.place(text_box(surface, cw, y, text), Point{cw, y});
        // A character's width of backing each side keeps stray coast pixels
        // off the first and last letters.
        const LabelBox backing =
            clamp_box(LabelBox{box.left - cw, box.low, box.right + cw, box.high}, lines.area());
        fill_rect(surface, backing.left, backing.low, backing.right, backing.high, background,
                  background);
        draw_label(surface, box, text);
    }
}

// Steps 1 to 3 add a fixed number of days times `step`; real time ignores `step`. A whole month
// raises the month number and keeps the day: 31 January 12:00 splits into day 31 and fraction 0.5,
// is counted as 31 February, and so lands on 3 March 12:00 in a common year.
JulianDay day_night_step(JulianDay jd, JulianDay previous, JulianDay now, int index, double step) {
    switch (index) {
    case STEP_REAL_TIME:
        return jd + (now - previous);
    case STEP_HOUR:
        return jd + 1.0 / 24.0 * step;
    case STEP_DAY:
        return jd + 1.0 * step;
    case STEP_WEEK:
        return jd + 7.0 * step;
    case STEP_MONTH: {
        // The inner call leaves `step` at its default of 1, so it takes the whole-month path and
        // the recursion ends there. From 15 January with a step of 0.25 the move is 31 * 0.25 =
        // 7.75 days.
        if (step < 1.0) {
            // The share of this moment's month: the length to the same day
            // and time next month.
            return jd + (day_night_step(jd, previous, now, STEP_MONTH) - jd) * step;
        }
        CalendarDate date = calendar_from_jd(jd);
        double whole_day = std::trunc(date.day);
        double fraction = date.day - whole_day;
        int month = date.month + 1;
        int year = date.year;
        // December runs over into January of the next year.
        if (month > 12) {
            month = 1;
            ++year;
        }
        return julian_day(whole_day, static_cast<std::int16_t>(month),
                          static_cast<std::int16_t>(year)) +
               fraction;
    }
    default:
        return jd;
    }
}

// Walks the terminator as a great circle and notes, for each row it crosses, how far in columns it
// stands from the Sun's meridian. For declination 23 the first point (f = -90) has latitude -67,
// giving row 152 and entry 23 with the full width of 160; entries 0 to 22 stay -1 for
// fill_polar_day.
void lit_half_widths(double declination, LitTable& table) {
    table.fill(-1);
    // The trace runs mirrored north to south: the negated declination goes with the row formula
    // below, where latitude -90 gives row 175, the northern top of the map. Changing the sign in
    // only one of the two places would light the wrong pole.
    const double d_neg = -declination;
    const double sin_d = sin_deg(d_neg);
    const double cos_d = cos_deg(d_neg);
    int previous_row = 0;
    int previous_width = 0;
    for (int k = 0; k <= TERMINATOR_STEPS; ++k) {
        const double f = -90.0 + 180.0 * k / TERMINATOR_STEPS;
        const double sin_f = sin_deg(f);
        const double cos_f = cos_deg(f);
        const double latitude = asin_deg(sin_f * cos_d);
        const double m = -sin_f * sin_d;
        // With both parts zero the angle has no direction. This needs a zero cosine, at an end of
        // the trace, together with a Sun on the equator; 0 is taken there.
        const double offset = (m == 0.0 && cos_f == 0.0) ? 0.0 : atan2_deg(m, cos_f);
        const int row =
            static_cast<int>(std::trunc(MAP_ROWS - (MAP_ROWS / 180.0) * (90.0 + latitude)));
        const int width = static_cast<int>(std::trunc(offset * FULL_BAND / 180.0));
        if (k > 0) {
            if (row == previous_row) {
                set_entry(table, row, width);
            } else {
                // Integer division drops the remainder: from width 80 to 85 over 3 rows the slope
                // is 1, so the rows get 80, 81 and 82. The loop stops before `row`, which the next
                // segment sets as its own start, so the error does not build up.
                const int slope = (width - previous_width) / (row - previous_row);
                const int direction = row > previous_row ? 1 : -1;
                for (int w = previous_row; w != row; w += direction) {
                    set_entry(table, w, previous_width + nearest_long((w - previous_row) * slope));
                }
            }
        }
        previous_row = row;
        previous_width = width;
    }
}

// Needs the table as lit_half_widths left it, because rows still at -1 mark the cap. The
// declination is folded first, so 337 counts as -23 and selects the south. Both loops check the
// index, so a cap that reached the far end would not run out of the table.
void fill_polar_day(LitTable& table, double declination) {
    const bool north = fold_to_latitude(declination) >= 0.0;
    const int step = north ? 1 : -1;
    int i = north ? 0 : MAP_ROWS - 1;
    while (i >= 0 && i < MAP_ROWS && table[static_cast<std::size_t>(i)] == -1) {
        table[static_cast<std::size_t>(i)] = FULL_BAND;
        i += step;
    }
    for (int n = 0; n < POLAR_MARGIN_ROWS && i >= 0 && i < MAP_ROWS; ++n, i += step) {
        table[static_cast<std::size_t>(i)] = FULL_BAND;
    }
}

// Splits the moment into a calendar day and hours for the Sun's place and the sidereal time.
// `declination` may be null when only the column is wanted.
double subsolar_column(JulianDay ut, double* declination) {
    CalendarDate date = calendar_from_jd(ut);
    const auto day = static_cast<std::int16_t>(std::floor(date.day));
    const double hours = (date.day - day) * 24.0;
    double ra = 0.0;
    double dec = 0.0;
    double longitude = 0.0;
    double distance = 0.0;
    double semidiameter = 0.0;
    double anomaly = 0.0;
    sun_position(hours, day, date.month, date.year, true, &ra, &dec, &longitude, &distance,
                 &semidiameter, &anomaly);
    const double gst = ut_to_gst(hours, day, date.month, date.year);
    if (declination != nullptr) {
        *declination = dec;
    }
    // Right ascension less sidereal time is the Sun's longitude in hours, 15 degrees each. When
    // both are equal the Sun stands over Greenwich, and 180 * 321 / 360 gives column 160.5.
    return normalize_degrees((ra - gst) * 15.0 + 180.0) * MAP_GRID_COLUMNS / 360.0;
}

// The brush is selected between saving and restoring the context's state, so later drawing on the
// same surface does not inherit it.
void draw_lit_bands(const LitTable& table, double subsolar, DrawSurface& surface) {
    check_gdi(surface.dc.save_state(), __LINE__);
    check_gdi(surface.dc.select_brush(
                  Brush{HATCH_SOLID, desktop().system_colour(SystemColour::window_text)}),
              __LINE__);
    auto band = [&](int first, int last, int row) {
        int x = mul_div(static_cast<std::int16_t>(first), LOGICAL_WIDTH, MAP_DRAWN_COLUMNS);
        int y = mul_div(static_cast<std::int16_t>(row), LOGICAL_HEIGHT, MAP_ROWS) - 1;
        // The extra unit makes up for rounding and keeps a band at least one unit wide when
        // `first` equals `last`.
        int w =
            mul_div(static_cast<std::int16_t>(last - first), LOGICAL_WIDTH, MAP_DRAWN_COLUMNS) + 1;
        surface.dc.fill(Rect{x, y, x + w, y + BAND_HEIGHT}, RasterOp::pattern);
    };
    const int centre = static_cast<int>(std::trunc(subsolar));
    for (int i = 0; i < MAP_ROWS; ++i) {
        const int c = table[static_cast<std::size_t>(i)];
        if (c == -1) {
            continue;
        }
        const int row = MAP_ROWS - i;
        // Brings the left edge into 0..320 even when it lies west of column 0; C++ remainders keep
        // the sign of a negative number, hence the second pass.
        const int start = ((centre - c + MAP_GRID_COLUMNS) % MAP_GRID_COLUMNS + MAP_GRID_COLUMNS) %
                          MAP_GRID_COLUMNS;
        // Centre 160 with half-width 80 starts at 80 and fits in one band, 80 to 239. Centre 300
        // starts at 220 and would end at 380, so it is split into 220 to 320 and 0 to 60.
        if (start + 2 * c <= MAP_DRAWN_COLUMNS) {
            band(start, start + 2 * c - 1, row);
        } else {
            band(start, MAP_DRAWN_COLUMNS, row);
            band(0, start + 2 * c - MAP_DRAWN_COLUMNS, row);
        }
    }
    check_gdi(surface.dc.restore_state(), __LINE__);
}

void day_night_tick(const Location& location, int day, int month, int year, double hours, int step,
                    DrawSurface& window, int width, int height, std::uint32_t frame_counter,
                    double share) {
    // Fetched before the frame is begun, so a map that cannot be loaded stops the tick before any
    // drawing.
    Picture& map = scaled_map(width, height);
    std::unique_ptr<DeviceContext> map_dc = map.context();
    check_gdi(map_dc != nullptr, __LINE__);
    DrawSurface map_view{*map_dc};
    map_surface(map_view, MAP_LOGICAL, width, height, false);
    std::unique_ptr<MovieFrame> frame = begin_movie_frame(window, width, height, DAY_NIGHT, false);
    DrawSurface& surface = frame->surface;

    // One reading of the computer's clock per tick, so that real time loses
    // nothing between the step and the next tick.
    const JulianDay now = elapsed_clock_day();
    if (frame_counter == 0) {
        state.clock.ut = movie_start_time(day, month, year, hours, location);
    } else {
        state.clock.ut = hold_in_movie_years(
            state.clock.ut, day_night_step(state.clock.ut, state.clock.reading, now, step, share));
    }
    // Stored after the step has used the old reading; stored earlier, the real-time difference
    // would be zero.
    state.clock.reading = now;

    double declination = 0.0;
    const double subsolar = subsolar_column(state.clock.ut, &declination);
    LitTable table{};
    lit_half_widths(declination, table);
    fill_polar_day(table, declination);
    draw_lit_bands(table, subsolar, surface);

    // The clock runs in UT; only the caption is turned back to the site's local time.
    CalendarDate local = calendar_from_jd(local_from_ut(location, state.clock.ut));
    const double local_day = std::floor(local.day);
    const std::string date_line =
        fill_string(STR_DATE_TIME_SPEED,
                    format_date(static_cast<int>(local_day), local.month, local.year),
                    format_hours_minutes((local.day - local_day) * 24.0), speed_name(step))
            .substr(0, TEXT_LIMIT);

    // The map's black ground leaves the bands as they are, while its white coastlines flip the
    // pixels below them and so show on lit and dark parts alike.
    check_gdi(frame->context->block_copy(Rect{0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT}, *map_dc,
                                         Point{0, 0}, RasterOp::xor_source),
              __LINE__);
    // Drawn after the map, since the XOR would otherwise cut coastlines through the letters.
    draw_caption(surface, load_string(STR_DAY_NIGHT).substr(0, TEXT_LIMIT), date_line);
    check_gdi(window.dc.block_copy(Rect{0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT}, *frame->context,
                                   Point{0, 0}, RasterOp::invert_source),
              __LINE__);
    // Gives up only the drawing context; the map picture itself stays in its image slot for the
    // next tick.
    map_dc.reset();
    end_movie_frame(std::move(frame));
}

JulianDay day_night_time() {
    return state.clock.ut;
}

void reset_day_night_movie() {
    state = DayNightState{};
}

}  // namespace obk
