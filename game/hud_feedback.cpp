// The target panel, announcements, the full-screen flash, the animals' hit
// numbers and the map page.

#include <cctype>
#include <string>

#include "engine/scene.h"
#include "game/sim_manager.h"
#include "player/player_controller.h"

void SimManager::UpdateTargetEnemy(GameObject* newTarget, const std::string& targetName, float targetHealth) {
    // 1: the atlas holds one picture per kind of animal, named after it.
    std::string picture = targetName;
    for (char& c : picture) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    targetPicSprite->spriteName = picture + "Target";

    // 2 and 3: the panel hides ten seconds after the last hit.
    targetPanel->SetActive(true);
    CancelInvoke(&SimManager::HideTargetPanel);
    Invoke(&SimManager::HideTargetPanel, 10.0f);

    // 4 and 5
    targetNameLabel->text = targetName;
    targetHealthSlider->value = targetHealth;
    curTarget = newTarget;

    // 6
    PrideAttack();
}

void SimManager::UpdateTargetFromEnemy(GameObject* newTarget, const std::string&, float targetHealth) {
    // Poison on some other animal leaves the panel alone, and it does not
    // keep the panel up either.
    if (newTarget && newTarget == curTarget) targetHealthSlider->value = targetHealth;
}

void SimManager::LoseTarget() {
    targetPanel->SetActive(false);
    curTarget = nullptr;
    StopPrideAttack();
}

// The family may keep fighting an animal whose panel has timed out.
void SimManager::HideTargetPanel() { targetPanel->SetActive(false); }

void SimManager::MakeAnnouncement(const std::string& announceText) {
    announcementLabel->text = announceText;
    // Restarted from the beginning, so a second announcement replaces the first.
    announcementLabelAlphaTween->PlayForward();
    announcementLabelAlphaTween->ResetToBeginning();
    announcementLabelPositionTween->PlayForward();
    announcementLabelPositionTween->ResetToBeginning();
}

void SimManager::FlashScreen() {
    // Forward from where it stands: a flash during a flash does not restart.
    flashSpriteTween->PlayForward();
    Invoke(&SimManager::UnflashScreen, 1.5f);
}

void SimManager::UnflashScreen() { flashSpriteTween->PlayReverse(); }

void SimManager::ShowMapPanel() {
    DeactivateAllPanels();
    PlayUiSound(uiClickSound);
    mapPanel->SetActive(true);
    StartCoroutine(&SimManager::UpdatePlayerMapPosition);
}

Routine SimManager::UpdatePlayerMapPosition() {
    while (mapPanel->activeSelf()) {
        engine::Transform& bear = curPlayer->transform();
        PlaceOnMap(map_PlayerIconTransform, bear.position());
        // The icon turns with the bear's heading.
        map_PlayerIconTransform->transform.SetEulerAngles({0, 0, -bear.eulerAngles().y});
        if (!mateAnimals.empty()) PlaceOnMap(map_MateIconTransform, mateAnimals.front()->transform.position());
        co_await engine::Wait{0.5f};
    }
}

void SimManager::PlaceOnMap(GameObject* icon, engine::Vec3 worldPosition) {
    // The map shows 250 world units as 175 map units, centred on the world
    // origin; the world's x and z are the map's x and y, height is ignored.
    float x = worldPosition.x / 250.0f * 175.0f;
    float y = worldPosition.z / 250.0f * 175.0f;
    // A widget's place in its parent is in canvas units, counted downward,
    // while the map's y points up.
    icon->GetComponent<engine::Widget>()->position = {x, -y};
}
