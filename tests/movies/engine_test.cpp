// The movie engine: scene geometry, the speed and zoom rules, the panel's
// lines for every kind, the frame and trails pictures and their failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "movie_fixture.h"

namespace obk {
namespace {

using testing::movie_site;
using testing::MovieTest;

// context is declared before surface because members are initialised in declaration order and
// surface is built from context. The mapping runs in the constructor body, when both exist.
struct RecordedSurface {
    explicit RecordedSurface(Size device) : context(device) {
        map_surface(surface, MAP_LOGICAL, device.width, device.height, true);
    }
    RecordingContext context;
    DrawSurface surface{context};
};

TEST_F(MovieTest, SceneLeavesTwentyTwoCharacterWidthsForThePanel) {
    // Recording cells are 8 pixels wide: 1000 x 750 pixels give cw = 8 units,
    // 2/3 of that size cw = 12 (1000 - 22 * 12 = 736 < 750).
    struct Case {
        Size device;
        int cw;
        int scene;
        int panel_x;
    };
    // The scene is the smaller of the height and what the panel leaves. At cw = 8 the panel would
    // leave 1000 - 22 * 8 = 824, so the height of 750 decides. The panel's text starts one
    // character width to the right of the scene: 750 + 8 = 758 and 736 + 12 = 748.
    const Case cases[] = {{{1000, 750}, 8, 750, 758}, {{667, 500}, 12, 736, 748}};
    for (const Case& c : cases) {
        RecordedSurface r(c.device);
        // The scene and panel columns of the table hold only for this character width, so a
        // different one ends the test here.
        ASSERT_EQ(char_width(r.surface), c.cw);
        EXPECT_EQ(scene_width(r.surface), c.scene);
        // The clip lies one unit inside the scene on every side, 1 to 749 for a scene of 750,
        // which keeps drawing off the frame line. The larger y comes first because y grows upward.
        EXPECT_EQ(scene_clip_region(r.surface), (Rect{1, c.scene - 1, c.scene - 1, 1}));
        draw_info_panel(r.surface, BINARY_STAR, false, false, movie_site(1, 90), 2451545.0, 0, 0, 0,
                        0, "Sirius");
        for (const DrawCall& text : of(r.context.calls(), DrawOp::text_out)) {
            EXPECT_EQ(text.points[0].x, c.panel_x) << text.text;
        }
    }
}

TEST_F(MovieTest, SpeedStepsHalveTowardZeroAndDoubleAwayFromIt) {
    const std::vector<int> upward = {-64, -32, -16, -8, -4, -2, -1, 0, 1, 2, 4, 8, 16, 32, 64, 64};
    // The first entry is the starting speed, so the loop begins at index 1. The repeated 64 at the
    // end checks that a further step stays at the limit.
    std::int16_t s = -64;
    for (std::size_t k = 1; k < upward.size(); ++k) {
        // Each result is the input of the next step, so the whole ladder is walked through zero
        // and not just single pairs.
        s = step_time_speed(s, true);
        EXPECT_EQ(s, upward[k]) << "step " << k;
    }
    const std::vector<int> downward = {64, 32, 16, 8,  4,   2,   1,   0,
                                       -1, -2, -4, -8, -16, -32, -64, -64};
    s = 64;
    for (std::size_t k = 1; k < downward.size(); ++k) {
        s = step_time_speed(s, false);
        EXPECT_EQ(s, downward[k]) << "step " << k;
    }
    // Odd speeds and the limits.
    EXPECT_EQ(step_time_speed(48, true), 64);
    // Doubling would give -96, which is beyond the range and is held at -64.
    EXPECT_EQ(step_time_speed(-48, false), -64);
    // Zero is a step of its own between the signs. Since doubling cannot leave it, a step from
    // zero gives 1 or -1 by its direction.
    EXPECT_EQ(step_time_speed(-1, true), 0);
    EXPECT_EQ(step_time_speed(0, true), 1);
    EXPECT_EQ(step_time_speed(0, false), -1);
    // Halving drops the fraction toward zero on both sides: 1.5 becomes 1 and -1.5 becomes -1.
    // Rounding down would turn -3 into -2.
    EXPECT_EQ(step_time_speed(3, false), 1);
    EXPECT_EQ(step_time_speed(-3, true), -1);

    const int steps_up[] = {1, 2, 3, 4, 4};
    // The Day/Night speed has its own scale, 0 to 4 in single steps, and holds at both ends.
    std::int16_t i = 0;
    for (int expected : steps_up) {
        i = step_day_night_speed(i, true);
        EXPECT_EQ(i, expected);
    }
    // i still stands at 4 from the loop above, so the first step down gives 3.
    const int steps_down[] = {3, 2, 1, 0, 0};
    for (int expected : steps_down) {
        i = step_day_night_speed(i, false);
        EXPECT_EQ(i, expected);
    }
}

TEST_F(MovieTest, ZoomStaysWithinFiveAndNinetyDegrees) {
    struct Case {
        double angle;
        bool in;
        double expected;
    };
    // One zoom step divides or multiplies the angle by 1.5, then holds it within the limits. 90 /
    // 1.5 = 60 and 40 * 1.5 = 60 are taken whole; 6 / 1.5 = 4 is raised to 5, and 70 * 1.5 = 105
    // is lowered to 90.
    const Case cases[] = {{6, true, 5},    {7.5, true, 5},  {90, true, 60},  {5, true, 5},
                          {80, false, 90}, {70, false, 90}, {40, false, 60}, {90, false, 90}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(zoom_view_angle(c.angle, c.in), c.expected)
            << c.angle << (c.in ? " in" : " out");
    }
}

// The line number of every text of the panel of `kind`, from its y.
std::vector<std::pair<int, std::string>> panel_of(MovieKind kind, const Location& site,
                                                  JulianDay ut) {
    RecordedSurface r({1000, 750});
    // The same values go in for every kind, though few kinds print them all. 123.45 and 4.567 come
    // back as Theta and Rho in the Binary Star panel only.
    draw_info_panel(r.surface, kind, true, false, site, ut, 5.5, 350.0, 123.45, 4.567, "Sirius");
    int lh = line_height(r.surface);
    int y0 = kind == ECLIPTIC_SIDE ? 750 - lh : 750;
    std::vector<std::pair<int, std::string>> out;
    for (const DrawCall& text : r.context.calls_of(DrawOp::text_out)) {
        int offset = y0 - text.points[0].y;
        // The division below would hide a text that stands between two lines, so the remainder is
        // checked first.
        EXPECT_EQ(offset % lh, 0) << text.text;
        out.emplace_back(offset / lh + 1, text.text);
    }
    return out;
}

TEST_F(MovieTest, PanelLinesOfEveryKind) {
    // Line number and the start of its text, per kind (the panel table).
    using Lines = std::vector<std::pair<int, std::string>>;
    const std::string jd = "Julian Date (UT)";
    // The speed is set right-aligned in three places after the colon and a blank, so 8 has two
    // more blanks before it, while -16 fills the field.
    const std::string speed = "Time Speed:   8";
    const std::string angle = "View Angle: 45";
    const std::vector<std::pair<MovieKind, Lines>> expected = {
        {PLANETARIUM,
         {{1, "Planetarium"},
          {3, "Date: "},
          {4, "Time: "},
          {5, "GST:  "},
          {6, "LST:  "},
          {7, jd},
          {8, ""},
          {9, "RA:  "},
          {10, "DEC: "},
          {12, "Alt: "},
          {13, "Azi:"},
          {14, angle},
          {15, speed},
          {16, "Turbo is Off"},
          {17, "Tracking is On"}}},
        {ECLIPTIC_TOP,
         {{1, "Ecliptic"},
          {3, "Date: "},
          {4, "Time: "},
          {6, jd},
          {7, ""},
          {11, angle},
          {12, speed}}},
        {ECLIPTIC_SIDE,
         {{1, "Ecliptic"}, {3, "Date: "}, {4, "Time: "}, {6, jd}, {7, ""}, {9, speed}}},
        {JUPITER_SIDE,
         {{1, "Jupiter & Moons"},
          {3, "Date: "},
          {4, "Time: "},
          {6, jd},
          {7, ""},
          {11, "1:  Io"},
          {12, "2:  Europa"},
          {13, "3:  Ganymede"},
          {14, "4:  Callisto"},
          {9, speed}}},
        {JUPITER_TOP,
         {{1, "Jupiter & Moons"},
          {3, "Date: "},
          {4, "Time: "},
          {6, jd},
          {7, ""},
          {11, "1:  Io"},
          {12, "2:  Europa"},
          {13, "3:  Ganymede"},
          {14, "4:  Callisto"},
          {9, speed}}},
        {DAY_NIGHT, {{3, "Date: "}, {4, "Time: "}, {6, jd}, {7, ""}, {12, speed}}},
        {BINARY_STAR,
         {{1, "Binary Star"},
          {2, "Sirius"},
          {3, "Date: "},
          {4, "Time: "},
          {6, jd},
          {7, ""},
          {8, "Theta: "},
          {9, "Rho: "},
          {11, angle},
          {12, speed}}},
    };
    // Speed 8 and angle 45 are the values written into the expected texts above; change them
    // together.
    Location site = movie_site(8, 45);
    for (const auto& [kind, lines] : expected) {
        auto got = panel_of(kind, site, 2451545.0);
        // This must stop the test on a mismatch, because the loop indexes got by the size of the
        // expected list.
        ASSERT_EQ(got.size(), lines.size()) << "kind " << kind;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(got[k].first, lines[k].first) << "kind " << kind << ": " << got[k].second;
            // rfind from position 0 can match only at the very start, so this compares the
            // beginning of the text and leaves the value after it open.
            EXPECT_EQ(got[k].second.rfind(lines[k].second, 0), 0u)
                << "kind " << kind << ": " << got[k].second;
        }
    }
}

TEST_F(MovieTest, PanelShowsTheLocalDateAndTimeAndTheFormattedValues) {
    // 2000 January 1, 0h UT; five hours west of Greenwich it is still
    // 31 December 1999, 19:00.
    JulianDay ut = julian_day(1.0, 1, 2000);
    auto lines = panel_of(BINARY_STAR, movie_site(-16, 7.5, -5.0), ut);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[2].second, "Date: " + format_date(31, 12, 1999));
    EXPECT_EQ(lines[3].second, "Time: " + format_hours_minutes(19.0));
    // Only the date and time are local. The Julian Date stays in UT, and as Julian Days begin at
    // noon, 0h UT ends in .5.
    EXPECT_EQ(lines[5].second, format_fixed(2451544.5, 8, 2));
    EXPECT_EQ(lines[6].second, "Theta: " + format_fixed(123.45, 5, 1) + "\xB0");
    EXPECT_EQ(lines[7].second, "Rho: " + format_fixed(4.567, 5, 3) + "\"");
    EXPECT_EQ(lines[8].second, "View Angle: " + format_fixed(7.5, 2, 2) + "\xB0");
    EXPECT_EQ(lines[9].second, "Time Speed: -16");

