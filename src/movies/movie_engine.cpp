/*
 * Gives the movies their common machinery: stepping the simulated clock, laying out the scene,
 * drawing a frame off screen and writing the text panel beside it. A tick advances its clock with
 * tick_movie_clock, gets a cleared frame from begin_movie_frame, copies the trails in, draws,
 * shows the frame and ends it. The clock belongs to the caller; the state shared here is a pointer
 * to the trails picture, which the image store owns. begin_movie_frame creates, replaces or
 * releases that picture, so it must run before the trails are copied or drawn on.
 */
#include "movies/movie_engine.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "astro/coords.h"
#include "base/errors.h"
#include "base/string_table.h"
#include "drawing/colors.h"
#include "drawing/image_store.h"
#include "format/format.h"

namespace obk {

namespace {

constexpr const char* MODULE = "movies";
constexpr int MSG_GDI_ERROR = 693;
constexpr int MSG_NO_TRAILS_MEMORY = 866;

constexpr int SPEED_LIMIT = 64;
constexpr int LAST_STEP = 4;
constexpr double ZOOM_FACTOR = 1.5;
constexpr double NARROWEST_VIEW = 5.0;
constexpr double WIDEST_VIEW = 90.0;

constexpr double TURBO_FACTOR = 1000.0;
constexpr double MINUTES_PER_DAY = 1440.0;

constexpr int SCENE_MAX = 750;
constexpr int PANEL_CHARS = 22;
constexpr int TEXT_LIMIT = 80;

constexpr int FIRST_MOVIE_COMMAND = 61;
// Commands 61..67 in order: Day/Night, Ecliptic Top, Ecliptic Side,
// Planetarium, Jupiter Side, Jupiter Top, Binary Star.
constexpr MovieKind KIND_OF_COMMAND[] = {DAY_NIGHT,    ECLIPTIC_TOP, ECLIPTIC_SIDE, PLANETARIUM,
                                         JUPITER_SIDE, JUPITER_TOP,  BINARY_STAR};

// Panel texts (string numbers).
constexpr int STR_ECLIPTIC = 132;
constexpr int STR_PLANETARIUM = 133;
constexpr int STR_JUPITER = 134;
constexpr int STR_BINARY_STAR = 135;
constexpr int STR_DATE = 136;
constexpr int STR_TIME = 137;
constexpr int STR_JULIAN_DATE = 138;
constexpr int STR_THETA = 139;
constexpr int STR_RHO = 140;
constexpr int STR_RA = 141;
constexpr int STR_DEC = 142;
constexpr int STR_GST = 143;
constexpr int STR_LST = 144;
constexpr int STR_ALT = 145;
constexpr int STR_AZI = 146;
constexpr int STR_TURBO_ON = 147;
constexpr int STR_TURBO_OFF = 148;
constexpr int STR_TRACKING_ON = 149;
constexpr int STR_TRACKING_OFF = 150;
constexpr int STR_VIEW_ANGLE = 151;
constexpr int STR_TIME_SPEED = 152;
// Four consecutive strings, one per moon, reached as STR_FIRST_MOON + moon: 124 to 127.
constexpr int STR_FIRST_MOON = 124;

// Declared ahead because the engine state points to the class while the class's destructor uses
// the engine state.
class TrailsPicture;

struct MovieEngineState {
    // In the image store while it exists; the store owns it.
    TrailsPicture* trails = nullptr;
};

MovieEngineState engine;

// Turns a refused drawing call into error 693, reported with the caller's line, so callers pass
// __LINE__ themselves.
void check_gdi(bool ok, long line) {
    fail_if(!ok, MSG_GDI_ERROR, MODULE, line);
}

// The trails picture as the image store holds it.  The store deletes the
// engine's memory surface (its context) before the picture; the picture's
// own end then drops the surface over that context and stops the drawing
// layer from drawing outlines on it.
class TrailsPicture : public Picture {
public:
    explicit TrailsPicture(std::unique_ptr<Picture> bitmap) : bitmap_(std::move(bitmap)) {}
    TrailsPicture(const TrailsPicture&) = delete;
    TrailsPicture& operator=(const TrailsPicture&) = delete;
    ~TrailsPicture() override {
        // Only the registered picture clears the registration. One that is deleted before
        // create_trails has finished with it leaves the state alone.
        if (engine.trails == this) {
            engine.trails = nullptr;
            set_trails_surface(nullptr);
        }
    }

