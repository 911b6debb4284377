/*
 * Walks a family member after the bear or back to the den with two loops: a slow timed tick
 * decides, and the physics step carries the decision out. The tick measures a distance and leaves
 * its answer in enemyMovementState, which FixedUpdate reads to push the body or hold it still.
 * lockedOn picks what is measured against: the bear when set, the den when not. Switching on finds
 * the bear and starts the tick, so it has to come before StartFollowing. ReturnToIdle ends the
 * behaviour by handing the member over to MateIdleBehavior.
 */
#include "family/mate_follow_behavior.h"

#include "engine/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "family/den_and_cave.h"
#include "family/mate_behavior_controller.h"
#include "family/mate_idle_behavior.h"
#include "player/bear_vitals.h"
#include "player/player_controller.h"
#include "scenery/smooth_look_at.h"

namespace {

// The reaction tick: first after this long, then this often.
constexpr float kTickSeconds = 0.5f;
// Within this of the den's centre a member heading home sits down.
constexpr float kHomeRadius = 5;
// Shared by the walk and idle clips, so setting off and stopping blend alike.
constexpr float kWalkFade = 0.2f;
constexpr float kSitFade = 0.5f;
// Sent back to wander, it walks a second toward the den first.
constexpr float kDisableDelay = 1;

}  // namespace

const engine::ClassInfo& MateFollowBehavior::StaticInfo() {
    using B = MateFollowBehavior;
    static const engine::ClassInfo info = engine::ClassBuilder<B>("MateFollowBehavior")
                                              .field("myAnimation", &B::myAnimation)
                                              .field("myRigidbody", &B::myRigidbody)
                                              .field("playerTransform", &B::playerTransform)
                                              .field("myTransform", &B::myTransform)
                                              .field("enemyMovementState", &B::enemyMovementState)
                                              .field("playerDistance", &B::playerDistance)
                                              .field("canDoAction", &B::canDoAction)
                                              .field("followDistance", &B::followDistance)
                                              .field("movementSpeed", &B::movementSpeed)
                                              .field("idleAnimationName", &B::idleAnimationName)
                                              .field("walkForwardAnimationName", &B::walkForwardAnimationName)
                                              .field("walkBackwardAnimationName", &B::walkBackwardAnimationName)
                                              .field("sitAnimationName", &B::sitAnimationName)
                                              .field("denCenter", &B::denCenter)
                                              .field("lockedOn", &B::lockedOn)
                                              .field("isInWater", &B::isInWater)
                                              .method("StartFollowing", &B::StartFollowing)
                                              .method("ReturnHome", &B::ReturnHome)
                                              .method("Sit", &B::Sit)
                                              .method("SetBornVariables", &B::SetBornVariables)
                                              .method("ReactToPlayer", &B::ReactToPlayer)
                                              .method("PlayIdle", &B::PlayIdle)
                                              .method("AllowAction", &B::AllowAction)
                                              .method("PauseAction", &B::PauseAction)
                                              .method("ReturnToIdle", &B::ReturnToIdle)
                                              .method("UpdateReactions", &B::UpdateReactions)
                                              .method("DisableScript", &B::DisableScript)
                                              .build();
    return info;
}

// Looks up the den only; the bear is found in OnEnable. Without a den in the scene denCenter keeps
// what it had, which may be null.
void MateFollowBehavior::CacheBearAndDen() {
    myTransform = &gameObject();
    if (auto* den = scene().parts().Find<DenAndCave>()) denCenter = den->GetDenCenter();
}

void MateFollowBehavior::Start() {
    CacheBearAndDen();
    myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
}

// lockedOn and enemyMovementState carry over from the last time it was on, so the caller still has
// to choose a course with StartFollowing or ReturnHome.
void MateFollowBehavior::OnEnable() {
    CancelInvoke();
    canDoAction = true;
    if (auto* vitals = scene().parts().Find<BearVitals>(); vitals && vitals->curPlayer)
        playerTransform = &vitals->curPlayer->gameObject();
    PointLookAt(playerTransform.get(), true);
    if (!myRigidbody) myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
    // FixedUpdate does not move a kinematic body, so a member left kinematic would walk on the
    // spot.
    if (myRigidbody) myRigidbody->isKinematic = false;
    CacheBearAndDen();
    InvokeRepeating(&MateFollowBehavior::UpdateReactions, kTickSeconds, kTickSeconds);
}

void MateFollowBehavior::OnDisable() {
    canDoAction = false;
    PointLookAt(playerTransform.get(), false);
    CancelInvoke();
}

void MateFollowBehavior::StartFollowing() {
    // Drops the tick OnEnable started, so that two do not run side by side, and also a
    // DisableScript still pending from ReturnToIdle, which would switch the following off again
    // within a second.
    CancelInvoke();
    canDoAction = true;
    lockedOn = true;
    PointLookAt(playerTransform.get(), true);
    InvokeRepeating(&MateFollowBehavior::UpdateReactions, kTickSeconds, kTickSeconds);
}