    auto east = panel_of(ECLIPTIC_TOP, movie_site(1, 90, 10.0), ut);
    EXPECT_EQ(east[1].second, "Date: " + format_date(1, 1, 2000));
    EXPECT_EQ(east[2].second, "Time: " + format_hours_minutes(10.0));
}

TEST_F(MovieTest, AFrameReachesTheWindowAsOneBlockCopy) {
    RecordingContext window({1000, 750});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    for (std::uint32_t frame = 0; frame < 3; ++frame) {
        // Trails are on from the second frame. Their copy goes into the frame picture, so the
        // window must still get a single call per tick.
        binary_tick(movie_site(1, 90), 4, 1990, surface, 1000, 750, frame, frame > 0);
    }
    ASSERT_EQ(window.calls().size(), 3u);
    for (const DrawCall& call : window.calls()) {
        EXPECT_EQ(call.op, DrawOp::block_copy);
        EXPECT_EQ(call.raster_op, RasterOp::copy);
        EXPECT_EQ(call.points[0], (Point{0, 0}));
        EXPECT_EQ(call.points[1], (Point{1000, 750}));
    }
}

TEST_F(MovieTest, FrameStartsClearedAndTrailsComeAndGoWithTheSetting) {
    // Pictures are recorded in the order of creation, and the indices below depend on it: 0 is the
    // first frame, 1 and 2 the second frame and its trails, 3 the third frame, 4 and 5 the
    // Ecliptic Side frame and its trails.
    desk.record_pictures = true;
    RecordingContext window({800, 600});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 800, 600, true);

    auto frame = begin_movie_frame(surface, 800, 600, JUPITER_TOP, false);
    ASSERT_EQ(desk.recorded.size(), 1u);
    // The picture is measured in device pixels, 800 x 600, while the fill below is in logical
    // units and covers the same area as 1000 x 750.
    EXPECT_EQ(frame->picture->size(), (Size{800, 600}));
    auto fills = of(desk.recorded[0]->log(), DrawOp::rectangle);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].points[0], (Point{0, 0}));
    EXPECT_EQ(fills[0].points[1], (Point{1000, 750}));
    EXPECT_EQ(fills[0].brush.colour, desk.system_colour(SystemColour::window));
    // The pen has the window colour as well, or the cleared frame would keep a visible border.
    EXPECT_EQ(fills[0].pen.colour, desk.system_colour(SystemColour::window));
    EXPECT_EQ(frame->clip, scene_clip_region(frame->surface));
    EXPECT_EQ(movie_trails_surface(), nullptr);
    // Ending a frame takes over its ownership, so frame must be assigned anew before it is used
    // again.
    end_movie_frame(std::move(frame));

    frame = begin_movie_frame(surface, 800, 600, JUPITER_TOP, true);
    ASSERT_EQ(desk.recorded.size(), 3u);
    DrawSurface* trails = movie_trails_surface();
    ASSERT_NE(trails, nullptr);
    EXPECT_NE(image_slot(3), nullptr);
    // The trails picture is cleared and clipped to the scene.
    const DrawLog& trails_log = desk.recorded[2]->log();
    ASSERT_EQ(of(trails_log, DrawOp::set_clip).size(), 1u);
    EXPECT_EQ(of(trails_log, DrawOp::set_clip)[0].points[0], (Point{1, 749}));
    EXPECT_EQ(of(trails_log, DrawOp::rectangle).size(), 1u);
    // draw_body leaves an outline there while it is registered.
    draw_body(frame->surface, 5, 300, 300, 10, false);
    // The body is drawn on the frame's surface; the outline reaches the trails picture only
    // through the registration.
    EXPECT_EQ(of(trails_log, DrawOp::ellipse).size(), 1u);
    draw_trails_background(*frame);
    auto copies = of(desk.recorded[1]->log(), DrawOp::block_copy);
    ASSERT_EQ(copies.size(), 1u);
    end_movie_frame(std::move(frame));

    // The next frame keeps the same trails picture.
    frame = begin_movie_frame(surface, 800, 600, JUPITER_TOP, true);
    // Only one picture is added, the frame itself, so the orbit gathered so far is not lost
    // between frames.
    EXPECT_EQ(desk.recorded.size(), 4u);
    EXPECT_EQ(movie_trails_surface(), trails);
    end_movie_frame(std::move(frame));

    // Discarding the image store releases the trails and the registration.
    discard_screen_image();
    EXPECT_EQ(movie_trails_surface(), nullptr);
    RecordingContext other({800, 600});
    DrawSurface plain{other};
    map_surface(plain, MAP_LOGICAL, 800, 600, true);
    draw_body(plain, 5, 300, 300, 10, false);
    // The count is still 1: after the discard, draw_body no longer draws into the released
    // picture.
    EXPECT_EQ(of(trails_log, DrawOp::ellipse).size(), 1u);

    // The Ecliptic Side view keeps its trails unclipped; trails off release them.
    frame = begin_movie_frame(surface, 800, 600, ECLIPTIC_SIDE, true);
    // The discard above emptied the store, so this frame creates two pictures again, the frame and
    // new trails.
    ASSERT_EQ(desk.recorded.size(), 6u);
    EXPECT_TRUE(of(desk.recorded[5]->log(), DrawOp::set_clip).empty());
    end_movie_frame(std::move(frame));
    frame = begin_movie_frame(surface, 800, 600, ECLIPTIC_SIDE, false);
    EXPECT_EQ(movie_trails_surface(), nullptr);
    EXPECT_EQ(image_slot(3), nullptr);
    end_movie_frame(std::move(frame));
}

