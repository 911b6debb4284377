// Fossils found in the world become treasure chests; an open chest shows one
// of the animal facts.

#include <string>

#include "engine/scene.h"
#include "family/fossil_chests.h"
#include "family/collectable_fossil.h"
#include "player/hud_feedback.h"
#include "player/player_events.h"
#include "scenery/ui_sound.h"
#include "scenery/ui_sounds.h"

// Awake's listener sends tagged fossils here. The index on the fossil's component picks the store
// key, the sprite and the flag: index 2 writes "Fossil2", enables sprite 2 and sets
// chestsFound[2], after which OpenChest(2) shows its fact.
void FossilChests::CollectFossil(engine::GameObject* fossilObj) {
    // Already picked up in this frame (it goes at the frame's end).
    if (fossilObj->destroyed()) return;
    scene().parts().Find<HudFeedback>()->MakeAnnouncement("You found a chest!");
    auto* fossil = fossilObj->GetComponent<CollectableFossil>();
    if (!fossil) return;
    int i = fossil->index;
    // SpawnFossils tests only whether this key exists, not its value, so writing it keeps the
    // fossil from being placed again.
    scene().store().SetInt("Fossil" + std::to_string(i), 1);
    PlayUiSound(*this, collectedFossilSound);
    scene().Destroy(fossilObj);
    // The sign is tested before the cast, because -1 as size_t would be a huge number. An index
    // outside the list is still stored and counted but touches no chest. The sprite list has a
    // length of its own and so a check of its own.
    if (i >= 0 && static_cast<size_t>(i) < chestsFound.size()) {
        if (static_cast<size_t>(i) < treasureChestSprites.size()) treasureChestSprites[static_cast<size_t>(i)]->SetEnabled(true);
        chestsFound[static_cast<size_t>(i)] = true;
    }
    engine::CountOneMore(scene().store(), "BonesFound");
}

// The tests run left to right, so the flag is read only once the index is known to be in range.
void FossilChests::OpenChest(int chestIndex) {
    // A chest whose fossil is still out there stays shut, silently.
    if (chestIndex >= 0 && static_cast<size_t>(chestIndex) < chestsFound.size() &&
        chestsFound[static_cast<size_t>(chestIndex)])
        ShowAnimalFact(chestIndex);
}

// These wrappers take no argument and are registered by name in StaticInfo; each passes on its own
// zero-based chest number.
void FossilChests::OpenChest0() { OpenChest(0); }
void FossilChests::OpenChest1() { OpenChest(1); }
void FossilChests::OpenChest2() { OpenChest(2); }
void FossilChests::OpenChest3() { OpenChest(3); }
void FossilChests::OpenChest4() { OpenChest(4); }
void FossilChests::OpenChest5() { OpenChest(5); }
void FossilChests::OpenChest6() { OpenChest(6); }
void FossilChests::OpenChest7() { OpenChest(7); }

// The bounds are checked against animalFacts itself, since its length is independent of
// chestsFound. An index out of range leaves the panel as it was and plays no sound.
void FossilChests::ShowAnimalFact(int factIndex) {
    if (factIndex < 0 || static_cast<size_t>(factIndex) >= animalFacts.size()) return;
    PlayUiSound(*this, showFactSoundClip);
    animalFactPanel->SetActive(true);
    // Restarted each time, so a second fact opens like the first.
    animalFactPanelTweenScale->PlayForward();
    animalFactPanelTweenScale->ResetToBeginning();
    // Titles count from one: index 0 reads "Fact #1" and index 7 reads "Fact #8".
    animalFactPanelTitle->text = "Fact #" + std::to_string(factIndex + 1);
    animalFactLabel->text = animalFacts[static_cast<size_t>(factIndex)];
}

// Only hides the panel; the old title and text stay in the labels until the next fact overwrites
// them.
void FossilChests::CloseFactPanel() {
    PlayUiSound(*this, scene().parts().Find<UiSounds>()->uiClickSound2);
    animalFactPanel->SetActive(false);
}


// A coroutine that handles one prefab per step, so eight prefabs take about 0.8 s in all.
engine::Routine FossilChests::SpawnFossils() {
    for (size_t i = 0; i < fossilPrefabs.size(); ++i) {
        // The position in fossilPrefabs must equal the index on that prefab's CollectableFossil.
        // CollectFossil builds its key from that index, so a mismatch would hold back the wrong
        // fossil.
        if (scene().store().HasKey("Fossil" + std::to_string(i))) {
            if (i < chestsFound.size()) chestsFound[i] = true;
        } else if (i < fossilSpawnPoints.size()) {
            scene().Instantiate(fossilPrefabs[i], fossilSpawnPoints[i]->transform.position(), engine::Quat::Identity());
        }
        // The pause follows skipped fossils as well as placed ones.
        co_await engine::Wait{0.1f};
    }
}

const engine::ClassInfo& FossilChests::StaticInfo() {
    using C = FossilChests;
    static const engine::ClassInfo info = engine::ClassBuilder<C>("FossilChests")
        .field("fossilPrefabs", &C::fossilPrefabs)
        .field("fossilSpawnPoints", &C::fossilSpawnPoints)
        .field("treasureChestSprites", &C::treasureChestSprites)
        .field("chestsFound", &C::chestsFound)
        .field("animalFacts", &C::animalFacts)
        .field("animalFactPanel", &C::animalFactPanel)
        .field("animalFactPanelTweenScale", &C::animalFactPanelTweenScale)
        .field("animalFactLabel", &C::animalFactLabel)
        .field("animalFactPanelTitle", &C::animalFactPanelTitle)
        .field("showFactSoundClip", &C::showFactSoundClip)
        .field("collectedFossilSound", &C::collectedFossilSound)
        .method("SpawnFossils", &C::SpawnFossils)
        .method("OpenChest0", &C::OpenChest0)
        .method("OpenChest1", &C::OpenChest1)
        .method("OpenChest2", &C::OpenChest2)
        .method("OpenChest3", &C::OpenChest3)
        .method("OpenChest4", &C::OpenChest4)
        .method("OpenChest5", &C::OpenChest5)
        .method("OpenChest6", &C::OpenChest6)
        .method("OpenChest7", &C::OpenChest7)
        .method("CloseFactPanel", &C::CloseFactPanel)
        .build();
    return info;
}

// Provide makes this component available to scene().parts() lookups. The listener hears about
// every volume the bear enters, so the tag picks out the fossils.
void FossilChests::Awake() {
    scene().parts().Provide(this);
    scene().events().Listen<BearEnteredVolume>(this, [this](const BearEnteredVolume& e) {
        if (e.volume->tag == "Fossil") CollectFossil(e.volume);
    });
}
