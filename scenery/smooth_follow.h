#pragma once
// The standard follow camera: stays a fixed distance behind a target and a
// fixed height above it, easing into place, and looks at the target. The bear
// switches it on while it falls after death, in place of the orbit camera.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

class SmoothFollow : public engine::ComponentOf<SmoothFollow> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* target = nullptr;
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;

    void LateUpdate() override;
};