    // The surface over the store's memory surface, which draws on this picture.
    void attach(DeviceContext& memory) {
        surface_ = std::make_unique<DrawSurface>(DrawSurface{memory});
    }
    // Valid only after attach, as surface_ is null until then; create_trails therefore attaches
    // before it publishes the picture in engine.trails.
    DrawSurface& surface() { return *surface_; }

    Size size() const override { return bitmap_->size(); }
    bool monochrome() const override { return bitmap_->monochrome(); }
    std::unique_ptr<DeviceContext> context() override { return bitmap_->context(); }
    // The copy is of the plain bitmap and not a TrailsPicture, so deleting it cannot end the
    // trails.
    std::unique_ptr<Picture> clone() const override { return bitmap_->clone(); }
    bool save_png(const std::string& path) const override { return bitmap_->save_png(path); }
    std::optional<std::string> png_bytes() const override { return bitmap_->png_bytes(); }

private:
    // Declared before surface_ and so destroyed after it: the surface goes first, then the bitmap.
    std::unique_ptr<Picture> bitmap_;
    std::unique_ptr<DrawSurface> surface_;
};

void release_trails() {
    if (engine.trails != nullptr) {
        // The store owns the picture; emptying the slot deletes it.
        set_image_slot(TRAIL_IMAGE_SLOT, nullptr);
    }
    // Repeats what the destructor does for a registered picture, and also covers the case where
    // there was none, so both pointers are null on return in every case.
    engine.trails = nullptr;
    set_trails_surface(nullptr);
}

Rgb window_colour() {
    return desktop().system_colour(SystemColour::window);
}
Rgb window_text_colour() {
    return desktop().system_colour(SystemColour::window_text);
}

// A picture of the window's drawing size, mapped and cleared as every
// movie picture starts.
void clear_movie_surface(DrawSurface& surface, int width, int height) {
    // The mapping has to be set first, since the fill below is given in logical units.
    map_surface(surface, MAP_LOGICAL, width, height, true);
    fill_rect(surface, 0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT, window_colour(), window_colour());
}

void create_trails(int width, int height, MovieKind kind) {
    std::unique_ptr<Picture> bitmap = desktop().create_picture(width, height);
    fail_if(bitmap == nullptr, MSG_NO_TRAILS_MEMORY, MODULE, __LINE__);
    auto owned = std::make_unique<TrailsPicture>(std::move(bitmap));
    // Kept as a plain pointer because ownership passes to the image store on the next line; the
    // check after it confirms that the slot really holds this picture.
    TrailsPicture* trails = owned.get();
    set_image_slot(TRAIL_IMAGE_SLOT, std::move(owned));
    check_gdi(image_slot(TRAIL_IMAGE_SLOT) == trails, __LINE__);
    std::unique_ptr<DeviceContext> memory = trails->context();
    check_gdi(memory != nullptr, __LINE__);
    set_memory_surface(std::move(memory));
    check_gdi(memory_surface() != nullptr, __LINE__);
    // The surface is built over the context the store now holds, not over the local pointer, which
    // has been moved from.
    trails->attach(*memory_surface());
    // Set only when the surface exists, because movie_trails_surface dereferences it as soon as
    // this pointer is not null.
    engine.trails = trails;

    DrawSurface& surface = trails->surface();
    clear_movie_surface(surface, width, height);
    // The clip keeps outlines off the panel. The side view's plot is not the scene square and
    // would be cut by it.
    if (kind != ECLIPTIC_SIDE) {
        select_clip_region(surface, scene_clip_region(surface), MODULE);
    }
    set_trails_surface(&surface);
}

// Replaces each conversion of a string-table pattern ("%s", "%3d", ...) by
// the next value, right-aligned to the conversion's width; the pattern is
// data, never a printf format.
std::string fill_pattern(const std::string& pattern, const std::vector<std::string>& values) {
    // Example: the pattern "%5s/%-4s" with the values "12" and "ab" gives three spaces, "12/ab"
    // and two spaces. The letter that ends a conversion is not looked at, since the values are
    // already text.
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c != '%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        if (pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool left = false;
        if (pattern[j] == '-') {
            left = true;
            ++j;
        }
        std::size_t width = 0;
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
            width = width * 10 + static_cast<std::size_t>(pattern[j] - '0');
            ++j;
        }
        // The pattern ends inside a conversion: the rest is copied as it stands and no value is
        // used up.
        if (j >= pattern.size()) {
            out += pattern.substr(i);
            break;
        }
        // When the values run out, a conversion yields an empty text, still padded to its width. A
        // value longer than the width is kept whole.
        std::string value = next < values.size() ? values[next] : std::string{};
        ++next;
        if (value.size() < width) {
            std::string pad(width - value.size(), ' ');
            value = left ? value + pad : pad + value;
        }
        out += value;
        // Leaves i on the conversion letter, which the loop's own increment then steps past.
        i = j;
    }
    if (out.size() > TEXT_LIMIT) {
        out.resize(TEXT_LIMIT);
    }
    return out;
}

