// The drawing surface: mappings, text measures and the primitives, checked
// on a context that records what reaches it.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "desktop/headless/recording.h"
#include "drawing/colors.h"
#include "drawing/surface.h"
#include "fake_desktop.h"

namespace obk {
namespace {

// The recording context's font has 8 x 16 pixel cells and no leading.
class SurfaceTest : public ::testing::Test {
protected:
    // The pens take colours from the desktop, so they are built once scope has set up the headless
    // one. A test that changes a system colour has to build them again.
    void SetUp() override { build_pens(); }
    // Refills the member texts at each call and returns a reference to it, so a later call
    // overwrites what an earlier one returned.
    const std::vector<std::string>& boxes() {
        texts.clear();
        for (const MessageBoxRecord& box : scope.headless.message_boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }
    testing::HeadlessScope scope;
    std::vector<std::string> texts;
};

struct MappingCase {
    int width, height;
    Point top_right;    // device pixel of logical (1000, 750)
    Point bottom_left;  // device pixel of logical (0, 0)
    const char* why;
};

// The scale is the smaller of width / 1000 and height / 750. For 640 x 600 that is 0.64, so 750
// units take 480 rows and the top 600 - 480 = 120 stay empty. The origin sits at the bottom left,
// on row 600, one below the last row of the picture.
TEST_F(SurfaceTest, LogicalMappingIsUniformAndAnchoredBottomLeft) {
    const MappingCase cases[] = {
        {800, 600, {800, 0}, {0, 600}, "exactly 4:3, scale 0.8"},
        {1000, 600, {800, 0}, {0, 600}, "wide: scale 0.8, columns 800-999 empty"},
        {640, 600, {640, 120}, {0, 600}, "tall: scale 0.64, top 120 rows empty"},
    };
    for (const MappingCase& c : cases) {
        RecordingContext dc({c.width, c.height});
        DrawSurface surface{dc};
        map_surface(surface, MAP_LOGICAL, c.width, c.height, false);
        const Mapping m = dc.mapping();
        EXPECT_EQ(m.kind, MappingKind::logical) << c.why;
        EXPECT_EQ(m.extent, (Size{1000, 750})) << c.why;
        EXPECT_EQ(m.device_origin, (Point{0, c.height})) << c.why;
        EXPECT_EQ(dc.to_device({1000, 750}), c.top_right) << c.why;
        EXPECT_EQ(dc.to_device({0, 0}), c.bottom_left) << c.why;
        EXPECT_EQ(surface.kind, MAP_LOGICAL);
        EXPECT_EQ(dc.font_face(), "");
    }
}

TEST_F(SurfaceTest, PixelMappingIgnoresSizeAndSetsDefaultColours) {
    scope.headless.set_system_colour(SystemColour::window, make_rgb(1, 2, 3));
    scope.headless.set_system_colour(SystemColour::window_text, make_rgb(4, 5, 6));
    build_pens();  // the window-text pen follows the desktop's colour when rebuilt
    RecordingContext dc({300, 200});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 300, 200, false);
    // The logical mapping set just before must leave no trace, and the odd size would show up in
    // the results if it were used.
    map_surface(surface, MAP_PIXELS, 12345, 999, true);
    EXPECT_EQ(dc.mapping().kind, MappingKind::pixels);
    EXPECT_EQ(dc.to_device({17, 23}), (Point{17, 23}));
    EXPECT_EQ(dc.background_colour(), make_rgb(1, 2, 3));
    EXPECT_EQ(dc.text_colour(), make_rgb(4, 5, 6));
    EXPECT_EQ(dc.current_pen(), (Pen{PenStyle::solid, 1, make_rgb(4, 5, 6)}));
}

// At scale 0.5 the 8 x 16 cell measures 16 x 32 units, and five characters of 8 pixels come to 40
// pixels, or 80 units. With the pixel mapping the measures are plain pixels, and the size passed
// in, here zero, does not matter.
TEST_F(SurfaceTest, TextMeasuresFollowTheScaleOfTheSurface) {
    // At half scale a pixel is two units.
    RecordingContext dc({500, 375});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 500, 375, false);
    EXPECT_EQ(char_width(surface), 16);
    EXPECT_EQ(line_height(surface), 32);
    EXPECT_EQ(text_width(surface, "Hours"), 80);
    EXPECT_EQ(text_height(surface, "Hours"), 32);
    map_surface(surface, MAP_PIXELS, 0, 0, false);
    EXPECT_EQ(char_width(surface), 8);
    EXPECT_EQ(line_height(surface), 16);
}

TEST_F(SurfaceTest, VerticalTextIsCentredOnYOneLineApart) {
    RecordingContext dc({800, 600});  // 16 pixels are 20 units at scale 0.8
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 800, 600, false);
    ASSERT_EQ(line_height(surface), 20);
    draw_text_vertical(surface, 40, 300, "Hours");
    const DrawLog& drawn = dc.calls();
    ASSERT_EQ(drawn.size(), 5u);
    // Five lines of 20 units make 100, so the first cell starts 50 above y = 300 and the last one
    // runs from 270 down to 250. The tops fall because logical y points upward.
    const int tops[] = {350, 330, 310, 290, 270};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(drawn[i].text, std::string(1, "Hours"[i]));
        EXPECT_EQ(drawn[i].points[0], (Point{40, tops[i]}));
    }
    // Empty text draws nothing, so the count stays at five.
    draw_text_vertical(surface, 40, 300, "");
    EXPECT_EQ(drawn.size(), 5u);
}

