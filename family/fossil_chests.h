/*
 * Keeps track of which fossil chests have been found and shows the fact that belongs to a found
 * one. Spawning restores the found flags from the stored keys and places the fossils that have no
 * key; collecting a fossil writes its key and sets its flag. Opening a chest reads that flag
 * before the panel is filled. One zero-based number links prefab, spawn point, sprite, flag and
 * fact, so the lists must keep the same order.
 */
#pragma once
// Fossils found in the world become treasure chests; an open chest shows one
// of the animal facts. One part of the game state, on the game manager's
// object.

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/reflection.h"
#include "engine/ui/tweens.h"
#include "engine/ui/widgets.h"

class FossilChests : public engine::ComponentOf<FossilChests> {
public:
    static const engine::ClassInfo& StaticInfo();

    std::vector<engine::TemplateRef> fossilPrefabs;
    std::vector<engine::GameObject*> fossilSpawnPoints;
    std::vector<engine::Sprite*> treasureChestSprites;
    // Starts with eight shut chests, one for each numbered OpenChest wrapper.
    std::vector<bool> chestsFound = std::vector<bool>(8, false);
    std::vector<std::string> animalFacts{
        "Bears hibernate in the winter. Hibernation is a deep sleep that typically lasts 5-7 months!",
        "Bears are omnivores and their diet can range from berries and grasses to elk and fish!",
        "There are only an estimated 1,800 Grizzly Bears left in all fo North America!",
        "Despite their massive size, bears are very fast runners and climbers!",
        "Bear cubs will stay with their mother for 2-3 years after being born!",
        "The Grizzly Bear subspecies is considered to be threatened due to habitat loss!",
        "When hibernating, bears only need to breathe once every 45 seconds!",
        "Kodiak Bears are the largest bears and males can weigh over 1,500 pounds!",
    };
    // The panel, its tween and both labels are used without a null check, so they must be assigned
    // before a fact is shown.
    engine::GameObject* animalFactPanel = nullptr;
    engine::ScaleTween* animalFactPanelTweenScale = nullptr;
    engine::Label* animalFactLabel = nullptr;
    engine::Label* animalFactPanelTitle = nullptr;
    engine::AudioClip* showFactSoundClip = nullptr;
    engine::AudioClip* collectedFossilSound = nullptr;

    void Awake() override;

    engine::Routine SpawnFossils();
    void CollectFossil(engine::GameObject* fossilObj);
    void OpenChest0();
    void OpenChest1();
    void OpenChest2();
    void OpenChest3();
    void OpenChest4();
    void OpenChest5();
    void OpenChest6();
    void OpenChest7();
    void OpenChest(int chestIndex);
    void ShowAnimalFact(int factIndex);
    void CloseFactPanel();
};
