/*
 * Checks drawing into a RasterPicture by reading back its pixels. A RasterContext is made over a
 * picture, given a mapping, pen, brush and colours, and then draws; count_colour() counts exact
 * matches in the image, so most expected values are areas worked out by hand. Mapping tests
 * compare logical and device coordinates, and the copy tests use a second picture with its own
 * context as the source. New colour pictures start out white, which many of the counts rely on.
 */
#include <gtest/gtest.h>

#include "desktop/image/raster_drawing.h"
#include "desktop/mapping.h"

namespace obk {
namespace {

constexpr Rgb WHITE = make_rgb(255, 255, 255);
constexpr Rgb BLACK = make_rgb(0, 0, 0);
constexpr Rgb RED = make_rgb(255, 0, 0);
constexpr Rgb BLUE = make_rgb(0, 0, 255);

// The logical surface of graphs and movies: 1000 x 750 units, origin at the
// bottom left, y upward, over a device of w x h pixels.
Mapping logical_surface(int w, int h) {
    // The negative device height turns y over, and the origin puts logical 0 on the bottom edge.
    // On 800 x 600, logical (500, 375) lands at x = 400 and y = 600 - 300 = 300.
    return Mapping{MappingKind::logical, {1000, 750}, {w, -h}, {0, h}};
}

int count_colour(const QImage& image, Rgb colour, QRect area) {
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence the
    // inclusive bounds. The area must lie within the image, because QImage::pixel() has no valid
    // result outside it.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            QRgb p = image.pixel(x, y);
            n += qRed(p) == colour.red && qGreen(p) == colour.green && qBlue(p) == colour.blue;
        }
    }
    return n;
}

TEST(RasterMapping, UniformScaleAnchoredBottomLeft) {
    // device size, logical point, expected device point; from the anchoring
    // rule: scale = min(w / 1000, h / 750), logical (0, 0) at device (0, h).
    struct Case {
        int w, h;
        Point logical, device;
    };
    // For 640 x 600 the scale is min(0.64, 0.8) = 0.64, so the surface is 480 pixels high and its
    // top edge is at 600 - 480 = 120. The points are chosen to map to whole pixels, which lets the
    // way back be exact too.
    const Case cases[] = {
        {800, 600, {1000, 750}, {800, 0}},   {800, 600, {0, 0}, {0, 600}},
        {1000, 600, {1000, 750}, {800, 0}},                                        // scale 0.8
        {1000, 600, {500, 375}, {400, 300}}, {640, 600, {1000, 750}, {640, 120}},  // scale 0.64
        {640, 600, {0, 750}, {0, 120}},
    };
    for (const Case& c : cases) {
        RasterPicture picture(c.w, c.h, false);
        // The context draws into the picture, so the picture is declared first and outlives it.
        RasterContext dc(picture);
        ASSERT_TRUE(dc.set_mapping(logical_surface(c.w, c.h)));
        EXPECT_EQ(dc.to_device(c.logical), c.device) << c.w << "x" << c.h;
        EXPECT_EQ(dc.to_logical(c.device), c.logical) << c.w << "x" << c.h;
    }
    RasterPicture picture(10, 10, false);
    RasterContext dc(picture);
    // A logical width of zero leaves no scale to compute, so the mapping is refused.
    EXPECT_FALSE(dc.set_mapping(Mapping{MappingKind::logical, {0, 750}, {10, -10}, {0, 10}}));
}

TEST(RasterMapping, FillingTheLogicalSurfaceLeavesTheStripsEmpty) {
    {
        RasterPicture picture(1000, 600, false);
        RasterContext dc(picture);
        dc.set_mapping(logical_surface(1000, 600));
        // The scale is 0.8, so the surface takes 800 of the 1000 columns and the strip of 200
        // stays white on the right.
        dc.fill(Rect{0, 0, 1000, 750}, RasterOp::black);
        EXPECT_EQ(count_colour(picture.image(), BLACK, QRect(0, 0, 800, 600)), 800 * 600);
        EXPECT_EQ(count_colour(picture.image(), WHITE, QRect(800, 0, 200, 600)), 200 * 600);
    }
    {
        RasterPicture picture(640, 600, false);
        RasterContext dc(picture);
        dc.set_mapping(logical_surface(640, 600));
        // The vertical edges are given in the other order here, and the fill covers the same
        // surface. The spare strip is now the 120 rows at the top, since the surface is anchored
        // at the bottom.
        dc.fill(Rect{0, 750, 1000, 0}, RasterOp::black);
        EXPECT_EQ(count_colour(picture.image(), WHITE, QRect(0, 0, 640, 120)), 640 * 120);
        EXPECT_EQ(count_colour(picture.image(), BLACK, QRect(0, 120, 640, 480)), 640 * 480);
    }
}

