#pragma once
// A family member in the bear's fight: every 0.4 s it sorts its distance to
// the animal the bear fights into a band and closes in, backs off, stands or
// bites. Its bite and speed follow its level. Family members take no damage
// and never die.

#include "engine/game_object.h"
#include "engine/reflection.h"
#include "wildlife/band_fighter.h"

class SmoothLookAt;

class MateAggressiveScript : public engine::ComponentOf<MateAggressiveScript, BandFighter> {
public:
    static const engine::ClassInfo& StaticInfo();

    MateAggressiveScript();

    // The animal being fought: it may go back to its pool at any time.
    engine::ObjectHandle targetTransform;
    int initAttack = 5;
    float initMovementSpeed = 10;
    int myLevel = 1;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void UpdateStatsForLevel(int playerLevel);
    int GetAttackPower() const { return attackDamage; }
    void LoseTarget();

    // Timed-call target.
    void UpdateReactions();

private:
    void ReactInReach(engine::Random& random) override;
    void LandAttack() override;
    SmoothLookAt* lookAt() const;
};
