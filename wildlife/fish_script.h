#pragma once
// A river fish: a pooled snack that steers its body from one point of the
// river path to the next, leaps at the rapids ("JumpCollider" volumes) and
// goes back to the snack pool by itself at the river's end ("AutoPooler"
// volumes) or half a second after it has been eaten.

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"
#include "wildlife/enemy_idle_behavior.h"

namespace engine {
class Animation;
class Rigidbody;
}  // namespace engine

class FishScript : public engine::ComponentOf<FishScript> {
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
    std::vector<engine::GameObject*> fullTrack;
    engine::GameObject* myTrack_Waypoint = nullptr;
    int curWaypointIndex = 0;
    int totalRaceWaypoints = 0;
    float dragFactor = 0.8f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void GetTrack();
    void SetNewWaypoint(engine::GameObject* newWaypoint);
    void Eaten();
    void DestroySelf();
    void Jump();
    void PoolMe();
    void TiltFish();
    void ResetState();
    void CancelAllInvokes();
    void ResetMoveSpeed();
    void StopMoving();
    void SetMoveSpeed();

private:
    // Hanging in the pool: nothing the fish does may reach it there.
    bool Parked() const;
    // Held still by an eater, whose mouth now places it.
    bool Held() const;
    void SteerToward(engine::Vec3 toPoint);
    void AdvanceWaypoint();
    // One push along its own forward axis, for the speed operations.
    void PushOnce();

    bool beingEaten_ = false;
};
