// The Jupiter Moons movies: the side and top scenes on a recording surface
// (cw 8: scene 750 wide, R = 375, 12.5 units a Jupiter radius), hidden moons,
// the panel, the clock, the trails and the pixels of a real frame.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../movies/movie_fixture.h"
#include "../support/label_boxes.h"
#include "astro/calendar.h"
#include "astro/jupiter.h"
#include "desktop/image/raster_drawing.h"
#include "movies/jupiter_moons_movies.h"

namespace obk {
namespace {

using testing::movie_site;
using testing::MovieTest;

constexpr JulianDay DEC_16_1992 = 2448972.5;  // 1992 December 16, 0h UT
constexpr SmallSet ALL_MOONS = 0xFu;
constexpr int R = 375;

class JupiterMovieTest : public MovieTest {
protected:
    void SetUp() override {
        MovieTest::SetUp();
        reset_jupiter_movie();
    }
    void TearDown() override {
        reset_jupiter_movie();
        MovieTest::TearDown();
    }
};

struct RecordedScene {
    RecordedScene() : context({1000, 750}) { map_surface(surface, MAP_LOGICAL, 1000, 750, true); }
    RecordingContext context;
    DrawSurface surface{context};
};

Point centre_of(const DrawCall& ellipse) {
    return Point{(ellipse.points[0].x + ellipse.points[1].x) / 2,
                 (ellipse.points[0].y + ellipse.points[1].y) / 2};
}

// The disc drawn in the colour of `slot`, if any.
std::optional<DrawCall> disc_of(const DrawLog& log, int slot) {
    for (const DrawCall& call : log) {
        if (call.op == DrawOp::ellipse &&
            call.brush == Brush{HATCH_SOLID, PALETTE[static_cast<std::size_t>(slot_color(slot))]}) {
            return call;
        }
    }
    return std::nullopt;
}

std::optional<DrawCall> text_of(const DrawLog& log, const std::string& text) {
    for (const DrawCall& call : log) {
        if (call.op == DrawOp::text_out && call.text == text) {
            return call;
        }
    }
    return std::nullopt;
}

TEST_F(JupiterMovieTest, SideViewPutsTheMoonsWhereTheySeemFromTheEarth) {
    RecordedScene scene;
    draw_jupiter_scene(scene.surface, nullptr, DEC_16_1992, JUPITER_SIDE, ALL_MOONS, true);
    const DrawLog& log = scene.context.calls();

    // Jupiter: 12.5 units rounded to 13, at the centre, solid, in its colour.
    const auto jupiter = disc_of(log, 6);
    ASSERT_TRUE(jupiter);
    EXPECT_EQ(jupiter->points, (std::vector<Point>{{362, 388}, {388, 362}}));

    // From the worked values of 1992 December 16, 0h UT (x, y in Jupiter
    // radii): east to the left, north up.  Io stood east of the planet, the
    // others west (Meeus, Astronomical Algorithms, example 44.a).
    struct Case {
        int moon;
        double x;
        double y;
    };
    const Case cases[] = {{IO, 3.442, -0.207},
                          {EUROPA, -7.447, -0.246},
                          {GANYMEDE, -1.240, -0.642},
                          {CALLISTO, -7.099, -1.082}};
    for (const Case& c : cases) {
        const auto disc = disc_of(log, SLOT_IO + c.moon);
        ASSERT_TRUE(disc) << c.moon;
        // Moons 13 / 3 = 4 units in radius.
        EXPECT_EQ(disc->points[1].x - disc->points[0].x, 8);
        // Within the values' rounding and nearest_long's (half added, then
        // truncated toward zero: up to 1.5 units off for a negative offset).
        const Point at = centre_of(*disc);
        EXPECT_NEAR(at.x, R - c.x * 12.5, 1.5) << c.moon;
        EXPECT_NEAR(at.y, R - c.y * 12.5, 1.5) << c.moon;
        // The number below and to the right of the moon; Callisto's, whose
        // place there Europa's number already takes (4 units east, 10
        // above), below and to the left.
        const auto label = text_of(log, std::to_string(c.moon + 1));
        ASSERT_TRUE(label);
        const int label_x = c.moon == CALLISTO ? at.x - 8 - 8 : at.x + 8;
        EXPECT_EQ(label->points[0], (Point{label_x, at.y - 16})) << c.moon;
    }
    EXPECT_LT(centre_of(*disc_of(log, SLOT_IO)).x, R);
    EXPECT_FALSE(text_of(log, "Earth"));
}

TEST_F(JupiterMovieTest, NumbersKeepClearOfEachOtherTheBodiesAndTheSceneEdge) {
    // On 1992 December 16 Europa and Callisto stand 4 units apart across
    // and 10 up and down, so their numbers' usual places overlap; the
    // moments after it, every 0.37 days for 100 days, bring the moons
    // together near the planet and the scene's edge in both views.
    const LabelBox scene_area{0, 0, 2 * R, 2 * R};
    for (int step = 0; step < 270; ++step) {
        const JulianDay jd = DEC_16_1992 + 0.37 * step;
        for (MovieKind kind : {JUPITER_SIDE, JUPITER_TOP}) {
            RecordedScene scene;
            draw_jupiter_scene(scene.surface, nullptr, jd, kind, ALL_MOONS, true);
            const DrawLog& log = scene.context.calls();
            std::vector<DrawCall> labels;
            for (const DrawCall& call : scene.context.calls_of(DrawOp::text_out)) {
                labels.push_back(call);  // the numbers and, in the top view, "Earth"
            }
            const std::string what =
                (kind == JUPITER_TOP ? "top " : "side ") + std::to_string(step);
            testing::expect_apart_and_inside(labels, scene_area, what);
            for (int slot : {6, SLOT_IO, SLOT_IO + 1, SLOT_IO + 2, SLOT_IO + 3}) {
                const auto disc = disc_of(log, slot);
                if (!disc) {
                    continue;  // a moon behind the planet
                }
                const Point a = disc->points[0];
                const Point b = disc->points[1];
                const LabelBox body{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y)};
                ASSERT_GT(body.right - body.left, 0);
                ASSERT_GT(body.high - body.low, 0);
                for (const DrawCall& label : labels) {
                    EXPECT_FALSE(boxes_overlap(testing::recorded_text_box(label), body))
                        << what << ": " << label.text << " on the disc of slot " << slot;
                }
            }
        }
    }
}

TEST_F(JupiterMovieTest, TopViewPutsTheEarthBelowAndNumbersTowardsTheMiddle) {
    RecordedScene scene;
    draw_jupiter_scene(scene.surface, nullptr, DEC_16_1992, JUPITER_TOP, ALL_MOONS, true);
    const DrawLog& log = scene.context.calls();
    const auto earth = text_of(log, "Earth");
    ASSERT_TRUE(earth);
    // Centred on x = R with its top at 5 / 4 of a line.
    EXPECT_EQ(earth->points[0], (Point{R - 5 * 8 / 2, 20}));

    SatellitePlaces sat;
    jupiter_satellites(DEC_16_1992, sat);
    for (int moon = 0; moon < SATELLITE_COUNT; ++moon) {
        const SatellitePlace& p = sat[static_cast<std::size_t>(moon)];
        const auto disc = disc_of(log, SLOT_IO + moon);
        ASSERT_TRUE(disc);
        const Point at = centre_of(*disc);
        EXPECT_NEAR(at.x, R - p.x * 12.5, 0.51);
        EXPECT_NEAR(at.y, R - p.z * 12.5, 0.51);
        // All four were on the Earth's side of the planet: below the centre
        // line, their numbers above them.
        EXPECT_LT(at.y, R) << moon;
        const auto label = text_of(log, std::to_string(moon + 1));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->points[0], (Point{at.x + 8, at.y + 16}));
    }
    // Beyond the planet (2000 January 1, Callisto) the number stands below.
    RecordedScene later;
    draw_jupiter_scene(later.surface, nullptr, 2451544.5, JUPITER_TOP, small_set_bit(CALLISTO),
                       true);
    const Point callisto = centre_of(*disc_of(later.context.calls(), SLOT_IO + CALLISTO));
    EXPECT_GT(callisto.y, R);
    EXPECT_EQ(text_of(later.context.calls(), "4")->points[0],
              (Point{callisto.x + 8, callisto.y - 16}));
}