TEST_F(SurfaceTest, CentredTextStartsHalfItsWidthLeft) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, false);
    draw_text_centred(surface, 100, 50, "Sun");  // 24 units wide
    // This scale is chosen to get an odd width. Half of 13 is cut to 6, which puts the start at
    // 94, while the even 24 on the first surface starts at 100 - 12 = 88.
    RecordingContext small_dc({640, 480});
    DrawSurface small{small_dc};
    map_surface(small, MAP_LOGICAL, 640, 480, false);
    ASSERT_EQ(text_width(small, "S"), 13);  // 8 pixels at scale 0.64
    draw_text_centred(small, 100, 50, "S");
    EXPECT_EQ(dc.calls().at(0).points[0], (Point{88, 50}));
    EXPECT_EQ(small_dc.calls().at(0).points[0], (Point{94, 50}));
}

// Only the bottom edge moves when adjusting is on; the other three sides are the same in both
// frames. Each frame is one line of five points that ends where it began, which closes it. The
// colour comes from a pen of the frame's own, and the caller's pen has to be back afterwards.
TEST_F(SurfaceTest, FrameAdjustLiftsTheBottomEdgeIntoTheTarget) {
    RecordingContext dc({800, 600});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 800, 600, true);
    const Pen before = dc.current_pen();
    const Rgb colour = make_rgb(10, 20, 30);
    draw_frame(surface, 0, 0, 700, 700, true, colour);
    draw_frame(surface, 0, 0, 700, 700, false, colour);
    const DrawLog& drawn = dc.calls();
    ASSERT_EQ(drawn.size(), 2u);
    // Logical y 0 is device row 600, below the picture; one row up is 599,
    // logical 1.25, which reads back as 1.
    const std::vector<Point> lifted = {{0, 1}, {700, 1}, {700, 700}, {0, 700}, {0, 1}};
    const std::vector<Point> plain = {{0, 0}, {700, 0}, {700, 700}, {0, 700}, {0, 0}};
    EXPECT_EQ(drawn[0].points, lifted);
    EXPECT_EQ(drawn[1].points, plain);
    EXPECT_EQ(drawn[0].pen, (Pen{PenStyle::solid, 1, colour}));
    EXPECT_EQ(dc.current_pen(), before);
    EXPECT_FALSE(dc.restore_state());  // every save was matched by a restore
}

TEST_F(SurfaceTest, DiscUsesPalettePenAndBrushThenRestoresTheState) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    // Taken before the drawing, to compare with what the surface holds once the disc is done.
    const Pen pen = dc.current_pen();
    const Brush brush = dc.current_brush();
    draw_disc(surface, 500, 300, 20, 12, HATCH_DIAGONAL_CROSS, true);
    ASSERT_EQ(dc.calls().size(), 1u);
    const DrawCall& disc = dc.calls()[0];
    EXPECT_EQ(disc.op, DrawOp::ellipse);
    // The corners are the centre moved by the radius: 500 - 20 and 300 + 20, then 500 + 20 and 300
    // - 20. The top has the larger y, as y points upward.
    EXPECT_EQ(disc.points, (std::vector<Point>{{480, 320}, {520, 280}}));
    EXPECT_EQ(disc.brush, (Brush{HATCH_DIAGONAL_CROSS, PALETTE[12]}));
    EXPECT_EQ(disc.pen, (Pen{PenStyle::solid, 1, PALETTE[12]}));
    // The last argument, true, lets the background show between the hatch lines. It must hold only
    // for this disc, so the flag is checked again below.
    EXPECT_TRUE(disc.transparent);
    EXPECT_EQ(dc.current_pen(), pen);
    EXPECT_EQ(dc.current_brush(), brush);
    EXPECT_FALSE(dc.background_transparent());
    // A restore that fails means no saved state was left behind.
    EXPECT_FALSE(dc.restore_state());
}

