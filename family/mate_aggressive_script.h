#pragma once
// A family member's fighting values, which follow its level.

#include "engine/component.h"
#include "engine/reflection.h"

class MateAggressiveScript : public engine::ComponentOf<MateAggressiveScript> {
public:
    static const engine::ClassInfo& StaticInfo();

    bool dead = false;
    int maxHealth = 100;
    int curHealth = 0;
    float attackDistance = 3;
    int attackDamage = 5;
    int initAttack = 5;
    float movementSpeed = 10;
    float initMovementSpeed = 10;
    int initHealth = 0;
    int myLevel = 1;

    void UpdateStatsForLevel(int playerLevel);
    int GetAttackPower() const { return attackDamage; }
};
