#pragma once
// A family member keeping near the bear: every half second it walks after
// the bear when it is farther than followDistance and stands otherwise; sent
// home, it walks to the den's centre and sits down there. It only pushes the
// member along its own forward axis; the look-at component steers.

#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

namespace engine {
class Animation;
class Rigidbody;
}  // namespace engine
class SmoothLookAt;

class MateFollowBehavior : public engine::ComponentOf<MateFollowBehavior> {
public:
    enum class Directions { forward = 0, backward = 1, left = 2, right = 3, still = 4 };
    enum class Distance { close = 0, far = 1 };

    static const engine::ClassInfo& StaticInfo();

    engine::Animation* myAnimation = nullptr;
    engine::Rigidbody* myRigidbody = nullptr;
    // The bear, set at each switch-on.
    engine::ObjectHandle playerTransform;
    engine::GameObject* myTransform = nullptr;
    Directions enemyMovementState = Directions::still;
    Distance playerDistance = Distance::far;
    bool canDoAction = false;
    float followDistance = 9;
    float movementSpeed = 15;
    std::string idleAnimationName;
    std::string walkForwardAnimationName;
    std::string walkBackwardAnimationName;
    std::string sitAnimationName;
    engine::GameObject* denCenter = nullptr;
    bool lockedOn = false;
    bool isInWater = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void StartFollowing();
    void ReturnHome();
    void Sit();
    // A cub just born: the den it was born at is found like any member's.
    void SetBornVariables(engine::GameObject* newDenCenter);
    void ReactToPlayer();
    void PlayIdle();
    void AllowAction();
    void PauseAction();
    void ReturnToIdle();

    // Timed-call targets.
    void UpdateReactions();
    void DisableScript();

private:
    void CacheBearAndDen();
    void PointLookAt(engine::GameObject* at, bool on);
    SmoothLookAt* lookAt() const;
};
