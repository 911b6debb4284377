#include "family/mate_idle_behavior.h"

#include "engine/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "wildlife/forward_step.h"

namespace {

// The velocity top-up while physics moves the body: first after this long,
// then this often.
constexpr float kResetMoveSpeedPeriod = 0.5f;
// A member walks at a quarter of its pace reference, reached over a second.
constexpr float kWalkFraction = 0.25f;
constexpr float kSpeedTweenSeconds = 1;
// Pace draws from [0, 10): six in ten walk, the rest stand.
constexpr int kSpeedDrawRange = 10;
constexpr int kWalkBelow = 6;
// Turns in whole turns about the vertical axis: a veer of 20 degrees, a
// turn-about of 180; each takes a second.
constexpr float kVeerTurns = 20.0f / 360.0f;
constexpr float kTurnAroundTurns = 0.5f;
constexpr float kTurnSeconds = 1;
constexpr float kIdleFade = 1;
constexpr float kDefaultFade = 0.3f;

}  // namespace

const engine::ClassInfo& MateIdleBehavior::StaticInfo() {
    using B = MateIdleBehavior;
    static const engine::ClassInfo info = engine::ClassBuilder<B>("MateIdleBehavior")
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
                                              .method("TiltFish", &B::TiltFish)
                                              .method("TurnAround", &B::TurnAround)
                                              .method("ChangeSpeed", &B::ChangeSpeed)
                                              .method("ResetMoveSpeed", &B::ResetMoveSpeed)
                                              .method("SetMoveSpeed", &B::SetMoveSpeed)
                                              .method("StopMoving", &B::StopMoving)
                                              .method("CrossFadeIdleAnimation", &B::CrossFadeIdleAnimation)
                                              .method("CancelAllInvokes", &B::CancelAllInvokes)
                                              .method("ResetState", &B::ResetState)
                                              .method("FlipFishTilt", &B::FlipFishTilt)
                                              .build();
    return info;
}

void MateIdleBehavior::Start() {
    myTransform = &gameObject();
    myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
    ScheduleTiltAndTurn();
    ChangeSpeed();
    // Only from the first run: after the first switch-off the top-up is gone.
    InvokeRepeating(&MateIdleBehavior::ResetMoveSpeed, kResetMoveSpeedPeriod, kResetMoveSpeedPeriod);
}

void MateIdleBehavior::OnEnable() {
    // The very first switch-on comes before the first run, which does this.
    if (!myTransform) return;
    ScheduleTiltAndTurn();
    ChangeSpeed();
}

void MateIdleBehavior::OnDisable() { CancelAllInvokes(); }

void MateIdleBehavior::CancelAllInvokes() {
    swimSpeed = Speed::still;
    CancelInvoke();
}

void MateIdleBehavior::ScheduleTiltAndTurn() {
    engine::Random& random = scene().random();
    Invoke(&MateIdleBehavior::TiltFish, random.Range(minTiltTime, maxTiltTime));
    Invoke(&MateIdleBehavior::TurnAround, random.Range(minTurnTime, maxTurnTime));
}

void MateIdleBehavior::Update() { StepAlongForward(*this, moveSpeed); }

void MateIdleBehavior::ResetMoveSpeed() {
    if (!myRigidbody || myRigidbody->isKinematic) return;
    engine::Transform& t = transform();
    engine::Vec3 v = t.forward() * moveSpeed;
    myRigidbody->velocity = {v.x, myRigidbody->velocity.y, v.z};
}

void MateIdleBehavior::ChangeSpeed() {
    engine::Random& random = scene().random();
    if (random.Range(0, kSpeedDrawRange) < kWalkBelow) {
        swimSpeed = Speed::slow;
        CrossFadeTo(walkAnimationName, kDefaultFade);
        static const std::string& setter =
            StaticInfo().FindMethod(engine::KeyOf(&MateIdleBehavior::SetMoveSpeed))->name;
        scene().tweens().ValueTo(&gameObject(), moveSpeed, normalSpeed * kWalkFraction, kSpeedTweenSeconds, setter);
    } else {
        swimSpeed = Speed::still;
        moveSpeed = 0;
        if (!idleAnimationNames.empty())
            CrossFadeTo(idleAnimationNames[static_cast<size_t>(random.Range(0, static_cast<int>(idleAnimationNames.size())))],
                        kDefaultFade);
    }
    Invoke(&MateIdleBehavior::ChangeSpeed, random.Range(minTiltTime, maxTiltTime));
}

void MateIdleBehavior::TurnAround() {
    moveSpeed = 0;
    scene().tweens().RotateBy(&gameObject(), {0, kTurnAroundTurns, 0}, kTurnSeconds, engine::Ease::Linear);
    Invoke(&MateIdleBehavior::TurnAround, scene().random().Range(minTurnTime, maxTurnTime));
}

void MateIdleBehavior::TiltFish() {
    // 1 veers one way, 0 the other.
    bool minus = scene().random().Range(0, 2) == 1;
    scene().tweens().RotateBy(&gameObject(), {0, minus ? -kVeerTurns : kVeerTurns, 0}, kTurnSeconds,
                              engine::Ease::Linear);
    Invoke(&MateIdleBehavior::TiltFish, scene().random().Range(minTiltTime, maxTiltTime));
}

void MateIdleBehavior::SetMoveSpeed(float newVal) { moveSpeed = newVal; }

void MateIdleBehavior::StopMoving() { moveSpeed = 0; }

void MateIdleBehavior::CrossFadeIdleAnimation() {
    if (idleAnimationNames.empty()) return;
    int pick = scene().random().Range(0, static_cast<int>(idleAnimationNames.size()));
    CrossFadeTo(idleAnimationNames[static_cast<size_t>(pick)], kIdleFade);
}

void MateIdleBehavior::ResetState() { transform().SetPosition(initPosition); }

void MateIdleBehavior::FlipFishTilt() {
    // To the negative of the current heading; a standing member turns in a second.
    float yaw = transform().eulerAngles().y;
    float seconds = moveSpeed > 0 ? 5 / moveSpeed : kTurnSeconds;
    scene().tweens().RotateYawTo(&gameObject(), -yaw, seconds, engine::Ease::Linear);
}

void MateIdleBehavior::CrossFadeTo(const std::string& clip, float fade) {
    if (myAnimation) myAnimation->CrossFade(clip, fade);
}
