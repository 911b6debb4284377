// The drain and refill chains of hunger and thirst, the bear's death, and the
// fresh amounts it restarts with.

#include "engine/scene.h"
#include "player/bear_vitals.h"
#include "player/hud_feedback.h"
#include "player/player_controller.h"
#include "player/player_events.h"

// The pending StartLosingHunger is cancelled so that it cannot fire during the meal. StepNeed
// tests the losing flag first, so with both flags set hunger would drain instead of refill.
void BearVitals::GainHunger() {
    CancelInvoke(&BearVitals::StartLosingHunger);
    gainHunger = true;
    loseHunger = false;
}

void BearVitals::GainThirst() {
    CancelInvoke(&BearVitals::StartLosingThirst);
    gainThirst = true;
    loseThirst = false;
}

void BearVitals::StartLosingHunger() { loseHunger = true; }
void BearVitals::StartLosingThirst() { loseThirst = true; }

void BearVitals::StopGainingHunger() {
    gainHunger = false;
    // Until this fires neither flag is set, so hunger stands still for loseDelay seconds, 10 by
    // default.
    Invoke(&BearVitals::StartLosingHunger, loseDelay);
}

void BearVitals::StopGainingThirst() {
    gainThirst = false;
    Invoke(&BearVitals::StartLosingThirst, loseDelay);
}

// DamagePlayer calls this when a hit brings curHealth to zero or below, and its early return then
// keeps later hits from repeating it.
void BearVitals::PlayerKilled() {
    curPlayer->PlayerKilled();
    HudFeedback& hud = *scene().parts().Find<HudFeedback>();
    hud.Invoke(&HudFeedback::FlashScreen, 4.0f);
    scene().events().Raise(BearDied{});
}


void BearVitals::RestartNeeds() {
    curHealth = maxHealth;
    healthAmount = 1;
    hungerAmount = 0.5f;
    thirstAmount = 0.5f;
    energyAmount = 1;
    healthSlider->value = 1;
    hungerSlider->value = 0.5f;
    // Cancelling first leaves a single pending start, counted from the restart.
    CancelInvoke(&BearVitals::StartLosingHunger);
    Invoke(&BearVitals::StartLosingHunger, loseDelay);
    thirstSlider->value = 0.5f;
    CancelInvoke(&BearVitals::StartLosingThirst);
    Invoke(&BearVitals::StartLosingThirst, loseDelay);
    energySlider->value = 1;
}

// Sets shares and bars only; GainLevel has already set curHealth and maxHealth to match.
void BearVitals::MaxOutStats() {
    // The drain and refill flags stay as they are.
    healthAmount = hungerAmount = thirstAmount = energyAmount = 1;
    healthSlider->value = 1;
    hungerSlider->value = 1;
    thirstSlider->value = 1;
    energySlider->value = 1;
}

