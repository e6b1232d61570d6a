// The planetarium's view geometry: scene constants, the aim that brings a
// direction onto the axis, the projection, and the plan of work per tick.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/calendar.h"
#include "astro/coords.h"
#include "movies/sky_projection.h"

namespace obk {
namespace {

constexpr int R = 375;

TEST(SkyProjection, SceneConstantsPutHalfTheViewAngleOnACorner) {
    for (double angle : {5.0, 20.0, 60.0, 90.0}) {
        const SceneConstants k = scene_constants(angle, R);
        EXPECT_NEAR(k.c, cos_deg(angle / 2), 1e-6) << angle;
        EXPECT_NEAR(k.k, 1.0 / sin_deg(angle / 2), 1e-4 * k.k) << angle;
        EXPECT_NEAR(k.f, std::sqrt(2.0) * R / sin_deg(angle / 2), 1e-4 * k.f) << angle;

        // A direction just inside half the view angle from a centre at 0h,
        // 0 degrees, up and to the right along the diagonal, lands on the
        // top right corner.
        const ViewRotation rotation = view_rotation(aim_at(radec_to_vector(0.0, 0.0)));
        const double off = angle / 2 * 0.999;
        const Vec3 v{static_cast<float>(-sin_deg(off) / std::sqrt(2.0)),
                     static_cast<float>(-sin_deg(off) / std::sqrt(2.0)),
                     static_cast<float>(cos_deg(off))};
        const SceneProjection corner = project_to_scene(v, rotation, k);
        EXPECT_TRUE(corner.in_view) << angle;
        EXPECT_NEAR(corner.x, 2 * R, 2) << angle;
        EXPECT_NEAR(corner.y, 2 * R, 2) << angle;
    }
}

TEST(SkyProjection, AimCentresTheDirectionAndGivesItsPlace) {
    struct Case {
        double ra;   // hours
        double dec;  // degrees
    };
    const Case cases[] = {{0.0, 0.0},   {6.0, 30.0},   {13.5, -45.0},
                          {18.2, 89.0}, {23.9, -80.0}, {3.75, 24.1}};
    for (const Case& c : cases) {
        const Vec3 v = radec_to_vector(c.ra, c.dec);
        const ViewAngles view = aim_at(v);
        const SceneProjection p = project_to_scene(v, view_rotation(view), scene_constants(5.0, R));
        EXPECT_TRUE(p.in_view) << c.ra;
        EXPECT_EQ(p.x, R) << c.ra << " " << c.dec;
        EXPECT_EQ(p.y, R) << c.ra << " " << c.dec;
        // Single-precision vectors: a few thousandths of a degree.
        EXPECT_NEAR(view_centre_ra(view), c.ra, 1e-4) << c.ra;
        EXPECT_NEAR(view_centre_dec(view), c.dec, 1e-3) << c.dec;
    }
}

TEST(SkyProjection, NorthIsUpAndEastIsLeft) {
    const ViewAngles view = aim_at(radec_to_vector(5.0, 10.0));
    const ViewRotation rotation = view_rotation(view);
    const SceneConstants k = scene_constants(20.0, R);
    const SceneProjection north = project_to_scene(radec_to_vector(5.0, 12.0), rotation, k);
    const SceneProjection east = project_to_scene(radec_to_vector(5.1, 10.0), rotation, k);
    ASSERT_TRUE(north.in_view);
    ASSERT_TRUE(east.in_view);
    EXPECT_NEAR(north.x, R, 1);
    EXPECT_GT(north.y, R + 100);
    EXPECT_LT(east.x, R - 50);
    EXPECT_NEAR(east.y, R, 3);
    // Behind the viewer, or just outside the view's half angle: not in view.
    EXPECT_FALSE(project_to_scene(radec_to_vector(17.0, -10.0), rotation, k).in_view);
    const SceneProjection outside = project_to_scene(radec_to_vector(5.0, 25.0), rotation, k);
    EXPECT_FALSE(outside.in_view);
    EXPECT_EQ(outside.x, 0);
    EXPECT_EQ(outside.y, 0);
}

TEST(SkyProjection, TheEarthTurnsOnceASiderealDay) {
    EXPECT_NEAR(earth_rotation_degrees(1.0 / 24.0), 15.0411, 1e-4);
    EXPECT_NEAR(earth_rotation_degrees(23.9344695944 / 24.0), 360.0, 1e-9);
    EXPECT_DOUBLE_EQ(earth_rotation_degrees(0.0), 0.0);
}

TEST(SkyProjection, MoonEveryOtherTickAndTheRestInTurn) {
    const std::vector<int> expected = {0, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 0, 1};
    for (std::uint32_t f = 0; f < expected.size(); ++f) {
        EXPECT_EQ(body_due(f), expected[f]) << f;
    }
    // Each body but the Moon comes round every 18th tick.
    for (std::uint32_t f = 0; f < 200; f += 2) {
        EXPECT_EQ(body_due(f), body_due(f + 18)) << f;
    }
    EXPECT_EQ(body_due(4294967295u), 1);
}

TEST(SkyProjection, StarGroupsAreQuartersOfTheCatalogue) {
    struct Case {
        int count;
        std::uint32_t frame;
        int first;
        int last;
    };
    const Case cases[] = {
        {1100, 0, 0, 275},    {1100, 1, 276, 551}, {1100, 2, 552, 827},
        {1100, 3, 828, 1103}, {1100, 4, 0, 275},   {1100, 7, 828, 1103},
        {1159, 1, 290, 579},  {3, 2, 2, 2},        {0, 3, 3, 3},
    };
    for (const Case& c : cases) {
        const StarGroup g = star_group(c.count, c.frame);
        EXPECT_EQ(g.first, c.first) << c.count << " " << c.frame;
        EXPECT_EQ(g.last, c.last) << c.count << " " << c.frame;
    }
}

}  // namespace
}  // namespace obk
