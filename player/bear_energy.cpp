// Energy: what each action of the bear costs, and its recovery.

#include "engine/scene.h"
#include "engine/value_tweens.h"
#include "player/bear_vitals.h"
#include "player/player_controller.h"
#include "player/skill_button.h"
#include "scenery/ui_sound.h"
#include "wildlife/wildlife_pools.h"

namespace {

// How long each action drains energy; at 0.0014 a step that is its cost.
constexpr float kSwipeDrain = 0.1f;
// The Invoke delays in this file count seconds, while StepNeeds takes energy away per step, so an
// action's total cost also depends on the step rate.
constexpr float kBiteDrain = 0.3f;
constexpr float kRollDrain = 2.0f;
constexpr float kRunDrain = 2.0f;
constexpr float kDrinkDrain = 0.5f;

}  // namespace

// Only tests; the spending starts in SpendOnAction, DrinkWater or the roar. At 0.01 or less the
// answer is no, with a panel shake and a sound as feedback.
bool BearVitals::HasEnergy() {
    if (energyAmount > 0.01f) return true;
    scene().tweens().ShakePosition(energyPanel, {0.05f, 0.01f, 0}, 0.2f);
    PlayUiSound(*this, outOfEnergySound);
    return false;
}

// Both pending calls are dropped so that an earlier action's timers can neither end this drain
// early nor start recovery during it.
void BearVitals::LoseEnergy() {
    CancelInvoke(&BearVitals::StopLosingEnergy);
    CancelInvoke(&BearVitals::StartGainingEnergy);
    gainEnergy = false;
    loseEnergy = true;
}

void BearVitals::StopLosingEnergy() {
    loseEnergy = false;
    // Recovery waits a third of loseDelay: with the default 10, about 3.3 seconds after the drain
    // ends.
    Invoke(&BearVitals::StartGainingEnergy, loseDelay / 3);
}

void BearVitals::StartGainingEnergy() { gainEnergy = true; }

void BearVitals::PlayerOutOfEnergy() { curPlayer->OutOfEnergy(); }

void BearVitals::SpendOnAction(SkillButton* button, float coolTime, float drainTime) {
    button->Fire(coolTime);
    // LoseEnergy has to come before the Invoke, because it cancels any pending StopLosingEnergy,
    // this one included. Drain times therefore replace each other: a swipe during a roll ends the
    // drain 0.1 seconds after the swipe.
    LoseEnergy();
    Invoke(&BearVitals::StopLosingEnergy, drainTime);
}

void BearVitals::Attack(float coolTime) { SpendOnAction(attackCooldownSprite, coolTime, kSwipeDrain); }
void BearVitals::Attack2(float coolTime) { SpendOnAction(attack2CooldownSprite, coolTime, kBiteDrain); }
void BearVitals::Attack3(float coolTime) { SpendOnAction(attack3CooldownSprite, coolTime, kRollDrain); }
void BearVitals::Run(float coolTime) { SpendOnAction(runCooldownSprite, coolTime, kRunDrain); }

void BearVitals::DrinkWater(float coolTime) {
    drinkCooldownSprite->Fire(coolTime);
    GainThirst();
    Invoke(&BearVitals::StopGainingThirst, 2.0f);
    LoseEnergy();
    Invoke(&BearVitals::StopLosingEnergy, kDrinkDrain);
}

void BearVitals::ShowDrinkButton(bool doShow) { drinkButton->SetActive(doShow); }

void BearVitals::MakeAllEnemiesReact(float coolTime) {
    WildlifePools& pools = *scene().parts().Find<WildlifePools>();
    // Before spawning is complete no animal reacts, yet the cooldown and the energy are spent all
    // the same.
    if (pools.spawningComplete) pools.StartCoroutine(&WildlifePools::ReactByDistance);
    roarCooldownSprite->Fire(coolTime);
    // The roar costs half a second of energy drain.
    LoseEnergy();
    Invoke(&BearVitals::StopLosingEnergy, 0.5f);
}
