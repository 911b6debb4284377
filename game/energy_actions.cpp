// Energy: what each action of the bear costs, and its recovery.

#include "engine/scene.h"
#include "engine/value_tweens.h"
#include "game/sim_manager.h"
#include "player/player_controller.h"
#include "player/skill_button.h"

namespace {

// How long each action drains energy; at 0.0014 a step that is its cost.
constexpr float kSwipeDrain = 0.1f;
constexpr float kBiteDrain = 0.3f;
constexpr float kRollDrain = 2.0f;
constexpr float kRunDrain = 2.0f;
constexpr float kDrinkDrain = 0.5f;

}  // namespace

// Refusing has side effects, the shaken panel and the sound, so ask only when the bear really
// tries to act. Exactly 0.01 is already too little.
bool SimManager::HasEnergy() {
    if (energyAmount > 0.01f) return true;
    scene().tweens().ShakePosition(energyPanel, {0.05f, 0.01f, 0}, 0.2f);
    PlayUiSound(outOfEnergySound);
    return false;
}

// Cancels the stop of an earlier action, so the latest one sets the end: a bite one second into a
// roll stops the drain at 1.3 s, not at 2.
void SimManager::LoseEnergy() {
    CancelInvoke(&SimManager::StopLosingEnergy);
    CancelInvoke(&SimManager::StartGainingEnergy);
    gainEnergy = false;
    loseEnergy = true;
}

void SimManager::StopLosingEnergy() {
    loseEnergy = false;
    // Until this fires neither flag is set and energy holds level; a loseDelay of 3 would make
    // that one second.
    Invoke(&SimManager::StartGainingEnergy, loseDelay / 3);
}

void SimManager::StartGainingEnergy() { gainEnergy = true; }

void SimManager::PlayerOutOfEnergy() { curPlayer->OutOfEnergy(); }

void SimManager::SpendOnAction(SkillButton* button, float coolTime, float drainTime) {
    button->Fire(coolTime);
    // Has to precede the Invoke, because LoseEnergy cancels any pending stop and would leave the
    // drain running.
    LoseEnergy();
    Invoke(&SimManager::StopLosingEnergy, drainTime);
}

void SimManager::Attack(float coolTime) { SpendOnAction(attackCooldownSprite, coolTime, kSwipeDrain); }
void SimManager::Attack2(float coolTime) { SpendOnAction(attack2CooldownSprite, coolTime, kBiteDrain); }
void SimManager::Attack3(float coolTime) { SpendOnAction(attack3CooldownSprite, coolTime, kRollDrain); }
void SimManager::Run(float coolTime) { SpendOnAction(runCooldownSprite, coolTime, kRunDrain); }

void SimManager::DrinkWater(float coolTime) {
    drinkCooldownSprite->Fire(coolTime);
    GainThirst();
    // Thirst is filled for two seconds, while energy drains only for the first half second.
    Invoke(&SimManager::StopGainingThirst, 2.0f);
    LoseEnergy();
    Invoke(&SimManager::StopLosingEnergy, kDrinkDrain);
}

void SimManager::ShowDrinkButton(bool doShow) { drinkButton->SetActive(doShow); }
