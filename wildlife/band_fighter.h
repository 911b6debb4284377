#pragma once
// A fighter that sorts its distance to its foe into bands on a timed tick and
// reacts: it backs off when too close, strikes at once the first time its foe
// is in reach, sizes the foe up from the middle band with short steps in, and
// closes in from farther. Animals fight the bear this way and the family
// fights the bear's target; each kind says what it does in reach and what its
// strike does when it lands.

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/reflection.h"

namespace engine {
class Animation;
class Random;
class Rigidbody;
}  // namespace engine

enum class Distance { tooclose = 0, close = 1, medium = 2, far = 3 };
enum class Directions { forward = 0, backward = 1, left = 2, right = 3, still = 4 };
enum class FightState { punching = 0, blocking = 1, moving = 2, still = 3, beaten = 4 };

class BandFighter : public engine::Component {
public:
    // The fields and operations every fighting kind shares; each kind's own
    // table builds on it.
    static const engine::ClassInfo& StaticInfo();

    engine::Animation* myAnimation = nullptr;
    engine::GameObject* myTransform = nullptr;
    engine::Rigidbody* myRigidbody = nullptr;
    Distance playerDistance = Distance::far;
    Directions enemyMovementState = Directions::still;
    FightState curFightState = FightState::still;
    bool canDoAction = false;
    bool dead = false;
    bool firstApproach = true;
    int maxHealth = 100;
    int curHealth = 100;
    float attackDistance = 3;
    int attackDamage = 5;
    float movementSpeed = 10;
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

    float GetCurHealthPercentage() const;
    int GetCurHealth() const { return curHealth; }
    void SetCurHealth(int newHealth) { curHealth = newHealth; }
    void PauseAction();

    // Timed-call targets.
    void AttackHitCheck();
    void AllowAction();

protected:
    // Beyond the reach: within kMediumBand more it is close, within kFarBand
    // more it is in the middle band, farther it is far.
    static constexpr float kMediumBand = 3;
    static constexpr float kFarBand = 10;
    Distance BandAt(float distance) const;

    // The reaction to the band in playerDistance.
    void ReactToBand();
    // In reach after the first approach, standing: what this kind does.
    virtual void ReactInReach(engine::Random& random) = 0;
    // The strike, half a second into its clip.
    virtual void LandAttack() = 0;

    void Attack();
    void PlayIdle();
    // A one-second move in the given direction, after which it may act again;
    // only when it may act now.
    void MoveForASecond(Directions direction);
    // An ended clip (a strike, a hit) frees the fighter to act again.
    void FreeAfterEndedClip();
    // The physics step's walk toward or away from the foe it faces.
    void WalkTheBand(float step);
};
