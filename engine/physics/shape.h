#pragma once
// A collider's shape placed in the world, and its bounding box: what the
// overlap tests and the contact grid work on.

#include <cmath>

#include "engine/math.h"

namespace engine {

struct Aabb {
    Vec3 min, max;
    // Touching counts as overlapping, as it does for the shapes.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

enum class ShapeKind { Sphere, Capsule, Box };

struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 center{};
    // Sphere and capsule.
    float radius = 0;
    // Capsule: from the centre to one end of its core segment (zero when the
    // capsule is no longer than it is wide, i.e. a sphere).
    Vec3 halfSegment{};
    // Box: its unit axes in the world and its half lengths along them.
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 halfSize{};

    // Here, so the physics step's several boxes a collider a step are made
    // in place.
    Aabb Bounds() const {
        Vec3 reach{};
        switch (kind) {
            case ShapeKind::Sphere:
                reach = {radius, radius, radius};
                break;
            case ShapeKind::Capsule:
                reach = Vec3{std::fabs(halfSegment.x), std::fabs(halfSegment.y), std::fabs(halfSegment.z)} +
                        Vec3{radius, radius, radius};
                break;
            case ShapeKind::Box:
                for (int i = 0; i < 3; ++i) {
                    Vec3 a = axes[i] * (i == 0 ? halfSize.x : i == 1 ? halfSize.y : halfSize.z);
                    reach += Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
                }
                break;
        }
        return {center - reach, center + reach};
    }
};

}  // namespace engine
