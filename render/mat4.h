#pragma once
// 4×4 matrices for drawing, stored column by column as OpenGL reads them.

#include <array>

#include "engine/math.h"

namespace render {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    engine::Vec3 TransformPoint(engine::Vec3 p) const;
    // x, y, z and w of the product with (p, 1), for clip space.
    std::array<float, 4> Transform4(engine::Vec3 p) const;

    // Translation, then rotation, then scale: an object's place in the world.
    static Mat4 TRS(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
    // The world seen from a camera at `position` turned by `rotation`. The
    // engine's world has +Z forward with Y up; the view flips Z so that
    // OpenGL's eye space looks down its -Z as it expects.
    static Mat4 View(engine::Vec3 position, engine::Quat rotation);
    static Mat4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    // Pixels to clip space, (0, 0) at the top left.
    static Mat4 PixelOrtho(float width, float height);
};

}  // namespace render
