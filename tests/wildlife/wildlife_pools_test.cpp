/*
 * Follows pooled animals through their life: parked at start-up, handed out live at the player's
 * level, returned, and drawn in groups by proximity spawners. The tests read the pool records and
 * allEnemiesList directly and compare them with the state of the animals themselves. Group draws
 * are random, so some tests rewrite minToSpawn and maxToSpawn to leave wolves as the only possible
 * draw, then repeat the draw. Delayed effects such as poison, sinking and the parking of a left
 * group are checked by advancing time past their due moment.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/collider.h"
#include "wildlife/proximity_enemy_spawner.h"
#include "wildlife_fixture.h"

using engine::GameObject;
using engine::Vec3;

class PoolsTest : public WildlifeTest {
protected:
    void SetUp() override { StartWild(); }

    // Every read of the count also compares it with the list; a mismatch fails the test but still
    // returns the count, so the caller's own check runs too.
    int Parked(const SimManager::Dinosaurs& pool) const {
        EXPECT_EQ(pool.amountInPool, static_cast<int>(pool.pooledDinos.size())) << "count and list disagree";
        return pool.amountInPool;
    }
    // Exactly one entry counts as listed, so an animal entered twice fails an EXPECT_TRUE just
    // like a missing one.
    bool Listed(GameObject* animal) const {
        return std::count(sim->pools().allEnemiesList.begin(), sim->pools().allEnemiesList.end(), animal) == 1;
    }
    // The named object must exist, as the result of the lookup is dereferenced at once.
    ProximityEnemySpawner* Spawner(const std::string& name) {
        return Object(name)->GetComponent<ProximityEnemySpawner>();
    }
};

TEST_F(PoolsTest, StartUpMakesEveryAnimalOnceWithANameOfItsOwn) {
    std::set<std::string> names;
    for (auto* list : {&sim->pools().enemyDinosaurList, &sim->pools().snackFishList})
        for (auto& pool : *list) {
            EXPECT_EQ(Parked(pool), pool.amountToPool) << pool.dinoPrefab.root->name;
            for (GameObject* animal : pool.pooledDinos) {
                EXPECT_TRUE(sim->pools().IsParked(animal));
                EXPECT_FALSE(animal->activeInHierarchy());
                // A set keeps equal names once, so a repeated name leaves it smaller than the
                // total counted below.
                names.insert(animal->name);
            }
        }
    EXPECT_TRUE(names.count("Wolf 1") && names.count("Wolf 9") && names.count("Salmon 8"));
    size_t total = 0;
    for (auto* list : {&sim->pools().enemyDinosaurList, &sim->pools().snackFishList})
        for (auto& pool : *list) total += pool.pooledDinos.size();
    EXPECT_EQ(names.size(), total) << "two instances share a name";
    EXPECT_TRUE(sim->pools().allEnemiesList.empty());
}

TEST_F(PoolsTest, HandedOutAnimalIsLiveScaledAndListed) {
    // Set before the spawn, because health and damage are expected to be scaled at the moment of
    // handing out.
    sim->levels().curLevel = 10;
    GameObject* wolf = Spawn("Wolf", {10, 0, 10});
    ASSERT_NE(wolf, nullptr);
    EXPECT_TRUE(wolf->activeInHierarchy());
    EXPECT_EQ(wolf->parent(), nullptr);
    EXPECT_TRUE(Listed(wolf));
    float s = wolf->transform.localScale.x;
    EXPECT_GE(s, 1.2f);
    EXPECT_LE(s, 1.5f);
    EXPECT_FALSE(wolf->GetComponent<engine::Collider>()->isTrigger);
    // Even the first time it is handed out, it comes at the player's level.
    // At level 10: 3.25 times the base health, twice the base damage.
    EXPECT_EQ(Fighter(wolf)->maxHealth, static_cast<int>(std::ceil(3.25f * static_cast<float>(Fighter(wolf)->initHealth))));
    EXPECT_EQ(Fighter(wolf)->curAttackDamage, 2 * Fighter(wolf)->attackDamage);
    // One of the nine wolves is out.
    EXPECT_EQ(Parked(Pool("Wolf")), 8);
}

TEST_F(PoolsTest, GroupSizeAndEligibility) {
    // Only the wolves can give; 2 to 3 of them, and only while 3 are parked.
    for (auto& p : sim->pools().enemyDinosaurList)
        if (p.dinoPrefab.root->name != "Wolf") p.maxToSpawn = 1000;
    auto& wolves = Pool("Wolf");
    wolves.minToSpawn = 2;
    wolves.maxToSpawn = 3;
    std::set<size_t> sizes;
    int empty = 0;
    // Each group goes back before the next draw, so all nine wolves are parked every time. Sixty
    // rounds give both sizes and the empty result ample chance to turn up.
    for (int i = 0; i < 60; ++i) {
        std::vector<GameObject*> group = sim->pools().GetDinosaurs();
        if (group.empty()) ++empty;
        else sizes.insert(group.size());
        sim->pools().ReturnDinosaurs(group);
    }
    EXPECT_EQ(sizes, (std::set<size_t>{2, 3}));
    // The scan never wraps round to the wolves from a later record.
    EXPECT_GT(empty, 0);

    std::vector<GameObject*> out;
    // Seven of nine out leaves 2 parked: enough for the minimum of 2, but below the maximum of 3
    // that decides eligibility.
    for (int i = 0; i < 7; ++i) out.push_back(Spawn("Wolf", {40, 0, 40}));
    ASSERT_EQ(Parked(wolves), 2);
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(sim->pools().GetDinosaurs().empty()) << "2 parked cannot make a group of up to 3";
    sim->pools().ReturnDinosaur(out.back());
    std::vector<GameObject*> group;
    // A draw may come up empty even with the wolves eligible, so it is repeated until one gives a
    // group.
    for (int i = 0; i < 30 && group.empty(); ++i) group = sim->pools().GetDinosaurs();
    EXPECT_GE(group.size(), 2u) << "3 parked is enough";
}

TEST_F(PoolsTest, ReturnsAreIdempotentAndSnacksGoToTheFirstSnackPool) {
    GameObject* wolf = Spawn("Wolf", {5, 0, 5});
    sim->pools().ReturnDinosaur(wolf);
    sim->pools().ReturnDinosaur(wolf);
    // The same animal twice in one list must also be harmless.
    sim->pools().ReturnDinosaurs({wolf, wolf});
    EXPECT_EQ(Parked(Pool("Wolf")), 9);
    EXPECT_EQ(std::count(Pool("Wolf").pooledDinos.begin(), Pool("Wolf").pooledDinos.end(), wolf), 1);
    EXPECT_FALSE(Listed(wolf));
    EXPECT_TRUE(sim->pools().IsParked(wolf));
    EXPECT_EQ(wolf->transform.position(), (Vec3{0, 0, 0}));

    GameObject* duck = Spawn("Duck", {5, 0, 5});
    ASSERT_NE(duck, nullptr);
    EXPECT_EQ(Parked(Pool("Duck")), 5);
    sim->pools().ReturnSnackFish(duck);
    sim->pools().ReturnSnackFish(duck);
    // The duck's own pool stays one short, because the duck now lies in the rabbits' pool, where
    // two returns count it once.
    EXPECT_EQ(Parked(Pool("Duck")), 5);
    EXPECT_EQ(Parked(Pool("Rabbit")), 9);
}

TEST_F(PoolsTest, NothingScheduledOnAnAnimalReachesItInThePool) {
    GameObject* wolf = Spawn("Wolf", {30, 0, 30});
    EnemyAggressiveScript* fighter = Fighter(wolf);
    fighter->Bitten(1, true, false);  // poisoned: a tick every 0.3 s
    // Just past the first 0.3 s tick, so the poison is already running when the wolf is parked.
    Advance(0.35);
    sim->pools().ReturnDinosaur(wolf);
    // Taken after the return; the 30 s that follow would hold about 100 more ticks if the poison
    // went on.
    int health = fighter->curHealth;
    int kills = Stored("DinosDefeated");
    Advance(30);
    EXPECT_EQ(fighter->curHealth, health);
    // The sum is compared with the defeated count alone, so this also requires that nothing has
    // been counted as eaten so far.
    EXPECT_EQ(Stored("DinosEaten") + Stored("DinosDefeated"), kills);

    // Killed, then parked early (eaten); its own sinking and return 20 s
    // later must not park it a second time, nor the new life it has by then.
    wolf = Spawn("Wolf", {30, 0, 30});
    Fighter(wolf)->Bitten(100000, false, true);
    ASSERT_TRUE(Fighter(wolf)->dead);
    sim->vitals().EatEnemy(wolf);
    EXPECT_EQ(Parked(Pool("Wolf")), 9);
    // With nine parked, at most nine spawns bring this very wolf out again, whatever order the
    // pool hands them out in.
    for (int i = 0; i < 9 && !wolf->activeSelf(); ++i) Spawn("Wolf", {30, 0, 30});
    ASSERT_TRUE(wolf->activeInHierarchy());
    // Beyond the 20 s at which the first life's return was due.
    Advance(25);
    EXPECT_TRUE(wolf->activeInHierarchy()) << "an old timer parked the wolf's new life";
    EXPECT_FALSE(Fighter(wolf)->dead);
}

TEST_F(PoolsTest, SpawnerHoldsItsGroupWhileThePlayerIsNearAndParksItTenSecondsAfter) {
    sim->pools().enemySpawnPointHolder->SetActive(true);
    ProximityEnemySpawner* spawner = Spawner("EnemySpawnPoint0");
    Vec3 spot = spawner->transform().position();
    PlaceBear(spot + Vec3{10, 0, 0});
    Advance(0.1);
    ASSERT_TRUE(spawner->isActive);
    std::vector<GameObject*> group = spawner->myDinos;
    ASSERT_FALSE(group.empty());
    for (GameObject* animal : group) {
        Vec3 p = animal->transform.position();
        // The group is scattered around the spot, at most 6 units off on each ground axis.
        EXPECT_LE(std::abs(p.x - spot.x), 6.0f);
        EXPECT_LE(std::abs(p.z - spot.z), 6.0f);
        EXPECT_EQ(Wandering(animal)->initPosition, spot) << "home is the spot, not where it was put";
    }
    ASSERT_NE(spawner->myEgg, nullptr);
    GameObject* egg = spawner->myEgg;
    EXPECT_TRUE(egg->activeInHierarchy());

    // Away for 9 s and back: the same group.
    PlaceBear({0, 0, 0});
    // One second short of the 10 s parking delay.
    Advance(9);
    PlaceBear(spot + Vec3{10, 0, 0});
    // Now 14 s since the player left, so the group is still out only if coming back cancelled the
    // parking.
    Advance(5);
    EXPECT_EQ(spawner->myDinos, group);
    for (GameObject* animal : group) EXPECT_TRUE(animal->activeInHierarchy());

    // Away for good: parked 10 s later, egg hidden; back again: a new draw, same egg.
    PlaceBear({0, 0, 0});
    Advance(10.1);
    EXPECT_FALSE(spawner->isActive);
    for (GameObject* animal : group) EXPECT_TRUE(sim->pools().IsParked(animal));
    EXPECT_FALSE(egg->activeSelf());
    PlaceBear(spot + Vec3{10, 0, 0});
    Advance(0.1);
    EXPECT_TRUE(spawner->isActive);
    EXPECT_EQ(spawner->myEgg, egg);
    EXPECT_TRUE(egg->activeSelf());
}

TEST_F(PoolsTest, SpiderNestPutsItsAnimalsExactlyOnTheSpot) {
    sim->pools().enemySpawnPointHolder->SetActive(true);
    ProximityEnemySpawner* nest = Spawner("EnemySpawnPoint6");
    ASSERT_EQ(nest->mySpawnType, SpawnerType::spider);
    Vec3 spot = nest->transform().position();
    PlaceBear(spot + Vec3{10, 0, 0});
    // Called directly, without waiting for the spawner to notice the bear.
    nest->ActivateSpawner();
    for (GameObject* animal : nest->myDinos) {
        EXPECT_FLOAT_EQ(animal->transform.position().x, spot.x);
        EXPECT_FLOAT_EQ(animal->transform.position().z, spot.z);
    }
}

TEST_F(PoolsTest, SpawnerDoesNotTakeBackAnAnimalThatJoinedAnotherGroup) {
    ProximityEnemySpawner* first = Spawner("EnemySpawnPoint0");
    ProximityEnemySpawner* second = Spawner("EnemySpawnPoint1");
    // Only one wolf can be out at a time.
    for (auto& p : sim->pools().enemyDinosaurList)
        if (p.dinoPrefab.root->name != "Wolf") p.maxToSpawn = 1000;
    auto& wolves = Pool("Wolf");
    // A group of exactly nine takes every wolf, leaving none parked.
    wolves.minToSpawn = wolves.maxToSpawn = 9;
    for (int i = 0; i < 100 && first->myDinos.empty(); ++i) {
        // Cleared before each try, since an activation whose draw came up empty must not block the
        // next one.
        first->isActive = false;
        first->ActivateSpawner();
    }
    ASSERT_EQ(first->myDinos.size(), 9u);
    GameObject* wolf = first->myDinos[0];
    sim->pools().ReturnDinosaur(wolf);  // killed and parked by itself
    // The returned wolf is the only one parked, so a group of one must be that wolf.
    wolves.minToSpawn = wolves.maxToSpawn = 1;
    for (int i = 0; i < 100 && second->myDinos.empty(); ++i) {
        second->isActive = false;
        second->ActivateSpawner();
    }
    ASSERT_EQ(second->myDinos, std::vector<GameObject*>{wolf});

    first->BeginDeactivation();
    Advance(10.1);
    EXPECT_FALSE(sim->pools().IsParked(wolf)) << "the first spawner parked the second one's wolf";
    EXPECT_TRUE(Listed(wolf));
    // The other eight went back with the first group; only the second spawner's wolf is out.
    EXPECT_EQ(Parked(wolves), 8);
}

TEST_F(PoolsTest, RestartPutsEveryAnimalBackHomeAndIdle) {
    GameObject* wolf = Spawn("Wolf", {20, 0, 20});
    // Home differs from the spawn place, so ending at 25, 25 shows the reset moved the wolf there.
    Wandering(wolf)->initPosition = {25, 0, 25};
    wolf->GetComponent<EnemyBehaviorController>()->React();
    ASSERT_TRUE(Fighter(wolf)->enabled());
    sim->flow().ResetGame();
    EXPECT_FALSE(Fighter(wolf)->enabled());
    EXPECT_TRUE(Wandering(wolf)->enabled());
    EXPECT_FLOAT_EQ(wolf->transform.position().x, 25);
    EXPECT_FLOAT_EQ(wolf->transform.position().z, 25);
    EXPECT_TRUE(Listed(wolf)) << "animals stay handed out";
}