TEST_F(JupiterMovieTest, MoonBehindTheDiskOnlyInTheTopView) {
    // The first moment, on a 15-minute grid, at which some moon is hidden.
    JulianDay jd = DEC_16_1992;
    int hidden = -1;
    for (int step = 0; step < 4 * 24 * 10 && hidden < 0; ++step) {
        jd = DEC_16_1992 + step / 96.0;
        SatellitePlaces sat;
        jupiter_satellites(jd, sat);
        for (int m = 0; m < SATELLITE_COUNT; ++m) {
            if (sat[static_cast<std::size_t>(m)].visible == 0)
                hidden = m;
        }
    }
    ASSERT_GE(hidden, 0);
    const std::string number = std::to_string(hidden + 1);

    RecordedScene side;
    draw_jupiter_scene(side.surface, nullptr, jd, JUPITER_SIDE, ALL_MOONS, true);
    EXPECT_FALSE(disc_of(side.context.calls(), SLOT_IO + hidden));
    EXPECT_FALSE(text_of(side.context.calls(), number));

    RecordedScene top;
    draw_jupiter_scene(top.surface, nullptr, jd, JUPITER_TOP, ALL_MOONS, true);
    const auto disc = disc_of(top.context.calls(), SLOT_IO + hidden);
    ASSERT_TRUE(disc);
    EXPECT_GT(centre_of(*disc).y, R);  // beyond the planet, away from the Earth
    EXPECT_TRUE(text_of(top.context.calls(), number));

    // Moons left out of the set and the label flag clear: nothing of them.
    RecordedScene some;
    draw_jupiter_scene(some.surface, nullptr, DEC_16_1992, JUPITER_TOP, small_set_bit(EUROPA),
                       false);
    EXPECT_EQ(of(some.context.calls(), DrawOp::ellipse).size(), 2u);  // Jupiter, Europa
    EXPECT_TRUE(disc_of(some.context.calls(), SLOT_IO + EUROPA));
    EXPECT_EQ(of(some.context.calls(), DrawOp::text_out).size(), 1u);  // "Earth"
}

