// The drain and refill chains of hunger and thirst, and the bear's death and
// in-place restart.

#include "engine/scene.h"
#include "family/mate_behavior_controller.h"
#include "game/sim_manager.h"
#include "player/player_controller.h"

// Cancelling comes first because a drain start still pending from StopGainingHunger would
// otherwise set loseHunger again in the middle of the refill.
void SimManager::GainHunger() {
    CancelInvoke(&SimManager::StartLosingHunger);
    gainHunger = true;
    loseHunger = false;
}

void SimManager::GainThirst() {
    CancelInvoke(&SimManager::StartLosingThirst);
    gainThirst = true;
    loseThirst = false;
}

void SimManager::StartLosingHunger() { loseHunger = true; }
void SimManager::StartLosingThirst() { loseThirst = true; }

void SimManager::StopGainingHunger() {
    gainHunger = false;
    // GainHunger left loseHunger false, so until this timer fires hunger neither refills nor
    // drains.
    Invoke(&SimManager::StartLosingHunger, loseDelay);
}

void SimManager::StopGainingThirst() {
    gainThirst = false;
    Invoke(&SimManager::StartLosingThirst, loseDelay);
}

void SimManager::PlayerKilled() {
    curPlayer->PlayerKilled();
    // Both timers count from the same moment, so the flash comes half a second before ResetGame
    // moves the bear.
    Invoke(&SimManager::FlashScreen, 4.0f);
    Invoke(&SimManager::ResetGame, 4.5f);
}

void SimManager::ResetGame() {
    engine::Transform& bear = curPlayer->transform();
    engine::Random& random = scene().random();

    // 1
    if (denIsDiscovered) {
        bear.SetPosition(denCenterTransform->transform.position());
        bear.SetEulerAngles({0, 90, 0});
    } else {
        bear.SetPosition(playerSpawnPoint->transform.position());
    }
    // 2 and 3
    curPlayer->ResetState();
    // Also calls a bonded family out of the fight, before its members are moved below.
    LoseTarget();
    // 4 and 5
    curHealth = maxHealth;
    healthAmount = 1;
    hungerAmount = 0.5f;
    thirstAmount = 0.5f;
    energyAmount = 1;
    healthSlider->value = 1;
    hungerSlider->value = 0.5f;
    // Dropping a start that is still pending leaves a single timer, counted from the restart.
    CancelInvoke(&SimManager::StartLosingHunger);
    Invoke(&SimManager::StartLosingHunger, loseDelay);
    thirstSlider->value = 0.5f;
    CancelInvoke(&SimManager::StartLosingThirst);
    Invoke(&SimManager::StartLosingThirst, loseDelay);
    energySlider->value = 1;
    // 6
    UpdateStatsPanel();
    // 7 and 8: the family gathers around the bear again.
    engine::Vec3 b = bear.position();
    // b is read after the bear was moved, so the spots surround the restart point: with b.x at 10,
    // x falls between 6 and 14. Each call draws a new spot at the bear's own height.
    auto nearBear = [&] {
        return engine::Vec3{random.Range(b.x - 4, b.x + 4), b.y, random.Range(b.z - 4, b.z + 4)};
    };
    if (mateIsBonded) {
        for (GameObject* candidate : mateAnimals) {
            auto* controller = candidate->GetComponent<MateBehaviorController>();
            // mateIsBonded is one flag for the whole list, so each candidate's own isBonded
            // decides who is moved.
            if (!controller || !controller->isBonded) continue;
            candidate->transform.SetPosition(nearBear());
            controller->SetDenMode(false);
        }
    }
    if (hasPup1 && pup1Animal) pup1Animal->transform.SetPosition(nearBear());
    if (hasPup2 && pup2Animal) pup2Animal->transform.SetPosition(nearBear());
    // 9
    pools().ResetDinosaurs();
}