TEST(RasterMapping, TextMetricsFollowTheMapping) {
    RasterPicture picture(1000, 600, false);
    RasterContext dc(picture);
    TextMetrics pixels = dc.text_metrics();
    ASSERT_GT(pixels.height, 0);
    ASSERT_GT(pixels.max_char_width, 0);
    EXPECT_EQ(dc.text_extent("abcd").width, 4 * pixels.max_char_width);  // fixed pitch
    dc.set_mapping(logical_surface(1000, 600));
    TextMetrics logical = dc.text_metrics();
    // At scale 0.8 a pixel is 10 / 8 of a logical unit, so a font 16 pixels high would measure 20
    // units. The font keeps its size in pixels; the mapping changes just the reported numbers.
    EXPECT_EQ(logical.height, mul_div_round(pixels.height, 10, 8));
    EXPECT_EQ(logical.max_char_width, mul_div_round(pixels.max_char_width, 10, 8));
}

TEST(RasterDrawing, ExclusiveOrCopyTwiceRestoresThePicture) {
    RasterPicture target(40, 30, false);
    RasterContext dc(target);
    dc.select_brush(Brush{HATCH_SOLID, RED});
    dc.select_pen(Pen{PenStyle::solid, 1, BLUE});
    dc.rectangle(Rect{3, 4, 30, 20});
    dc.set_pixel(35, 25, make_rgb(10, 200, 30));
    // A deep copy, so the snapshot keeps its pixels while the picture is drawn on.
    const QImage before = target.image().copy();

    RasterPicture source(40, 30, false);
    RasterContext sdc(source);
    // Black is the neutral value of exclusive-or, so outside the ellipse the copy changes nothing.
    sdc.fill(Rect{0, 0, 40, 30}, RasterOp::black);
    sdc.select_brush(Brush{HATCH_SOLID, make_rgb(0, 255, 128)});
    sdc.ellipse(Rect{5, 5, 35, 25});

    ASSERT_TRUE(dc.block_copy(Rect{0, 0, 40, 30}, sdc, Point{0, 0}, RasterOp::xor_source));
    EXPECT_NE(target.image(), before);
    // Where the source is black the target is unchanged; elsewhere it is target ^ source.
    EXPECT_EQ(target.image().pixel(1, 1), before.pixel(1, 1));
    // The centre of the ellipse, over the red inside of the rectangle: (255, 0, 0) ^ (0, 255, 128)
    // = (255, 255, 128). The alpha byte is masked off.
    QRgb t = before.pixel(20, 15), s = source.image().pixel(20, 15);
    EXPECT_EQ(target.image().pixel(20, 15) & 0xFFFFFF, (t ^ s) & 0xFFFFFF);
    // (t ^ s) ^ s = t, so the second copy must bring back each pixel exactly.
    ASSERT_TRUE(dc.block_copy(Rect{0, 0, 40, 30}, sdc, Point{0, 0}, RasterOp::xor_source));
    EXPECT_EQ(target.image(), before);
}

TEST(RasterDrawing, InvertedCopyAndInvertedFill) {
    RasterPicture source(4, 1, false);
    RasterContext sdc(source);
    // The source row is black, red, white, white, because the last two pixels keep the initial
    // paper.
    sdc.set_pixel(0, 0, BLACK);
    sdc.set_pixel(1, 0, RED);
    RasterPicture target(4, 1, false);
    RasterContext dc(target);
    ASSERT_TRUE(dc.block_copy(Rect{0, 0, 4, 1}, sdc, Point{0, 0}, RasterOp::invert_source));
    EXPECT_EQ(dc.pixel(0, 0), WHITE);
    EXPECT_EQ(dc.pixel(1, 0), make_rgb(0, 255, 255));
    EXPECT_EQ(dc.pixel(2, 0), BLACK);
    // Covers just the first two pixels: they return to the source's black and red, while pixel 2
    // keeps the black it got from the copy.
    dc.fill(Rect{0, 0, 2, 1}, RasterOp::invert_dest);
    EXPECT_EQ(dc.pixel(0, 0), BLACK);
    EXPECT_EQ(dc.pixel(1, 0), RED);
    EXPECT_EQ(dc.pixel(2, 0), BLACK);
}

