#include "scenery/rotate_constantly.h"

const engine::ClassInfo& RotateConstantly::StaticInfo() {
    static const engine::ClassInfo info = engine::ClassBuilder<RotateConstantly>("RotateConstantly")
                                              .field("rotationSpeed", &RotateConstantly::rotationSpeed)
                                              .build();
    return info;
}

void RotateConstantly::Start() { myTransform = &transform(); }

void RotateConstantly::FixedUpdate() {
    if (!myTransform) return;
    // The same turn every step: its sine and cosine are worked out again only
    // when the speed is changed.
    if (rotationSpeed != turnSpeed_) {
        turnSpeed_ = rotationSpeed;
        turn_ = engine::Quat::AngleAxis(rotationSpeed, {0, 1, 0});
    }
    // A turn about the vertical commutes with a parent's own turn about it,
    // so under an upright parent (or none) the local rotation takes the turn
    // directly, without composing the parent's rotation in and out again.
    const engine::Transform* parent = myTransform->parent();
    const engine::Quat up = parent ? parent->rotation() : engine::Quat::Identity();
    if (up.x == 0 && up.z == 0) {
        myTransform->localRotation = (turn_ * myTransform->localRotation).Normalized();
    } else {
        myTransform->SetRotation(turn_ * myTransform->rotation());
    }
}