// The running tick is left alone: with lockedOn cleared, its next run checks the den instead of
// the bear.
void MateFollowBehavior::ReturnHome() {
    lockedOn = false;
    // Only the target changes; the look-at stays on or off as it was.
    PointLookAt(denCenter, lookAt() && lookAt()->enabled());
    enemyMovementState = Directions::forward;
}

void MateFollowBehavior::UpdateReactions() {
    if (lockedOn) {
        engine::GameObject* bear = playerTransform.get();
        // With no bear nothing is decided, and the last movement state stands.
        if (!bear) return;
        float d = engine::Vec3::Distance(bear->transform.position(), transform().position());
        // With the default followDistance of 9, a bear 12 away gives far and forward; one exactly
        // 9 away gives close and still.
        if (d > followDistance) {
            playerDistance = Distance::far;
            enemyMovementState = Directions::forward;
        } else {
            playerDistance = Distance::close;
            PlayIdle();
            // Needed for the idle clip to last: left on forward, FixedUpdate would fade the walk
            // back in at its next step.
            enemyMovementState = Directions::still;
        }
        return;
    }
    // Heading home: it keeps walking until it is close enough to sit.
    if (denCenter && engine::Vec3::Distance(denCenter->transform.position(), transform().position()) < kHomeRadius)
        if (auto* controller = gameObject().GetComponent<MateBehaviorController>()) controller->Sit();
}

void MateFollowBehavior::Update() {
    // Once no clip is playing, the member falls back to idle, which also ends a PauseAction.
    if (!myAnimation || myAnimation->isPlaying()) return;
    canDoAction = true;
    PlayIdle();
}

void MateFollowBehavior::FixedUpdate() {
    switch (enemyMovementState) {
        case Directions::still:
            if (myRigidbody && !myRigidbody->isKinematic && myRigidbody->velocity != engine::Vec3{})
                myRigidbody->velocity = {};
            break;
        case Directions::forward: {
            if (myAnimation) myAnimation->CrossFade(walkForwardAnimationName, kWalkFade);
            // The walk clip has already been started above; only the push is left out for a
            // kinematic body.
            if (myRigidbody && myRigidbody->isKinematic) break;
            engine::Transform& t = transform();
            // Speed is in units per second: at 15, a step of 0.02 s would move it 0.3 units.
            t.SetPosition(t.position() + t.forward() * (movementSpeed * scene().time().fixedDeltaTime));
            break;
        }
        // Backward, left and right have no movement of their own and leave the body as it is.
        default: break;
    }
}

void MateFollowBehavior::Sit() {
    if (myAnimation) myAnimation->CrossFade(sitAnimationName, kSitFade);
}

void MateFollowBehavior::SetBornVariables(engine::GameObject*) { myTransform = &gameObject(); }

// Acts on the distance class the last tick stored and measures nothing itself, so the answer can
// be half a second old.
void MateFollowBehavior::ReactToPlayer() {
    if (playerDistance == Distance::far) {
        enemyMovementState = Directions::forward;
    } else {
        PlayIdle();
        enemyMovementState = Directions::still;
    }
}

void MateFollowBehavior::PlayIdle() {
    if (myAnimation) myAnimation->CrossFade(idleAnimationName, kWalkFade);
}

void MateFollowBehavior::AllowAction() { canDoAction = true; }

void MateFollowBehavior::PauseAction() { canDoAction = false; }

void MateFollowBehavior::ReturnToIdle() {
    lockedOn = false;
    // Must come before the Invoke below, which it would otherwise cancel. It also stops the tick,
    // which could sit the member down near the den now that lockedOn is clear.
    CancelInvoke();
    PointLookAt(playerTransform.get(), false);
    // The look-at has just been switched off, so the heading is set by hand. Height is dropped to
    // keep the body level: a den at an offset of (3, 2, 4) gives the direction (3, 0, 4).
    if (denCenter) {
        engine::Vec3 to = denCenter->transform.position() - transform().position();
        transform().SetRotation(rotation_math::LookRotation({to.x, 0, to.z}));
    }
    enemyMovementState = Directions::forward;
    Invoke(&MateFollowBehavior::DisableScript, kDisableDelay);
}

void MateFollowBehavior::DisableScript() {
    // Goes off before the wandering goes on, so that the two do not both drive the body.
    SetEnabled(false);
    if (auto* idle = gameObject().GetComponent<MateIdleBehavior>()) idle->SetEnabled(true);
}

SmoothLookAt* MateFollowBehavior::lookAt() const { return gameObject().GetComponent<SmoothLookAt>(); }

void MateFollowBehavior::PointLookAt(engine::GameObject* at, bool on) {
    if (SmoothLookAt* look = lookAt()) {
        look->target = at;
        look->SetEnabled(on);
    }
}
