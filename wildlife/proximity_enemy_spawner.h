#pragma once
// A spawn point that fills itself with a group of animals when the player's
// spawn-enabler volume reaches it, and parks them again 10 s after the volume
// has left. Its placement also serves as a waiting spot for unbonded mate
// candidates.

#include <vector>

#include "engine/component.h"
#include "engine/reflection.h"

enum class SpawnerType { fish = 0, animal = 1, spider = 2 };

class ProximityEnemySpawner : public engine::ComponentOf<ProximityEnemySpawner> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* myTransform = nullptr;
    std::vector<engine::TemplateRef> eggPrefabs;
    engine::GameObject* myEgg = nullptr;
    bool isActive = false;
    std::vector<engine::GameObject*> myDinos;
    bool spawnEgg = true;
    SpawnerType mySpawnType = SpawnerType::animal;
    int maxFishToSpawn = 10;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void ActivateSpawner();
    void BeginDeactivation();
    void DeactivateSpawner();

private:
    // Members of the group drawn last that are still out in that group: a
    // member that was killed or eaten since may be parked, or out again in
    // another spawner's group, and is no longer this spawner's to send home.
    std::vector<engine::GameObject*> CurrentMembers() const;
    // The pools' hand-out count of each member when it was drawn.
    std::vector<unsigned> myDinoHandOuts_;
};