TEST(RasterDrawing, OnePixelPensStayOnePixel) {
    RasterPicture picture(20, 20, false);
    RasterContext dc(picture);
    dc.select_pen(Pen{PenStyle::solid, 1, RED});
    dc.polyline({{2, 5}, {12, 5}});
    // Pixels 2..11 of row 5: the last point is not drawn.
    EXPECT_EQ(count_colour(picture.image(), RED, QRect(0, 0, 20, 20)), 10);
    EXPECT_EQ(count_colour(picture.image(), RED, QRect(2, 5, 10, 1)), 10);

    RasterPicture frame(20, 20, false);
    RasterContext fdc(frame);
    fdc.select_pen(Pen{PenStyle::solid, 1, RED});
    // A hollow brush leaves the inside alone, so its colour must not show; pixel (5, 5) stays
    // white.
    fdc.select_brush(Brush{HATCH_HOLLOW, BLACK});
    fdc.rectangle(Rect{2, 3, 12, 9});
    // The outline lies inside the box: columns 2..11, rows 3..8.
    EXPECT_EQ(count_colour(frame.image(), RED, QRect(0, 0, 20, 20)), 2 * 10 + 2 * 4);
    EXPECT_EQ(count_colour(frame.image(), RED, QRect(2, 3, 10, 6)), 2 * 10 + 2 * 4);
    // Column 12 is the right edge of the box, which is exclusive.
    EXPECT_EQ(fdc.pixel(12, 3), WHITE);
    EXPECT_EQ(fdc.pixel(5, 5), WHITE);
}

TEST(RasterDrawing, EllipseStaysInItsBoxAndRefusesAnEmptyOne) {
    RasterPicture picture(30, 30, false);
    RasterContext dc(picture);
    dc.select_pen(Pen{PenStyle::solid, 1, RED});
    dc.select_brush(Brush{HATCH_SOLID, BLUE});
    // Zero width and height: the call reports false and all 900 pixels stay white.
    EXPECT_FALSE(dc.ellipse(Rect{10, 10, 10, 10}));
    EXPECT_EQ(count_colour(picture.image(), WHITE, QRect(0, 0, 30, 30)), 900);
    EXPECT_TRUE(dc.ellipse(Rect{5, 5, 25, 25}));
    int inside = count_colour(picture.image(), WHITE, QRect(5, 5, 20, 20));
    // The white pixels outside the 20 x 20 box must number 900 - 400 = 500, so nothing was drawn
    // beyond it. The pixels beneath it show the brush at the centre and the pen on the left edge.
    EXPECT_EQ(count_colour(picture.image(), WHITE, QRect(0, 0, 30, 30)) - inside, 900 - 400);
    EXPECT_EQ(dc.pixel(15, 15), BLUE);
    EXPECT_EQ(dc.pixel(5, 15), RED);
}

TEST(RasterDrawing, HatchesHaveTheirLinesAndOpaqueBackground) {
    // Each style over a 16 x 16 block: how many pixels carry the hatch colour
    // in the top-left 8 x 8 cell (the desktop's hatches repeat every 8 pixels:
    // one line of 8 pixels; a cross of a row and a column sharing one pixel;
    // two diagonals that share none).
    struct Case {
        int hatch;
        int lines;  // pixels of the hatch colour per 8 x 8 cell
    };
    // The cross is 8 + 8 - 1 = 15 pixels and the two diagonals are 8 + 8 = 16.
    const Case cases[] = {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 15}, {5, 16}};
    for (const Case& c : cases) {
        RasterPicture picture(16, 16, false);
        RasterContext dc(picture);
        // Black beneath makes the opaque background visible: if the gaps between the lines were
        // skipped, they would stay black and the green count would fall short of 64 - red.
        dc.fill(Rect{0, 0, 16, 16}, RasterOp::black);
        dc.set_background_colour(make_rgb(0, 255, 0));
        dc.set_background_transparent(false);
        dc.select_brush(Brush{c.hatch, RED});
        dc.fill(Rect{0, 0, 16, 16}, RasterOp::pattern);
        int red = count_colour(picture.image(), RED, QRect(0, 0, 8, 8));
        EXPECT_EQ(red, c.lines) << "hatch " << c.hatch;
        EXPECT_EQ(count_colour(picture.image(), make_rgb(0, 255, 0), QRect(0, 0, 8, 8)), 64 - red)
            << "hatch " << c.hatch;
        // The next cell along the diagonal has the same count, as a pattern repeating every 8
        // pixels must.
        EXPECT_EQ(count_colour(picture.image(), RED, QRect(8, 8, 8, 8)), red);
    }
    RasterPicture picture(16, 16, false);
    RasterContext dc(picture);
    dc.fill(Rect{0, 0, 16, 16}, RasterOp::black);
    dc.set_background_transparent(true);
    dc.select_brush(Brush{0, RED});
    dc.fill(Rect{0, 0, 16, 16}, RasterOp::pattern);
    // With a transparent background the gaps keep the black beneath, so red and black account for
    // all 16 * 16 pixels.
    EXPECT_EQ(count_colour(picture.image(), RED, QRect(0, 0, 16, 16)) +
                  count_colour(picture.image(), BLACK, QRect(0, 0, 16, 16)),
              256);
}

