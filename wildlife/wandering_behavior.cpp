#include "wildlife/wandering_behavior.h"

#include "engine/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection.h"
#include "engine/scene.h"
#include "wildlife/forward_step.h"

namespace {

// The top-up timer: first after this long, then this often.
constexpr float kResetMoveSpeedPeriod = 0.5f;
// How long a new speed takes to build up.
constexpr float kSpeedTweenSeconds = 1;
// A turn-about is half a turn; turns and veers each take a second.
constexpr float kTurnAroundTurns = 0.5f;
constexpr float kTurnSeconds = 1;

}  // namespace

const engine::ClassInfo& WanderingBehavior::StaticInfo() {
    using B = WanderingBehavior;
    static const engine::ClassInfo info = engine::ClassBuilder<B>("WanderingBehavior")
                                              .field("myTransform", &B::myTransform)
                                              .field("myRigidbody", &B::myRigidbody)
                                              .field("initPosition", &B::initPosition)
                                              .field("myAnimation", &B::myAnimation)
                                              .field("moveSpeed", &B::moveSpeed)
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
                                              .method("ChangeSpeed", &B::ChangeSpeed)
                                              .method("TiltFish", &B::TiltFish)
                                              .method("TurnAround", &B::TurnAround)
                                              .method("ResetMoveSpeed", &B::ResetMoveSpeed)
                                              .method("SetMoveSpeed", &B::SetMoveSpeed)
                                              .method("StopMoving", &B::StopMoving)
                                              .method("CancelAllInvokes", &B::CancelAllInvokes)
                                              .method("ResetState", &B::ResetState)
                                              .build();
    return info;
}

// ---- switching on and off ----

void WanderingBehavior::Start() {
    myTransform = &gameObject();
    myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
    ScheduleTiltAndTurn();
    ChangeSpeed();
    // Only here: after the first switch-off the top-up is gone for good.
    InvokeRepeating(&WanderingBehavior::ResetMoveSpeed, kResetMoveSpeedPeriod, kResetMoveSpeedPeriod);
}

void WanderingBehavior::OnEnable() {
    // The first switch-on is followed by the first start, which does all this.
    if (!sceneState().started) return;
    if (pace().facesForwardOnEnable) transform().SetRotation(engine::Quat::Identity());
    ScheduleTiltAndTurn();
    ChangeSpeed();
}

void WanderingBehavior::OnDisable() { CancelAllInvokes(); }

void WanderingBehavior::CancelAllInvokes() {
    swimSpeed = Speed::still;
    CancelInvoke();
}

void WanderingBehavior::ScheduleTiltAndTurn() {
    ScheduleNext(&WanderingBehavior::TiltFish, minTiltTime, maxTiltTime);
    ScheduleNext(&WanderingBehavior::TurnAround, minTurnTime, maxTurnTime);
}

void WanderingBehavior::ScheduleNext(void (WanderingBehavior::*step)(), float minDelay, float maxDelay) {
    CancelInvoke(step);
    Invoke(step, scene().random().Range(minDelay, maxDelay));
}

// ---- moving ----

// Its own transform, which myTransform caches, is read directly, so a console
// call before the first start is safe too.
void WanderingBehavior::Update() { StepAlongForward(*this, moveSpeed); }

void WanderingBehavior::ResetMoveSpeed() {
    if (myRigidbody && !myRigidbody->isKinematic) TopUpMotion();
}

void WanderingBehavior::ChangeSpeed() {
    const WanderPace& rules = pace();
    int draw = scene().random().Range(0, WanderPace::kPaceDrawRange);
    if (draw < rules.runBelow) {
        swimSpeed = Speed::normal;
        CrossFadeTo(runAnimationName, engine::Animation::kDefaultFade);
        StartSpeedTween(normalSpeed);
    } else if (draw < rules.walkBelow) {
        swimSpeed = Speed::slow;
        CrossFadeTo(walkAnimationName, engine::Animation::kDefaultFade);
        StartSpeedTween(normalSpeed * rules.walkFraction);
    } else {
        swimSpeed = Speed::still;
        moveSpeed = 0;
        // A body given no standing clips keeps whatever clip it has.
        if (!idleAnimationNames.empty()) {
            int pick = scene().random().Range(0, static_cast<int>(idleAnimationNames.size()));
            CrossFadeTo(idleAnimationNames[static_cast<size_t>(pick)], engine::Animation::kDefaultFade);
        }
    }
    ScheduleNext(&WanderingBehavior::ChangeSpeed, minTiltTime, maxTiltTime);
}

void WanderingBehavior::StartSpeedTween(float target) {
    // The tween calls the setter by the name the kind's class table gives it.
    const engine::MethodEntry* setter = Info().FindMethod(engine::KeyOf(&WanderingBehavior::SetMoveSpeed));
    if (setter) scene().tweens().ValueTo(&gameObject(), moveSpeed, target, kSpeedTweenSeconds, setter->name);
}

void WanderingBehavior::SetMoveSpeed(float newVal) { moveSpeed = newVal; }

void WanderingBehavior::StopMoving() { moveSpeed = 0; }

void WanderingBehavior::CrossFadeTo(const std::string& clip, float fade) {
    if (myAnimation) myAnimation->CrossFade(clip, fade);
}

// ---- turning ----

void WanderingBehavior::TurnAround() {
    // It stands until the next pace change gets it going again.
    moveSpeed = 0;
    scene().tweens().RotateBy(&gameObject(), {0, kTurnAroundTurns, 0}, kTurnSeconds, engine::Ease::Linear);
    ScheduleNext(&WanderingBehavior::TurnAround, minTurnTime, maxTurnTime);
}

void WanderingBehavior::TiltFish() {
    float turns = pace().veerTurns;
    bool left = scene().random().Range(0, 2) == 0;
    scene().tweens().RotateBy(&gameObject(), {0, left ? turns : -turns, 0}, kTurnSeconds, engine::Ease::Linear);
    ScheduleNext(&WanderingBehavior::TiltFish, minTiltTime, maxTiltTime);
}

void WanderingBehavior::ResetState() { transform().SetPosition(initPosition); }
