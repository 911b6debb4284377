// Placing the fossils that are still to be found.

#include <string>

#include "engine/scene.h"
#include "game/sim_manager.h"

// The number i links prefab, spawn point, chest and stored key: with "Fossil3" stored, chest 3 is
// marked found and prefab 3 is not placed.
Routine SimManager::SpawnFossils() {
    for (size_t i = 0; i < fossilPrefabs.size(); ++i) {
        if (store().HasKey("Fossil" + std::to_string(i))) {
            if (i < chestsFound.size()) chestsFound[i] = true;
        } else if (i < fossilSpawnPoints.size()) {
            scene().Instantiate(fossilPrefabs[i], fossilSpawnPoints[i]->transform.position(), engine::Quat::Identity());
        }
        co_await engine::Wait{0.1f};
    }
}
