#pragma once
// The look-at component of every animal and family member: their behaviours
// only push the object along its own forward axis, so this is what steers
// them. It turns late in the frame, after the object has moved, and only while
// it is switched on and has a target.
//
// The rotation helpers below are shared by the camera and the other look and
// follow components of the player folder.

#include <optional>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace rotation_math {

// The shortest signed turn from one heading to another, in (-180, 180].
float DeltaAngle(float from, float to);
// Interpolates headings the short way round; t is limited to [0, 1] and the
// result is not wrapped.
float LerpAngle(float from, float to, float t);
float Lerp(float from, float to, float t);
// The rotation whose forward axis (+Z) points along `forward`, with its up
// axis as close to `up` as it can be. A zero `forward` gives the identity.
engine::Quat LookRotation(engine::Vec3 forward, engine::Vec3 up = {0, 1, 0});
// Spherical interpolation the short way round; t is limited to [0, 1].
engine::Quat Slerp(engine::Quat from, engine::Quat to, float t);
// The angle in degrees between two rotations.
float Angle(engine::Quat a, engine::Quat b);
// The heading (rotation about the vertical axis) of a rotation, in [0, 360).
inline float Heading(engine::Quat q) { return q.EulerAngles().y; }

// Points the object's backward axis (-Z) at a world point. The object keeps its
// rotation when the point is where it stands.
void PointBackAt(engine::Transform& self, engine::Vec3 point);

}  // namespace rotation_math

// What both look-at components share: a target to face, and how fast.
class LookAtBase : public engine::Component {
public:
    static const engine::ClassInfo& StaticInfo();

    // The target belongs to the behaviours of the object and may be an object
    // that is later destroyed (a treat): the handle reads null once it is gone.
    engine::ObjectHandle target;
    float damping = 6;
    bool smooth = true;

protected:
    bool TargetStillThere() const { return target.get() != nullptr; }
    // This frame's step of the smooth turn toward the target, as the full
    // rotation. Nothing when there is no target, when the object stands on it
    // (there is no way to face; it keeps the last one), or when the look is
    // not smooth: then the object has been pointed at the target already.
    std::optional<engine::Quat> TurnTowardTarget();
};

class SmoothLookAt : public engine::ComponentOf<SmoothLookAt, LookAtBase> {
public:
    static const engine::ClassInfo& StaticInfo();
    void LateUpdate() override;
};
