#include "wildlife/enemy_idle_behavior.h"

#include "engine/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "wildlife/forward_step.h"
#include "wildlife/wildlife_pools.h"

namespace {

// Two draws in ten run, four walk at half the running speed, four stand; a
// veer is a tenth of a turn; an animal switched on again faces the world's
// forward direction, as it did when it was first handed out.
constexpr WanderPace kAnimalPace{.runBelow = 2, .walkBelow = 6, .walkFraction = 0.5f, .veerTurns = 0.1f,
                                 .facesForwardOnEnable = true};
// FlipFishTilt turns half a turn, as a turn-about does, over a second.
constexpr float kFlipTurns = 0.5f;
constexpr float kFlipSeconds = 1;
// An eaten snack stays in the eater's mouth this long before it is parked.
constexpr float kParkAfterEatenSeconds = 0.5f;

}  // namespace

const engine::ClassInfo& EnemyIdleBehavior::StaticInfo() {
    using B = EnemyIdleBehavior;
    static const engine::ClassInfo info = engine::ClassBuilder<B>("EnemyIdleBehavior", &WanderingBehavior::StaticInfo())
                                              .field("titleState", &B::titleState)
                                              .method("Eaten", &B::Eaten)
                                              .method("FlipFishTilt", &B::FlipFishTilt)
                                              .method("DestroySelf", &B::DestroySelf)
                                              // Its own transform and body are cached at the first start.
                                              .referencesRequired({"myTransform", "myRigidbody"})
                                              .build();
    return info;
}

const WanderPace& EnemyIdleBehavior::pace() const { return kAnimalPace; }

void EnemyIdleBehavior::TopUpMotion() { StepAlongForward(*this, moveSpeed); }

void EnemyIdleBehavior::FlipFishTilt() {
    scene().tweens().RotateBy(&gameObject(), {0, kFlipTurns, 0}, kFlipSeconds, engine::Ease::Linear);
}

// ---- being eaten ----

void EnemyIdleBehavior::Eaten() {
    CancelInvoke(&WanderingBehavior::TiltFish);
    CancelInvoke(&WanderingBehavior::ChangeSpeed);
    CancelInvoke(&WanderingBehavior::TurnAround);
    Invoke(&EnemyIdleBehavior::DestroySelf, kParkAfterEatenSeconds);
}

void EnemyIdleBehavior::DestroySelf() {
    // A turn still running must not carry on once the snack is back in its pool.
    scene().tweens().StopAll(&gameObject());
    if (auto* pools = scene().parts().Find<WildlifePools>()) pools->ReturnDinosaur(&gameObject());
}

