#pragma once
// Looks built as the world data builds them, for the rig and pose tests.

#include <vector>

#include "engine/look.h"

namespace rendertest {

using engine::LookPart;
using engine::LookShape;
using engine::Vec3;

inline LookPart Part(LookShape shape, Vec3 size, Vec3 offset, Vec3 rotation = {}) {
    LookPart p;
    p.shape = shape;
    p.size = size;
    p.offset = offset;
    p.rotation = rotation;
    return p;
}

// A bear built as the world builds it: body, head, muzzle, nose, ears, legs
// and tail.
inline std::vector<LookPart> BearParts() {
    return {Part(LookShape::Capsule, {1.5f, 2.5f, 1.35f}, {0, 1.05f, -0.1f}, {90, 0, 0}),
            Part(LookShape::Sphere, {1.0f, 0.95f, 1.05f}, {0, 1.5f, 1.2f}),
            Part(LookShape::Capsule, {0.5f, 0.75f, 0.45f}, {0, 1.32f, 1.72f}, {90, 0, 0}),
            Part(LookShape::Sphere, {0.2f, 0.2f, 0.2f}, {0, 1.4f, 2.08f}),
            Part(LookShape::Sphere, {0.32f, 0.32f, 0.18f}, {0.34f, 1.95f, 1.1f}),
            Part(LookShape::Sphere, {0.32f, 0.32f, 0.18f}, {-0.34f, 1.95f, 1.1f}),
            Part(LookShape::Cylinder, {0.45f, 0.9f, 0.45f}, {0.45f, 0.45f, 0.8f}),
            Part(LookShape::Cylinder, {0.45f, 0.9f, 0.45f}, {-0.45f, 0.45f, 0.8f}),
            Part(LookShape::Cylinder, {0.45f, 0.9f, 0.45f}, {0.45f, 0.45f, -0.85f}),
            Part(LookShape::Cylinder, {0.45f, 0.9f, 0.45f}, {-0.45f, 0.45f, -0.85f}),
            Part(LookShape::Sphere, {0.32f, 0.32f, 0.32f}, {0, 1.25f, -1.38f})};
}

}  // namespace rendertest
