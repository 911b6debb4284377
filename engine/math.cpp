#include "engine/math.h"

#include <algorithm>

namespace engine {

Color Color::Lerp(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

namespace {
// A turn about an axis already of unit length.
Quat AboutUnitAxis(float degrees, Vec3 n) {
    float half = degrees * kDeg2Rad * 0.5f;
    // No turn about an axis (two of the three in most Euler angles): the sine
    // of a zero is that zero, sign and all, and its cosine is 1, exactly.
    if (half == 0) return {n.x * half, n.y * half, n.z * half, 1};
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) { return AboutUnitAxis(degrees, axis.Normalized()); }

Quat Quat::Euler(Vec3 d) {
    // Z first, then X, then Y, applied to the object: q = qy * qx * qz. The
    // three axes are of unit length already, and normalising one hands it
    // back unchanged, so they are used as they are.
    return AboutUnitAxis(d.y, {0, 1, 0}) * AboutUnitAxis(d.x, {1, 0, 0}) * AboutUnitAxis(d.z, {0, 0, 1});
}

float WrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 Quat::EulerAngles() const {
    Quat n = Normalized();
    // In double: near straight up or down the heading comes from small entries.
    double x = n.x, y = n.y, z = n.z, w = n.w;
    // Rotation matrix entries needed for the Y * X * Z decomposition.
    double m00 = 1 - 2 * (y * y + z * z);
    double m02 = 2 * (x * z + w * y);
    double m10 = 2 * (x * y + w * z);
    double m11 = 1 - 2 * (x * x + z * z);
    double m12 = 2 * (y * z - w * x);
    double m20 = 2 * (x * z - w * y);
    double m22 = 1 - 2 * (x * x + y * y);
    // The cosine of the pitch, taken from entries that keep their precision
    // near the poles (an arcsine of -m12 loses the roll there).
    double cx = std::sqrt(m02 * m02 + m22 * m22);
    double ex = std::atan2(-m12, cx);
    double ey, ez;
    if (cx > 1e-3) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Within a few hundredths of a degree of straight up or down heading
        // and roll share one axis: the roll is folded into the heading.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    auto tidy = [](float deg) {
        float wrapped = WrapDegrees(deg);
        // Values a hair below 360 come from rounding and mean 0.
        return wrapped > 359.9995f ? 0.0f : wrapped;
    };
    return {tidy(static_cast<float>(ex) * kRad2Deg), tidy(static_cast<float>(ey) * kRad2Deg),
            tidy(static_cast<float>(ez) * kRad2Deg)};
}

}  // namespace engine
