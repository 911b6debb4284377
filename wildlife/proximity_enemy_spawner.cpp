#include "wildlife/proximity_enemy_spawner.h"

const engine::ClassInfo& ProximityEnemySpawner::StaticInfo() {
    using S = ProximityEnemySpawner;
    static const engine::ClassInfo info = engine::ClassBuilder<S>("ProximityEnemySpawner")
                                              .field("eggPrefabs", &S::eggPrefabs)
                                              .field("myEgg", &S::myEgg)
                                              .field("isActive", &S::isActive)
                                              .field("myDinos", &S::myDinos)
                                              .field("spawnEgg", &S::spawnEgg)
                                              .field("mySpawnType", &S::mySpawnType)
                                              .field("maxFishToSpawn", &S::maxFishToSpawn)
                                              .build();
    return info;
}
