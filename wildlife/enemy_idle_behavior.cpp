#include "wildlife/enemy_idle_behavior.h"

#include "engine/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "wildlife/forward_step.h"
#include "wildlife/wildlife_pools.h"

namespace {

// The timer that tops up the forward step while the body is pushed around by
// physics: first after this long, then this often.
constexpr float kResetMoveSpeedPeriod = 0.5f;
// How long a new speed takes to build up.
constexpr float kSpeedTweenSeconds = 1;
// Walking is half of running.
constexpr float kWalkFraction = 0.5f;
// Speed changes draw from [0, 10): the lowest two run, the next four walk,
// the last four stand.
constexpr int kSpeedDrawRange = 10;
constexpr int kRunBelow = 2;
constexpr int kWalkBelow = 6;
// Turns, in whole turns about the animal's own vertical axis, and how long
// each takes.
constexpr float kTurnAroundTurns = 0.5f;
constexpr float kTiltTurns = 0.1f;
constexpr float kTurnSeconds = 1;
// An eaten snack stays in the eater's mouth this long before it is parked.
constexpr float kParkAfterEatenSeconds = 0.5f;

}  // namespace

const engine::ClassInfo& EnemyIdleBehavior::StaticInfo() {
    using B = EnemyIdleBehavior;
    static const engine::ClassInfo info = engine::ClassBuilder<B>("EnemyIdleBehavior")
                                              .field("myTransform", &B::myTransform)
                                              .field("myRigidbody", &B::myRigidbody)
                                              .field("initPosition", &B::initPosition)
                                              .field("myAnimation", &B::myAnimation)
                                              .field("moveSpeed", &B::moveSpeed)
                                              .field("titleState", &B::titleState)
                                              .field("swimSpeed", &B::swimSpeed)
                                              .field("normalSpeed", &B::normalSpeed)
                                              .field("minTiltTime", &B::minTiltTime)
                                              .field("maxTiltTime", &B::maxTiltTime)
                                              .field("minTurnTime", &B::minTurnTime)
                                              .field("maxTurnTime", &B::maxTurnTime)
                                              .field("idleAnimationNames", &B::idleAnimationNames)
                                              .field("walkAnimationName", &B::walkAnimationName)
                                              .field("runAnimationName", &B::runAnimationName)
                                              .field("eatAnimationName", &B::eatAnimationName)
                                              .method("Eaten", &B::Eaten)
                                              .method("ResetState", &B::ResetState)
                                              .method("TurnAround", &B::TurnAround)
                                              .method("SetMoveSpeed", &B::SetMoveSpeed)
                                              .method("StopMoving", &B::StopMoving)
                                              .method("CancelAllInvokes", &B::CancelAllInvokes)
                                              .method("FlipFishTilt", &B::FlipFishTilt)
                                              .method("TiltFish", &B::TiltFish)
                                              .method("ChangeSpeed", &B::ChangeSpeed)
                                              .method("ResetMoveSpeed", &B::ResetMoveSpeed)
                                              .method("DestroySelf", &B::DestroySelf)
                                              // Its own transform and body are cached at the first start.
                                              .referencesRequired({"myTransform", "myRigidbody"})
                                              .build();
    return info;
}

// ---- switching on and off ----

void EnemyIdleBehavior::Start() {
    myTransform = &gameObject();
    myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
    ScheduleTiltAndTurn();
    ChangeSpeed();
    // Only here: after the first switch-off the extra step is gone for good.
    InvokeRepeating(&EnemyIdleBehavior::ResetMoveSpeed, kResetMoveSpeedPeriod, kResetMoveSpeedPeriod);
}

void EnemyIdleBehavior::OnEnable() {
    // The first switch-on is followed by the first start, which does all this.
    if (!sceneState().started) return;
    transform().SetRotation(engine::Quat::Identity());
    ScheduleTiltAndTurn();
    ChangeSpeed();
}

void EnemyIdleBehavior::OnDisable() { CancelAllInvokes(); }

void EnemyIdleBehavior::CancelAllInvokes() {
    swimSpeed = Speed::still;
    CancelInvoke();
}

void EnemyIdleBehavior::ScheduleTiltAndTurn() {
    ScheduleNext(&EnemyIdleBehavior::TiltFish, minTiltTime, maxTiltTime);
    ScheduleNext(&EnemyIdleBehavior::TurnAround, minTurnTime, maxTurnTime);
}

