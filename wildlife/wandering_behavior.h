#pragma once
// The meander a body takes when nothing calls it: three chains that each
// reschedule themselves (a pace change and a veer every few seconds, a
// turn-about every 10 to 15 s) and a step along its own forward axis every
// frame. Pooled animals and the family's idle members both wander this way;
// each kind gives its own paces and veer through WanderPace.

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

// The numbers that make one kind's wandering its own. A pace change draws
// from [0, kPaceDrawRange): below runBelow it runs, below walkBelow it walks,
// the rest of the draws it stands.
struct WanderPace {
    static constexpr int kPaceDrawRange = 10;
    int runBelow = 0;
    int walkBelow = 0;
    // Walking speed as a share of normalSpeed.
    float walkFraction = 0;
    // One veer to either side, in whole turns about the vertical axis.
    float veerTurns = 0;
    // A body switched on again faces the world's forward direction first.
    bool facesForwardOnEnable = false;
};

class WanderingBehavior : public engine::Component {
public:
    // The fields and operations every wandering kind shares; each kind's own
    // table builds on it.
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

    // Timed-call targets; each chain step schedules its own next step.
    void ChangeSpeed();
    void TiltFish();
    void TurnAround();
    // Repeating from the first start until the first switch-off.
    void ResetMoveSpeed();
    // The speed tween's named target.
    void SetMoveSpeed(float newVal);

    void StopMoving();
    void CancelAllInvokes();
    void ResetState();

protected:
    virtual const WanderPace& pace() const = 0;
    // What the repeating top-up does while physics pushes the body.
    virtual void TopUpMotion() = 0;
    // A body given no animation player wanders without clips.
    void CrossFadeTo(const std::string& clip, float fade);

private:
    // The two chains that start together at the first start and at every
    // later switch-on.
    void ScheduleTiltAndTurn();
    // One pending call per chain: a call from outside (a wall's turn-around)
    // moves the chain's next step instead of starting a second chain.
    void ScheduleNext(void (WanderingBehavior::*step)(), float minDelay, float maxDelay);
    void StartSpeedTween(float target);
};
