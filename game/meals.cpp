// What the bear's meals give: hunger refilled for a while and experience.

#include "game/sim_manager.h"

namespace {

// Experience a meal gives, and how long each kind of meal refills hunger.
constexpr int kMealExperience = 150;
constexpr float kTreatRefillSeconds = 1;
constexpr float kCarcassRefillSeconds = 2;

}  // namespace

void SimManager::EatTreat() {
    GainHunger();
    GainExperience(kMealExperience);
    Invoke(&SimManager::StopGainingHunger, kTreatRefillSeconds);
}

void SimManager::EatEnemy(GameObject* enemyObject) {
    pools().ReturnDinosaur(enemyObject);
    GainHunger();
    GainExperience(kMealExperience);
    Invoke(&SimManager::StopGainingHunger, kCarcassRefillSeconds);
    store().SetInt("DinosEaten", store().GetInt("DinosEaten") + 1);
}