TEST_F(JupiterMovieTest, TickWritesThePanelThenTheClippedScene) {
    desk.record_pictures = true;
    RecordingContext window({1000, 750});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    // 19:00 local on 15 December in zone -5 is 0h UT on the 16th.
    jupiter_tick(JUPITER_SIDE, movie_site(64, 90, -5.0), 1992, 12, 15, 19.0, ALL_MOONS, false,
                 surface, 1000, 750, 0, false);
    EXPECT_DOUBLE_EQ(jupiter_movie_time(), DEC_16_1992);
    ASSERT_EQ(desk.recorded.size(), 1u);
    const DrawLog& log = desk.recorded[0]->log();

    struct Line {
        int line;
        std::string text;
    };
    const Line panel[] = {
        {1, "Jupiter & Moons"},
        {3, "Date: " + format_date(15, 12, 1992)},
        {4, "Time: " + format_hours_minutes(19.0)},
        {6, "Julian Date (UT)"},
        {7, format_fixed(DEC_16_1992, 8, 2)},
        {9, "Time Speed:  64"},
        {11, "1:  Io"},
        {12, "2:  Europa"},
        {13, "3:  Ganymede"},
        {14, "4:  Callisto"},
    };
    for (const Line& l : panel) {
        const auto text = text_of(log, l.text);
        ASSERT_TRUE(text) << l.text;
        EXPECT_EQ(text->points[0], (Point{758, 750 - 16 * (l.line - 1)})) << l.text;
    }
    // The scene's frame, then the clip, then Jupiter.
    std::size_t frame = 0, clip = 0, disc = 0;
    for (std::size_t k = 0; k < log.size(); ++k) {
        if (log[k].op == DrawOp::polyline && log[k].points.size() == 5 && frame == 0)
            frame = k;
        if (log[k].op == DrawOp::set_clip)
            clip = k;
        if (log[k].op == DrawOp::ellipse && disc == 0)
            disc = k;
    }
    EXPECT_LT(frame, clip);
    EXPECT_LT(clip, disc);
    EXPECT_EQ(log[clip].points, (std::vector<Point>{{1, 749}, {749, 1}}));
    EXPECT_EQ(log[frame].points[1].x, 750);
    // One block copy of the frame onto the window.
    EXPECT_EQ(window.calls_of(DrawOp::block_copy).size(), 1u);
}

TEST_F(JupiterMovieTest, ClockRunsBySpeedMinutesPerTick) {
    RecordingContext window({1000, 750});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    struct Case {
        int speed;
        double hours_per_tick;
    };
    for (const Case c : {Case{60, 1.0}, Case{-30, -0.5}, Case{0, 0.0}, Case{64, 64.0 / 60}}) {
        reset_jupiter_movie();
        for (std::uint32_t frame = 0; frame < 5; ++frame) {
            jupiter_tick(JUPITER_TOP, movie_site(static_cast<std::int16_t>(c.speed), 90), 1992, 12,
                         16, 0.0, ALL_MOONS, true, surface, 1000, 750, frame, false);
            EXPECT_NEAR((jupiter_movie_time() - DEC_16_1992) * 24.0, frame * c.hours_per_tick, 1e-6)
                << c.speed << " frame " << frame;
        }
    }
}