std::string panel_text(int number, const std::vector<std::string>& values = {}) {
    return fill_pattern(load_string(number), values);
}

// The line number counts from 1 and sets the height on the panel through panel_line_y; gaps
// between numbers stay blank, and the order in the vector does not move a line.
struct PanelLine {
    int line;
    std::string text;
};

// The lines of the panel of `kind`, in the order they are written.
std::vector<PanelLine> panel_lines(MovieKind kind, bool tracking, bool turbo,
                                   const Location& location, JulianDay ut, double ra, double dec,
                                   double theta, double rho, const std::string& star_name) {
    std::vector<PanelLine> lines;
    switch (kind) {
    case PLANETARIUM:
        lines.push_back({1, panel_text(STR_PLANETARIUM)});
        break;
    case ECLIPTIC_TOP:
    case ECLIPTIC_SIDE:
        lines.push_back({1, panel_text(STR_ECLIPTIC)});
        break;
    case JUPITER_SIDE:
    case JUPITER_TOP:
        lines.push_back({1, panel_text(STR_JUPITER)});
        break;
    case BINARY_STAR:
        lines.push_back({1, panel_text(STR_BINARY_STAR)});
        lines.push_back({2, star_name.substr(0, TEXT_LIMIT)});
        break;
    case DAY_NIGHT:
        break;
    }

    CalendarDate local = calendar_from_jd(local_from_ut(location, ut));
    // The day carries the time of day as its fraction: 14.75 is day 14 and 0.75 * 24 = 18:00.
    double local_day = std::floor(local.day);
    lines.push_back({3, panel_text(STR_DATE, {format_date(static_cast<int>(local_day), local.month,
                                                          local.year)})});
    lines.push_back(
        {4, panel_text(STR_TIME, {format_hours_minutes((local.day - local_day) * 24.0)})});

    // Split again in UT, because the sidereal time and the horizontal place below are worked out
    // from the UT date, which can differ from the local date shown above.
    CalendarDate utc = calendar_from_jd(ut);
    auto ut_day = static_cast<std::int16_t>(std::floor(utc.day));
    double ut_hours = (utc.day - ut_day) * 24.0;
    bool planetarium = kind == PLANETARIUM;
    if (planetarium) {
        double gst = ut_to_gst(ut_hours, ut_day, utc.month, utc.year);
        lines.push_back({5, panel_text(STR_GST, {format_hours_minutes(gst)})});
        lines.push_back(
            {6, panel_text(STR_LST, {format_hours_minutes(gst_to_lst(gst, location))})});
    }
    int jd_line = planetarium ? 7 : 6;
    lines.push_back({jd_line, panel_text(STR_JULIAN_DATE)});
    lines.push_back({jd_line + 1, format_fixed(ut, 8, 2)});

    std::string view_angle = panel_text(STR_VIEW_ANGLE, {format_fixed(location.view_angle, 2, 2)});
    if (kind == BINARY_STAR) {
        lines.push_back({8, panel_text(STR_THETA, {format_fixed(theta, 5, 1)})});
        lines.push_back({9, panel_text(STR_RHO, {format_fixed(rho, 5, 3)})});
    }
    if (planetarium) {
        lines.push_back({9, panel_text(STR_RA, {format_dms(ra, false)})});
        // Folded for display only; the conversion to altitude and azimuth below gets dec as it was
        // passed in.
        lines.push_back({10, panel_text(STR_DEC, {format_dms(fold_to_latitude(dec), true)})});
        double azimuth = 0.0;
        double altitude = 0.0;
        equatorial_to_horizontal(ut_hours, ra, dec, ut_day, utc.month, utc.year, azimuth, altitude,
                                 location);
        lines.push_back({12, panel_text(STR_ALT, {format_dms(altitude, true)})});
        lines.push_back(
            {13, panel_text(STR_AZI, {format_dms(azimuth, true), compass_point(azimuth)})});
        lines.push_back({14, view_angle});
    }
    if (kind == ECLIPTIC_TOP || kind == BINARY_STAR) {
        lines.push_back({11, view_angle});
    }
    if (kind == JUPITER_SIDE || kind == JUPITER_TOP) {
        for (int moon = 0; moon < 4; ++moon) {
            lines.push_back({11 + moon, panel_text(STR_FIRST_MOON + moon)});
        }
    }

    int speed_line = 12;
    if (planetarium) {
        speed_line = 15;
    } else if (kind == ECLIPTIC_SIDE || kind == JUPITER_SIDE || kind == JUPITER_TOP) {
        speed_line = 9;
    }
    lines.push_back(
        {speed_line, panel_text(STR_TIME_SPEED, {std::to_string(location.time_speed)})});
    if (planetarium) {
        lines.push_back({16, panel_text(turbo ? STR_TURBO_ON : STR_TURBO_OFF)});
        lines.push_back({17, panel_text(tracking ? STR_TRACKING_ON : STR_TRACKING_OFF)});
    }
    return lines;
}

}  // namespace

