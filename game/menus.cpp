// The menu, the stats page and the saved settings.

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/scene.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "game/sim_manager.h"
#include "player/bear_vitals.h"
#include "player/bear_levels.h"
#include "player/hud_feedback.h"
#include "scenery/ui_sound.h"
#include "wildlife/hit_display.h"
#include "scenery/sky.h"
#include "player/player_controller.h"

namespace {

std::string Percent(float amount) {
    // Truncated towards zero; held to the int range for absurd tunables.
    float percent = std::clamp(amount * 100.0f, -2147483520.0f, 2147483520.0f);
    return std::to_string(static_cast<int>(percent)) + "%";
}

}  // namespace

void SimManager::ToggleHUDPanel() {
    if (hudPanel->activeSelf()) {
        DeactivateAllPanels();
        hudPanel->SetActive(false);
    } else {
        hudPanel->SetActive(true);
        resetPromptPanel->SetActive(false);
        ShowStatsPanel();
    }
    PlayUiSound(*this, uiClickSound);
}

void SimManager::DeactivateAllPanels() {
    for (GameObject* page : {hud().mapPanel, statsPanel, infoPanel, denPanel, settingsPanel, altAnimalColorsPanel})
        if (page) page->SetActive(false);
    // The map icons stop following at once, not at the sequence's next look.
    hud().StopCoroutine(&HudFeedback::UpdatePlayerMapPosition);
}

void SimManager::ShowStatsPanel() {
    engine::ProgressStore& saved = store();
    DeactivateAllPanels();
    PlayUiSound(*this, uiClickSound);
    statsPanel->SetActive(true);
    stats_dinosDefeatedLabel->text = std::to_string(saved.GetInt("DinosDefeated"));
    stats_dinosEatenLabel->text = std::to_string(saved.GetInt("DinosEaten"));

    // This label has always shown the size of the family.
    int family = 1 + (hasPup1 ? 1 : 0) + (hasPup2 ? 1 : 0);
    for (GameObject* candidate : mateAnimals)
        if (auto* c = candidate->GetComponent<MateBehaviorController>(); c && c->isBonded) ++family;
    stats_eggsEatenLabel->text = std::to_string(family);
    stats_bonesFoundLabel->text = std::to_string(saved.GetInt("BonesFound")) + "/8";
    for (size_t i = 0; i < treasureChestSprites.size(); ++i)
        treasureChestSprites[i]->SetEnabled(i < chestsFound.size() && chestsFound[i]);

    if (!mateIsBonded) return;
    mateLockedPanel->SetActive(false);
    auto attackOf = [](GameObject* member) {
        auto* fighter = member ? member->GetComponent<MateAggressiveScript>() : nullptr;
        return std::to_string(fighter ? fighter->GetAttackPower() : 0);
    };
    if (!mateAnimals.empty()) mate_attackLabel->text = attackOf(mateAnimals.front());
    if (levels().curLevel >= pup1UnlockLevel || hasPup1) {
        pup1LockedPanel->SetActive(false);
        if (levels().curLevel >= pup2UnlockLevel || hasPup2) pup2LockedPanel->SetActive(false);
    }
    if (!hasPup1) return;
    pup1AvailablePanel->SetActive(false);
    pup1_attackLabel->text = attackOf(pup1Animal);
    if (hasPup2) {
        pup2AvailablePanel->SetActive(false);
        pup2_attackLabel->text = attackOf(pup2Animal);
    }
}