// With radius 0 the box has no size and no ellipse can be drawn in it. The centre gets a single
// pixel in the palette colour instead, so that a tiny body does not vanish. The log must hold that
// pixel alone, and the saved state must be taken back on this path too.
TEST_F(SurfaceTest, DegenerateDiscBecomesOnePixel) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    draw_disc(surface, 123, 45, 0, 9, HATCH_SOLID, false);
    ASSERT_EQ(dc.calls().size(), 1u);
    EXPECT_EQ(dc.calls()[0].op, DrawOp::set_pixel);
    EXPECT_EQ(dc.calls()[0].points[0], (Point{123, 45}));
    EXPECT_EQ(dc.calls()[0].colour, PALETTE[9]);
    EXPECT_FALSE(dc.restore_state());
}

TEST_F(SurfaceTest, CircleIsHollowInTheCurrentPen) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    // draw_circle takes no colour, so the outline shows whichever pen was selected before it.
    select_palette_pen(surface, 5);
    const Brush before = dc.current_brush();
    draw_circle(surface, 100, 200, 30);
    ASSERT_EQ(dc.calls().size(), 1u);
    EXPECT_EQ(dc.calls()[0].points, (std::vector<Point>{{70, 230}, {130, 170}}));
    // A hollow brush leaves what lies inside the circle untouched. It is only borrowed: the
    // earlier brush has to be selected again after the call.
    EXPECT_EQ(dc.calls()[0].brush.hatch, HATCH_HOLLOW);
    EXPECT_EQ(dc.calls()[0].pen.colour, PALETTE[5]);
    EXPECT_EQ(dc.current_brush(), before);
}

TEST_F(SurfaceTest, FilledRectangleHasItsOwnOutlineAndFill) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    const Pen pen = dc.current_pen();
    const Brush brush = dc.current_brush();
    // Outline and fill differ, so that swapping the two colours would be noticed. The corners
    // reach the context in the order given, and both the pen and the brush are put back.
    fill_rect(surface, 0, 0, 1000, 750, make_rgb(1, 1, 1), make_rgb(2, 2, 2));
    ASSERT_EQ(dc.calls().size(), 1u);
    EXPECT_EQ(dc.calls()[0].points, (std::vector<Point>{{0, 0}, {1000, 750}}));
    EXPECT_EQ(dc.calls()[0].pen, (Pen{PenStyle::solid, 1, make_rgb(1, 1, 1)}));
    EXPECT_EQ(dc.calls()[0].brush, (Brush{HATCH_SOLID, make_rgb(2, 2, 2)}));
    EXPECT_EQ(dc.current_pen(), pen);
    EXPECT_EQ(dc.current_brush(), brush);
}

// 16 is the first index past the palette's 0 to 15. The error is shown in a box and then thrown as
// FatalError, and this has to happen before anything is drawn, so the log stays empty. Only the
// first box is checked.
TEST_F(SurfaceTest, PaletteIndexOutsideThePaletteIsFatal) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    EXPECT_THROW(draw_disc(surface, 10, 10, 5, 16, HATCH_SOLID, false), FatalError);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().front(), "GDI error");
    EXPECT_EQ(scope.headless.message_boxes().front().caption, "Orbisk - Fatal error");
    EXPECT_TRUE(dc.calls().empty());
}

// Each coordinate is multiplied by the target size before it is divided by the source size, which
// keeps the fraction until the end: 319 * 4800 / 640 = 2392.5, cut to 2392. Dividing first would
// lose it, as 319 / 640 is 0 in integers.
TEST(ScalePoint, ProductsBeyondSixteenBits) {
    struct Case {
        // The inputs are 16 bits wide, but a product such as 640 * 4800 = 3072000 is not, so the
        // arithmetic needs a wider type.
        std::int16_t x, y, sw, sh, tw, th;
        Point expected;
    };
    const Case cases[] = {
        {640, 480, 640, 480, 4800, 3600, {4800, 3600}},  // 640 * 4800 needs 32 bits
        {319, 1, 640, 480, 4800, 3600, {2392, 7}},       // truncated: 2392.5, 7.5
        {-10, -10, 100, 100, 33, 33, {-3, -3}},          // toward zero
        {5, 5, 0, 0, 100, 100, {0, 0}},                  // a window without size
    };
    // The negative case tells cutting from rounding down: -10 * 33 / 100 is -3.3, which gives -3,
    // not -4. A source size of zero has to give (0, 0) without a division.
    for (const Case& c : cases) {
        EXPECT_EQ(scale_point(c.x, c.y, c.sw, c.sh, c.tw, c.th), c.expected) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace obk
