// Pixels on real pictures (the raster pictures both desktops draw on):
// degenerate discs, the hatched Sun with its name, trails, the frame edge.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "desktop/image/raster_drawing.h"
#include "drawing/colors.h"
#include "drawing/surface.h"
#include "fake_desktop.h"

namespace obk {
namespace {

const Rgb WHITE = make_rgb(255, 255, 255);
const Rgb BLACK = make_rgb(0, 0, 0);

class RasterTest : public ::testing::Test {
protected:
    void SetUp() override { build_pens(); }
    void TearDown() override { set_trails_surface(nullptr); }

    // Device pixels of a picture that satisfy `wanted`.
    static std::vector<Point> pixels_where(RasterPicture& picture,
                                           const std::function<bool(Point, Rgb)>& wanted) {
        const auto reader = picture.context();
        std::vector<Point> found;
        for (int y = 0; y < picture.size().height; ++y) {
            for (int x = 0; x < picture.size().width; ++x) {
                if (wanted({x, y}, reader->pixel(x, y))) {
                    found.push_back({x, y});
                }
            }
        }
        return found;
    }
    static Rgb pixel_at(RasterPicture& picture, int x, int y) {
        return picture.context()->pixel(x, y);
    }

    testing::HeadlessScope scope;
};

TEST_F(RasterTest, DiscOfRadiusZeroSetsExactlyOnePixel) {
    RasterPicture picture(400, 300, false);
    const auto dc = picture.context();
    DrawSurface surface{*dc};
    map_surface(surface, MAP_LOGICAL, 400, 300, true);
    draw_disc(surface, 500, 375, 0, 9, HATCH_SOLID, false);
    const auto marked = pixels_where(picture, [](Point, Rgb c) { return c != WHITE; });
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0], (Point{200, 150}));
    EXPECT_EQ(pixel_at(picture, 200, 150), PALETTE[9]);
}

// At scale 2 a Sun of radius 10 is 20 pixels, taller than its label, so the
// hatching shows above and below the name.
class SunTest : public RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        map_surface(frame, MAP_LOGICAL, 2000, 1500, true);
        map_surface(trails, MAP_LOGICAL, 2000, 1500, true);
    }
    // From the centre of the disc's device box (980, 730)-(1020, 770), whose
    // outline runs through the pixels 980-1019 and 730-769.
    static double distance(Point p) { return std::hypot(p.x - 999.5, p.y - 749.5); }

    RasterPicture frame_picture{2000, 1500, false};
    RasterPicture trails_picture{2000, 1500, false};
    std::unique_ptr<DeviceContext> frame_dc = frame_picture.context();
    std::unique_ptr<DeviceContext> trails_dc = trails_picture.context();
    DrawSurface frame{*frame_dc};
    DrawSurface trails{*trails_dc};
};

TEST_F(SunTest, DiagonalCrossHatchWithTheNameAcross) {
    draw_body(frame, SLOT_SUN, 500, 375, 10, false);
    const Rgb red = PALETTE[12];
    const int text_top = 750 - text_height(frame, "Sun");  // device rows of the label
    const int text_bottom = 750 + text_height(frame, "Sun");
    auto in_hatch = [&](Point p) {
        return distance(p) < 17.0 && (p.y < text_top || p.y > text_bottom);
    };
    const auto hatch_red =
        pixels_where(frame_picture, [&](Point p, Rgb c) { return in_hatch(p) && c == red; });
    const auto hatch_gap =
        pixels_where(frame_picture, [&](Point p, Rgb c) { return in_hatch(p) && c == WHITE; });
    const auto other = pixels_where(
        frame_picture, [&](Point p, Rgb c) { return in_hatch(p) && c != red && c != WHITE; });
    ASSERT_FALSE(hatch_red.empty());
    EXPECT_FALSE(hatch_gap.empty()) << "opaque gaps in the window background colour";
    EXPECT_TRUE(other.empty());

    // Both diagonals run through the red pixels; neither rows nor columns do.
    auto red_at = [&](int x, int y) { return pixel_at(frame_picture, x, y) == red; };
    int down = 0, up = 0, across = 0;
    for (Point p : hatch_red) {
        down += red_at(p.x + 1, p.y + 1) && red_at(p.x + 2, p.y + 2);
        up += red_at(p.x + 1, p.y - 1) && red_at(p.x + 2, p.y - 2);
        across += red_at(p.x + 1, p.y) && red_at(p.x + 2, p.y) && red_at(p.x + 3, p.y);
    }
    EXPECT_GT(down, 0);
    EXPECT_GT(up, 0);
    EXPECT_EQ(across, 0);

    // The name is written in the window-text colour across the centre.
    const auto ink = pixels_where(frame_picture, [&](Point p, Rgb c) {
        return c == BLACK && std::abs(p.x - 1000) < 20 && p.y >= text_top && p.y <= text_bottom;
    });
    EXPECT_GT(ink.size(), 20u);
}

TEST_F(SunTest, TrailsPictureReceivesOnlyTheRedOutline) {
    set_trails_surface(&trails);
    draw_body(frame, SLOT_SUN, 500, 375, 10, false);
    const auto marked = pixels_where(trails_picture, [](Point, Rgb c) { return c != WHITE; });
    ASSERT_GT(marked.size(), 40u);
    for (Point p : marked) {
        EXPECT_EQ(pixel_at(trails_picture, p.x, p.y), PALETTE[12]) << p.x << "," << p.y;
        EXPECT_NEAR(distance(p), 19.5, 1.5) << p.x << "," << p.y;
    }
    // The frame still has the full body.
    EXPECT_EQ(pixel_at(frame_picture, 1000, 750 - 17).red, 255);
}

TEST_F(RasterTest, AdjustedFrameKeepsItsBottomEdgeOnThePicture) {
    RasterPicture picture(800, 600, false);
    const auto dc = picture.context();
    DrawSurface surface{*dc};
    map_surface(surface, MAP_LOGICAL, 800, 600, true);
    const Rgb colour = make_rgb(0, 0, 128);
    draw_frame(surface, 0, 0, 700, 700, false, colour);
    EXPECT_EQ(pixel_at(picture, 100, 599), WHITE) << "logical y 0 lies below the picture";
    draw_frame(surface, 0, 0, 700, 700, true, colour);
    EXPECT_EQ(pixel_at(picture, 100, 599), colour);
    EXPECT_EQ(pixel_at(picture, 0, 300), colour);
    EXPECT_EQ(pixel_at(picture, 560, 300), colour);
    EXPECT_EQ(pixel_at(picture, 100, 40), colour);
}

}  // namespace
}  // namespace obk
