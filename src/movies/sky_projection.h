// The planetarium's view geometry: the two rotation angles that bring a
// direction of the sky onto the view axis, the gnomonic-like projection of a
// unit vector onto the square scene, and the plan that spreads the work of
// a frame over successive ticks.  Directions are the single-precision unit
// vectors of radec_to_vector (x toward 6h, y toward the south pole, z toward
// 0h); scene units are logical units of the frame surface, y upward.
#pragma once

#include <cstdint>

#include "astro/calendar.h"

namespace obk {

// The constants of one frame for a view `view_angle` degrees across and a
// scene of half-width r: c = cos(view_angle / 2), the cosine of the view's
// half angle (a direction is in view when its rotated z is at least c);
// k = 1 / sin(view_angle / 2); f = sqrt(2) r k, so that a direction at half
// the view angle from the axis falls on a corner of the square.  c and k
// come from radec_to_vector(0, view_angle / 2), single precision as the
// vectors are.
struct SceneConstants {
    double c = 0.0;
    double k = 0.0;
    double f = 0.0;
    int r = 0;
};

SceneConstants scene_constants(double view_angle, int r);

// The view direction: `azimuth` turns about the y axis, `altitude` about
// the x axis (degrees), together bringing the view centre onto +z.
struct ViewAngles {
    double azimuth = 0.0;
    double altitude = 0.0;
};

// The angles that bring the direction `v` onto the view axis.
ViewAngles aim_at(Vec3 v);

// The view centre's right ascension (hours, [0, 24)) and declination
// (degrees, signed) for the view angles.
double view_centre_ra(const ViewAngles& view);
double view_centre_dec(const ViewAngles& view);

// How far the Earth has turned, degrees, in `days` of UT (the sidereal day
// is 23.9344695944 hours).
double earth_rotation_degrees(double days);

// Sines and cosines of the view angles, taken once per frame.
struct ViewRotation {
    double sa = 0.0;  // altitude
    double ca = 1.0;
    double sz = 0.0;  // azimuth
    double cz = 1.0;
};

ViewRotation view_rotation(const ViewAngles& view);

// Where a direction falls on the scene.  x and y are r + the rotated x and
// y times f, truncated toward zero, when the rotated z is at least c; the
// direction is otherwise out of view and x, y are 0.
struct SceneProjection {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool in_view = false;
};

SceneProjection project_to_scene(Vec3 v, const ViewRotation& rotation, const SceneConstants& k);

// The object recomputed on tick `frame`: the Moon (1) on odd ticks, else
// entry (frame / 2) mod 9 of Sun, Mercury .. Pluto (0, 3 .. 10).
int body_due(std::uint32_t frame);

// The stars a tick re-projects besides those in view: a quarter of the
// catalogue of `count` stars, group size count / 4 + 1, starting at
// (frame mod 4) x size; `last` is inclusive and may lie past the end.
struct StarGroup {
    int first = 0;
    int last = -1;
};

StarGroup star_group(int count, std::uint32_t frame);

}  // namespace obk
