/*
 * Describes BearVitals to the engine's reflection and offers the component to the rest of the
 * scene. The fields listed here are the state that the class's other methods share: timed calls
 * and actions switch the lose and gain flags, and StepNeeds reads those flags to move the amounts
 * and their sliders. Health is held twice, as the hit points curHealth and as the share
 * healthAmount, so code that changes one has to bring the other along.
 */
#include "player/bear_vitals.h"

#include "engine/scene.h"
#include "player/player_controller.h"
#include "player/skill_button.h"

// The table is built on the first call and the same object is returned from then on. Each string
// is the name a member is registered under, so renaming a member in C++ leaves its registered name
// alone until the string changes too. StepNeeds, RestartNeeds and EatEnemy are not registered
// here.
const engine::ClassInfo& BearVitals::StaticInfo() {
    using V = BearVitals;
    static const engine::ClassInfo info = engine::ClassBuilder<V>("BearVitals")
        .field("curPlayer", &V::curPlayer)
        .field("healthPanel", &V::healthPanel)
        .field("energyPanel", &V::energyPanel)
        .field("healthSlider", &V::healthSlider)
        .field("hungerSlider", &V::hungerSlider)
        .field("thirstSlider", &V::thirstSlider)
        .field("energySlider", &V::energySlider)
        .field("maxHealth", &V::maxHealth)
        .field("curHealth", &V::curHealth)
        .field("loseDelay", &V::loseDelay)
        .field("loseSpeed", &V::loseSpeed)
        .field("gainSpeed", &V::gainSpeed)
        .field("healthAmount", &V::healthAmount)
        .field("hungerAmount", &V::hungerAmount)
        .field("thirstAmount", &V::thirstAmount)
        .field("energyAmount", &V::energyAmount)
        .field("loseHunger", &V::loseHunger)
        .field("loseThirst", &V::loseThirst)
        .field("loseEnergy", &V::loseEnergy)
        .field("gainHealth", &V::gainHealth)
        .field("gainHunger", &V::gainHunger)
        .field("gainThirst", &V::gainThirst)
        .field("gainEnergy", &V::gainEnergy)
        .field("attackCooldownSprite", &V::attackCooldownSprite)
        .field("attack2CooldownSprite", &V::attack2CooldownSprite)
        .field("attack3CooldownSprite", &V::attack3CooldownSprite)
        .field("roarCooldownSprite", &V::roarCooldownSprite)
        .field("runCooldownSprite", &V::runCooldownSprite)
        .field("drinkCooldownSprite", &V::drinkCooldownSprite)
        .field("drinkButton", &V::drinkButton)
        .field("outOfEnergySound", &V::outOfEnergySound)
        .method("HasEnergy", &V::HasEnergy)
        .method("Attack", &V::Attack)
        .method("Attack2", &V::Attack2)
        .method("Attack3", &V::Attack3)
        .method("Run", &V::Run)
        .method("DrinkWater", &V::DrinkWater)
        .method("MakeAllEnemiesReact", &V::MakeAllEnemiesReact)
        .method("ShowDrinkButton", &V::ShowDrinkButton)
        .method("PlayerHit", &V::PlayerHit)
        .method("LoseEnergy", &V::LoseEnergy)
        .method("StopLosingEnergy", &V::StopLosingEnergy)
        .method("StartGainingEnergy", &V::StartGainingEnergy)
        .method("PlayerOutOfEnergy", &V::PlayerOutOfEnergy)
        .method("DamagePlayer", &V::DamagePlayer)
        .method("GainHealth", &V::GainHealth)
        .method("GainHunger", &V::GainHunger)
        .method("GainThirst", &V::GainThirst)
        .method("StartLosingHunger", &V::StartLosingHunger)
        .method("StartLosingThirst", &V::StartLosingThirst)
        .method("StopGainingHunger", &V::StopGainingHunger)
        .method("StopGainingThirst", &V::StopGainingThirst)
        .method("PlayerKilled", &V::PlayerKilled)
        .method("MaxOutStats", &V::MaxOutStats)
        .method("EatTreat", &V::EatTreat)
        .build();
    return info;
}

// BearLevels and HudFeedback fetch this part with Find and use the result without a null check, so
// it has to be provided before a level-up or a map update runs.
void BearVitals::Awake() { scene().parts().Provide(this); }
