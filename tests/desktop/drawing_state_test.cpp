/*
 * Checks the drawing attributes kept by a DrawingState: the mapping between logical and device
 * points, colours, font, pen, brush and clip. A setter that can refuse returns false and leaves
 * the old value, while save and restore work as a stack of whole states. The tests share one
 * sample mapping whose vertical axis is flipped, so that scaling, direction and origin all show in
 * the results.
 */
#include <gtest/gtest.h>

#include "desktop/drawing_state.h"

namespace obk {
namespace {

// Logical x is scaled by 800/1000, and y by -600/750 from a device origin of 600, so y grows
// upwards. The point (500, 375) lands on (400, 600 - 300) = (400, 300).
const Mapping GRAPH{MappingKind::logical, {1000, 750}, {800, -600}, {0, 600}};

TEST(DrawingState, StartsWithPixelsTheDefaultColoursAndTheSystemFont) {
    DrawingState state(make_rgb(1, 2, 3), make_rgb(4, 5, 6));
    EXPECT_EQ(state.mapping().kind, MappingKind::pixels);
    EXPECT_EQ(state.to_device(Point{7, 9}), (Point{7, 9}));
    EXPECT_EQ(state.text_colour(), make_rgb(1, 2, 3));
    EXPECT_EQ(state.background_colour(), make_rgb(4, 5, 6));
    EXPECT_FALSE(state.background_transparent());
    EXPECT_EQ(state.font(), FontSelection{});
    EXPECT_EQ(state.pen(), Pen{});
    EXPECT_EQ(state.brush(), (Brush{HATCH_SOLID, make_rgb(255, 255, 255)}));
    EXPECT_FALSE(state.clip().has_value());
}

TEST(DrawingState, MapsBothWaysAndRefusesAZeroExtent) {
    DrawingState state;
    ASSERT_TRUE(state.set_mapping(GRAPH));
    EXPECT_EQ(state.to_device(Point{0, 0}), (Point{0, 600}));
    EXPECT_EQ(state.to_device(Point{1000, 750}), (Point{800, 0}));
    EXPECT_EQ(state.to_device(Point{500, 375}), (Point{400, 300}));
    EXPECT_EQ(state.to_logical(Point{400, 300}), (Point{500, 375}));

    // One zero in the logical extent is enough for a refusal, as mapping to device pixels divides
    // by it.
    Mapping zero = GRAPH;
    zero.extent.width = 0;
    EXPECT_FALSE(state.set_mapping(zero));
    EXPECT_EQ(state.to_device(Point{1000, 750}), (Point{800, 0}));  // unchanged
}

TEST(DrawingState, RestoreBringsBackEverythingSavedInOrder) {
    DrawingState state;
    EXPECT_FALSE(state.restore());  // nothing saved

    state.save();  // the defaults
    ASSERT_TRUE(state.set_mapping(GRAPH));
    ASSERT_TRUE(state.select_pen(Pen{PenStyle::solid, 3, make_rgb(200, 0, 0)}));
    ASSERT_TRUE(state.select_brush(Brush{4, make_rgb(0, 0, 9)}));
    ASSERT_TRUE(state.select_font("Courier", 10));
    state.set_text_colour(make_rgb(9, 9, 9));
    state.set_background_colour(make_rgb(8, 8, 8));
    state.set_background_transparent(true);
    // Given in logical units under GRAPH: y 750 maps to 0 and 375 to 300, x 500 to 400. That gives
    // the device rectangle 0, 0, 400, 300 expected after the restore.
    state.set_clip(Rect{0, 750, 500, 375});
    state.save();  // the graph's state
    // These changes come after the second save, so the first restore has to undo them, and it must
    // not reach back to the defaults saved earlier.
    state.select_system_font();
    state.clear_clip();
    ASSERT_TRUE(state.set_mapping(Mapping{}));

    ASSERT_TRUE(state.restore());
    EXPECT_EQ(state.to_device(Point{1000, 750}), (Point{800, 0}));
    EXPECT_EQ(state.pen(), (Pen{PenStyle::solid, 3, make_rgb(200, 0, 0)}));
    EXPECT_EQ(state.brush(), (Brush{4, make_rgb(0, 0, 9)}));
    EXPECT_EQ(state.font(), (FontSelection{false, "Courier", 10}));
    EXPECT_EQ(state.text_colour(), make_rgb(9, 9, 9));
    EXPECT_EQ(state.background_colour(), make_rgb(8, 8, 8));
    EXPECT_TRUE(state.background_transparent());
    ASSERT_TRUE(state.clip().has_value());
    EXPECT_EQ(*state.clip(), (Rect{0, 0, 400, 300}));  // device pixels, edges ordered

    ASSERT_TRUE(state.restore());
    EXPECT_EQ(state.mapping().kind, MappingKind::pixels);
    EXPECT_EQ(state.pen(), Pen{});
    EXPECT_EQ(state.font(), FontSelection{});
    EXPECT_FALSE(state.background_transparent());
    EXPECT_FALSE(state.clip().has_value());
    // Two saves allow two restores; with the stack empty again, restore reports false as it did at
    // the start.
    EXPECT_FALSE(state.restore());
}

TEST(DrawingState, RefusesInvalidPensBrushesAndFontsKeepingTheCurrentOnes) {
    DrawingState state;
    ASSERT_TRUE(state.select_pen(Pen{PenStyle::solid, 2, make_rgb(1, 1, 1)}));
    EXPECT_FALSE(state.select_pen(Pen{PenStyle::solid, -1, make_rgb(0, 0, 0)}));
    EXPECT_EQ(state.pen().width, 2);
    // Hatch numbers have a limit at both ends: 6 and the number just below HATCH_HOLLOW are
    // refused, while HATCH_HOLLOW itself is accepted.
    EXPECT_FALSE(state.select_brush(Brush{6, make_rgb(0, 0, 0)}));
    EXPECT_FALSE(state.select_brush(Brush{HATCH_HOLLOW - 1, make_rgb(0, 0, 0)}));
    EXPECT_TRUE(state.select_brush(Brush{HATCH_HOLLOW, make_rgb(0, 0, 0)}));
    EXPECT_EQ(state.brush().hatch, HATCH_HOLLOW);
    EXPECT_FALSE(state.select_font("", 10));
    EXPECT_FALSE(state.select_font("Courier", 0));
    EXPECT_TRUE(state.font().system);
}

}  // namespace
}  // namespace obk
