// What the bear's meals give: hunger refilled for a while and experience.

#include "engine/scene.h"
#include "player/bear_levels.h"
#include "player/bear_vitals.h"
#include "wildlife/wildlife_pools.h"

namespace {

// Experience a meal gives, and how long each kind of meal refills hunger.
constexpr int kMealExperience = 150;
constexpr float kTreatRefillSeconds = 1;
constexpr float kCarcassRefillSeconds = 2;

}  // namespace

void BearVitals::EatTreat() {
    GainHunger();
    scene().parts().Find<BearLevels>()->GainExperience(kMealExperience);
    Invoke(&BearVitals::StopGainingHunger, kTreatRefillSeconds);
}

void BearVitals::EatEnemy(engine::GameObject* enemyObject) {
    scene().parts().Find<WildlifePools>()->ReturnDinosaur(enemyObject);
    GainHunger();
    scene().parts().Find<BearLevels>()->GainExperience(kMealExperience);
    Invoke(&BearVitals::StopGainingHunger, kCarcassRefillSeconds);
    engine::CountOneMore(scene().store(), "DinosEaten");
}
