/*
 * Checks pictures whose image holds more pixels than the picture has units, and the choice between
 * smooth and exact lines. A RasterQuality with a ratio and a smooth flag is given to each
 * RasterPicture; drawing then goes through a DeviceContext in picture pixels, and the tests read
 * the result from the underlying image in image pixels. At ratio 2 a picture position is therefore
 * doubled before it is looked up in the image.
 */
#include <gtest/gtest.h>

#include <memory>

#include "desktop/image/raster_drawing.h"

namespace obk {
namespace {

constexpr Rgb BLACK = make_rgb(0, 0, 0);

bool is_white(QRgb p) {
    return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255;
}

std::shared_ptr<const RasterQuality> quality(double ratio, bool smooth) {
    return std::make_shared<const RasterQuality>(RasterQuality{ratio, smooth});
}

TEST(RasterQuality, AtRatioTwoTheImageIsTwiceThePictureAndItsMappingScalesIn) {
    RasterPicture picture(200, 150, false, RasterFont{}, 96, quality(2.0, false));
    EXPECT_EQ(picture.size(), (Size{200, 150}));
    EXPECT_EQ(picture.image().width(), 400);
    EXPECT_EQ(picture.image().height(), 300);
    EXPECT_EQ(picture.image_rect(Rect{10, 20, 30, 40}), (Rect{20, 40, 60, 80}));
    // Going back, the rectangle is widened to whole picture pixels: 21 / 2 = 10.5 goes down to 10,
    // while 59 / 2 = 29.5 goes up to 30. A changed part of the image is thus covered completely.
    EXPECT_EQ(picture.picture_rect(Rect{21, 41, 59, 79}), (Rect{10, 20, 30, 40}));

    std::unique_ptr<DeviceContext> dc = picture.context();
    EXPECT_EQ(dc->device_size(), (Size{200, 150}));
    EXPECT_EQ(dc->to_device(Point{10, 20}), (Point{10, 20}));  // the picture's own pixels
    // The ratio survives a resize: 100 x 50 gives an image of 200 x 100.
    picture.resize(Size{100, 50}, make_rgb(255, 255, 255));
    EXPECT_EQ(picture.size(), (Size{100, 50}));
    EXPECT_EQ(picture.image().width(), 200);
    EXPECT_EQ(picture.image().height(), 100);
}

TEST(RasterQuality, AOnePixelLineIsOneImagePixelAndAWidePenGrows) {
    struct Case {
        int width;
        int image_rows;
    };
    // Width 1 is kept at one image row, while width 3 is scaled to 3 * 2 = 6 rows.
    for (const Case c : {Case{1, 1}, Case{3, 6}}) {
        RasterPicture picture(100, 100, false, RasterFont{}, 96, quality(2.0, false));
        std::unique_ptr<DeviceContext> dc = picture.context();
        ASSERT_TRUE(dc->select_pen(Pen{PenStyle::solid, c.width, BLACK}));
        dc->polyline({{10, 50}, {90, 50}});
        int rows = 0;
        for (int y = 0; y < picture.image().height(); ++y) {
            // Image column 100 is picture column 50, the middle of the line, so the ends of the
            // pen do not affect the count.
            rows += !is_white(picture.image().pixel(100, y));
        }
        EXPECT_EQ(rows, c.image_rows) << c.width;
        EXPECT_FALSE(is_white(picture.image().pixel(100, 100))) << c.width;
        EXPECT_FALSE(is_white(picture.image().pixel(20, 100))) << c.width;
        // The line starts at image column 20. Column 10 is far enough to the left to stay white
        // even if the wide pen reaches past its end point.
        EXPECT_TRUE(is_white(picture.image().pixel(10, 100))) << c.width;
    }
}

TEST(RasterQuality, ADotCoversItsPixelAndCopiesAtTheSameRatioAreExact) {
    RasterPicture target(20, 20, false, RasterFont{}, 96, quality(2.0, false));
    RasterPicture source(20, 20, false, RasterFont{}, 96, quality(2.0, false));
    std::unique_ptr<DeviceContext> s = source.context();
    s->set_pixel(3, 4, BLACK);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Picture pixel (3, 4) covers image columns 6 and 7 and rows 8 and 9, a block of 2 x
            // 2.
            const bool inside = x >= 6 && x < 8 && y >= 8 && y < 10;
            EXPECT_EQ(!is_white(source.image().pixel(x, y)), inside) << x << "," << y;
        }
    }
    std::unique_ptr<DeviceContext> t = target.context();
    ASSERT_TRUE(t->block_copy(Rect{0, 0, 20, 20}, *s, Point{0, 0}, RasterOp::copy));
    EXPECT_EQ(target.image(), source.image());
    // The target already equals the source, so exclusive-or gives zero in each colour channel. The
    // mask below leaves the alpha byte out of the comparison.
    ASSERT_TRUE(t->block_copy(Rect{0, 0, 20, 20}, *s, Point{0, 0}, RasterOp::xor_source));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            EXPECT_EQ(target.image().pixel(x, y) & 0xFFFFFFu, 0u) << x << "," << y;
        }
    }
}

TEST(RasterQuality, SmoothLinesBlendWhileExactOnesAreOnlyInkAndPaper) {
    for (const bool smooth : {false, true}) {
        // Ratio 1 leaves the smooth flag as the one difference between the two runs.
        RasterPicture picture(100, 100, false, RasterFont{}, 96, quality(1.0, smooth));
        std::unique_ptr<DeviceContext> dc = picture.context();
        ASSERT_TRUE(dc->select_pen(Pen{PenStyle::solid, 1, BLACK}));
        dc->polyline({{0, 0}, {99, 37}});
        bool grey = false;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const QRgb p = picture.image().pixel(x, y);
                // Ink and paper are black and white, so the red channel alone is enough to reveal
                // a blend.
                grey = grey || (qRed(p) != 0 && qRed(p) != 255);
            }
        }
        EXPECT_EQ(grey, smooth);
    }
}

}  // namespace
}  // namespace obk
