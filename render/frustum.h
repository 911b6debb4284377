#pragma once
// What the camera can see: the six planes of the view volume, for leaving out
// copies and ground pieces that would only be clipped away. The software
// renderer pays for every vertex it is handed, seen or not.

#include <array>

#include "engine/math.h"
#include "render/mat4.h"

namespace render {

class Frustum {
public:
    // From a view-projection matrix (OpenGL clip space).
    static Frustum Of(const Mat4& viewProjection);
    bool SphereVisible(engine::Vec3 centre, float radius) const;
    bool BoxVisible(engine::Vec3 min, engine::Vec3 max) const;

private:
    struct Plane {
        engine::Vec3 normal;
        float d = 0;  // inside where dot(normal, p) + d >= 0
    };
    std::array<Plane, 6> planes_;
};

}  // namespace render