TEST_F(MovieTest, TrailsPictureFollowsTheWindowSize) {
    RecordingContext window({800, 600});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 800, 600, true);
    end_movie_frame(begin_movie_frame(surface, 800, 600, BINARY_STAR, true));
    ASSERT_NE(image_slot(3), nullptr);
    EXPECT_EQ(image_slot(3)->size(), (Size{800, 600}));
    // The window surface is still mapped for 800 x 600, so the new size can come only from the
    // width and height arguments. Trails of the old size must be replaced, not reused.
    end_movie_frame(begin_movie_frame(surface, 1000, 750, BINARY_STAR, true));
    ASSERT_NE(image_slot(3), nullptr);
    EXPECT_EQ(image_slot(3)->size(), (Size{1000, 750}));
}

TEST_F(MovieTest, PictureFailuresAreFatal) {
    RecordingContext window({800, 600});
    DrawSurface surface{window};
    map_surface(surface, MAP_LOGICAL, 800, 600, true);

    // The frame picture is created first and the trails picture second, so 1 and 2 choose which of
    // them fails. Each failure ends with its own number.
    desk.failing_picture = 1;
    expect_fatal(693, "movies", [&] { begin_movie_frame(surface, 800, 600, PLANETARIUM, true); });

    // The count starts again from 0, so that 2 means the second picture of the next call.
    desk.pictures_created = 0;
    desk.failing_picture = 2;
    expect_fatal(866, "movies", [&] { begin_movie_frame(surface, 800, 600, PLANETARIUM, true); });
    // A failed trails picture must leave nothing registered, or later bodies would be drawn into a
    // surface that does not exist.
    EXPECT_EQ(movie_trails_surface(), nullptr);
}

