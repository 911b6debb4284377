#pragma once
// The fighting behaviour of an animal: every half second it sorts its distance
// to the player into a band and advances, backs off, stands, feints or
// attacks. It takes the bear's and the family's hits, can be stunned and
// poisoned, dies, lies as a carcass for 20 s, sinks and goes back to its pool.
// Its health, attack and experience scale with the player's level each time
// the pool hands it out.

#include <string>
#include <vector>

#include "engine/reflection.h"
#include "wildlife/band_fighter.h"

namespace engine {
class AudioSource;
class FloatingText;
class ParticleEffect;
}  // namespace engine
class SmoothLookAt;

class EnemyAggressiveScript : public engine::ComponentOf<EnemyAggressiveScript, BandFighter> {
public:
    static const engine::ClassInfo& StaticInfo();

    // The bear this animal fights.
    engine::ObjectHandle playerTransform;
    std::string enemyName;
    int myExperience = 150;
    int curAttackDamage = 0;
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
    void UpdateStatsForLevel(int playerLevel);
    void ReturnToIdle();
    void ReturnToBase(engine::GameObject* lookTarget);

    // Timed-call targets.
    void UpdateReactions();
    void UnstunEnemy();
    void DamagedByPoison();
    void LoseTarget();
    void Dissappear();
    void ReturnToPool();
    void StopPoison();

private:
    void FirstActivation();
    void ReactInReach(engine::Random& random) override;
    void LandAttack() override;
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
