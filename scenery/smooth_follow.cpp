/*
 * Moves the object behind and above its target late in the frame, then turns it to face the
 * target. Heading and height are eased separately, while the distance is applied in full each
 * frame.
 */
#include "scenery/smooth_follow.h"

#include "engine/scene.h"
#include "scenery/smooth_look_at.h"

const engine::ClassInfo& SmoothFollow::StaticInfo() {
    using S = SmoothFollow;
    static const engine::ClassInfo info = engine::ClassBuilder<S>("SmoothFollow")
                                              .field("target", &S::target)
                                              .field("distance", &S::distance)
                                              .field("height", &S::height)
                                              .field("heightDamping", &S::heightDamping)
                                              .field("rotationDamping", &S::rotationDamping)
                                              .build();
    return info;
}

void SmoothFollow::LateUpdate() {
    if (!target) return;
    engine::Transform& self = transform();
    engine::Transform& followed = target->transform;
    float dt = scene().time().deltaTime;

    // With rotationDamping 3 and a frame of 0.02 s, 6 % of the remaining turn is made: from 350
    // toward 10 degrees the heading becomes 351.2, not a swing back through 180.
    float heading = rotation_math::LerpAngle(rotation_math::Heading(self.rotation()),
                                             rotation_math::Heading(followed.rotation()), rotationDamping * dt);
    float cameraHeight =
        rotation_math::Lerp(self.position().y, followed.position().y + height, heightDamping * dt);

    engine::Vec3 place = followed.position() - engine::Quat::Euler(0, heading, 0) * engine::Vec3{0, 0, 1} * distance;
    place.y = cameraHeight;
    self.SetPosition(place);
    // The direction is measured from the new place, so the move has to come first. Practically on
    // top of the target there is no direction to face, and the old rotation stays.
    engine::Vec3 toTarget = followed.position() - place;
    if (toTarget.SqrLength() > 1e-12f) self.SetRotation(rotation_math::LookRotation(toTarget));
}
