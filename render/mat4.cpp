/*
 * Builds and applies the matrices that carry points from an object's own space to the world, the
 * eye and the clip space. Points are columns multiplied on the right, so in a * b the matrix b
 * acts first. The flat initialiser lists below are therefore read four numbers at a time, each
 * group being a column.
 */
#include "render/mat4.h"

#include <cmath>

namespace render {

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

// Leaves out the bottom row and any divide by w, so it suits moves, turns and scales but not a
// perspective matrix; use Transform4 for that.
engine::Vec3 Mat4::TransformPoint(engine::Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

std::array<float, 4> Mat4::Transform4(engine::Vec3 p) const {
    std::array<float, 4> out{};
    for (int row = 0; row < 4; ++row)
        out[static_cast<size_t>(row)] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    return out;
}

Mat4 Mat4::TRS(engine::Vec3 position, engine::Quat q, engine::Vec3 scale) {
    // The columns are the turned axes, each stretched by its scale.
    engine::Vec3 x = q * engine::Vec3{1, 0, 0} * scale.x;
    engine::Vec3 y = q * engine::Vec3{0, 1, 0} * scale.y;
    engine::Vec3 z = q * engine::Vec3{0, 0, 1} * scale.z;
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Mat4 Mat4::View(engine::Vec3 position, engine::Quat rotation) {
    // The inverse of the camera's place: the transposed rotation after moving
    // the camera to the origin, with the forward axis flipped.
    engine::Quat inv = rotation.Inverse();
    engine::Vec3 x = inv * engine::Vec3{1, 0, 0};
    engine::Vec3 y = inv * engine::Vec3{0, 1, 0};
    engine::Vec3 z = inv * engine::Vec3{0, 0, 1};
    Mat4 r;
    // The minus on the third number of each column negates the whole z row.
    r.m = {x.x, x.y, -x.z, 0, y.x, y.y, -y.z, 0, z.x, z.y, -z.z, 0, 0, 0, 0, 1};
    // The translation in r is still zero here, so this only turns and flips the point. An unturned
    // camera at z = -5 gets t.z = -5, which puts the world's origin five units in front of it.
    engine::Vec3 t = r.TransformPoint(-position);
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// The angle is the vertical one; 90 degrees gives f = 1. After the divide by w, the near plane
// lands at -1 and the far plane at 1, so the two must differ.
Mat4 Mat4::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    float f = 1.0f / std::tan(fieldOfViewDegrees * engine::kDeg2Rad * 0.5f);
    Mat4 r;
    r.m = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (farPlane + nearPlane) / (nearPlane - farPlane), -1,
           0, 0, 2 * farPlane * nearPlane / (nearPlane - farPlane), 0};
    return r;
}

Mat4 Mat4::PixelOrtho(float width, float height) {
    Mat4 r;
    // Pixel (0, 0) goes to (-1, 1) and (width, height) to (1, -1).
    r.m = {2 / width, 0, 0, 0, 0, -2 / height, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
    return r;
}

}  // namespace render
