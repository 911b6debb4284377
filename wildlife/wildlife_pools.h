#pragma once
// The wildlife pools: every animal is made once at start-up, parked inactive
// under the pool holder, handed out by the spawners and parked again; the
// animals out in the world, the river's path for the fish, and the roar's
// reach. One part of the game state, on the game manager's object.

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

class ProximityEnemySpawner;

class WildlifePools : public engine::ComponentOf<WildlifePools> {
public:
    static const engine::ClassInfo& StaticInfo();

    // One pool: instances are parked here (inactive, under the pool holder)
    // and handed out from the front.
    struct Dinosaurs {
        static const engine::RecordInfo<Dinosaurs>& Fields();
        engine::TemplateRef dinoPrefab;
        int minToSpawn = 1;
        int maxToSpawn = 1;
        int amountToPool = 5;
        int amountInPool = 0;
        std::vector<engine::GameObject*> pooledDinos;
    };

    engine::GameObject* dinoPoolHolder = nullptr;
    std::vector<Dinosaurs> enemyDinosaurList;
    std::vector<Dinosaurs> snackFishList;
    engine::GameObject* fishSpawnPointHolder = nullptr;
    engine::GameObject* enemySpawnPointHolder = nullptr;
    std::vector<ProximityEnemySpawner*> enemySpawnPoints;
    std::vector<engine::GameObject*> allEnemiesList;
    std::vector<engine::GameObject*> riverPathPoints;
    bool spawningComplete = false;

    // The bear the animals fight, and the level they are handed out at (the
    // bear's); the game state wires both when it starts.
    engine::ObjectHandle bear;
    std::function<int()> animalLevel = [] { return 1; };

    void Awake() override;

    engine::Routine SpawnEnemyPool();
    std::vector<engine::GameObject*> GetDinosaurs();
    std::vector<engine::GameObject*> GetSnackFish(int numToSpawn);
    void ReturnDinosaur(engine::GameObject* go);
    void ReturnDinosaurs(const std::vector<engine::GameObject*>& dinoList);
    void ReturnSnackFish(engine::GameObject* go);
    void ResetDinosaurs();
    // Animals closer than the roar's reach to the bear react to it.
    engine::Routine ReactByDistance();
    // A killed animal is no longer counted among those out.
    void ForgetAnimal(engine::GameObject* animal);

    // Parked: hanging inactive under the pool holder.
    bool IsParked(const engine::GameObject* animal) const;
    // How many times the pools have handed this animal out; a spawner uses it
    // to tell its own members from animals that have since joined another group.
    unsigned HandOutCount(const engine::GameObject* animal) const;
    const std::vector<engine::GameObject*>& GetTrack() const { return riverPathPoints; }

private:
    // Takes the front animal of the pool into the world at a random size.
    void HandOut(Dinosaurs& pool, float minScale, float maxScale, std::vector<engine::GameObject*>& group);
    void Park(engine::GameObject* animal, Dinosaurs& pool);
    std::unordered_map<const engine::GameObject*, unsigned> handOuts_;
};
