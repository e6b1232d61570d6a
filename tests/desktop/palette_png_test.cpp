// Frames written with a colour table: the pixels read back are the
// pixels drawn, for pictures of one to 256 colours; beyond 256 colours the
// picture is written as it is.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/scratch.h"
#include "desktop/image/palette_png.h"
#include "desktop/image/raster_drawing.h"

namespace obk {
namespace {

namespace fs = std::filesystem;

class PalettePngTest : public ::testing::Test {
protected:
    void SetUp() override {}
    // Must stay above `directory`: members are initialised in the order of declaration, and the
    // path below is read from this object.
    obk::testing::ScratchDir scratch{"orbisk_palette"};
    fs::path directory = scratch.path();
};

// A picture of `colours` colours: stripes of a colour ramp, a disc and text.
QImage picture_of(int colours) {
    RasterPicture picture(320, 200, false);
    QImage& image = picture.image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each k below `colours` gives its own colour: red repeats after 256 steps, but green
            // has then grown by 7, so k = 0 gives (0, 0, 200) and k = 256 gives (0, 7, 200). The
            // 64000 pixels are enough for all 5000 values of k to occur.
            const int k = (x + y * image.width()) % colours;
            image.setPixel(x, y, qRgb(k % 256, (k * 7) / 256, 200));
        }
    }
    return image;
}

TEST_F(PalettePngTest, ThePixelsReadBackAreThePixelsDrawn) {
    struct Case {
        int colours;
        bool indexed;
    };
    // 256 and 257 stand on either side of the largest colour table.
    const Case cases[] = {{1, true},   {2, true},    {17, true},
                          {256, true}, {257, false}, {5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        const QImage image = picture_of(c.colours);
        // A null image is the answer for too many colours; saving must still succeed then, in a
        // format without a table.
        EXPECT_EQ(palette_image(image).isNull(), !c.indexed);
        const fs::path file = directory / ("p" + std::to_string(c.colours) + ".png");
        ASSERT_TRUE(save_palette_png(image, file.string()));
        QImageReader reader(QString::fromStdString(file.string()));
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.format() == QImage::Format_Indexed8, c.indexed);
        // Converted back so that colours are compared, not indices into a table.
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
    }
}

TEST_F(PalettePngTest, ADrawnFrameWithLinesDiscsAndTextStaysTheSame) {
    RasterPicture picture(400, 300, false);
    auto dc = picture.context();
    dc->select_pen(Pen{PenStyle::solid, 1, make_rgb(255, 0, 0)});
    dc->polyline({Point{0, 0}, Point{399, 299}, Point{0, 299}});
    dc->select_brush(Brush{HATCH_SOLID, make_rgb(0, 0, 255)});
    dc->ellipse(Rect{100, 100, 180, 160});
    dc->set_text_colour(make_rgb(0, 128, 0));
    dc->text_out(10, 10, "Io Europa 12\xB0");
    const fs::path file = directory / "frame.png";
    // Saved through the picture's own method this time, not the free function. The indexed format
    // checked below also shows that pen, brush, text and paper together stay within 256 colours.
    ASSERT_TRUE(picture.save_palette_png(file.string()));
    const QImage back(QString::fromStdString(file.string()));
    EXPECT_EQ(back.format(), QImage::Format_Indexed8);
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture.image());
}

TEST_F(PalettePngTest, AFileThatCannotBeWrittenIsAnError) {
    // The directory "none" is not created beforehand, so the file cannot be opened, and the save
    // reports false instead of making the directory.
    EXPECT_FALSE(save_palette_png(picture_of(3), (directory / "none" / "x.png").string()));
}

}  // namespace
}  // namespace obk
