/*
 * Turns sky directions into scene coordinates and shares out recomputation over ticks. aim_at
 * finds the view angles, view_rotation and scene_constants prepare one frame's factors, and
 * project_to_scene applies both to each vector. Nothing is stored here: the results depend on the
 * arguments alone.
 */
#include "movies/sky_projection.h"

#include <array>
#include <cmath>

#include "astro/coords.h"

namespace obk {

namespace {

constexpr double SIDEREAL_DAY_HOURS = 23.9344695944;
constexpr double FULL_TURN = 360.0;

// The bodies of the even ticks, in turn.
constexpr std::array<int, 9> EVEN_TICK_BODIES = {0, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int MOON = 1;

}  // namespace

SceneConstants scene_constants(double view_angle, int r) {
    const Vec3 edge = radec_to_vector(0.0, view_angle / 2.0);
    SceneConstants out;
    out.c = edge.z;
    out.k = 1.0 /
            std::sqrt(static_cast<double>(edge.x) * edge.x + static_cast<double>(edge.y) * edge.y);
    // For a 90 degree view and r = 100, f is about 200. An edge direction with x = y = 0.5 lands
    // 100 from the centre on both axes, but one with y = 0 lands 141 out, so in_view can hold
    // outside the square.
    out.f = std::sqrt(2.0) * r * out.k;
    out.r = r;
    return out;
}

ViewAngles aim_at(Vec3 v) {
    const double b = atan2_deg(-v.z, v.x);
    rotate_vector(0.0, 1.0, sin_deg(b), cos_deg(b), v);
    // Measured on the vector already turned by azimuth, so the two steps cannot be swapped.
    double d = atan2_deg(v.z, v.y);
    rotate_vector(sin_deg(d), cos_deg(d), 0.0, 1.0, v);
    if (v.z < 0.0f) {
        d += 180.0;
    }
    return ViewAngles{b, d};
}

double view_centre_ra(const ViewAngles& view) {
    return normalize_degrees(180.0 - view.azimuth) / 15.0;
}

double view_centre_dec(const ViewAngles& view) {
    return fold_to_latitude(view.altitude - 180.0);
}

double earth_rotation_degrees(double days) {
    return days * 24.0 / SIDEREAL_DAY_HOURS * FULL_TURN;
}

ViewRotation view_rotation(const ViewAngles& view) {
    return ViewRotation{sin_deg(view.altitude), cos_deg(view.altitude), sin_deg(view.azimuth),
                        cos_deg(view.azimuth)};
}

SceneProjection project_to_scene(Vec3 v, const ViewRotation& rotation, const SceneConstants& k) {
    rotate_vector(rotation.sa, rotation.ca, rotation.sz, rotation.cz, v);
    SceneProjection out;
    if (v.z < k.c) {
        return out;
    }
    out.in_view = true;
    out.x = static_cast<std::int16_t>(k.r + static_cast<int>(std::trunc(v.x * k.f)));
    out.y = static_cast<std::int16_t>(k.r + static_cast<int>(std::trunc(v.y * k.f)));
    return out;
}

int body_due(std::uint32_t frame) {
    if (frame % 2 == 1) {
        return MOON;
    }
    return EVEN_TICK_BODIES[(frame / 2) % EVEN_TICK_BODIES.size()];
}

StarGroup star_group(int count, std::uint32_t frame) {
    // The added one covers the remainder: 1159 stars give groups of 290, the last being 870 to
    // 1159.
    const int size = count / 4 + 1;
    const int first = static_cast<int>(frame % 4) * size;
    return StarGroup{first, first + size - 1};
}

}  // namespace obk
