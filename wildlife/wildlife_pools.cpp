// The wildlife pools: every animal is made once at start-up, parked inactive
// under the pool holder, handed out by the spawners and parked again.
//
// An animal is parked exactly when it hangs under the pool holder; handed-out
// animals are always at the top of the scene. Returns are checked against
// that, so a second return of the same animal (a carcass that was eaten and
// later reached its own return, a spawner parking a member that was already
// back) changes nothing.

#include <algorithm>
#include <map>
#include <string>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "wildlife/proximity_enemy_spawner.h"
#include "wildlife/wildlife_pools.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_idle_behavior.h"

namespace {

// Animals closer than this to the bear hear its roar.
constexpr float kRoarReach = 20;

// Hand-out scale ranges: fighters come a little larger than small prey.
constexpr float kAnimalScaleMin = 1.2f, kAnimalScaleMax = 1.5f;
constexpr float kSnackScaleMin = 1.0f, kSnackScaleMax = 1.5f;

void MakeSolid(engine::GameObject* animal) {
    if (auto* body = animal->GetComponent<engine::Collider>()) body->isTrigger = false;
}

void MakeDynamic(engine::GameObject* animal) {
    if (auto* rb = animal->GetComponent<engine::Rigidbody>()) rb->isKinematic = false;
}

void ScaleLevel(engine::GameObject* animal, int curLevel) {
    if (auto* fighter = animal->GetComponent<EnemyAggressiveScript>()) fighter->UpdateStatsForLevel(curLevel);
}

}  // namespace

