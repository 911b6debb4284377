#pragma once
// A family member in the bear's fight: every 0.4 s it sorts its distance to
// the animal the bear fights into a band and closes in, backs off, stands or
// bites. Its bite and speed follow its level. Family members take no damage
// and never die.

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

namespace engine {
class Animation;
class Rigidbody;
}  // namespace engine
class SmoothLookAt;

class MateAggressiveScript : public engine::ComponentOf<MateAggressiveScript> {
public:
    enum class Directions { forward = 0, backward = 1, left = 2, right = 3, still = 4 };
    enum class Distance { tooclose = 0, close = 1, medium = 2, far = 3 };
    enum class FightState { punching = 0, blocking = 1, moving = 2, still = 3, beaten = 4 };

    static const engine::ClassInfo& StaticInfo();

    engine::Animation* myAnimation = nullptr;
    // The animal being fought: it may go back to its pool at any time.
    engine::ObjectHandle targetTransform;
    engine::GameObject* myTransform = nullptr;
    engine::Rigidbody* myRigidbody = nullptr;
    Distance playerDistance = Distance::far;
    Directions enemyMovementState = Directions::still;
    FightState curFightState = FightState::still;
    bool canDoAction = false;
    bool dead = false;
    bool firstApproach = true;
    int maxHealth = 100;
    int curHealth = 0;
    float attackDistance = 3;
    int attackDamage = 5;
    int initAttack = 5;
    float movementSpeed = 10;
    float initMovementSpeed = 10;
    std::string idleAnimationName;
    std::string walkForwardAnimationName;
    std::string walkBackwardAnimationName;
    std::string hitAnimationName;
    std::vector<std::string> attackAnimationNames;
    std::string deathAnimationName;
    engine::AudioClip* deathSound = nullptr;
    engine::AudioClip* attackSound = nullptr;
    bool lockedOn = false;
    int initHealth = 0;
    int myLevel = 1;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void UpdateStatsForLevel(int playerLevel);
    int GetAttackPower() const { return attackDamage; }
    int GetCurHealth() const { return curHealth; }
    void SetCurHealth(int newHealth) { curHealth = newHealth; }
    float GetCurHealthPercentage() const;
    void LoseTarget();
    void AllowAction();
    void PauseAction();

    // Timed-call targets.
    void UpdateReactions();
    void AttackHitCheck();

private:
    void ReactToTarget();
    void Advance();
    void PlayIdle();
    void Attack();
    SmoothLookAt* lookAt() const;
};
