#include "scenery/rotate_constantly.h"

const engine::ClassInfo& RotateConstantly::StaticInfo() {
    static const engine::ClassInfo info = engine::ClassBuilder<RotateConstantly>("RotateConstantly")
                                              .field("rotationSpeed", &RotateConstantly::rotationSpeed)
                                              .build();
    return info;
}

void RotateConstantly::Start() { myTransform = &transform(); }

void RotateConstantly::FixedUpdate() {
    if (myTransform) myTransform->RotateAround({0, 1, 0}, rotationSpeed);
}
