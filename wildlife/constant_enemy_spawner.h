#pragma once
// Releases a batch of fish every one to three seconds for the whole play, as
// long as the snack pools hold any. It keeps no list: its fish return to the
// pool by themselves, and whatever else the pools hand it goes straight back.

#include "engine/component.h"
#include "engine/reflection.h"

class ConstantEnemySpawner : public engine::ComponentOf<ConstantEnemySpawner> {
public:
    enum class SpawnerType { fish = 0 };

    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* myTransform = nullptr;
    SpawnerType mySpawnType = SpawnerType::fish;
    int maxFishToSpawn = 10;

    void Start() override;
    void SpawnAnimals();

private:
    void ScheduleNext();
};
