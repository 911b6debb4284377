#include "wildlife/constant_enemy_spawner.h"

#include "engine/scene.h"
#include "wildlife/wildlife_pools.h"
#include "wildlife/fish_script.h"
#include "wildlife/scatter.h"

namespace {

// Seconds between two batches.
constexpr float kMinBatchGap = 1, kMaxBatchGap = 3;

}  // namespace

const engine::ClassInfo& ConstantEnemySpawner::StaticInfo() {
    using S = ConstantEnemySpawner;
    static const engine::ClassInfo info = engine::ClassBuilder<S>("ConstantEnemySpawner")
                                              .field("myTransform", &S::myTransform)
                                              .field("mySpawnType", &S::mySpawnType)
                                              .field("maxFishToSpawn", &S::maxFishToSpawn)
                                              .method("SpawnAnimals", &S::SpawnAnimals)
                                              .build();
    return info;
}

void ConstantEnemySpawner::Start() {
    myTransform = &gameObject();
    ScheduleNext();
}

void ConstantEnemySpawner::ScheduleNext() {
    Invoke(&ConstantEnemySpawner::SpawnAnimals, scene().random().Range(kMinBatchGap, kMaxBatchGap));
}

void ConstantEnemySpawner::SpawnAnimals() {
    engine::Random& random = scene().random();
    std::vector<engine::GameObject*> batch;
    if (mySpawnType == SpawnerType::fish)
        batch = scene().parts().Find<WildlifePools>()->GetSnackFish(random.Range(maxFishToSpawn / 2, maxFishToSpawn));
    engine::Vec3 spot = transform().position();
    for (engine::GameObject* fish : batch) {
        // The snack pools hold land prey too, which has no way back from the
        // river by itself: released here it would stay out for good and the
        // pond would never see it again.
        if (!fish->GetComponent<FishScript>()) {
            scene().parts().Find<WildlifePools>()->ReturnSnackFish(fish);
            continue;
        }
        fish->transform.SetPosition(ScatterAround(spot, random));
        fish->transform.SetEulerAngles({0, 0, 0});
    }
    ScheduleNext();
}