TEST(RasterDrawing, PixelsClipAndSavedState) {
    RasterPicture picture(10, 10, false);
    RasterContext dc(picture);
    dc.set_pixel(3, 4, RED);
    EXPECT_EQ(dc.pixel(3, 4), RED);
    EXPECT_EQ(dc.pixel(-1, 4), BLACK);  // outside reads as nothing
    dc.set_pixel(10, 10, RED);          // outside: ignored
    ASSERT_TRUE(dc.save_state());
    // Clip and pen are both changed after the save, so that the restore has to bring back both.
    dc.set_clip(Rect{0, 0, 5, 5});
    dc.select_pen(Pen{PenStyle::solid, 1, BLUE});
    dc.fill(Rect{0, 0, 10, 10}, RasterOp::black);
    // The fill asks for 100 pixels, but the clip lets 5 * 5 = 25 through.
    EXPECT_EQ(count_colour(picture.image(), BLACK, QRect(0, 0, 10, 10)), 25);
    EXPECT_EQ(dc.pixel(3, 4), BLACK);
    ASSERT_TRUE(dc.restore_state());
    // The blue pen is gone and the default black one is back; the full fill after it shows that
    // the clip was lifted too.
    EXPECT_EQ(dc.current_pen().colour, BLACK);
    dc.fill(Rect{0, 0, 10, 10}, RasterOp::black);
    EXPECT_EQ(count_colour(picture.image(), BLACK, QRect(0, 0, 10, 10)), 100);
    // One save allows one restore; with nothing left to restore the call reports false.
    EXPECT_FALSE(dc.restore_state());
}

TEST(RasterDrawing, StretchKeepingWhiteKeepsThinWhiteLines) {
    // A black 8 x 8 picture with one white column (x = 3) and one white row (y = 5).
    RasterPicture source(8, 8, true);
    RasterContext sdc(source);
    sdc.fill(Rect{0, 0, 8, 8}, RasterOp::black);
    for (int i = 0; i < 8; ++i) {
        sdc.set_pixel(3, i, WHITE);
        sdc.set_pixel(i, 5, WHITE);
    }
    RasterPicture kept(4, 4, false);
    RasterContext kdc(kept);
    // Each target pixel stands for 2 x 2 source pixels and turns white if one of them is white.
    // The two lines share a pixel in the result, hence 4 + 4 - 1 = 7 white pixels below.
    ASSERT_TRUE(kdc.stretch_copy(Rect{0, 0, 4, 4}, sdc, Rect{0, 0, 8, 8}, StretchMode::keep_white));
    EXPECT_EQ(count_colour(kept.image(), WHITE, QRect(1, 0, 1, 4)), 4);  // column 3 -> 1
    EXPECT_EQ(count_colour(kept.image(), WHITE, QRect(0, 2, 4, 1)), 4);  // row 5 -> 2
    EXPECT_EQ(count_colour(kept.image(), WHITE, QRect(0, 0, 4, 4)), 7);

    RasterPicture dropped(4, 4, false);
    RasterContext ddc(dropped);
    ASSERT_TRUE(
        ddc.stretch_copy(Rect{0, 0, 4, 4}, sdc, Rect{0, 0, 8, 8}, StretchMode::delete_scans));
    // Here the skipped rows and columns are simply lost. The white lines, at column 3 and row 5,
    // are among them, so no white is left.
    EXPECT_EQ(count_colour(dropped.image(), WHITE, QRect(0, 0, 4, 4)), 0);
}

