/*
 * Draws a group of animals from the pools when a SpawnEnabler volume enters, places them around
 * the spawner, and gives them back 10 s after the volume leaves. Entry runs ActivateSpawner; exit
 * runs BeginDeactivation, which tells the group to return to base and schedules DeactivateSpawner.
 * isActive stays true through that wait, so coming back in time cancels the parking and draws
 * nothing new. myDinos and myDinoHandOuts_ run in parallel and together tell which animals still
 * belong to this group.
 */
#include "wildlife/proximity_enemy_spawner.h"

#include "engine/collider.h"
#include "engine/scene.h"
#include "wildlife/wildlife_pools.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_idle_behavior.h"
#include "wildlife/scatter.h"

const engine::ClassInfo& ProximityEnemySpawner::StaticInfo() {
    using S = ProximityEnemySpawner;
    static const engine::ClassInfo info = engine::ClassBuilder<S>("ProximityEnemySpawner")
                                              .field("myTransform", &S::myTransform)
                                              .field("eggPrefabs", &S::eggPrefabs)
                                              .field("myEgg", &S::myEgg)
                                              .field("isActive", &S::isActive)
                                              .field("myDinos", &S::myDinos)
                                              .field("spawnEgg", &S::spawnEgg)
                                              .field("mySpawnType", &S::mySpawnType)
                                              .field("maxFishToSpawn", &S::maxFishToSpawn)
                                              .method("ActivateSpawner", &S::ActivateSpawner)
                                              .method("BeginDeactivation", &S::BeginDeactivation)
                                              .method("DeactivateSpawner", &S::DeactivateSpawner)
                                              .build();
    return info;
}

void ProximityEnemySpawner::Start() { myTransform = &gameObject(); }

void ProximityEnemySpawner::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag == "SpawnEnabler") ActivateSpawner();
}

void ProximityEnemySpawner::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().tag == "SpawnEnabler") BeginDeactivation();
}

void ProximityEnemySpawner::ActivateSpawner() {
    // Back within the 10 s: the same group stays.
    if (isActive) {
        CancelInvoke(&ProximityEnemySpawner::DeactivateSpawner);
        return;
    }
    isActive = true;
    WildlifePools& sim = *scene().parts().Find<WildlifePools>();
    engine::Random& random = scene().random();
    if (mySpawnType == SpawnerType::fish)
        myDinos = sim.GetSnackFish(random.Range(maxFishToSpawn / 2, maxFishToSpawn));
    else
        myDinos = sim.GetDinosaurs();
    myDinoHandOuts_.clear();
    // Taken right after the draw, in the same order, so that index i means the same animal in both
    // lists.
    for (engine::GameObject* member : myDinos) myDinoHandOuts_.push_back(sim.HandOutCount(member));

    engine::Vec3 home = transform().position();
    for (engine::GameObject* member : myDinos) {
        // Spiders wait exactly on their spot; the others scatter around it
        // but remember the spot as home.
        member->transform.SetPosition(mySpawnType == SpawnerType::spider ? home : ScatterAround(home, random));
        if (mySpawnType != SpawnerType::fish)
            if (auto* idle = member->GetComponent<EnemyIdleBehavior>()) idle->initPosition = home;
        member->transform.SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
    }

    if (!spawnEgg) return;
    // The egg is made once and then only hidden and shown, so later activations bring back the
    // same one.
    if (!myEgg) {
        if (eggPrefabs.empty()) return;
        int pick = random.Range(0, static_cast<int>(eggPrefabs.size()));
        myEgg = scene().Instantiate(eggPrefabs[static_cast<size_t>(pick)], home, engine::Quat::Identity());
    } else {
        myEgg->SetActive(true);
    }
}

std::vector<engine::GameObject*> ProximityEnemySpawner::CurrentMembers() const {
    const WildlifePools& sim = *scene().parts().Find<WildlifePools>();
    std::vector<engine::GameObject*> members;
    // The parked test alone would not do: a member drawn at count 3, eaten, parked and handed to
    // another spawner is out again, but at count 4, so it is left out here.
    for (size_t i = 0; i < myDinos.size() && i < myDinoHandOuts_.size(); ++i)
        if (!sim.IsParked(myDinos[i]) && sim.HandOutCount(myDinos[i]) == myDinoHandOuts_[i])
            members.push_back(myDinos[i]);
    return members;
}

void ProximityEnemySpawner::BeginDeactivation() {
    for (engine::GameObject* member : CurrentMembers())
        if (auto* controller = member->GetComponent<EnemyBehaviorController>()) controller->ReturnToBase(&gameObject());
    Invoke(&ProximityEnemySpawner::DeactivateSpawner, 10.0f);
}

void ProximityEnemySpawner::DeactivateSpawner() {
    isActive = false;
    WildlifePools& sim = *scene().parts().Find<WildlifePools>();
    // Worked out afresh, since members may have been killed or eaten during the 10 s wait.
    std::vector<engine::GameObject*> members = CurrentMembers();
    if (mySpawnType == SpawnerType::fish)
        for (engine::GameObject* member : members) sim.ReturnSnackFish(member);
    else
        sim.ReturnDinosaurs(members);
    // With both lists empty, a further call finds no members to park.
    myDinos.clear();
    myDinoHandOuts_.clear();
    if (spawnEgg && myEgg) myEgg->SetActive(false);
}
