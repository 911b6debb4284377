// Filling the wildlife pools at start-up.

#include "engine/scene.h"
#include "game/sim_manager.h"

Routine SimManager::SpawnEnemyPool() {
    // One instance per short wait spreads the creation over the first frames.
    bool waited = false;
    for (std::vector<Dinosaurs>* pools : {&enemyDinosaurList, &snackFishList}) {
        for (size_t r = 0; r < pools->size(); ++r) {
            for (int n = 0; n < (*pools)[r].amountToPool; ++n) {
                // Re-read the record each time: the wait below lets other code run.
                Dinosaurs& pool = (*pools)[r];
                GameObject* animal = scene().Instantiate(pool.dinoPrefab, {0, 0, 0}, engine::Quat::Identity());
                if (animal) {
                    animal->SetParent(dinoPoolHolder);
                    pool.pooledDinos.push_back(animal);
                    ++pool.amountInPool;
                }
                co_await engine::Wait{0.01f};
                waited = true;
            }
        }
    }
    // Start-up's own settings calls are silent because the pools are not
    // full yet; with nothing to pool, still finish after start-up.
    if (!waited) co_await engine::NextFrame();
    enemySpawnPointHolder->SetActive(true);
    fishSpawnPointHolder->SetActive(true);
    spawningComplete = true;
}