TEST_F(JupiterMovieTest, IoGoesRoundInAboutFortyTicksAtSpeed64) {
    // Io's synodic period, 1.769861 days, is 39.8 ticks of 64 minutes: the
    // side view sees it pass Jupiter's centre line twice in each 40 ticks.
    std::vector<int> xs;
    for (int tick = 0; tick <= 80; ++tick) {
        RecordedScene scene;
        draw_jupiter_scene(scene.surface, nullptr, DEC_16_1992 + tick * 64.0 / 1440.0, JUPITER_TOP,
                           small_set_bit(IO), false);
        xs.push_back(centre_of(*disc_of(scene.context.calls(), SLOT_IO)).x);
    }
    int crossings = 0;
    for (std::size_t k = 1; k < xs.size(); ++k) {
        if ((xs[k] < R) != (xs[k - 1] < R))
            ++crossings;
    }
    EXPECT_EQ(crossings, 4);
    EXPECT_NEAR(xs[40], xs[0], 6);
    EXPECT_NEAR(xs[80], xs[0], 12);
}

TEST_F(JupiterMovieTest, TrailsKeepTheMoonsOutlinesOnly) {
    desk.record_pictures = true;
    RecordingContext window({1000, 750});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    for (std::uint32_t frame = 0; frame < 6; ++frame) {
        jupiter_tick(JUPITER_SIDE, movie_site(60, 90), 1992, 12, 16, 0.0, ALL_MOONS, true, surface,
                     1000, 750, frame, true);
    }
    // Pictures: frame 0, the trails picture, then one frame per tick.
    ASSERT_EQ(desk.recorded.size(), 7u);
    const auto outlines = of(desk.recorded[1]->log(), DrawOp::ellipse);
    // Four moons visible at each of six hourly ticks (none passes behind
    // Jupiter between 0h and 5h UT on 16 December 1992).
    ASSERT_EQ(outlines.size(), 24u);
    for (const DrawCall& o : outlines) {
        EXPECT_EQ(o.brush.hatch, HATCH_HOLLOW);
        EXPECT_EQ(o.points[1].x - o.points[0].x, 8);
        EXPECT_NE(o.pen.colour, PALETTE[static_cast<std::size_t>(slot_color(6))]);
    }
    for (std::size_t k = 2; k < desk.recorded.size(); ++k) {
        EXPECT_EQ(of(desk.recorded[k]->log(), DrawOp::block_copy).size(), 1u) << k;
    }
}

TEST_F(JupiterMovieTest, FramePixelsShowTheDiscAndTheMoons) {
    std::unique_ptr<Picture> window = desk.create_picture(1000, 750, false);
    auto& raster = static_cast<RasterPicture&>(*window);
    std::unique_ptr<DeviceContext> dc = window->context();
    DrawSurface surface{*dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    jupiter_tick(JUPITER_SIDE, movie_site(64, 90), 1992, 12, 16, 0.0, ALL_MOONS, true, surface,
                 1000, 750, 0, false);
    const QImage& image = raster.image();
    auto colour_of = [](int slot) {
        const Rgb c = PALETTE[static_cast<std::size_t>(slot_color(slot))];
        return qRgb(c.red, c.green, c.blue);
    };
    // Jupiter's disc fills the middle of the scene.
    for (int dx : {-10, 0, 10}) {
        EXPECT_EQ(image.pixel(R + dx, 749 - R), colour_of(6)) << dx;
    }
    // Io's pixels lie left of Jupiter (east), Europa's right (west), all
    // within a few units of the centre line.
    auto pixels_of = [&](int slot) {
        std::vector<QPoint> found;
        for (int y = 0; y < 750; ++y) {
            for (int x = 0; x < 750; ++x) {
                if (image.pixel(x, y) == colour_of(slot))
                    found.emplace_back(x, y);
            }
        }
        return found;
    };
    const std::vector<QPoint> io = pixels_of(SLOT_IO);
    const std::vector<QPoint> europa = pixels_of(SLOT_IO + EUROPA);
    ASSERT_FALSE(io.empty());
    ASSERT_FALSE(europa.empty());
    for (const QPoint& p : io) {
        EXPECT_LT(p.x(), R - 13);
        EXPECT_NEAR(p.y(), 749 - R, 8);
    }
    for (const QPoint& p : europa) {
        EXPECT_GT(p.x(), R + 13);
    }
    // Nothing of the scene strays into the panel.
    for (int y = 0; y < 750; ++y) {
        for (int x = 760; x < 1000; ++x) {
            ASSERT_NE(image.pixel(x, y), colour_of(6));
        }
    }
}

}  // namespace
}  // namespace obk