void EnemyIdleBehavior::ScheduleNext(void (EnemyIdleBehavior::*step)(), float minDelay, float maxDelay) {
    CancelInvoke(step);
    Invoke(step, scene().random().Range(minDelay, maxDelay));
}

// ---- moving ----

void EnemyIdleBehavior::Update() { StepForward(); }

void EnemyIdleBehavior::ResetMoveSpeed() {
    if (myRigidbody && !myRigidbody->isKinematic) StepForward();
}

void EnemyIdleBehavior::StepForward() {
    // Its own transform, which myTransform caches: read directly, so a console
    // call before the first start is safe too.
    StepAlongForward(*this, moveSpeed);
}

void EnemyIdleBehavior::ChangeSpeed() {
    int draw = scene().random().Range(0, kSpeedDrawRange);
    if (draw < kRunBelow) {
        swimSpeed = Speed::normal;
        myAnimation->CrossFade(runAnimationName);
        StartSpeedTween(normalSpeed);
    } else if (draw < kWalkBelow) {
        swimSpeed = Speed::slow;
        myAnimation->CrossFade(walkAnimationName);
        StartSpeedTween(normalSpeed * kWalkFraction);
    } else {
        swimSpeed = Speed::still;
        moveSpeed = 0;
        // An animal given no standing clips keeps whatever clip it has.
        if (!idleAnimationNames.empty()) {
            int pick = scene().random().Range(0, static_cast<int>(idleAnimationNames.size()));
            myAnimation->CrossFade(idleAnimationNames[static_cast<size_t>(pick)]);
        }
    }
    ScheduleNext(&EnemyIdleBehavior::ChangeSpeed, minTiltTime, maxTiltTime);
}

void EnemyIdleBehavior::StartSpeedTween(float target) {
    // The tween calls the setter by the name the class table gives it.
    static const std::string& setter = StaticInfo().FindMethod(engine::KeyOf(&EnemyIdleBehavior::SetMoveSpeed))->name;
    scene().tweens().ValueTo(&gameObject(), moveSpeed, target, kSpeedTweenSeconds, setter);
}

void EnemyIdleBehavior::SetMoveSpeed(float newVal) { moveSpeed = newVal; }

void EnemyIdleBehavior::StopMoving() { moveSpeed = 0; }

// ---- turning ----

void EnemyIdleBehavior::TurnAround() {
    // It stands until the next speed change gets it going again.
    moveSpeed = 0;
    scene().tweens().RotateBy(&gameObject(), {0, kTurnAroundTurns, 0}, kTurnSeconds, engine::Ease::Linear);
    ScheduleNext(&EnemyIdleBehavior::TurnAround, minTurnTime, maxTurnTime);
}

void EnemyIdleBehavior::TiltFish() {
    bool left = scene().random().Range(0, 2) == 0;
    scene().tweens().RotateBy(&gameObject(), {0, left ? kTiltTurns : -kTiltTurns, 0}, kTurnSeconds,
                              engine::Ease::Linear);
    ScheduleNext(&EnemyIdleBehavior::TiltFish, minTiltTime, maxTiltTime);
}

void EnemyIdleBehavior::FlipFishTilt() {
    scene().tweens().RotateBy(&gameObject(), {0, kTurnAroundTurns, 0}, kTurnSeconds, engine::Ease::Linear);
}

// ---- being eaten and restarting ----

void EnemyIdleBehavior::Eaten() {
    CancelInvoke(&EnemyIdleBehavior::TiltFish);
    CancelInvoke(&EnemyIdleBehavior::ChangeSpeed);
    CancelInvoke(&EnemyIdleBehavior::TurnAround);
    Invoke(&EnemyIdleBehavior::DestroySelf, kParkAfterEatenSeconds);
}

void EnemyIdleBehavior::DestroySelf() {
    // A turn still running must not carry on once the snack is back in its pool.
    scene().tweens().StopAll(&gameObject());
    if (auto* pools = scene().parts().Find<WildlifePools>()) pools->ReturnDinosaur(&gameObject());
}

void EnemyIdleBehavior::ResetState() { transform().SetPosition(initPosition); }
