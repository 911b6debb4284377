// The restart after the bear's death: back at the den (or the spawn point),
// with fresh needs, the family around it and the animals calm.

#include "engine/scene.h"
#include "family/mate_behavior_controller.h"
#include "game/sim_manager.h"
#include "player/bear_vitals.h"
#include "player/player_controller.h"
#include "wildlife/wildlife_pools.h"

void SimManager::ResetGame() {
    engine::Transform& bear = vitals().curPlayer->transform();
    engine::Random& random = scene().random();

    // 1
    if (denIsDiscovered) {
        bear.SetPosition(denCenterTransform->transform.position());
        bear.SetEulerAngles({0, 90, 0});
    } else {
        bear.SetPosition(playerSpawnPoint->transform.position());
    }
    // 2 and 3
    vitals().curPlayer->ResetState();
    LoseTarget();
    // 4 and 5
    vitals().RestartNeeds();
    // 6
    UpdateStatsPanel();
    // 7 and 8: the family gathers around the bear again.
    engine::Vec3 b = bear.position();
    auto nearBear = [&] {
        return engine::Vec3{random.Range(b.x - 4, b.x + 4), b.y, random.Range(b.z - 4, b.z + 4)};
    };
    if (mateIsBonded) {
        for (GameObject* candidate : mateAnimals) {
            auto* controller = candidate->GetComponent<MateBehaviorController>();
            if (!controller || !controller->isBonded) continue;
            candidate->transform.SetPosition(nearBear());
            controller->SetDenMode(false);
        }
    }
    if (hasPup1 && pup1Animal) pup1Animal->transform.SetPosition(nearBear());
    if (hasPup2 && pup2Animal) pup2Animal->transform.SetPosition(nearBear());
    // 9
    pools().ResetDinosaurs();
}
