// The Day/Night movie: the clock's steps, the subsolar point at known
// moments, the lit band at the equinoxes and solstices, the band drawing,
// the scaled map kept in image slot 1, the pixels of whole ticks and the
// map file itself.  Maps are small PBM fixtures written by the tests, or
// the real data/WORLDMAP.pbm.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../movies/movie_fixture.h"
#include "../support/label_boxes.h"
#include "../support/scratch.h"
#include "astro/calendar.h"
#include "desktop/image/raster_drawing.h"
#include "drawing/image_store.h"
#include "movies/day_night_movie.h"

namespace obk {
namespace {

namespace fs = std::filesystem;
using testing::movie_site;

constexpr double SECOND = 1.0 / 86400.0;

JulianDay moment(int year, int month, int day, int hour, int minute) {
    return julian_day(day + (hour + minute / 60.0) / 24.0, static_cast<std::int16_t>(month),
                      static_cast<std::int16_t>(year));
}

// A 640 x 350 PBM whose pixel (x, y) is white where `white` says so.
void write_map(const fs::path& path, const std::function<bool(int, int)>& white) {
    std::ofstream out(path, std::ios::binary);
    out << "P4\n640 350\n";
    for (int y = 0; y < 350; ++y) {
        for (int byte = 0; byte < 80; ++byte) {
            unsigned char bits = 0;
            for (int b = 0; b < 8; ++b) {
                bits = static_cast<unsigned char>((bits << 1) | (white(byte * 8 + b, y) ? 0 : 1));
            }
            out.put(static_cast<char>(bits));
        }
    }
}

class CountingDesktop : public testing::MovieDesktop {
public:
    std::unique_ptr<Picture> load_picture(const std::string& path) override {
        ++loads;
        return MovieDesktop::load_picture(path);
    }
    int loads = 0;
};

class DayNightTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = obk::testing::make_scratch_dir("orbisk_daynight");
        desk.set_program_directory(folder.string());
        desk.set_local_time(LocalDateTime{2024, 3, 20, 12, 0, 0});
        set_desktop(&desk);
        reset_format_settings();
        reset_colors();
        build_pens();
        discard_screen_image();
        reset_day_night_movie();
    }
    void TearDown() override {
        discard_screen_image();
        reset_movie_engine();
        reset_day_night_movie();
        free_pens();
        set_desktop(nullptr);
        fs::remove_all(folder);
    }

    // An all-black map: the window then shows the lit band white and the
    // night black.
    void black_map() {
        write_map(folder / "WORLDMAP.pbm", [](int, int) { return false; });
    }

    // One raster window of `width` x `height` pixels, mapped as the shell
    // maps it.
    struct Screen {
        Screen(Desktop& desk, int width, int height)
            : picture(desk.create_picture(width, height, false)),
              context(picture->context()), surface{*context} {
            map_surface(surface, MAP_LOGICAL, width, height, true);
        }
        const QImage& image() const { return static_cast<RasterPicture&>(*picture).image(); }
        bool white(int x, int y) const { return (image().pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }
        std::unique_ptr<Picture> picture;
        std::unique_ptr<DeviceContext> context;
        DrawSurface surface;
    };

    void tick(Screen& screen, JulianDay local, double time_zone, int step, std::uint32_t frame) {
        CalendarDate d = calendar_from_jd(local);
        int day = static_cast<int>(std::floor(d.day));
        day_night_tick(movie_site(0, 90, time_zone), day, d.month, d.year, (d.day - day) * 24.0,
                       step, screen.surface, screen.image().width(), screen.image().height(),
                       frame);
    }

    static std::vector<DrawCall> of(const DrawLog& log, DrawOp op) {
        std::vector<DrawCall> out;
        for (const DrawCall& call : log) {
            if (call.op == op)
                out.push_back(call);
        }
        return out;
    }