engine::Routine WildlifePools::SpawnEnemyPool() {
    // One instance per short wait spreads the creation over the first frames.
    bool waited = false;
    // Each instance gets a name of its own ("Wolf 3"), so that it can be told
    // apart and reached by name.
    std::map<std::string, int> madeOfKind;
    for (std::vector<Dinosaurs>* pools : {&enemyDinosaurList, &snackFishList}) {
        for (size_t r = 0; r < pools->size(); ++r) {
            for (int n = 0; n < (*pools)[r].amountToPool; ++n) {
                // Re-read the record each time: the wait below lets other code run.
                Dinosaurs& pool = (*pools)[r];
                // Made straight under the (inactive) holder, so a new animal
                // does not wake for a moment at the origin.
                engine::GameObject* animal =
                    scene().Instantiate(pool.dinoPrefab, {0, 0, 0}, engine::Quat::Identity(), dinoPoolHolder);
                if (animal) {
                    animal->name += " " + std::to_string(++madeOfKind[animal->name]);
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

bool WildlifePools::IsParked(const engine::GameObject* animal) const {
    return animal && animal->parent() == dinoPoolHolder;
}

unsigned WildlifePools::HandOutCount(const engine::GameObject* animal) const {
    auto it = handOuts_.find(animal);
    return it == handOuts_.end() ? 0 : it->second;
}

void WildlifePools::HandOut(Dinosaurs& pool, float minScale, float maxScale, std::vector<engine::GameObject*>& group) {
    engine::GameObject* animal = pool.pooledDinos.front();
    pool.pooledDinos.erase(pool.pooledDinos.begin());
    --pool.amountInPool;
    ++handOuts_[animal];
    animal->SetParent(nullptr);
    float s = scene().random().Range(minScale, maxScale);
    animal->transform.localScale = {s, s, s};
    group.push_back(animal);
    allEnemiesList.push_back(animal);
}

std::vector<engine::GameObject*> WildlifePools::GetDinosaurs() {
    std::vector<engine::GameObject*> group;
    if (enemyDinosaurList.empty()) return group;
    engine::Random& random = scene().random();
    // The scan runs forward from a random record and does not wrap around.
    size_t r = static_cast<size_t>(random.Range(0, static_cast<int>(enemyDinosaurList.size())));
    while (r < enemyDinosaurList.size() && enemyDinosaurList[r].amountInPool < enemyDinosaurList[r].maxToSpawn) ++r;
    if (r == enemyDinosaurList.size()) return group;
    Dinosaurs& pool = enemyDinosaurList[r];
    int size = random.Range(pool.minToSpawn, pool.maxToSpawn + 1);
    for (int i = 0; i < size && !pool.pooledDinos.empty(); ++i) {
        engine::GameObject* animal = pool.pooledDinos.front();
        animal->SetActive(true);
        ScaleLevel(animal, animalLevel());
        MakeSolid(animal);
        if (animal->tag == "Snack") {
            MakeDynamic(animal);
            if (auto* body = animal->GetComponent<engine::Collider>()) body->SetEnabled(true);
        }
        HandOut(pool, kAnimalScaleMin, kAnimalScaleMax, group);
    }
    return group;
}

std::vector<engine::GameObject*> WildlifePools::GetSnackFish(int numToSpawn) {
    std::vector<engine::GameObject*> group;
    engine::Random& random = scene().random();
    for (int n = 0; n < numToSpawn && !snackFishList.empty(); ++n) {
        size_t r = static_cast<size_t>(random.Range(0, static_cast<int>(snackFishList.size())));
        while (r < snackFishList.size() && snackFishList[r].amountInPool < 1) ++r;
        if (r == snackFishList.size()) break;
        Dinosaurs& pool = snackFishList[r];
        // amountInPool follows the list; an emptied list with a stale count
        // from the data would otherwise be read past its end.
        if (pool.pooledDinos.empty()) break;
        engine::GameObject* animal = pool.pooledDinos.front();
        animal->SetActive(true);
        MakeSolid(animal);
        if (animal->tag == "Snack" || animal->tag == "Fish") MakeDynamic(animal);
        else ScaleLevel(animal, animalLevel());
        HandOut(pool, kSnackScaleMin, kSnackScaleMax, group);
    }
    return group;
}

void WildlifePools::Park(engine::GameObject* animal, Dinosaurs& pool) {
    scene().tweens().StopAll(animal);
    if (auto* body = animal->GetComponent<engine::Collider>()) body->SetEnabled(true);
    // A carcass stops being a body while it sinks.
    if (auto* rb = animal->GetComponent<engine::Rigidbody>()) rb->SetEnabled(true);
    animal->SetActive(false);
    // Nothing an animal scheduled while it was out may reach it in the pool:
    // no poison tick, no second kill, no second parking. Whatever behaviour
    // is on starts its own timers again when the animal is handed out.
    for (const auto& c : animal->components()) c->CancelInvoke();
    animal->SetParent(dinoPoolHolder);
    animal->transform.SetPosition({0, 0, 0});
    pool.pooledDinos.push_back(animal);
    ++pool.amountInPool;
    auto it = std::find(allEnemiesList.begin(), allEnemiesList.end(), animal);
    if (it != allEnemiesList.end()) allEnemiesList.erase(it);
}

void WildlifePools::ReturnDinosaur(engine::GameObject* go) {
    if (!go || IsParked(go)) return;
    auto* controller = go->GetComponent<EnemyBehaviorController>();
    if (!controller) {
        engine::log::Warning("ReturnDinosaur: " + go->name + " has no behaviour controller; left where it is");
        return;
    }
    std::vector<Dinosaurs>& pools = controller->myEnemyType == EnemyType::fish ? snackFishList : enemyDinosaurList;
    if (controller->enemyIndex < 0 || static_cast<size_t>(controller->enemyIndex) >= pools.size()) {
        engine::log::Warning("ReturnDinosaur: " + go->name + " names pool " + std::to_string(controller->enemyIndex) +
                             ", which does not exist; left where it is");
        return;
    }
    Park(go, pools[static_cast<size_t>(controller->enemyIndex)]);
}

void WildlifePools::ReturnDinosaurs(const std::vector<engine::GameObject*>& dinoList) {
    for (engine::GameObject* go : dinoList) ReturnDinosaur(go);
}

void WildlifePools::ReturnSnackFish(engine::GameObject* go) {
    // Always the first snack pool, whichever pool the animal came from.
    if (!go || IsParked(go) || snackFishList.empty()) return;
    Park(go, snackFishList.front());
}

void WildlifePools::ResetDinosaurs() {
    // A copy: going idle hides the target panel, which may touch the list.
    std::vector<engine::GameObject*> out = allEnemiesList;
    for (engine::GameObject* animal : out) {
        if (animal->tag == "Fish") continue;
        if (auto* fighter = animal->GetComponent<EnemyAggressiveScript>()) fighter->ReturnToIdle();
        if (auto* idle = animal->GetComponent<EnemyIdleBehavior>()) idle->ResetState();
    }
}

engine::Routine WildlifePools::ReactByDistance() {
    engine::GameObject* theBear = bear.get();
    if (!theBear) co_return;
    engine::Vec3 at = theBear->transform.position();
    // A copy: a reaction may change which animals are listed.
    std::vector<engine::GameObject*> animals = allEnemiesList;
    for (engine::GameObject* animal : animals) {
        if (engine::Vec3::Distance(at, animal->transform.position()) >= kRoarReach || animal->tag == "Fish") continue;
        if (auto* controller = animal->GetComponent<EnemyBehaviorController>()) controller->React();
    }
    co_return;
}

void WildlifePools::ForgetAnimal(engine::GameObject* animal) {
    auto it = std::find(allEnemiesList.begin(), allEnemiesList.end(), animal);
    if (it != allEnemiesList.end()) allEnemiesList.erase(it);
}

const engine::RecordInfo<WildlifePools::Dinosaurs>& WildlifePools::Dinosaurs::Fields() {
    using D = Dinosaurs;
    static const auto info = engine::RecordInfo<D>{}
                                 .field("dinoPrefab", &D::dinoPrefab)
                                 .field("minToSpawn", &D::minToSpawn)
                                 .field("maxToSpawn", &D::maxToSpawn)
                                 .field("amountToPool", &D::amountToPool)
                                 .field("amountInPool", &D::amountInPool)
                                 .field("pooledDinos", &D::pooledDinos);
    return info;
}

const engine::ClassInfo& WildlifePools::StaticInfo() {
    using W = WildlifePools;
    static const engine::ClassInfo info = engine::ClassBuilder<W>("WildlifePools")
        .field("dinoPoolHolder", &W::dinoPoolHolder)
        .field("enemyDinosaurList", &W::enemyDinosaurList)
        .field("snackFishList", &W::snackFishList)
        .field("fishSpawnPointHolder", &W::fishSpawnPointHolder)
        .field("enemySpawnPointHolder", &W::enemySpawnPointHolder)
        .field("enemySpawnPoints", &W::enemySpawnPoints)
        .field("allEnemiesList", &W::allEnemiesList)
        .field("riverPathPoints", &W::riverPathPoints)
        .field("spawningComplete", &W::spawningComplete)
        .method("SpawnEnemyPool", &W::SpawnEnemyPool)
        .method("ReactByDistance", &W::ReactByDistance)
        .method("ResetDinosaurs", &W::ResetDinosaurs)
        .build();
    return info;
}

void WildlifePools::Awake() { scene().parts().Provide(this); }
