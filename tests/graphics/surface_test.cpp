// The drawing surface: mappings, text measures and the primitives, checked
// on a context that records what reaches it.
#include <gtest/gtest.h>

#include "fake_desktop.h"
#include "graphics/colors.h"
#include "graphics/graphics.h"
#include "recording.h"
#include "shell/errors.h"

namespace obk {
namespace {

using testing::DesktopScope;
using testing::Drawn;
using testing::DrawState;
using testing::FontPixels;
using testing::RecordingContext;

class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override { build_pens(); }
    DesktopScope scope;
};

struct MappingCase {
    int width, height;
    Point top_right;     // device pixel of logical (1000, 750)
    Point bottom_left;   // device pixel of logical (0, 0)
    const char* why;
};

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
        EXPECT_EQ(m.device_extent, (Size{c.width, -c.height})) << c.why;
        EXPECT_EQ(m.device_origin, (Point{0, c.height})) << c.why;
        EXPECT_EQ(dc.to_device({1000, 750}), c.top_right) << c.why;
        EXPECT_EQ(dc.to_device({0, 0}), c.bottom_left) << c.why;
        EXPECT_EQ(surface.kind, MAP_LOGICAL);
        EXPECT_TRUE(dc.state.system_font);
    }
}

TEST_F(SurfaceTest, PixelMappingIgnoresSizeAndSetsDefaultColours) {
    scope.fake.window = make_rgb(1, 2, 3);
    scope.fake.window_text = make_rgb(4, 5, 6);
    build_pens();  // the window-text pen follows the desktop's colour when rebuilt
    RecordingContext dc({300, 200});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 300, 200, false);
    map_surface(surface, MAP_PIXELS, 12345, 999, true);
    EXPECT_EQ(dc.mapping().kind, MappingKind::pixels);
    EXPECT_EQ(dc.to_device({17, 23}), (Point{17, 23}));
    EXPECT_EQ(dc.state.background, make_rgb(1, 2, 3));
    EXPECT_EQ(dc.state.text_colour, make_rgb(4, 5, 6));
    EXPECT_EQ(dc.state.pen, (Pen{PenStyle::solid, 1, make_rgb(4, 5, 6)}));
}

TEST_F(SurfaceTest, TextMeasuresFollowTheScaleOfTheSurface) {
    // Font of 16 + 2 pixels, 8 wide: at half scale a pixel is two units.
    RecordingContext dc({500, 375}, FontPixels{16, 2, 8});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 500, 375, false);
    EXPECT_EQ(char_width(surface), 16);
    EXPECT_EQ(line_height(surface), 36);
    EXPECT_EQ(text_width(surface, "Hours"), 80);
    EXPECT_EQ(text_height(surface, "Hours"), 32);
    map_surface(surface, MAP_PIXELS, 0, 0, false);
    EXPECT_EQ(char_width(surface), 8);
    EXPECT_EQ(line_height(surface), 18);
}

TEST_F(SurfaceTest, VerticalTextIsCentredOnYOneLineApart) {
    RecordingContext dc({1000, 750}, FontPixels{18, 2, 8});  // line height 20 units
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, false);
    draw_text_vertical(surface, 40, 300, "Hours");
    ASSERT_EQ(dc.drawn.size(), 5u);
    const int tops[] = {350, 330, 310, 290, 270};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(dc.drawn[i].text, std::string(1, "Hours"[i]));
        EXPECT_EQ(dc.drawn[i].points[0], (Point{40, tops[i]}));
    }
    dc.drawn.clear();
    draw_text_vertical(surface, 40, 300, "");
    EXPECT_TRUE(dc.drawn.empty());
}

TEST_F(SurfaceTest, CentredTextStartsHalfItsWidthLeft) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, false);
    draw_text_centred(surface, 100, 50, "Sun");   // 24 units wide
    draw_text_centred(surface, 100, 50, "Moon!");  // 40: odd halves truncate the same way
    ASSERT_EQ(dc.drawn.size(), 2u);
    EXPECT_EQ(dc.drawn[0].points[0], (Point{88, 50}));
    EXPECT_EQ(dc.drawn[1].points[0], (Point{80, 50}));
}

TEST_F(SurfaceTest, FrameAdjustLiftsTheBottomEdgeIntoTheTarget) {
    RecordingContext dc({800, 600});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 800, 600, true);
    const Pen before = dc.state.pen;
    const Rgb colour = make_rgb(10, 20, 30);
    draw_frame(surface, 0, 0, 700, 700, true, colour);
    draw_frame(surface, 0, 0, 700, 700, false, colour);
    ASSERT_EQ(dc.drawn.size(), 2u);
    // Logical y 0 is device row 600, below the picture; one row up is 599,
    // logical 1.25, which reads back as 1.
    const std::vector<Point> lifted = {{0, 1}, {700, 1}, {700, 700}, {0, 700}, {0, 1}};
    const std::vector<Point> plain = {{0, 0}, {700, 0}, {700, 700}, {0, 700}, {0, 0}};
    EXPECT_EQ(dc.drawn[0].points, lifted);
    EXPECT_EQ(dc.drawn[1].points, plain);
    EXPECT_EQ(dc.drawn[0].pen, (Pen{PenStyle::solid, 1, colour}));
    EXPECT_EQ(dc.state.pen, before);
    EXPECT_EQ(dc.depth(), 0);
}