// The table is in command order, which is not the order of the enum: command 66 gives index 5 and
// JUPITER_TOP, whose value is 4.
int movie_kind_of(int command) {
    int index = command - FIRST_MOVIE_COMMAND;
    if (index < 0 || index >= static_cast<int>(std::size(KIND_OF_COMMAND))) {
        return -1;
    }
    return KIND_OF_COMMAND[index];
}

std::int16_t step_time_speed(std::int16_t speed, bool up) {
    // Zero needs its own case, as doubling or halving would leave it at 0 for good.
    if (speed == 0) {
        return up ? 1 : -1;
    }
    // Going up from -3 gives -1, then 0, then 1, then 2. From 64 it gives 128, which the clamp
    // brings back to 64; the sum is done in int before narrowing.
    bool toward_zero = up ? speed < 0 : speed > 0;
    int next = toward_zero ? speed / 2 : speed * 2;
    return static_cast<std::int16_t>(std::clamp(next, -SPEED_LIMIT, SPEED_LIMIT));
}

std::int16_t step_day_night_speed(std::int16_t index, bool up) {
    if (up) {
        return static_cast<std::int16_t>(index < LAST_STEP ? index + 1 : index);
    }
    return static_cast<std::int16_t>(index > 0 ? index - 1 : index);
}

// Zooming in from 90 gives 60, 40, 26.7 and so on down to 5. Once a limit has cut a step short,
// zooming back does not retrace the same angles: out from 5 gives 7.5.
double zoom_view_angle(double angle, bool in) {
    return in ? std::max(NARROWEST_VIEW, angle / ZOOM_FACTOR)
              : std::min(WIDEST_VIEW, angle * ZOOM_FACTOR);
}

// The sum may cross midnight: 1:30 in a zone of +2 hours is -0.5 hours, which is 23:30 UT of the
// day before.
JulianDay movie_start_time(int day, int month, int year, double hours, double time_zone) {
    return julian_day(day, static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)) +
           (hours - time_zone) / 24.0;
}

// With a named zone the offset comes from ut_from_local for that date; the fixed time_zone is used
// only when the site has none.
JulianDay movie_start_time(int day, int month, int year, double hours, const Location& location) {
    if (!location.zone) {
        return movie_start_time(day, month, year, hours, location.time_zone);
    }
    return ut_from_local(location, julian_day(day, static_cast<std::int16_t>(month),
                                              static_cast<std::int16_t>(year)) +
                                       hours / 24.0);
}

double movie_step_share(unsigned interval_ms) {
    // The cast comes before the division, so a 50 ms tick gives 0.2 and not 0.
    return static_cast<double>(interval_ms) / MOVIE_STEP_MS;
}

void tick_movie_clock(MovieClock& clock, MovieKind kind, const Location& location,
                      std::uint32_t frame, JulianDay start, JulianDay now, double step) {
    // Without a frame 0 the reading would still be 0, and the planetarium's first difference would
    // be a whole Julian Day number.
    if (frame == 0) {
        clock.ut = start;
        clock.reading = now;
        return;
    }
    const double speed = location.time_speed;
    switch (kind) {
    case PLANETARIUM:
        // Both readings are in days, so the progress is real time multiplied: speed 2 with turbo
        // moves the clock 2000 seconds for each second passed.
        clock.ut += speed * (now - clock.reading) * (location.turbo ? TURBO_FACTOR : 1.0);
        break;
    case ECLIPTIC_TOP:
    case ECLIPTIC_SIDE:
        clock.ut += speed * step;
        break;
    case JUPITER_SIDE:
    case JUPITER_TOP:
        clock.ut += speed / MINUTES_PER_DAY * step;
        break;
    case DAY_NIGHT:
    case BINARY_STAR:
        break;
    }
    // Kept on every tick, so that the next difference covers one tick and not the time since the
    // start.
    clock.reading = now;
}

