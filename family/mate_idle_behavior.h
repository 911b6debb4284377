#pragma once
// A family member ambling on its own: an unbonded candidate in the wild, or a
// member told to idle. It stands or walks slowly forward, veers 20 degrees now
// and then and turns about every 10 to 15 s; it knows nothing of the bear.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"
#include "wildlife/enemy_idle_behavior.h"

namespace engine {
class Animation;
class Rigidbody;
}  // namespace engine

class MateIdleBehavior : public engine::ComponentOf<MateIdleBehavior> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* myTransform = nullptr;
    engine::Rigidbody* myRigidbody = nullptr;
    engine::Vec3 initPosition{0, 0, 0};
    engine::Animation* myAnimation = nullptr;
    float moveSpeed = 0.04f;
    Speed swimSpeed = Speed::normal;
    float normalSpeed = 1;
    float minTiltTime = 2, maxTiltTime = 7;
    float minTurnTime = 10, maxTurnTime = 15;
    std::vector<std::string> idleAnimationNames;
    std::string walkAnimationName;
    std::string runAnimationName;
    std::string eatAnimationName;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Timed-call targets.
    void TiltFish();
    void TurnAround();
    void ChangeSpeed();
    void ResetMoveSpeed();
    void SetMoveSpeed(float newVal);

    void StopMoving();
    void CrossFadeIdleAnimation();
    void CancelAllInvokes();
    void ResetState();
    void FlipFishTilt();

private:
    void ScheduleTiltAndTurn();
    void CrossFadeTo(const std::string& clip, float fade);
};
