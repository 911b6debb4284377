// The prompt that erases all progress.

#include "engine/scene.h"
#include "family/mate_behavior_controller.h"
#include "game/sim_manager.h"
#include "player/bear_vitals.h"
#include "player/bear_levels.h"
#include "scenery/ui_sound.h"
#include "player/player_controller.h"
#include "wildlife/proximity_enemy_spawner.h"

void SimManager::PromptForReset() {
    ToggleHUDPanel();
    PlayUiSound(*this, uiClickSound);
    resetPromptPanel->SetActive(true);
}

void SimManager::CancelReset() {
    resetPromptPanel->SetActive(false);
    PlayUiSound(*this, uiClickSound);
}

void SimManager::ResetData() {
    // 1 and 2
    resetPromptPanel->SetActive(false);
    store().DeleteAll();
    // 3
    levels().curExperience = 0;
    levels().experienceToNextLevel = 1000;
    levels().curLevel = 1;
    vitals().maxHealth = 100;
    levels().UpdateExperienceDisplay();
    // 4 and 5
    vitals().curPlayer->attackDamage = AttackDamageForLevel(1);
    vitals().curPlayer->SetSize(1);
    PlayUiSound(*this, uiClickSound);
    // 6: the same death and restart as in play; the restart comes 4.5 s later,
    // after the den flag below is cleared, so the bear restarts at its spawn.
    vitals().PlayerKilled();
    // 7
    engine::Random& random = scene().random();
    for (GameObject* candidate : mateAnimals) {
        if (auto* controller = candidate->GetComponent<MateBehaviorController>()) controller->ResetMate();
        if (pools().enemySpawnPoints.empty()) continue;
        int k = random.Range(0, static_cast<int>(pools().enemySpawnPoints.size()));
        candidate->transform.SetPosition(pools().enemySpawnPoints[static_cast<size_t>(k)]->transform().position());
    }
    // 8
    mateIsFollowing = false;
    mateIsBonded = false;
    denIsDiscovered = false;
    denMapIcon->spriteName = "hiddenObject";
    // 9: the only key left after the wipe.
    SetColor1();
    // 10 to 13
    mateLockedPanel->SetActive(true);
    if (hasPup1) {
        scene().Destroy(pup1Animal);
        pup1Animal = nullptr;
        hasPup1 = false;
        pup1LockedPanel->SetActive(true);
        pup1AvailablePanel->SetActive(true);
    }
    if (hasPup2) {
        scene().Destroy(pup2Animal);
        pup2Animal = nullptr;
        hasPup2 = false;
        pup2LockedPanel->SetActive(true);
        pup2AvailablePanel->SetActive(true);
    }
    levels().lockedAttack2Button->SetActive(true);
}