void SimManager::UpdateStatsPanel() {
    stats_levelLabel->text = std::to_string(levels().curLevel);
    stats_healthLabel->text = levels().GetCommaString(vitals().curHealth) + "/" + levels().GetCommaString(vitals().maxHealth);
    stats_hungerLabel->text = Percent(vitals().hungerAmount);
    stats_thirstLabel->text = Percent(vitals().thirstAmount);
    stats_energyLabel->text = Percent(vitals().energyAmount);
    stats_experienceLabel->text = levels().GetCommaString(levels().curExperience) + "/" + levels().GetCommaString(levels().experienceToNextLevel);
    stats_attackLabel->text = std::to_string(vitals().curPlayer->attackDamage);
    if (mateIsBonded) {
        mateHappinessSlider->value = static_cast<float>(mateCurExperience) / static_cast<float>(mateExperienceToNextLevel);
        mate_levelLabel->text = std::to_string(mateCurrentLevel);
        if (hasPup1) {
            pup1HappinessSlider->value = static_cast<float>(pup1CurExperience) / static_cast<float>(pup1ExperienceToNextLevel);
            pup1_levelLabel->text = std::to_string(pup1CurrentLevel);
        }
        if (hasPup2) {
            pup2HappinessSlider->value = static_cast<float>(pup2CurExperience) / static_cast<float>(pup2ExperienceToNextLevel);
            pup2_levelLabel->text = std::to_string(pup2CurrentLevel);
        }
    }
}

void SimManager::SetDualJoysticks() {
    for (GameObject* stick : dualJoysticks) stick->SetActive(true);
    singleJoystick->SetActive(false);
    vitals().curPlayer->isDualJoysticks = true;
    store().SetInt("ControlSettings", 1);
    // The layout start-up applies is silent.
    if (initSet) initSet = false;
    else PlayUiSound(*this, volumeDownSoundClip);
}

void SimManager::SetSingleJoysticks() {
    for (GameObject* stick : dualJoysticks) stick->SetActive(false);
    singleJoystick->SetActive(true);
    vitals().curPlayer->isDualJoysticks = false;
    store().SetInt("ControlSettings", 0);
    if (initSet) initSet = false;
    else PlayUiSound(*this, volumeUpSoundClip);
}

void SimManager::TurnShadowsOn() {
    sky().gameDirLight->shadows = engine::LightShadows::Soft;
    store().SetInt("ActivateShadows", 1);
    PlayUiSound(*this, volumeUpSoundClip);
}

void SimManager::TurnShadowsOff() {
    sky().gameDirLight->shadows = engine::LightShadows::None;
    store().SetInt("ActivateShadows", 0);
    PlayUiSound(*this, volumeDownSoundClip);
}

void SimManager::TurnBloodOn() {
    hits().isBloodOn = true;
    store().SetInt("ActivateBlood", 1);
    PlayUiSound(*this, volumeUpSoundClip);
}

void SimManager::TurnBloodOff() {
    hits().isBloodOn = false;
    store().SetInt("ActivateBlood", 0);
    PlayUiSound(*this, volumeDownSoundClip);
}

void SimManager::ApplyQuality(float fogEnd, float farClip, float spawnRadius, int qualityLevel, int storedValue) {
    scene().render().fogEndDistance = fogEnd;
    if (GameObject* cam = scene().FindWithTag("MainCamera"))
        if (auto* camera = cam->GetComponent<engine::Camera>()) camera->farClipPlane = farClip;
    enemySpawnCollider->radius = spawnRadius;
    engine::QualitySettings& quality = scene().quality();
    if (!quality.names.empty()) {
        // A list of one level has no second-last; keep inside the list.
        quality.level = std::clamp(qualityLevel, 0, static_cast<int>(quality.names.size()) - 1);
        quality.lastChangeAppliedExpensive = false;
    }
    store().SetInt("GameQuality", storedValue);
    // The calls start-up makes come before the pools are full, so they are silent.
    if (pools().spawningComplete) PlayUiSound(*this, volumeUpSoundClip);
}

void SimManager::SetQualityLow() { ApplyQuality(70, 80, 30, 0, -1); }

void SimManager::SetQualityMedium() {
    ApplyQuality(90, 100, 60, static_cast<int>(scene().quality().names.size()) / 2, 0);
}

void SimManager::SetQualityHigh() {
    ApplyQuality(220, 250, 120, static_cast<int>(scene().quality().names.size()) - 2, 1);
}

void SimManager::SetColor1() {
    ApplyFurColor(0);
    store().SetInt("colorIndex", 0);
    PlayUiSound(*this, uiClickSound2);
}

void SimManager::ShowMapPanel() {
    DeactivateAllPanels();
    PlayUiSound(*this, uiClickSound);
    hud().mapPanel->SetActive(true);
    hud().StartCoroutine(&HudFeedback::UpdatePlayerMapPosition);
}

