/*
 * Sets the object behind its target late in the frame, along a heading eased from the object's own
 * toward the target's. The height is carried over unchanged and the rotation is only read.
 */
#include "scenery/smooth_follow_horizontal.h"

#include "engine/scene.h"
#include "scenery/smooth_look_at.h"

const engine::ClassInfo& SmoothFollowHorizontal::StaticInfo() {
    using S = SmoothFollowHorizontal;
    static const engine::ClassInfo info = engine::ClassBuilder<S>("SmoothFollowHorizontal")
                                              .field("target", &S::target)
                                              .field("distance", &S::distance)
                                              .field("height", &S::height)
                                              .field("heightDamping", &S::heightDamping)
                                              .field("rotationDamping", &S::rotationDamping)
                                              .build();
    return info;
}

void SmoothFollowHorizontal::Start() { myTransform = &gameObject(); }

void SmoothFollowHorizontal::LateUpdate() {
    if (!target || !myTransform) return;
    engine::Transform& self = myTransform->transform;
    engine::Transform& followed = target->transform;
    // The easing starts from the object's present heading, which is not written here, so it
    // advances from frame to frame only as something else turns the object.
    float heading = rotation_math::LerpAngle(rotation_math::Heading(self.rotation()),
                                             rotation_math::Heading(followed.rotation()),
                                             rotationDamping * scene().time().deltaTime);
    float ownHeight = self.position().y;
    // At heading 90 and distance 10 the offset is 10 along X, so the object lands at the target's
    // x minus 10.
    engine::Vec3 behind = followed.position() - engine::Quat::Euler(0, heading, 0) * engine::Vec3{0, 0, 1} * distance;
    behind.y = ownHeight;
    self.SetPosition(behind);
}
