#pragma once
// Keeps an object a fixed horizontal distance behind a target, at the
// object's own height, late in the frame. It moves the object only; turning
// it is left to a look-at component.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

class SmoothFollowHorizontal : public engine::ComponentOf<SmoothFollowHorizontal> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* myTransform = nullptr;
    engine::GameObject* target = nullptr;
    float distance = 10;
    // Kept for the scene data; the object stays at its own height.
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;

    void Start() override;
    void LateUpdate() override;
};