TEST_F(MovieTest, MovieCommandsMapToTheirKinds) {
    const int kinds[] = {DAY_NIGHT,    ECLIPTIC_TOP, ECLIPTIC_SIDE, PLANETARIUM,
                         JUPITER_SIDE, JUPITER_TOP,  BINARY_STAR};
    // The commands are consecutive, so the table above must stay in command order; 60 and 68 just
    // outside it give -1.
    for (int command = 61; command <= 67; ++command) {
        EXPECT_EQ(movie_kind_of(command), kinds[command - 61]) << command;
    }
    EXPECT_EQ(movie_kind_of(60), -1);
    EXPECT_EQ(movie_kind_of(68), -1);
}

}  // namespace
}  // namespace obk

namespace obk {
namespace {

TEST(MovieClock, EachMovieAdvancesByItsOwnRule) {
    // A quarter of a second of the computer clock between ticks.
    const double tick = 0.25 / 86400.0;
    struct Case {
        MovieKind kind;
        int speed;
        bool turbo;
        double per_tick;  // days
    };
    // The Jupiter speeds count minutes a tick, 60 / 1440 = 1/24 day, and the Ecliptic speeds whole
    // days. The Planetarium multiplies the computer time that has passed, and turbo multiplies
    // that by 1000.
    const Case cases[] = {
        {JUPITER_SIDE, 60, false, 1.0 / 24},   // speed 60: one hour a tick
        {JUPITER_TOP, -30, false, -1.0 / 48},  // back half an hour
        {ECLIPTIC_TOP, 8, false, 8.0},        {ECLIPTIC_SIDE, -1, false, -1.0},
        {PLANETARIUM, 1, false, tick},  // keeps pace with the computer clock
        {PLANETARIUM, 1, true, 1000 * tick},  {PLANETARIUM, -4, false, -4 * tick},
        {PLANETARIUM, 0, true, 0.0},          {ECLIPTIC_TOP, 0, false, 0.0},
    };
    const JulianDay start = movie_start_time(15, 3, 2024, 21.5, -5.0);
    // 21.5h at UT - 5 is 26.5h UT, which is 2.5h on the next day.
    EXPECT_DOUBLE_EQ(start, julian_day(16.0, 3, 2024) + 2.5 / 24);
    for (const Case& c : cases) {
        Location site = movie_site(static_cast<std::int16_t>(c.speed), 90);
        site.turbo = c.turbo;
        MovieClock clock;
        JulianDay now = 2460385.0;
        // Frame 0 only sets the clock to the start; the computer time passed here is the base for
        // the first difference.
        tick_movie_clock(clock, c.kind, site, 0, start, now);
        EXPECT_EQ(clock.ut, start);
        for (std::uint32_t frame = 1; frame <= 4; ++frame) {
            // The computer clock moves before each tick. The Jupiter and Ecliptic movies must not
            // depend on it, and their expected steps contain no part of it.
            now += tick;
            tick_movie_clock(clock, c.kind, site, frame, start, now);
        }
        // Julian Days near 2.46e6 hold about 40 microseconds.
        EXPECT_NEAR(clock.ut - start, 4 * c.per_tick,
                    std::max(1e-3 / 86400, 1e-3 * std::fabs(4 * c.per_tick)))
            << "kind " << c.kind << " speed " << c.speed;
    }
}

TEST(MovieClock, HoldsAtTheEdgeOfTheMovieYears) {
    EXPECT_EQ(FIRST_MOVIE_MOMENT, julian_day(1.0, 1, 1000));
    // The upper edge is the first moment of 3001, so the whole of the year 3000 can be shown.
    EXPECT_EQ(LAST_MOVIE_MOMENT, julian_day(1.0, 1, 3001));
    struct Case {
        MovieKind kind;
        int speed;
        bool turbo;
        JulianDay start;
        JulianDay held;
    };
    // December 20 is 12 days before the edge and January 10 is 9 days after the other, so the
    // first step of 64 days already overshoots. The clock must land on the edge itself, not stop
    // at the last whole step.
    const JulianDay late = julian_day(20.0, 12, 3000);
    const JulianDay early = julian_day(10.0, 1, 1000);
    const Case cases[] = {
        {ECLIPTIC_TOP, 64, false, late, LAST_MOVIE_MOMENT},
        {ECLIPTIC_SIDE, -64, false, early, FIRST_MOVIE_MOMENT},
        {JUPITER_SIDE, 64, false, LAST_MOVIE_MOMENT - 0.1, LAST_MOVIE_MOMENT},
        {JUPITER_TOP, -64, false, FIRST_MOVIE_MOMENT + 0.1, FIRST_MOVIE_MOMENT},
        {PLANETARIUM, 64, true, LAST_MOVIE_MOMENT - 1.0, LAST_MOVIE_MOMENT},
        // Started a few hours beyond the edge by the site's zone: kept
        // there, not pulled inside, and not moved further out.
        {ECLIPTIC_TOP, 8, false, LAST_MOVIE_MOMENT + 0.2, LAST_MOVIE_MOMENT + 0.2},
        {ECLIPTIC_TOP, -8, false, FIRST_MOVIE_MOMENT - 0.2, FIRST_MOVIE_MOMENT - 0.2},
    };
    for (const Case& c : cases) {
        Location site = movie_site(static_cast<std::int16_t>(c.speed), 90);
        site.turbo = c.turbo;
        MovieClock clock;
        JulianDay now = 2460385.0;
        tick_movie_clock(clock, c.kind, site, 0, c.start, now);
        // 200 ticks go far past the moment of arrival, which shows that the clock stays at the
        // edge. The Jupiter case moves 64 / 1440 = 0.044 days a tick and reaches it on the third.
        for (std::uint32_t frame = 1; frame <= 200; ++frame) {
            now += 1.0 / 24;
            tick_movie_clock(clock, c.kind, site, frame, c.start, now);
        }
        // The comparison is exact because a held clock takes the value of the edge, or keeps its
        // start beyond it, without rounding.
        EXPECT_EQ(clock.ut, c.held) << "kind " << c.kind << " speed " << c.speed;
    }
    // Within the years a step is taken whole, and back from the edge too.
    EXPECT_EQ(hold_in_movie_years(late, late + 8), late + 8);
    // What counts is where the step ends: standing on the edge does not block a step that leads
    // back inside.
    EXPECT_EQ(hold_in_movie_years(LAST_MOVIE_MOMENT, LAST_MOVIE_MOMENT - 64),
              LAST_MOVIE_MOMENT - 64);
}

}  // namespace
}  // namespace obk
