#pragma once
// The fleeing behaviour of timid animals: for 10 s the animal runs straight
// on, roughly the way it faced when it was startled, then wanders again.

#include <string>

#include "engine/component.h"
#include "engine/reflection.h"

namespace engine {
class Animation;
}  // namespace engine

class EnemyEvasiveBehavior : public engine::ComponentOf<EnemyEvasiveBehavior> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* myTransform = nullptr;
    engine::Animation* myAnimation = nullptr;
    std::string runClipName;
    float moveSpeed = 5;

    void OnEnable() override;
    // Timed calls outlive a switch-off, so a flight cut short must not end a
    // later one early.
    void OnDisable() override;
    void Update() override;

    void ReturnToIdle();
};
