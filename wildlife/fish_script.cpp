#include "wildlife/fish_script.h"

#include <string>

#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "wildlife/wildlife_pools.h"
#include "scenery/smooth_look_at.h"

namespace {

// Within this distance a path point counts as reached.
constexpr float kWaypointReach = 6;
// How much of the turn toward the next point is made per second of physics.
constexpr float kTurnRate = 40;
// The leap at the rapids, in units per second straight up.
constexpr float kJumpSpeed = 5;
// An eaten fish stays in the eater's mouth this long before it is parked.
constexpr float kParkAfterEatenSeconds = 0.5f;
// Each tilt turns the fish this far to one side, over this long.
constexpr float kTiltDegrees = 5;
constexpr float kTiltSeconds = 1;

}  // namespace

const engine::ClassInfo& FishScript::StaticInfo() {
    using F = FishScript;
    static const engine::ClassInfo info = engine::ClassBuilder<F>("FishScript")
                                              .field("myTransform", &F::myTransform)
                                              .field("myRigidbody", &F::myRigidbody)
                                              .field("initPosition", &F::initPosition)
                                              .field("myAnimation", &F::myAnimation)
                                              .field("moveSpeed", &F::moveSpeed)
                                              .field("titleState", &F::titleState)
                                              .field("swimSpeed", &F::swimSpeed)
                                              .field("normalSpeed", &F::normalSpeed)
                                              .field("minTiltTime", &F::minTiltTime)
                                              .field("maxTiltTime", &F::maxTiltTime)
                                              .field("minTurnTime", &F::minTurnTime)
                                              .field("maxTurnTime", &F::maxTurnTime)
                                              .field("fullTrack", &F::fullTrack)
                                              .field("myTrack_Waypoint", &F::myTrack_Waypoint)
                                              .field("curWaypointIndex", &F::curWaypointIndex)
                                              .field("totalRaceWaypoints", &F::totalRaceWaypoints)
                                              .field("dragFactor", &F::dragFactor)
                                              .method("GetTrack", &F::GetTrack)
                                              .method("SetNewWaypoint", &F::SetNewWaypoint)
                                              .method("Eaten", &F::Eaten)
                                              .method("DestroySelf", &F::DestroySelf)
                                              .method("Jump", &F::Jump)
                                              .method("PoolMe", &F::PoolMe)
                                              .method("TiltFish", &F::TiltFish)
                                              .method("ResetState", &F::ResetState)
                                              .method("CancelAllInvokes", &F::CancelAllInvokes)
                                              .method("ResetMoveSpeed", &F::ResetMoveSpeed)
                                              .method("StopMoving", &F::StopMoving)
                                              .method("SetMoveSpeed", &F::SetMoveSpeed)
                                              .build();
    return info;
}

// ---- switching on and off ----

void FishScript::Start() {
    myTransform = &gameObject();
    myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
    if (fullTrack.empty()) GetTrack();
}

void FishScript::OnEnable() {
    // A new life: even a fish eaten before its first start swims again.
    beingEaten_ = false;
    // The first switch-on is followed by the first start, which takes the path.
    if (!sceneState().started) return;
    swimSpeed = Speed::normal;
    transform().SetEulerAngles({0, 0, 0});
    // Wherever it was released, a fish swims the river from its first point.
    curWaypointIndex = 0;
    myTrack_Waypoint = fullTrack.empty() ? nullptr : fullTrack.front();
}

void FishScript::OnDisable() { CancelAllInvokes(); }

void FishScript::CancelAllInvokes() {
    swimSpeed = Speed::still;
    CancelInvoke();
}

bool FishScript::Parked() const {
    auto* pools = scene().parts().Find<WildlifePools>();
    return pools && pools->IsParked(&gameObject());
}

// ---- the river path ----

