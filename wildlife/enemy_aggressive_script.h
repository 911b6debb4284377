#pragma once
// The fighting behaviour of an animal: every half second it sorts its distance
// to the player into a band and advances, backs off, stands, feints or
// attacks. It takes the bear's and the family's hits, can be stunned and
// poisoned, dies, lies as a carcass for 20 s, sinks and goes back to its pool.
// Its health, attack and experience scale with the player's level each time
// the pool hands it out.

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/reflection.h"

namespace engine {
class Animation;
class AudioSource;
class FloatingText;
class ParticleEffect;
class Rigidbody;
}  // namespace engine
class SmoothLookAt;

enum class Distance { tooclose = 0, close = 1, medium = 2, far = 3 };
enum class Directions { forward = 0, backward = 1, left = 2, right = 3, still = 4 };
enum class FightState { punching = 0, blocking = 1, moving = 2, still = 3, beaten = 4 };

class EnemyAggressiveScript : public engine::ComponentOf<EnemyAggressiveScript> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::Animation* myAnimation = nullptr;
    // The bear this animal fights.
    engine::ObjectHandle playerTransform;
    engine::GameObject* myTransform = nullptr;
    engine::Rigidbody* myRigidbody = nullptr;
    Distance playerDistance = Distance::far;
    Directions enemyMovementState = Directions::still;
    FightState curFightState = FightState::still;
    bool canDoAction = false;
    bool dead = false;
    bool firstApproach = true;
    std::string enemyName;
    int myExperience = 150;
    int maxHealth = 100;
    int curHealth = 100;
    float attackDistance = 3;
    int attackDamage = 5;
    int curAttackDamage = 0;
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
    int initExperience = 0;
    engine::GameObject* myDamageTextPosition = nullptr;
    engine::FloatingText* myDamageText = nullptr;
    engine::FloatingText* myDamageTextFollowScript = nullptr;
    engine::ParticleEffect* myStunnedParticleEffect = nullptr;
    engine::ParticleEffect* poisonParticleEffect = nullptr;
    engine::ParticleEffect* bitParticleEffect = nullptr;
    engine::ParticleEffect* deathParticleEffect = nullptr;
    bool stunned = false;
    bool isPoisoned = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    bool Bitten(int dmgTaken, bool didPoison, bool isInstaKill);
    void StunEnemy();
    float GetCurHealthPercentage() const;
    int GetCurHealth() const { return curHealth; }
    void SetCurHealth(int newHealth) { curHealth = newHealth; }
    void UpdateStatsForLevel(int playerLevel);
    void ReturnToIdle();
    void ReturnToBase(engine::GameObject* lookTarget);
    void PauseAction();

    // Timed-call targets.
    void UpdateReactions();
    void AttackHitCheck();
    void AllowAction();
    void UnstunEnemy();
    void DamagedByPoison();
    void LoseTarget();
    void Dissappear();
    void ReturnToPool();
    void StopPoison();

private:
    void FirstActivation();
    void ReactToPlayer();
    void PlayIdle();
    void Attack();
    void GetPoisoned();
    void Killed();
    void BorrowDamageText();
    void ReleaseDamageText();
    void ShowDamage(int amount, bool critical);
    SmoothLookAt* lookAt() const;
    engine::AudioSource* audioSource() const;
    bool BloodOn() const;
    // Set once this animal's strike has reached the bear: its carcass then
    // tells the bear to look again for something to eat.
    bool hasStruckBear_ = false;
};
