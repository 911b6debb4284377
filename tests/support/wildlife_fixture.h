#pragma once
// The default world with its pools filled and its spawners quiet, so a test
// hands out exactly the animals it wants and puts them where it wants.

#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "game_fixture.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_idle_behavior.h"

class WildlifeTest : public GameTest {
protected:
    void StartWild(const std::map<std::string, int>& saved = {}, uint32_t seed = 1) {
        StartGame(saved, seed);
        for (int i = 0; i < 600 && !sim->pools().spawningComplete; ++i) scene->Frame(kFrame);
        ASSERT_TRUE(sim->pools().spawningComplete);
        // Whatever a spawner near the start drew goes back; the spawners stay asleep.
        sim->pools().enemySpawnPointHolder->SetActive(false);
        sim->pools().fishSpawnPointHolder->SetActive(false);
        sim->pools().ReturnDinosaurs(std::vector<engine::GameObject*>(sim->pools().allEnemiesList));
    }

    SimManager::Dinosaurs& Pool(const std::string& kind) {
        for (auto* list : {&sim->pools().enemyDinosaurList, &sim->pools().snackFishList})
            for (auto& pool : *list)
                if (pool.dinoPrefab.root->name == kind) return pool;
        ADD_FAILURE() << "no pool of " << kind;
        return sim->pools().enemyDinosaurList.front();
    }

    // Hands out one animal of a kind through the pools, as a spawner would,
    // and puts it at `where` facing +Z.
    engine::GameObject* Spawn(const std::string& kind, engine::Vec3 where) {
        auto& enemies = sim->pools().enemyDinosaurList;
        SimManager::Dinosaurs& wanted = Pool(kind);
        std::vector<engine::GameObject*> got;
        if (&wanted >= &sim->pools().snackFishList.front() && &wanted <= &sim->pools().snackFishList.back()) {
            // Only the wanted record may give: the others look empty for a moment.
            std::vector<int> saved;
            for (auto& p : sim->pools().snackFishList) saved.push_back(p.amountInPool);
            for (auto& p : sim->pools().snackFishList)
                if (&p != &wanted) p.amountInPool = 0;
            for (int i = 0; i < 100 && got.empty(); ++i) got = sim->pools().GetSnackFish(1);
            for (size_t i = 0; i < saved.size(); ++i)
                if (&sim->pools().snackFishList[i] != &wanted) sim->pools().snackFishList[i].amountInPool = saved[i];
        } else {
            std::vector<SimManager::Dinosaurs> before = enemies;
            for (auto& p : enemies) {
                if (&p != &wanted) p.maxToSpawn = 1 << 20;
                else p.minToSpawn = p.maxToSpawn = 1;
            }
            for (int i = 0; i < 100 && got.empty(); ++i) got = sim->pools().GetDinosaurs();
            for (size_t i = 0; i < enemies.size(); ++i) {
                enemies[i].minToSpawn = before[i].minToSpawn;
                enemies[i].maxToSpawn = before[i].maxToSpawn;
            }
        }
        EXPECT_EQ(got.size(), 1u) << "could not hand out a " << kind;
        if (got.empty()) return nullptr;
        got[0]->transform.SetPosition(where);
        got[0]->transform.SetEulerAngles({0, 0, 0});
        return got[0];
    }

    static EnemyAggressiveScript* Fighter(engine::GameObject* animal) {
        return animal->GetComponent<EnemyAggressiveScript>();
    }
    static EnemyIdleBehavior* Wandering(engine::GameObject* animal) { return animal->GetComponent<EnemyIdleBehavior>(); }

    // The bear stands still at `where`, facing +Z.
    void PlaceBear(engine::Vec3 where) {
        bear->transform().SetPosition(where);
        bear->transform().SetEulerAngles({0, 0, 0});
        bear->myRigidbody->velocity = {0, 0, 0};
    }

    int Stored(const std::string& key) { return store.GetInt(key); }
};
