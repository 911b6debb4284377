#include "render/frustum.h"

#include <cmath>

namespace render {

Frustum Frustum::Of(const Mat4& m) {
    // Each plane is the fourth row of the matrix plus or minus one of the
    // first three: where clip x, y or z meets w.
    Frustum f;
    auto row = [&](int r) { return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    const std::array<float, 4> w = row(3);
    int i = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            std::array<float, 4> a = row(axis);
            engine::Vec3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            float d = w[3] + sign * a[3];
            float length = n.Length();
            if (length > 0) {
                n = n / length;
                d /= length;
            }
            f.planes_[static_cast<size_t>(i++)] = {n, d};
        }
    return f;
}

bool Frustum::SphereVisible(engine::Vec3 c, float radius) const {
    for (const Plane& p : planes_)
        if (engine::Vec3::Dot(p.normal, c) + p.d < -radius) return false;
    return true;
}

bool Frustum::BoxVisible(engine::Vec3 min, engine::Vec3 max) const {
    for (const Plane& p : planes_) {
        // The corner farthest along the plane's normal.
        engine::Vec3 far{p.normal.x >= 0 ? max.x : min.x, p.normal.y >= 0 ? max.y : min.y, p.normal.z >= 0 ? max.z : min.z};
        if (engine::Vec3::Dot(p.normal, far) + p.d < 0) return false;
    }
    return true;
}

}  // namespace render
