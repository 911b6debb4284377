#include "family/mate_idle_behavior.h"

#include "engine/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"

namespace {

// A member never runs: six pace draws in ten walk, at a quarter of its pace
// reference, and the rest stand; a veer is 20 degrees.
constexpr WanderPace kMemberPace{.runBelow = 0, .walkBelow = 6, .walkFraction = 0.25f, .veerTurns = 20.0f / 360.0f,
                                 .facesForwardOnEnable = false};
constexpr float kIdleFade = 1;
// A standing member flips its heading in a second.
constexpr float kStandingFlipSeconds = 1;
// A moving one takes as long as walking this far would.
constexpr float kFlipWalkDistance = 5;

}  // namespace

const engine::ClassInfo& MateIdleBehavior::StaticInfo() {
    using B = MateIdleBehavior;
    static const engine::ClassInfo info = engine::ClassBuilder<B>("MateIdleBehavior", &WanderingBehavior::StaticInfo())
                                              .method("CrossFadeIdleAnimation", &B::CrossFadeIdleAnimation)
                                              .method("FlipFishTilt", &B::FlipFishTilt)
                                              .build();
    return info;
}

const WanderPace& MateIdleBehavior::pace() const { return kMemberPace; }

void MateIdleBehavior::TopUpMotion() {
    engine::Vec3 v = transform().forward() * moveSpeed;
    myRigidbody->velocity = {v.x, myRigidbody->velocity.y, v.z};
}

void MateIdleBehavior::CrossFadeIdleAnimation() {
    if (idleAnimationNames.empty()) return;
    int pick = scene().random().Range(0, static_cast<int>(idleAnimationNames.size()));
    CrossFadeTo(idleAnimationNames[static_cast<size_t>(pick)], kIdleFade);
}

void MateIdleBehavior::FlipFishTilt() {
    // To the negative of the current heading.
    float yaw = transform().eulerAngles().y;
    float seconds = moveSpeed > 0 ? kFlipWalkDistance / moveSpeed : kStandingFlipSeconds;
    scene().tweens().RotateYawTo(&gameObject(), -yaw, seconds, engine::Ease::Linear);
}
