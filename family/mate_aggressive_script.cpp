#include "family/mate_aggressive_script.h"

#include <cmath>

#include "engine/game_object.h"

const engine::ClassInfo& MateAggressiveScript::StaticInfo() {
    using M = MateAggressiveScript;
    static const engine::ClassInfo info = engine::ClassBuilder<M>("MateAggressiveScript")
                                              .field("dead", &M::dead)
                                              .field("maxHealth", &M::maxHealth)
                                              .field("curHealth", &M::curHealth)
                                              .field("attackDistance", &M::attackDistance)
                                              .field("attackDamage", &M::attackDamage)
                                              .field("initAttack", &M::initAttack)
                                              .field("movementSpeed", &M::movementSpeed)
                                              .field("initMovementSpeed", &M::initMovementSpeed)
                                              .field("initHealth", &M::initHealth)
                                              .field("myLevel", &M::myLevel)
                                              .method("UpdateStatsForLevel", &M::UpdateStatsForLevel)
                                              .method("GetAttackPower", &M::GetAttackPower)
                                              .build();
    return info;
}

void MateAggressiveScript::UpdateStatsForLevel(int playerLevel) {
    float a = static_cast<float>(playerLevel - 1);
    if (initHealth == 0) initHealth = maxHealth;
    maxHealth = static_cast<int>(std::ceil((a / 10.0f + 1.0f) * static_cast<float>(initHealth)));
    attackDamage = static_cast<int>(std::ceil((a / 6.0f + 1.0f) * static_cast<float>(initAttack)));
    movementSpeed = initMovementSpeed + static_cast<float>(myLevel - 1) / 100.0f;
    dead = false;
    if (gameObject().tag == "Puppy") {
        myLevel = playerLevel;
        float s = a / 50.0f + 0.5f;
        transform().localScale = {s, s, s};
    }
}
