/*
 * Supplies the rotation arithmetic for the look and follow components, and the shared step by
 * which a look-at component turns toward its target. That step either points the object at once or
 * returns an eased rotation, which the derived component then stores in its late update. Keeping
 * the two apart lets a derived class alter the rotation before it is applied.
 */
#include "scenery/smooth_look_at.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"

namespace rotation_math {

using engine::Quat;
using engine::Vec3;

float DeltaAngle(float from, float to) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; from 350 to 10 it is 20 and
    // stays.
    float d = engine::WrapDegrees(to - from);
    return d > 180.0f ? d - 360.0f : d;
}

// The limit on t keeps a long frame from overshooting. Halfway from 350 to 10 gives 360, not 0.
float LerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * std::clamp(t, 0.0f, 1.0f); }

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0) return Quat::Identity();
    Vec3 r = Vec3::Cross(up, f);
    // Looking straight along the up axis leaves the heading open; keep +X as
    // the right axis then.
    r = r.SqrLength() < 1e-12f ? Vec3{1, 0, 0} : r.Normalized();
    Vec3 u = Vec3::Cross(f, r);

    // The rotation matrix has the new axes as its columns.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes one component straight from a square root and divides by s, four times
    // that component. Choosing by the trace or the largest diagonal entry keeps s well away from
    // zero. Looking along -Z gives diagonal -1, 1, -1, so the y branch runs with s = 4 and yields
    // y = 1, a half turn.
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Slerp(Quat from, Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
    // q and -q are the same rotation; take the one that is the shorter way.
    if (dot < 0) {
        to = {-to.x, -to.y, -to.z, -to.w};
        dot = -dot;
    }
    float a, b;
    // The limit corresponds to a turn of about 3.6 degrees. The plain blend used below it is
    // slightly shorter than unit length, which the final normalising corrects.
    if (dot > 0.9995f) {
        // Nearly equal: the sine below would divide by almost nothing.
        a = 1 - t;
        b = t;
    } else {
        float theta = std::acos(dot);
        float s = std::sin(theta);
        a = std::sin((1 - t) * theta) / s;
        b = std::sin(t * theta) / s;
    }
    return Quat{a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z, a * from.w + b * to.w}.Normalized();
}

float Angle(Quat a, Quat b) {
    // From the turn between them rather than the arccosine of their dot
    // product, which loses small angles to rounding.
    Quat r = a.Normalized().Inverse() * b.Normalized();
    // This length is the sine of half the turn and |w| its cosine, hence the doubling. Taking |w|
    // treats q and -q as one rotation and keeps the result within 0 to 180.
    float axis = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(axis, std::fabs(r.w)) * engine::kRad2Deg;
}

void PointBackAt(engine::Transform& self, Vec3 point) {
    Vec3 direction = (point - self.position()).Normalized();
    if (direction.SqrLength() == 0) return;
    self.SetRotation(LookRotation(-direction));
}

}  // namespace rotation_math

const engine::ClassInfo& LookAtBase::StaticInfo() {
    static const engine::ClassInfo info = engine::ClassBuilder<LookAtBase>("LookAtBase")
                                              .field("target", &LookAtBase::target)
                                              .field("damping", &LookAtBase::damping)
                                              .field("smooth", &LookAtBase::smooth)
                                              .build();
    return info;
}

const engine::ClassInfo& SmoothLookAt::StaticInfo() {
    // Passing the base's info links the two descriptions; target, damping and smooth are
    // registered only there.
    static const engine::ClassInfo info =
        engine::ClassBuilder<SmoothLookAt>("SmoothLookAt", &LookAtBase::StaticInfo()).build();
    return info;
}

std::optional<engine::Quat> LookAtBase::TurnTowardTarget() {
    if (!TargetStillThere()) return std::nullopt;
    engine::Transform& self = transform();
    engine::Vec3 to = target->transform.position();
    // The rotation is written directly here, and the empty result keeps the caller from setting it
    // again.
    if (!smooth) {
        rotation_math::PointBackAt(self, to);
        return std::nullopt;
    }
    engine::Vec3 direction = to - self.position();
    if (direction.SqrLength() < 1e-12f) return std::nullopt;
    // With damping 6 and a frame of 0.02 s, 12 % of the remaining turn is made; a frame of 1/6 s
    // or longer completes it, since Slerp limits the fraction to 1.
    return rotation_math::Slerp(self.rotation(), rotation_math::LookRotation(direction), scene().time().deltaTime * damping);
}

void SmoothLookAt::LateUpdate() {
    if (std::optional<engine::Quat> turned = TurnTowardTarget()) transform().SetRotation(*turned);
}
