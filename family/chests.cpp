// Fossils found in the world become treasure chests; an open chest shows one
// of the animal facts.

#include <string>

#include "engine/scene.h"
#include "game/sim_manager.h"
#include "player/hud_feedback.h"
#include "scenery/ui_sound.h"
#include "player/collectable_fossil.h"

void SimManager::CollectFossil(GameObject* fossilObj) {
    // Already picked up in this frame (it goes at the frame's end).
    if (fossilObj->destroyed()) return;
    hud().MakeAnnouncement("You found a chest!");
    auto* fossil = fossilObj->GetComponent<CollectableFossil>();
    if (!fossil) return;
    int i = fossil->index;
    store().SetInt("Fossil" + std::to_string(i), 1);
    PlayUiSound(*this, collectedFossilSound);
    scene().Destroy(fossilObj);
    if (i >= 0 && static_cast<size_t>(i) < chestsFound.size()) {
        if (static_cast<size_t>(i) < treasureChestSprites.size()) treasureChestSprites[static_cast<size_t>(i)]->SetEnabled(true);
        chestsFound[static_cast<size_t>(i)] = true;
    }
    store().SetInt("BonesFound", store().GetInt("BonesFound") + 1);
}

void SimManager::OpenChest(int chestIndex) {
    // A chest whose fossil is still out there stays shut, silently.
    if (chestIndex >= 0 && static_cast<size_t>(chestIndex) < chestsFound.size() &&
        chestsFound[static_cast<size_t>(chestIndex)])
        ShowAnimalFact(chestIndex);
}

void SimManager::OpenChest0() { OpenChest(0); }
void SimManager::OpenChest1() { OpenChest(1); }
void SimManager::OpenChest2() { OpenChest(2); }
void SimManager::OpenChest3() { OpenChest(3); }
void SimManager::OpenChest4() { OpenChest(4); }
void SimManager::OpenChest5() { OpenChest(5); }
void SimManager::OpenChest6() { OpenChest(6); }
void SimManager::OpenChest7() { OpenChest(7); }

void SimManager::ShowAnimalFact(int factIndex) {
    if (factIndex < 0 || static_cast<size_t>(factIndex) >= animalFacts.size()) return;
    PlayUiSound(*this, showFactSoundClip);
    animalFactPanel->SetActive(true);
    // Restarted each time, so a second fact opens like the first.
    animalFactPanelTweenScale->PlayForward();
    animalFactPanelTweenScale->ResetToBeginning();
    animalFactPanelTitle->text = "Fact #" + std::to_string(factIndex + 1);
    animalFactLabel->text = animalFacts[static_cast<size_t>(factIndex)];
}

void SimManager::CloseFactPanel() {
    PlayUiSound(*this, uiClickSound2);
    animalFactPanel->SetActive(false);
}

void SimManager::ShowFossilPanel() {
    DeactivateAllPanels();
    denPanel->SetActive(true);
    PlayUiSound(*this, uiClickSound);
}
