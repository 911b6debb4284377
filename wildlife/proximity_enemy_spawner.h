#pragma once
// A spawn point that fills itself with a group of animals when the player's
// spawn-enabler volume reaches it. Its placement also serves as a waiting
// spot for unbonded mate candidates.

#include <vector>

#include "engine/component.h"
#include "engine/reflection.h"

enum class SpawnerType { fish = 0, animal = 1, spider = 2 };

class ProximityEnemySpawner : public engine::ComponentOf<ProximityEnemySpawner> {
public:
    static const engine::ClassInfo& StaticInfo();

    std::vector<engine::TemplateRef> eggPrefabs;
    engine::GameObject* myEgg = nullptr;
    bool isActive = false;
    std::vector<engine::GameObject*> myDinos;
    bool spawnEgg = true;
    SpawnerType mySpawnType = SpawnerType::animal;
    int maxFishToSpawn = 10;
};
