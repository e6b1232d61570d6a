// The placement rule of labels: the usual place when it is free, a nearby
// free one inside the area when it is not, the usual place moved into the
// area when nothing is free; and the text boxes on both kinds of surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/headless/recording.h"
#include "drawing/label_placement.h"
#include "drawing/surface.h"

namespace obk {
namespace {

// Labels 24 x 16, the size of three characters of the recording font.
LabelBox label_at(int left, int low) {
    return LabelBox{left, low, left + 24, low + 16};
}

const LabelBox AREA{0, 0, 200, 100};

struct PlacementCase {
    const char* why;
    std::vector<LabelBox> taken;  // reserved before the label
    LabelBox usual;
    Point anchor;
    LabelBox expected;
};

TEST(LabelPlacement, PlacesEachLabelWhereItIsFreeAndInside) {
    const PlacementCase cases[] = {
        {"a lone label keeps its usual place", {}, label_at(58, 50), {50, 48}, label_at(58, 50)},
        {"a label on the usual place of another goes to the left of the anchor",
         {label_at(58, 50)},
         label_at(58, 50),
         {50, 48},
         label_at(18, 50)},
        {"with right and left taken it goes below",
         {label_at(58, 50), label_at(18, 50)},
         label_at(58, 50),
         {50, 48},
         label_at(58, 30)},
        {"with all four sides taken it steps away from the anchor",
         {label_at(58, 50), label_at(18, 50), label_at(58, 30), label_at(18, 30)},
         label_at(58, 50),
         {50, 48},
         label_at(58, 66)},
        {"a label past the right edge is moved in",
         {},
         label_at(190, 50),
         {185, 48},
         label_at(176, 50)},
        {"a label below the bottom edge is moved up",
         {},
         label_at(20, -6),
         {15, 0},
         label_at(20, 0)},
        {"touching edges do not overlap",
         {label_at(82, 50)},
         label_at(58, 50),
         {50, 48},
         label_at(58, 50)},
    };
    for (const PlacementCase& c : cases) {
        LabelPlacer placer(AREA);
        for (const LabelBox& box : c.taken) {
            placer.reserve(box);
        }
        EXPECT_EQ(placer.place(c.usual, c.anchor), c.expected) << c.why;
        EXPECT_EQ(placer.taken().back(), c.expected) << c.why;
    }
}

TEST(LabelPlacement, LabelsAtOneAnchorEndUpDisjointAndInside) {
    LabelPlacer placer(AREA);
    std::vector<LabelBox> placed;
    for (int k = 0; k < 8; ++k) {
        placed.push_back(placer.place(label_at(108, 50), Point{100, 48}));
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(box_inside(placed[i], AREA)) << i;
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            EXPECT_FALSE(boxes_overlap(placed[i], placed[j])) << i << " and " << j;
        }
    }
}

TEST(LabelPlacement, WithNothingFreeTheUsualPlaceIsMovedIntoTheArea) {
    // The whole area is taken: the label still lands inside it.
    LabelPlacer placer(AREA);
    placer.reserve(AREA);
    EXPECT_EQ(placer.place(label_at(190, 90), Point{185, 88}), label_at(176, 84));
}

TEST(LabelPlacement, ClampingLetsTheLowAndLeftEdgesWinForABoxTooLarge) {
    EXPECT_EQ(clamp_box(LabelBox{-50, 20, 250, 40}, AREA), (LabelBox{0, 20, 300, 40}));
    EXPECT_EQ(clamp_box(LabelBox{10, 90, 30, 210}, AREA), (LabelBox{10, 0, 30, 120}));
    EXPECT_EQ(clamp_box(label_at(40, 40), AREA), label_at(40, 40));
}

TEST(LabelPlacement, CandidatesStartWithTheUsualPlaceAndLeaveOutRepeats) {
    // A box centred on the anchor's x mirrors onto itself left to right.
    const std::vector<LabelBox> centred =
        label_candidates(LabelBox{88, 50, 112, 66}, Point{100, 48}, 1);
    ASSERT_EQ(centred.size(), 4u);
    EXPECT_EQ(centred[0], (LabelBox{88, 50, 112, 66}));
    EXPECT_EQ(centred[1], (LabelBox{88, 30, 112, 46}));
    EXPECT_EQ(centred[2], (LabelBox{88, 66, 112, 82}));
    EXPECT_EQ(centred[3], (LabelBox{88, 14, 112, 30}));
    EXPECT_EQ(label_candidates(label_at(58, 50), Point{50, 48}, 2).size(), 12u);
}

TEST(LabelPlacement, TextBoxesFollowTheWayTheSurfaceRuns) {
    RecordingContext dc({1000, 750});
    DrawSurface surface{dc};
    map_surface(surface, MAP_LOGICAL, 1000, 750, false);
    // y upward: the cell hangs below the point text_out is given.
    EXPECT_EQ(text_box(surface, 100, 200, "Mars"), (LabelBox{100, 184, 132, 200}));
    map_surface(surface, MAP_PIXELS, 1000, 750, false);
    EXPECT_EQ(text_box(surface, 100, 200, "Mars"), (LabelBox{100, 200, 132, 216}));
    EXPECT_EQ(disc_box(10, 20, 4), (LabelBox{6, 16, 15, 25}));
}

TEST(LabelPlacement, PlaceLabelWritesTheTextWhereItsBoxIs) {
    const struct {
        MapKind kind;
        Point expected;
    } cases[] = {{MAP_LOGICAL, {184, 300}}, {MAP_PIXELS, {184, 300}}};
    for (const auto& c : cases) {
        RecordingContext dc({1000, 750});
        DrawSurface surface{dc};
        map_surface(surface, c.kind, 1000, 750, false);
        LabelPlacer placer(LabelBox{0, 0, 1000, 750});
        // The usual place is taken: the label goes to the other side of the
        // anchor, its cell below or above the point as the surface runs.
        placer.reserve(text_box(surface, 300, 300, "Io"));
        const LabelBox box = place_label(surface, placer, 300, 300, Point{250, 292}, "Io");
        const std::vector<DrawCall> texts = dc.calls_of(DrawOp::text_out);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].points[0], c.expected);
        EXPECT_EQ(text_box(surface, texts[0].points[0].x, texts[0].points[0].y, "Io"), box);
    }
}

}  // namespace
}  // namespace obk
