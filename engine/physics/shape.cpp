/*
 * Bounds a placed shape by its farthest reach along each world axis, taken both ways from the
 * centre.
 */
#include "engine/physics/shape.h"

#include <cmath>

namespace engine {

Aabb WorldShape::Bounds() const {
    Vec3 reach{};
    switch (kind) {
        case ShapeKind::Sphere:
            reach = {radius, radius, radius};
            break;
        case ShapeKind::Capsule:
            // The segment's ends mirror each other about the centre, so absolute values cover
            // both.
            reach = Vec3{std::fabs(halfSegment.x), std::fabs(halfSegment.y), std::fabs(halfSegment.z)} +
                    Vec3{radius, radius, radius};
            break;
        case ShapeKind::Box:
            for (int i = 0; i < 3; ++i) {
                Vec3 a = axes[i] * (i == 0 ? halfSize.x : i == 1 ? halfSize.y : halfSize.z);
                // Absolute parts add up to the farthest corner: half sizes of 1 turned 45 degrees
                // about y reach 0.71 + 0.71 = 1.41 in x.
                reach += Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
            }
            break;
    }
    return {center - reach, center + reach};
}

}  // namespace engine