void FishScript::GetTrack() {
    curWaypointIndex = 0;
    auto* pools = scene().parts().Find<WildlifePools>();
    fullTrack = pools ? pools->GetTrack() : std::vector<engine::GameObject*>{};
    myTrack_Waypoint = fullTrack.empty() ? nullptr : fullTrack.front();
    totalRaceWaypoints = static_cast<int>(fullTrack.size());
}

void FishScript::SetNewWaypoint(engine::GameObject* newWaypoint) { myTrack_Waypoint = newWaypoint; }

// ---- swimming ----

bool FishScript::Held() const { return beingEaten_ || !myRigidbody || myRigidbody->isKinematic; }

void FishScript::FixedUpdate() {
    // A fish in an eater's mouth stays as the eater put it.
    if (!myTrack_Waypoint || Held()) return;
    engine::Vec3 toPoint = myTrack_Waypoint->transform.position() - transform().position();
    if (toPoint.Length() > kWaypointReach) SteerToward(toPoint);
    else AdvanceWaypoint();
}

void FishScript::SteerToward(engine::Vec3 toPoint) {
    engine::Transform& self = transform();
    float fraction = scene().time().fixedDeltaTime * kTurnRate;
    self.SetRotation(rotation_math::Slerp(self.rotation(), rotation_math::LookRotation(toPoint), fraction));
    // Its speed through the water comes from this push against the body's drag.
    myRigidbody->AddForce(self.forward() * normalSpeed);
}

void FishScript::AdvanceWaypoint() {
    // At the last point the index stays: the fish rests there and drifts.
    int last = static_cast<int>(fullTrack.size()) - 1;
    if (curWaypointIndex < totalRaceWaypoints - 1 && curWaypointIndex < last) ++curWaypointIndex;
    // The table may have been set from outside; never read past the path.
    if (curWaypointIndex >= 0 && curWaypointIndex <= last)
        myTrack_Waypoint = fullTrack[static_cast<size_t>(curWaypointIndex)];
}

// ---- the river's volumes ----

void FishScript::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "JumpCollider") Jump();
    else if (tag == "AutoPooler") PoolMe();
}

void FishScript::Jump() {
    if (myRigidbody && !Parked()) myRigidbody->AddForce({0, kJumpSpeed, 0}, engine::ForceMode::VelocityChange);
}

void FishScript::PoolMe() {
    if (auto* pools = scene().parts().Find<WildlifePools>()) pools->ReturnSnackFish(&gameObject());
}

// ---- being eaten ----

void FishScript::Eaten() {
    if (Parked()) return;
    beingEaten_ = true;
    CancelInvoke(&FishScript::TiltFish);
    // Bitten twice, the first parking cancels the second.
    Invoke(&FishScript::DestroySelf, kParkAfterEatenSeconds);
}

void FishScript::DestroySelf() {
    if (Parked()) return;
    scene().tweens().StopAll(&gameObject());
    if (auto* pools = scene().parts().Find<WildlifePools>()) pools->ReturnSnackFish(&gameObject());
}

// ---- the scene's own operations ----

void FishScript::TiltFish() {
    // A chain started on a parked fish would carry on once it is handed out.
    if (Parked()) return;
    engine::Random& random = scene().random();
    float side = random.Range(0, 2) == 0 ? kTiltDegrees : -kTiltDegrees;
    scene().tweens().RotateYawTo(&gameObject(), transform().eulerAngles().y + side, kTiltSeconds);
    Invoke(&FishScript::TiltFish, random.Range(minTiltTime, maxTiltTime));
}

void FishScript::ResetState() { transform().SetPosition(initPosition); }

void FishScript::ResetMoveSpeed() { PushOnce(); }

void FishScript::StopMoving() {
    moveSpeed = 0;
    PushOnce();
}

void FishScript::SetMoveSpeed() {
    moveSpeed = normalSpeed;
    PushOnce();
}

void FishScript::PushOnce() {
    if (myRigidbody && !myRigidbody->isKinematic) myRigidbody->AddForce(transform().forward() * moveSpeed);
}
