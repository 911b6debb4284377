#pragma once
// What every pooled animal does when nothing provokes it: it drifts forward at
// a speed that changes every few seconds between standing, walking and
// running, yaws a little now and then and turns about every 10 to 15 s, so
// that it meanders near its home. Small prey that is eaten is parked from here.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {
class Animation;
class Rigidbody;
}  // namespace engine

enum class Speed { still = 0, slow = 1, normal = 2, fast = 3 };
enum class Tilt { up = 0, down = 1, even = 2 };

class EnemyIdleBehavior : public engine::ComponentOf<EnemyIdleBehavior> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* myTransform = nullptr;
    engine::Rigidbody* myRigidbody = nullptr;
    engine::Vec3 initPosition{0, 0, 0};
    engine::Animation* myAnimation = nullptr;
    float moveSpeed = 0.04f;
    Tilt titleState = Tilt::even;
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

    void Eaten();
    void ResetState();
    void TurnAround();
    void SetMoveSpeed(float newVal);
    void StopMoving();
    void CancelAllInvokes();
    void FlipFishTilt();
    void TiltFish();
    void ChangeSpeed();
    void ResetMoveSpeed();
    void DestroySelf();

private:
    // The two chains that start together at the first start and at every
    // later switch-on.
    void ScheduleTiltAndTurn();
    // One pending call per chain: a call from outside (a wall's turn-around)
    // moves the chain's next step instead of starting a second chain.
    void ScheduleNext(void (EnemyIdleBehavior::*step)(), float minDelay, float maxDelay);
    void StepForward();
    void StartSpeedTween(float target);
};
