#pragma once
// Turns an object about the world's vertical axis by a fixed amount every
// physics step, so a shorter step turns it faster.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

class RotateConstantly : public engine::ComponentOf<RotateConstantly> {
public:
    static const engine::ClassInfo& StaticInfo();

    // Own transform, taken when it starts.
    engine::Transform* myTransform = nullptr;
    // Degrees per physics step.
    float rotationSpeed = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    // The step's turn, kept for the speed it was made for.
    float turnSpeed_ = 0;
    engine::Quat turn_ = engine::Quat::Identity();
};
