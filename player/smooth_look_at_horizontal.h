#pragma once
// Turns an object toward a target about the vertical axis, late in the frame.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

class SmoothLookAtHorizontal : public engine::ComponentOf<SmoothLookAtHorizontal> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* target = nullptr;
    float damping = 6;
    bool smooth = true;

    void LateUpdate() override;
};