    fs::path folder;
    CountingDesktop desk;
};

TEST(DayNightStep, EachIndexStepsTheClock) {
    struct Case {
        JulianDay from;
        int index;
        JulianDay expected;
        const char* what;
    };
    const JulianDay t = moment(2024, 3, 20, 12, 0);
    const Case cases[] = {
        {t, STEP_HOUR, t + 1.0 / 24.0, "1 hour"},
        {t, STEP_DAY, t + 1.0, "1 day"},
        {t, STEP_WEEK, t + 7.0, "1 week"},
        // 31 February runs over into March: the 3rd, or the 2nd in a leap year.
        {moment(2023, 1, 31, 10, 0), STEP_MONTH, moment(2023, 3, 3, 10, 0), "month, 2023"},
        {moment(2024, 1, 31, 10, 0), STEP_MONTH, moment(2024, 3, 2, 10, 0), "month, 2024"},
        {moment(1999, 12, 15, 6, 30), STEP_MONTH, moment(2000, 1, 15, 6, 30), "month, December"},
        {moment(2024, 4, 30, 23, 59), STEP_MONTH, moment(2024, 5, 30, 23, 59), "month, April"},
        {t, 7, t, "no such step"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(day_night_step(c.from, 0.0, 0.0, c.index), c.expected, 1e-8) << c.what;
    }
    // Real time: the computer clock's progress, a quarter of a second here.
    const JulianDay reading = moment(2024, 6, 1, 8, 0);
    EXPECT_NEAR(day_night_step(t, reading, reading + 0.25 * SECOND, STEP_REAL_TIME),
                t + 0.25 * SECOND, 1e-9);
}

TEST(DayNightSun, SubsolarPointAtKnownMoments) {
    // At 12h UT the Sun stands east of Greenwich by the equation of time
    // (apparent minus mean, from the almanac for 2024: Mar 20 -7.4 min,
    // Jun 20 -1.6 min, Sep 22 +7.3 min, Dec 21 +2.0 min), 0.25 degree a
    // minute; declinations from the equinox and solstice moments.
    struct Case {
        JulianDay ut;
        double longitude;    // degrees east
        double declination;  // degrees, signed
    };
    const Case cases[] = {
        {moment(2024, 3, 20, 12, 0), 1.85, 0.15},
        {moment(2024, 3, 20, 18, 0), 1.85 - 90.0, 0.25},
        {moment(2024, 6, 20, 12, 0), 0.4, 23.44},
        {moment(2024, 9, 22, 12, 0), -1.83, 0.01},
        {moment(2024, 12, 21, 12, 0), -0.5, -23.44},
        {moment(2024, 12, 21, 0, 0), 179.5, -23.44},
    };
    for (const Case& c : cases) {
        double dec = 0.0;
        double column = subsolar_column(c.ut, &dec);
        double longitude = column * 360.0 / MAP_GRID_COLUMNS - 180.0;
        double gap = std::fmod(longitude - c.longitude + 540.0, 360.0) - 180.0;
        EXPECT_NEAR(gap, 0.0, 0.5) << c.ut;
        EXPECT_NEAR(fold_to_latitude(dec), c.declination, 0.05) << c.ut;
        EXPECT_GE(column, 0.0);
        EXPECT_LT(column, MAP_GRID_COLUMNS);
    }
}

// The latitude span (degrees) of table entry i: row 175 - i.
double row_bottom(int i) {
    return (MAP_ROWS - i) * 180.0 / MAP_ROWS - 90.0;
}
double row_top(int i) {
    return row_bottom(i) + 180.0 / MAP_ROWS;
}

TEST(DayNightBand, AtTheEquinoxHalfTheWorldIsLitAndTheNorthCapToo) {
    LitTable table{};
    lit_half_widths(0.0, table);
    for (int i = 0; i < MAP_ROWS; ++i) {
        EXPECT_EQ(table[static_cast<std::size_t>(i)], 80) << i;
    }
    fill_polar_day(table, 0.0);
    for (int i = 0; i < MAP_ROWS; ++i) {
        EXPECT_EQ(table[static_cast<std::size_t>(i)], i < 3 ? 160 : 80) << i;
    }
}

TEST(DayNightBand, AtTheSolsticesOnePoleHasDayAndTheOtherNight) {
    // Declination as the Sun's theory gives it: [0, 360).
    for (double dec : {23.44, 360.0 - 23.44}) {
        const bool june = dec < 180.0;
        LitTable table{};
        lit_half_widths(dec, table);
        fill_polar_day(table, dec);
        int margin = 0;
        for (int i = 0; i < MAP_ROWS; ++i) {
            const std::int16_t c = table[static_cast<std::size_t>(i)];
            const double lat_summer = june ? row_bottom(i) : -row_top(i);
            const double lat_winter = june ? row_top(i) : -row_bottom(i);
            if (lat_summer >= 67.6) {
                EXPECT_EQ(c, FULL_BAND) << dec << " row " << i;
            } else if (lat_winter <= -67.6) {
                EXPECT_EQ(c, -1) << dec << " row " << i;
            } else if (std::fabs(lat_summer) < 60.0) {
                EXPECT_GT(c, 0) << dec << " row " << i;
                EXPECT_LT(c, FULL_BAND) << dec << " row " << i;
            } else if (c == FULL_BAND) {
                ++margin;
            }
        }
        // The three rows below the cap of polar day (and maybe a row the
        // terminator left without a band).
        EXPECT_GE(margin, 3) << dec;
        EXPECT_LE(margin, 4) << dec;

        // 40 degrees north: a 14 h 50 min day (geometric, no refraction) in
        // June, a 9 h 10 min one in December: 111.3 and 68.7 degrees of
        // longitude either side, 99 and 61 columns.
        const int row40 = static_cast<int>(MAP_ROWS * 130.0 / 180.0);
        const std::int16_t c40 = table[static_cast<std::size_t>(MAP_ROWS - row40)];
        EXPECT_NEAR(c40, june ? 99 : 61, 3) << dec;
    }
}

TEST_F(DayNightTest, BandsWrapAroundTheDateLine) {
    struct Case {
        int entry;
        std::int16_t half_width;
        double subsolar;
        std::vector<Rect> fills;  // left, top, right, bottom as given
    };
    const Case cases[] = {
        // Row 175 at y = 750 - 1; columns 80..239 from x = 250, 496 + 1 wide.
        {0, 80, 160.5, {{250, 749, 747, 754}}},
        // Row 75 (y = 321 - 1): columns 251..320 and 0..91.
        {100, 80, 10.0, {{784, 320, 1000, 325}, {0, 320, 285, 325}}},
        // A whole-width row about column 160: one band 0..319.
        {174, 160, 160.9, {{0, 3, 997, 8}}},
        // The narrowest band, on row 1, about column 0: from column 320
        // (the right edge) on at the left.
        {174, 1, 0.0, {{1000, 3, 1001, 8}, {0, 3, 7, 8}}},
    };
    for (const Case& c : cases) {
        RecordingContext context({1000, 750});
        DrawSurface surface{context};
        map_surface(surface, MAP_LOGICAL, 1000, 750, true);
        LitTable table{};
        table.fill(-1);
        table[static_cast<std::size_t>(c.entry)] = c.half_width;
        draw_lit_bands(table, c.subsolar, surface);
        std::vector<Rect> fills;
        for (const DrawCall& call : context.calls()) {
            if (call.op == DrawOp::fill) {
                EXPECT_EQ(call.raster_op, RasterOp::pattern);
                EXPECT_EQ(call.brush, (Brush{HATCH_SOLID, make_rgb(0, 0, 0)}));
                fills.push_back(
                    Rect{call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y});
            }
        }
        EXPECT_EQ(fills, c.fills) << c.entry;
    }
}

TEST_F(DayNightTest, EquinoxNoonAtGreenwichLightsTheMiddleOfTheMap) {
    black_map();
    Screen screen(desk, 1000, 750);
    tick(screen, moment(2024, 3, 20, 12, 0), 0.0, STEP_HOUR, 0);
    // Lit from about 88 W to 92 E, x = 256 to 754 of 1000 (a column of
    // the band is 3 units, and the southern days are a little shorter), on
    // every row but the last strip at the south pole; night at both edges.
    for (int y : {20, 200, 375, 550, 730}) {
        EXPECT_TRUE(screen.white(500, y)) << y;
        EXPECT_TRUE(screen.white(270, y)) << y;
        EXPECT_TRUE(screen.white(740, y)) << y;
        EXPECT_FALSE(screen.white(245, y)) << y;
        EXPECT_FALSE(screen.white(765, y)) << y;
        EXPECT_FALSE(screen.white(100, y)) << y;
        EXPECT_FALSE(screen.white(900, y)) << y;
    }
    // The north polar rows are lit all round.
    EXPECT_TRUE(screen.white(5, 3));
    EXPECT_TRUE(screen.white(995, 3));

    // Six hours later the band has moved 90 degrees west: 250 units.
    tick(screen, moment(2024, 3, 20, 18, 0), 0.0, STEP_HOUR, 0);
    EXPECT_TRUE(screen.white(20, 375));
    EXPECT_TRUE(screen.white(495, 375));
    EXPECT_FALSE(screen.white(520, 375));
    EXPECT_FALSE(screen.white(980, 375));
}

TEST_F(DayNightTest, AtTheJuneSolsticeTheArcticIsLitAndTheAntarcticDark) {
    black_map();
    Screen screen(desk, 1000, 750);
    tick(screen, moment(2024, 6, 20, 20, 51), 0.0, STEP_HOUR, 0);
    for (int x = 0; x < 1000; x += 37) {
        EXPECT_TRUE(screen.white(x, 10)) << x;    // about 87 N
        EXPECT_TRUE(screen.white(x, 70)) << x;    // about 73 N
        EXPECT_FALSE(screen.white(x, 680)) << x;  // about 73 S
        if (x > 400) {
            // Left of that, the two text lines stand over the southern rows.
            EXPECT_FALSE(screen.white(x, 740)) << x;  // about 88 S
        }
    }
}

TEST_F(DayNightTest, TheMapStandsUprightAndTheNightShowsItAsStored) {
    // White in the north-west corner only: 180 W to 124 W, 90 N to 64 N.
    write_map(folder / "WORLDMAP.pbm", [](int x, int y) { return x < 100 && y < 50; });
    Screen screen(desk, 1000, 750);
    tick(screen, moment(2024, 3, 20, 12, 0), 0.0, STEP_HOUR, 0);

    Picture* map = image_slot(DAY_NIGHT_IMAGE_SLOT);
    ASSERT_NE(map, nullptr);
    const QImage& scaled = static_cast<RasterPicture*>(map)->image();
    ASSERT_EQ(scaled.size(), QSize(1000, 750));
    auto white = [&](int x, int y) { return (scaled.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
    EXPECT_TRUE(white(10, 10));
    EXPECT_TRUE(white(150, 100));
    EXPECT_FALSE(white(165, 100));
    EXPECT_FALSE(white(150, 112));
    EXPECT_FALSE(white(10, 740));
    EXPECT_FALSE(white(990, 10));

    // That corner lies on the night side below the polar rows: as stored.
    EXPECT_TRUE(screen.white(60, 60));
    EXPECT_FALSE(screen.white(60, 200));
    // The lit side shows the map inverted: black ground turned white.
    EXPECT_TRUE(screen.white(500, 375));
}

TEST_F(DayNightTest, TheScaledMapIsMadeOnceAndKeptInSlotOne) {
    black_map();
    Screen screen(desk, 1000, 750);
    for (std::uint32_t frame = 0; frame < 4; ++frame) {
        tick(screen, moment(2024, 3, 20, 12, 0), 0.0, STEP_HOUR, frame);
    }
    EXPECT_EQ(desk.loads, 1);
    Picture* kept = image_slot(DAY_NIGHT_IMAGE_SLOT);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->size(), (Size{1000, 750}));
    tick(screen, moment(2024, 3, 20, 12, 0), 0.0, STEP_HOUR, 4);
    EXPECT_EQ(image_slot(DAY_NIGHT_IMAGE_SLOT), kept);

    // Released with the other cached pictures, made again on the next tick.
    discard_screen_image();
    EXPECT_EQ(image_slot(DAY_NIGHT_IMAGE_SLOT), nullptr);
    tick(screen, moment(2024, 3, 20, 12, 0), 0.0, STEP_HOUR, 5);
    EXPECT_EQ(desk.loads, 2);

    // A window of another size gets a map of its size.
    Screen small(desk, 640, 480);
    tick(small, moment(2024, 3, 20, 12, 0), 0.0, STEP_HOUR, 6);
    EXPECT_EQ(desk.loads, 3);
    ASSERT_NE(image_slot(DAY_NIGHT_IMAGE_SLOT), nullptr);
    EXPECT_EQ(image_slot(DAY_NIGHT_IMAGE_SLOT)->size(), (Size{640, 480}));
}

TEST_F(DayNightTest, ClockStartsAtTheLocalMomentAndStepsEachTick) {
    black_map();
    Screen screen(desk, 400, 300);
    const JulianDay local = moment(2023, 1, 31, 7, 0);
    struct Case {
        int step;
        std::vector<JulianDay> ut;  // per frame
    };
    const JulianDay start = local + 5.0 / 24.0;  // time zone -5
    const Case cases[] = {
        // Real time: the computer's clock goes on 1 s, then 0.5 s, and it
        // reads whole seconds: 12:00:01 both times.
        {STEP_REAL_TIME, {start, start + SECOND, start + SECOND}},
        {STEP_HOUR, {start, start + 1.0 / 24, start + 2.0 / 24}},
        {STEP_WEEK, {start, start + 7, start + 14}},
        {STEP_MONTH, {start, moment(2023, 3, 3, 12, 0), moment(2023, 4, 3, 12, 0)}},
    };
    for (const Case& c : cases) {
        reset_day_night_movie();
        desk.set_local_time(LocalDateTime{2024, 3, 20, 12, 0, 0});
        for (std::size_t frame = 0; frame < c.ut.size(); ++frame) {
            if (frame == 1)
                desk.advance_time(1000);
            if (frame == 2)
                desk.advance_time(500);
            tick(screen, local, -5.0, c.step, static_cast<std::uint32_t>(frame));
            EXPECT_NEAR(day_night_time(), c.ut[frame], 1e-7) << c.step << " frame " << frame;
        }
    }
}

TEST_F(DayNightTest, TheTwoTextLinesAndTheCombination) {
    black_map();
    desk.record_pictures = true;
    RecordingContext window({1000, 750});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    day_night_tick(movie_site(0, 90, -5.0), 20, 3, 2024, 7.0, STEP_MONTH, surface, 1000, 750, 0);

    // Pictures: the scaled map, then the frame.
    ASSERT_EQ(desk.recorded.size(), 2u);
    const DrawLog& map = desk.recorded[0]->log();
    auto stretches = of(map, DrawOp::stretch_copy);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_EQ(stretches[0].points, (std::vector<Point>{{0, 0}, {1000, 750}, {0, 349}, {640, -1}}));
    EXPECT_EQ(stretches[0].raster_op, RasterOp::xor_source);
    EXPECT_EQ(stretches[0].stretch_mode, StretchMode::keep_white);

    const DrawLog& frame = desk.recorded[1]->log();
    auto texts = of(frame, DrawOp::text_out);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Day/Night");
    EXPECT_EQ(texts[0].points[0], (Point{8, 32}));
    EXPECT_EQ(texts[1].text, "Date: " + format_date(20, 3, 2024) +
                                 "  Time: " + format_hours_minutes(7.0) + "  Time Speed: 1 Month");
    EXPECT_EQ(texts[1].points[0], (Point{8, 16}));
    EXPECT_FALSE(of(frame, DrawOp::fill).empty());
    // The map is combined with the bands, then the two lines go on top of
    // it, each on its backing box: the last four calls.
    ASSERT_GE(frame.size(), 5u);
    const DrawCall& combination = frame[frame.size() - 5];
    EXPECT_EQ(combination.op, DrawOp::block_copy);
    EXPECT_EQ(combination.raster_op, RasterOp::xor_source);
    for (std::size_t k = frame.size() - 4; k < frame.size(); k += 2) {
        EXPECT_EQ(frame[k].op, DrawOp::rectangle);
        EXPECT_EQ(frame[k + 1].op, DrawOp::text_out);
    }

    auto shown = of(window.calls(), DrawOp::block_copy);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].raster_op, RasterOp::invert_source);
    EXPECT_EQ(shown[0].points[0], (Point{0, 0}));
    EXPECT_EQ(shown[0].points[1], (Point{1000, 750}));
}

TEST_F(DayNightTest, NoCoastLineRunsThroughTheTitleOrTheDateLine) {
    // A map with a coast line down every fourth column of its southern
    // seventh, where the two lines stand, against one with no coast at all.
    auto frame_with = [&](const std::function<bool(int, int)>& white) {
        write_map(folder / "WORLDMAP.pbm", white);
        set_image_slot(DAY_NIGHT_IMAGE_SLOT, nullptr);
        reset_day_night_movie();
        auto screen = std::make_unique<Screen>(desk, 1000, 750);
        tick(*screen, moment(2024, 3, 20, 12, 0), 0.0, STEP_HOUR, 0);
        return screen;
    };
    const auto coast = frame_with([](int x, int y) { return y >= 300 && x % 4 == 0; });
    const auto plain = frame_with([](int, int) { return false; });

    const DrawSurface& surface = coast->surface;
    const int cw = char_width(surface);
    const int lh = line_height(surface);
    const std::string date_line = "Date: " + format_date(20, 3, 2024) +
                                  "  Time: " + format_hours_minutes(12.0) + "  Time Speed: 1 Hour";
    // The two cells in logical units (y upward): the title's from lh to
    // 2 lh, the date line's from 0 to lh, each starting a character in
    // (device rows 750 - y for y above the low edge up to the high one).
    const struct {
        int right;
        int low;
    } cells[] = {{cw + text_width(surface, "Day/Night"), lh},
                 {cw + text_width(surface, date_line), 0}};
    int differing_outside = 0;
    for (const auto& cell : cells) {
        for (int y = cell.low + 1; y <= cell.low + lh; ++y) {
            for (int x = cw; x < cell.right; ++x) {
                const Point at = coast->context->to_device(Point{x, y});
                ASSERT_EQ(coast->image().pixel(at.x, at.y), plain->image().pixel(at.x, at.y))
                    << "logical (" << x << ", " << y << ")";
            }
        }
    }
    // Above the two lines the coast shows.
    for (int x = 0; x < 200; ++x) {
        const Point at = coast->context->to_device(Point{x, 3 * lh});
        differing_outside += coast->image().pixel(at.x, at.y) != plain->image().pixel(at.x, at.y);
    }
    EXPECT_GT(differing_outside, 10);
}

TEST_F(DayNightTest, TheLinesStandApartOnBackingLaidOverTheMap) {
    black_map();
    desk.record_pictures = true;
    RecordingContext window({1000, 750});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    day_night_tick(movie_site(0, 90, -5.0), 20, 3, 2024, 7.0, STEP_MONTH, surface, 1000, 750, 0);
    ASSERT_EQ(desk.recorded.size(), 2u);
    const DrawLog& frame = desk.recorded[1]->log();
    const std::vector<DrawCall> texts = of(frame, DrawOp::text_out);
    ASSERT_EQ(texts.size(), 2u);
    testing::expect_apart_and_inside(texts, LabelBox{0, 0, 1000, 750}, "caption");

    // Each line comes after the map is combined with the bands, on a box of
    // the window colour drawn after the map that holds the whole line.
    const auto combination = std::find_if(frame.begin(), frame.end(), [](const DrawCall& c) {
        return c.op == DrawOp::block_copy && c.raster_op == RasterOp::xor_source;
    });
    ASSERT_NE(combination, frame.end());
    const Rgb window_colour = desk.system_colour(SystemColour::window);
    for (const DrawCall& text : texts) {
        const LabelBox cell = testing::recorded_text_box(text);
        const bool backed = std::any_of(combination, frame.end(), [&](const DrawCall& c) {
            if (c.op != DrawOp::rectangle || c.brush != Brush{HATCH_SOLID, window_colour}) {
                return false;
            }
            const Point a = c.points[0];
            const Point b = c.points[1];
            return box_inside(cell, LabelBox{std::min(a.x, b.x), std::min(a.y, b.y),
                                             std::max(a.x, b.x), std::max(a.y, b.y)});
        });
        EXPECT_TRUE(backed) << text.text;
    }
    EXPECT_EQ(std::count_if(combination, frame.end(),
                            [](const DrawCall& c) { return c.op == DrawOp::text_out; }),
              2);
}

TEST_F(DayNightTest, AMissingMapIsFatal) {
    Screen screen(desk, 400, 300);
    desk.clear_message_boxes();
    try {
        tick(screen, moment(2024, 3, 20, 12, 0), 0.0, STEP_HOUR, 0);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalError& e) {
        EXPECT_STREQ(e.module, "dn_movie");
    }
    ASSERT_FALSE(desk.message_boxes().empty());
    EXPECT_EQ(desk.message_boxes().front().text, load_string(693));
    EXPECT_EQ(image_slot(DAY_NIGHT_IMAGE_SLOT), nullptr);
}

// ---------------------------------------------------------- the map file

TEST(WorldMapFile, CoastlinesWhiteOnBlackOnThePlateCarreeGrid) {
    QImage map(QString::fromStdString(std::string(ORBISK_DATA_DIR) + "/WORLDMAP.pbm"));
    ASSERT_FALSE(map.isNull());
    ASSERT_EQ(map.size(), QSize(640, 350));
    EXPECT_EQ(map.depth(), 1);

    auto pixel_of = [](double lat, double lon) {
        return QPoint(static_cast<int>((lon + 180.0) / 360.0 * 640.0),
                      static_cast<int>((90.0 - lat) / 180.0 * 350.0));
    };
    auto white = [&](QPoint p) { return (map.pixel(p) & 0xFFFFFF) == 0xFFFFFF; };
    auto white_near = [&](double lat, double lon, int radius) {
        QPoint c = pixel_of(lat, lon);
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                QPoint p(c.x() + dx, c.y() + dy);
                if (p.x() >= 0 && p.x() < 640 && p.y() >= 0 && p.y() < 350 && white(p)) {
                    return true;
                }
            }
        }
        return false;
    };
    // Coasts (within two pixels, about a degree).
    const struct {
        double lat, lon;
        const char* name;
    } coasts[] = {
        {-34.83, 20.00, "Cape Agulhas"}, {-55.98, -67.27, "Cape Horn"},
        {36.00, -5.60, "Tarifa"},        {-43.64, 146.83, "South East Cape"},
        {40.70, -74.00, "New York"},     {35.60, 139.80, "Tokyo Bay"},
        {-33.90, 151.20, "Sydney"},      {64.10, -21.90, "Reykjavik"},
    };
    for (const auto& c : coasts) {
        EXPECT_TRUE(white_near(c.lat, c.lon, 2)) << c.name;
    }
    // Open sea and the interiors of continents: black all round.
    const struct {
        double lat, lon;
        const char* name;
    } plain[] = {
        {0.0, -140.0, "Pacific"},      {-30.0, -15.0, "South Atlantic"},
        {-25.0, 80.0, "Indian Ocean"}, {22.0, 13.0, "Sahara"},
        {-25.0, 133.0, "Australia"},   {55.0, 90.0, "Siberia"},
        {-80.0, 30.0, "Antarctica"},   {-89.0, 0.0, "South Pole"},
    };
    for (const auto& p : plain) {
        EXPECT_FALSE(white_near(p.lat, p.lon, 4)) << p.name;
    }
    // Mostly black: the coasts are lines.
    int whites = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            whites += white(QPoint(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(whites, 3000);
    EXPECT_LT(whites, 640 * 350 / 10);
}

}  // namespace
}  // namespace obk