int scene_width(const DrawSurface& surface) {
    // With characters 8 wide, 1000 - 176 = 824 is cut to 750; with 15 wide the panel's share
    // leaves 670.
    return std::min(SCENE_MAX, LOGICAL_WIDTH - PANEL_CHARS * char_width(surface));
}

Rect scene_clip_region(const DrawSurface& surface) {
    int w = scene_width(surface);
    // In the order left, top, right, bottom, with the top the larger y because y grows upward. The
    // inset leaves the scene's border line outside the clip.
    return Rect{1, w - 1, w - 1, 1};
}

void select_clip_region(DrawSurface& surface, const Rect& region, const char* module) {
    fail_if(!surface.dc.set_clip(region), MSG_GDI_ERROR, module, __LINE__);
}

int panel_top(const DrawSurface& surface, MovieKind kind) {
    return kind == ECLIPTIC_SIDE ? LOGICAL_HEIGHT - line_height(surface) : scene_width(surface);
}

int panel_line_y(const DrawSurface& surface, int y0, int n) {
    return y0 - line_height(surface) * (n - 1);
}

// The surface is built from *context, so context must stay declared before surface in the struct;
// members are initialised in that order.
MovieFrame::MovieFrame(std::unique_ptr<Picture> frame_picture,
                       std::unique_ptr<DeviceContext> frame_context)
    : picture(std::move(frame_picture)), context(std::move(frame_context)), surface{*context} {}

std::unique_ptr<MovieFrame> begin_movie_frame(DrawSurface& window, int width, int height,
                                              MovieKind kind, bool trails) {
    (void)window;  // the frame is compatible with the screen, as the window is
    std::unique_ptr<Picture> picture = desktop().create_picture(width, height);
    check_gdi(picture != nullptr, __LINE__);
    std::unique_ptr<DeviceContext> context = picture->context();
    check_gdi(context != nullptr, __LINE__);
    auto frame = std::make_unique<MovieFrame>(std::move(picture), std::move(context));
    clear_movie_surface(frame->surface, width, height);

    if (!trails) {
        release_trails();
    } else {
        // A trails picture of another size belongs to a window that has been
        // resized; it is started again.
        if (engine.trails != nullptr && engine.trails->size() != Size{width, height}) {
            release_trails();
        }
        if (engine.trails == nullptr) {
            create_trails(width, height, kind);
        }
    }
    // Only stored here, not selected: the caller selects it once the parts outside the scene are
    // drawn.
    frame->clip = scene_clip_region(frame->surface);
    return frame;
}

void draw_trails_background(MovieFrame& frame) {
    if (engine.trails == nullptr) {
        return;
    }
    // Reads from the store's memory surface, the context on which the trails are drawn. It
    // replaces everything on the frame, so it belongs right after begin_movie_frame.
    check_gdi(frame.context->block_copy(Rect{0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT},
                                        *memory_surface(), Point{0, 0}, RasterOp::copy),
              __LINE__);
}

void show_movie_frame(DrawSurface& window, MovieFrame& frame) {
    check_gdi(window.dc.block_copy(Rect{0, 0, LOGICAL_WIDTH, LOGICAL_HEIGHT}, *frame.context,
                                   Point{0, 0}, RasterOp::copy),
              __LINE__);
}

void end_movie_frame(std::unique_ptr<MovieFrame> frame) {
    if (frame == nullptr) {
        return;
    }
    // The context goes before the picture it draws on. After this the frame's surface must not be
    // used.
    frame->context.reset();
    frame->picture.reset();
}

DrawSurface* movie_trails_surface() {
    return engine.trails != nullptr ? &engine.trails->surface() : nullptr;
}

void reset_movie_engine() {
    release_trails();
}

void draw_info_panel(DrawSurface& surface, MovieKind kind, bool tracking, bool turbo,
                     const Location& location, JulianDay ut, double ra, double dec, double theta,
                     double rho, const std::string& star_name) {
    int x = scene_width(surface) + char_width(surface);
    int y0 = panel_top(surface, kind);
    // Saved and restored round the panel so that its text colours and opaque background do not
    // carry over to the scene drawn next.
    check_gdi(surface.dc.save_state(), __LINE__);
    surface.dc.set_text_colour(window_text_colour());
    surface.dc.set_background_colour(window_colour());
    surface.dc.set_background_transparent(false);
    for (const PanelLine& line :
         panel_lines(kind, tracking, turbo, location, ut, ra, dec, theta, rho, star_name)) {
        surface.dc.text_out(x, panel_line_y(surface, y0, line.line), line.text);
    }
    check_gdi(surface.dc.restore_state(), __LINE__);
}

}  // namespace obk