TEST_F(SurfaceTest, DiscUsesPalettePenAndBrushThenRestoresTheState) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    const DrawState before = dc.state;
    draw_disc(surface, 500, 300, 20, 12, HATCH_DIAGONAL_CROSS, true);
    ASSERT_EQ(dc.drawn.size(), 1u);
    const Drawn& disc = dc.drawn[0];
    EXPECT_EQ(disc.kind, "ellipse");
    EXPECT_EQ(disc.points, (std::vector<Point>{{480, 320}, {520, 280}}));
    EXPECT_EQ(disc.brush, (Brush{HATCH_DIAGONAL_CROSS, PALETTE[12]}));
    EXPECT_EQ(disc.pen, (Pen{PenStyle::solid, 1, PALETTE[12]}));
    EXPECT_TRUE(disc.transparent);
    EXPECT_EQ(dc.state.pen, before.pen);
    EXPECT_EQ(dc.state.brush, before.brush);
    EXPECT_EQ(dc.state.transparent, before.transparent);
    EXPECT_EQ(dc.depth(), 0);
}

TEST_F(SurfaceTest, DegenerateDiscBecomesOnePixel) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    draw_disc(surface, 123, 45, 0, 9, HATCH_SOLID, false);
    ASSERT_EQ(dc.drawn.size(), 1u);
    EXPECT_EQ(dc.drawn[0].kind, "pixel");
    EXPECT_EQ(dc.drawn[0].points[0], (Point{123, 45}));
    EXPECT_EQ(dc.drawn[0].colour, PALETTE[9]);
    EXPECT_EQ(dc.depth(), 0);
}

TEST_F(SurfaceTest, CircleIsHollowInTheCurrentPen) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    select_palette_pen(surface, 5);
    const Brush before = dc.state.brush;
    draw_circle(surface, 100, 200, 30);
    ASSERT_EQ(dc.drawn.size(), 1u);
    EXPECT_EQ(dc.drawn[0].points, (std::vector<Point>{{70, 230}, {130, 170}}));
    EXPECT_EQ(dc.drawn[0].brush.hatch, HATCH_HOLLOW);
    EXPECT_EQ(dc.drawn[0].pen.colour, PALETTE[5]);
    EXPECT_EQ(dc.state.brush, before);
}

TEST_F(SurfaceTest, FilledRectangleHasItsOwnOutlineAndFill) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    const DrawState before = dc.state;
    fill_rect(surface, 0, 0, 1000, 750, make_rgb(1, 1, 1), make_rgb(2, 2, 2));
    ASSERT_EQ(dc.drawn.size(), 1u);
    EXPECT_EQ(dc.drawn[0].points, (std::vector<Point>{{0, 0}, {1000, 750}}));
    EXPECT_EQ(dc.drawn[0].pen, (Pen{PenStyle::solid, 1, make_rgb(1, 1, 1)}));
    EXPECT_EQ(dc.drawn[0].brush, (Brush{HATCH_SOLID, make_rgb(2, 2, 2)}));
    EXPECT_EQ(dc.state.pen, before.pen);
    EXPECT_EQ(dc.state.brush, before.brush);
}

TEST_F(SurfaceTest, PaletteIndexOutsideThePaletteIsFatal) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, true);
    EXPECT_THROW(draw_disc(surface, 10, 10, 5, 16, HATCH_SOLID, false), FatalError);
    ASSERT_FALSE(scope.fake.boxes.empty());
    EXPECT_EQ(scope.fake.boxes.front(), "GDI error");
    EXPECT_TRUE(dc.drawn.empty());
}

TEST(ScalePoint, ProductsBeyondSixteenBits) {
    struct Case {
        std::int16_t x, y, sw, sh, tw, th;
        Point expected;
    };
    const Case cases[] = {
        {640, 480, 640, 480, 4800, 3600, {4800, 3600}},  // 640 * 4800 needs 32 bits
        {319, 1, 640, 480, 4800, 3600, {2392, 7}},       // truncated: 2392.5, 7.5
        {-10, -10, 100, 100, 33, 33, {-3, -3}},          // toward zero
        {5, 5, 0, 0, 100, 100, {0, 0}},                  // a window without size
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scale_point(c.x, c.y, c.sw, c.sh, c.tw, c.th), c.expected) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace obk