TEST(RasterDrawing, StretchFromTheLastRowUpwardTurnsThePictureOver) {
    // Source rows: row 0 red, the others white; 4 pixels wide, 3 high.
    RasterPicture source(4, 3, false);
    RasterContext sdc(source);
    for (int x = 0; x < 4; ++x) {
        // Marking a single row makes the direction visible: red shows where source row 0 ended up.
        sdc.set_pixel(x, 0, RED);
    }
    RasterPicture target(4, 3, false);
    RasterContext dc(target);
    // From row h - 1 with height -h onto a picture in pixels: upside down.
    ASSERT_TRUE(dc.stretch_copy(Rect{0, 0, 4, 3}, sdc, Rect{0, 2, 4, -1}, StretchMode::keep_white));
    EXPECT_EQ(count_colour(target.image(), RED, QRect(0, 2, 4, 1)), 4);
    EXPECT_EQ(count_colour(target.image(), RED, QRect(0, 0, 4, 2)), 0);
    // The same source onto a logical surface (y upward) comes out upright.
    RasterPicture upright(4, 3, false);
    RasterContext udc(upright);
    // One logical unit is one pixel, so the scale plays no part and the upward y axis is the one
    // difference. The source is read from the bottom up and the target is filled from the bottom
    // up, and the two reversals cancel out.
    udc.set_mapping(Mapping{MappingKind::logical, {4, 3}, {4, -3}, {0, 3}});
    ASSERT_TRUE(
        udc.stretch_copy(Rect{0, 0, 4, 3}, sdc, Rect{0, 2, 4, -1}, StretchMode::keep_white));
    EXPECT_EQ(count_colour(upright.image(), RED, QRect(0, 0, 4, 1)), 4);
    EXPECT_EQ(count_colour(upright.image(), RED, QRect(0, 1, 4, 2)), 0);
}

TEST(RasterDrawing, MonochromeSourceTakesTheTargetColours) {
    RasterPicture mono(2, 1, true);
    RasterContext mdc(mono);
    mdc.set_pixel(0, 0, BLACK);
    mdc.set_pixel(1, 0, make_rgb(200, 200, 200));  // becomes white
    EXPECT_EQ(mdc.pixel(1, 0), WHITE);
    RasterPicture colour(2, 1, false);
    RasterContext dc(colour);
    dc.set_text_colour(RED);
    dc.set_background_colour(BLUE);
    // A monochrome source carries no colours of its own: its black becomes the target's text
    // colour and its white the target's background colour.
    ASSERT_TRUE(dc.block_copy(Rect{0, 0, 2, 1}, mdc, Point{0, 0}, RasterOp::copy));
    EXPECT_EQ(dc.pixel(0, 0), RED);
    EXPECT_EQ(dc.pixel(1, 0), BLUE);
}

TEST(RasterDrawing, TextIsDrawnInItsCellWithOpaqueBackground) {
    RasterPicture picture(100, 40, false);
    RasterContext dc(picture);
    TextMetrics m = dc.text_metrics();
    dc.set_text_colour(RED);
    dc.set_background_colour(BLUE);
    dc.text_out(10, 5, "W");
    QRect cell(10, 5, m.max_char_width, m.height);
    int red = count_colour(picture.image(), RED, cell);
    EXPECT_GT(red, 0);
    // Red and blue together fill the cell, so the glyph has no blended edge pixels and the
    // background reaches the whole cell.
    EXPECT_EQ(red + count_colour(picture.image(), BLUE, cell), cell.width() * cell.height());
    // The rest of the 100 * 40 = 4000 pixels must still be white, so neither glyph nor background
    // spills out of the cell.
    EXPECT_EQ(count_colour(picture.image(), WHITE, QRect(0, 0, 100, 40)),
              4000 - cell.width() * cell.height());
}

TEST(RasterPictures, CloneIsIndependentAndPngRoundTrips) {
    RasterPicture picture(5, 5, false);
    RasterContext dc(picture);
    dc.set_pixel(1, 1, RED);
    std::unique_ptr<Picture> copy = picture.clone();
    // Changed after the clone was made; if the two shared pixels, the clone would now read blue.
    dc.set_pixel(1, 1, BLUE);
    EXPECT_EQ(copy->context()->pixel(1, 1), RED);
    std::string path = ::testing::TempDir() + "orbisk_raster_test.png";
    ASSERT_TRUE(copy->save_png(path));
    std::unique_ptr<RasterPicture> loaded = load_raster_picture(path);
    // Loading gives a null pointer on failure, so the test has to stop here before the pointer is
    // used. The missing file further down takes that path.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), (Size{5, 5}));
    EXPECT_EQ(loaded->context()->pixel(1, 1), RED);
    EXPECT_FALSE(load_raster_picture(path + ".missing"));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace obk
