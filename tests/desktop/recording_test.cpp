/*
 * Tests a recording drawing context that keeps a log of drawing calls for later inspection. Pens,
 * brushes, colours and the mapping are state: setting them adds no log entry, but a drawing call
 * carries the values in force when it was made. Text is measured with a fixed character cell of
 * known pixel size, so results can be computed by hand under a given mapping.
 */
#include <gtest/gtest.h>

#include "desktop/headless/recording.h"
#include "desktop/image/raster_drawing.h"

namespace obk {
namespace {

TEST(Recording, LogsPrimitivesWithTheirArgumentsAndState) {
    RecordingContext dc(Size{800, 600});
    ASSERT_TRUE(dc.set_mapping(Mapping{MappingKind::logical, {1000, 750}, {800, -600}, {0, 600}}));
    dc.select_pen(Pen{PenStyle::solid, 1, make_rgb(1, 2, 3)});
    dc.polyline({{0, 0}, {1000, 750}});
    dc.select_brush(Brush{4, make_rgb(9, 9, 9)});
    dc.set_background_transparent(true);
    EXPECT_FALSE(dc.ellipse(Rect{500, 400, 500, 400}));  // degenerate: refused, not logged
    EXPECT_TRUE(dc.ellipse(Rect{490, 410, 510, 390}));
    dc.set_text_colour(make_rgb(255, 0, 0));
    dc.text_out(10, 740, "Hours");
    dc.fill(Rect{0, 0, 1000, 750}, RasterOp::invert_dest);

    const DrawLog& log = dc.calls();
    // Of the calls above, only the polyline, the accepted ellipse, the text and the fill count, so
    // the indices below skip the setters and the refused ellipse.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(describe(log[0]), "polyline (0,0) (1000,750) pen 1 #010203");
    EXPECT_EQ(log[1].op, DrawOp::ellipse);
    EXPECT_EQ(log[1].points, (std::vector<Point>{{490, 410}, {510, 390}}));
    EXPECT_EQ(log[1].brush, (Brush{4, make_rgb(9, 9, 9)}));
    EXPECT_TRUE(log[1].transparent);
    EXPECT_EQ(describe(log[2]), "text_out (10,740) \"Hours\" #ff0000");
    EXPECT_EQ(log[3].raster_op, RasterOp::invert_dest);
    EXPECT_EQ(dc.calls_of(DrawOp::text_out).size(), 1u);
}

TEST(Recording, FixedFontMeasuresInCurrentUnits) {
    RecordingContext dc(Size{1000, 600});
    EXPECT_EQ(dc.text_metrics().height, RECORDING_CHAR_HEIGHT);
    EXPECT_EQ(dc.text_metrics().external_leading, 0);
    EXPECT_EQ(dc.text_extent("Hours"), (Size{5 * RECORDING_CHAR_WIDTH, RECORDING_CHAR_HEIGHT}));
    // Scale 0.8 (1000 x 600 pixels): 8 x 16 pixels are 10 x 20 units.
    dc.set_mapping(Mapping{MappingKind::logical, {1000, 750}, {1000, -600}, {0, 600}});
    EXPECT_EQ(dc.text_metrics().max_char_width, 10);
    EXPECT_EQ(dc.text_metrics().height, 20);
    EXPECT_EQ(dc.text_extent("ab"), (Size{20, 20}));
    // The smaller of 1000/1000 and 600/750 sets both axes: x is 1000 * 0.8 = 800, and y is 600 -
    // 750 * 0.8 = 0.
    EXPECT_EQ(dc.to_device(Point{1000, 750}), (Point{800, 0}));
}

TEST(Recording, SavedStateComesBackAndCopiesAreLogged) {
    RecordingContext dc(Size{100, 100});
    dc.save_state();
    dc.select_pen(Pen{PenStyle::none, 1, {}});
    dc.set_background_colour(make_rgb(1, 1, 1));
    ASSERT_TRUE(dc.restore_state());
    EXPECT_EQ(dc.current_pen(), Pen{});
    EXPECT_EQ(dc.background_colour(), make_rgb(255, 255, 255));
    // The single saved state was used up by the first restore.
    EXPECT_FALSE(dc.restore_state());

    RasterPicture picture(10, 10, false);
    RasterContext source(picture);
    EXPECT_TRUE(dc.block_copy(Rect{0, 0, 10, 10}, source, Point{2, 3}, RasterOp::xor_source));
    EXPECT_TRUE(
        dc.stretch_copy(Rect{0, 0, 20, 20}, source, Rect{0, 9, 10, -1}, StretchMode::keep_white));
    ASSERT_EQ(dc.calls().size(), 2u);
    EXPECT_EQ(dc.calls()[0].points.back(), (Point{2, 3}));
    EXPECT_EQ(dc.calls()[1].stretch_mode, StretchMode::keep_white);
    // The source's first corner comes at index 2, after the destination rectangle's two corners.
    EXPECT_EQ(dc.calls()[1].points[2], (Point{0, 9}));
}

}  // namespace
}  // namespace obk
