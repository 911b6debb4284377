// The river of the default world: its path, water and volumes, a salmon's
// whole trip down it, the bear's fish meal, and minutes of the river's own
// spawner feeding it.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/physics/overlap.h"
#include "wildlife/constant_enemy_spawner.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife/fish_script.h"
#include "wildlife/perimeter_detection_script.h"
#include "wildlife_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Within this distance a fish counts a path point as reached.
constexpr float kReach = 6;

bool Inside(const GameObject* volume, Vec3 point) {
    engine::WorldShape dot;
    dot.center = point;
    dot.radius = 0.01f;
    return engine::ShapesOverlap(volume->GetComponent<engine::Collider>()->worldShape(), dot);
}

int CountInside(const std::vector<GameObject*>& volumes, Vec3 point) {
    return static_cast<int>(
        std::count_if(volumes.begin(), volumes.end(), [&](const GameObject* v) { return Inside(v, point); }));
}

class RiverFishTest : public WildlifeTest {
protected:
    void SetUp() override { StartWild(); }

    const std::vector<GameObject*>& River() const { return sim->pools().riverPathPoints; }
    std::vector<GameObject*> Tagged(const std::string& tag) const { return scene->FindGameObjectsWithTag(tag); }

    // Points along the river's middle, about every half unit.
    std::vector<Vec3> AlongTheRiver() const {
        std::vector<Vec3> samples;
        for (size_t i = 1; i < River().size(); ++i) {
            Vec3 a = River()[i - 1]->transform.position(), b = River()[i]->transform.position();
            int steps = static_cast<int>(Vec3::Distance(a, b) * 2);
            for (int s = 0; s < steps; ++s) samples.push_back(Vec3::Lerp(a, b, static_cast<float>(s) / steps));
        }
        return samples;
    }

    // Draws from the snack pools, putting back whatever else comes first,
    // until `fish` is handed out; false if it never is.
    bool HandOutAgain(GameObject* fish, Vec3 where) {
        for (int i = 0; i < 200; ++i) {
            std::vector<GameObject*> got = sim->pools().GetSnackFish(1);
            if (got.empty()) continue;
            if (got[0] == fish) {
                fish->transform.SetPosition(where);
                return true;
            }
            sim->pools().ReturnSnackFish(got[0]);
        }
        return false;
    }

    std::vector<GameObject*> Salmon() {
        std::vector<GameObject*> all;
        for (auto& pool : sim->pools().snackFishList)
            for (GameObject* animal : pool.pooledDinos)
                if (animal->tag == "Fish") all.push_back(animal);
        return all;
    }
};

TEST_F(RiverFishTest, TheRiverRunsThroughWaterFromItsSpawnerToItsMouth) {
    // The river the renderer draws is the one the fish swim, point by point.
    GameObject* drawn = Object("RiverPath");
    ASSERT_EQ(River(), drawn->children());
    ASSERT_GE(River().size(), 2u);

    // The bear is in water anywhere along the river, and never in two volumes
    // at once: leaving either of two would end its stay in the water.
    std::vector<GameObject*> water = Tagged("Water");
    std::vector<Vec3> middle = AlongTheRiver();
    int wet = 0;
    for (Vec3 p : middle) {
        for (float across : {-4.0f, 0.0f, 4.0f})
            EXPECT_LE(CountInside(water, p + Vec3{across, 0, 0}), 1) << "two water volumes meet at " << p.x << ", " << p.z;
        if (CountInside(water, p) == 1) ++wet;
    }
    // Only the middle of each bend, where neighbouring volumes stop short of
    // each other, is dry.
    EXPECT_GE(wet, static_cast<int>(middle.size() * 0.95)) << "the river is dry in places";

    // Rapids across it, and a mouth that takes a fish in before it could
    // come to rest at the last point.
    std::vector<GameObject*> rapids = Tagged("JumpCollider");
    EXPECT_TRUE(std::any_of(middle.begin(), middle.end(), [&](Vec3 p) { return CountInside(rapids, p) > 0; }));
    Vec3 end = River().back()->transform.position(), beforeEnd = River()[River().size() - 2]->transform.position();
    Vec3 stillSwimming = end + (beforeEnd - end).Normalized() * (kReach + 1);
    EXPECT_EQ(CountInside(Tagged("AutoPooler"), stillSwimming), 1);

    // Fish enter at the head.
    auto* spawner = scene->FindComponent<ConstantEnemySpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(spawner->gameObject().IsDescendantOf(*sim->pools().fishSpawnPointHolder));
    EXPECT_LT(Vec3::Distance(spawner->transform().position(), River().front()->transform.position()), 2 * kReach);
}

TEST_F(RiverFishTest, EveryFishTemplateSwimsAndNoneCarriesTheAnimalBehaviours) {
    int fish = 0;
    for (const auto& t : scene->templates()) {
        if (t->tag != "Fish") continue;
        ++fish;
        SCOPED_TRACE(t->name);
        EXPECT_NE(t->GetComponent<FishScript>(), nullptr);
        EXPECT_NE(t->GetComponent<engine::Collider>(), nullptr);
        auto* body = t->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_GT(body->drag, 0) << "with no drag a fish would speed up for ever";
        EXPECT_EQ(t->GetComponentInChildren<EnemyBehaviorController>(), nullptr);
        EXPECT_EQ(t->GetComponentInChildren<EnemyIdleBehavior>(), nullptr);
        EXPECT_EQ(t->GetComponentInChildren<EnemyAggressiveScript>(), nullptr);
        EXPECT_EQ(t->GetComponentInChildren<EnemyEvasiveBehavior>(), nullptr);
        EXPECT_EQ(t->GetComponentInChildren<PerimeterDetectionScript>(), nullptr);
    }
    EXPECT_GT(fish, 0);
}

TEST_F(RiverFishTest, ASalmonSwimsTheWholeRiverLeapsAtEachRapidsAndIsParkedAtTheMouth) {
    GameObject* salmon = Spawn("Salmon", scene->FindComponent<ConstantEnemySpawner>()->transform().position());
    ASSERT_NE(salmon, nullptr);
    auto* script = salmon->GetComponent<FishScript>();
    auto* body = salmon->GetComponent<engine::Rigidbody>();
    std::vector<int> order;
    int leaps = 0;
    double start = scene->time().time;
    while (!sim->pools().IsParked(salmon) && scene->time().time - start < 300) {
        GameObject* heading = script->myTrack_Waypoint;
        float rising = body->velocity.y;
        scene->Frame(kFrame);
        // Landing takes the falling speed away too, but leaves it not rising.
        if (body->velocity.y - rising > 4 && body->velocity.y > 1) ++leaps;
        if (order.empty() || script->curWaypointIndex != order.back()) {
            if (!order.empty()) {
                EXPECT_LE(Vec3::Distance(salmon->transform.position(), heading->transform.position()), kReach);
            }
            order.push_back(script->curWaypointIndex);
        }
    }
    ASSERT_TRUE(sim->pools().IsParked(salmon)) << "still out after 300 s, heading for point " << script->curWaypointIndex;
    std::vector<int> everyPoint(River().size());
    for (size_t i = 0; i < everyPoint.size(); ++i) everyPoint[i] = static_cast<int>(i);
    EXPECT_EQ(order, everyPoint);
    EXPECT_EQ(leaps, static_cast<int>(Tagged("JumpCollider").size()));
    auto& first = sim->pools().snackFishList.front().pooledDinos;
    EXPECT_EQ(std::count(first.begin(), first.end(), salmon), 1);
}

TEST_F(RiverFishTest, AFishTheBearSwallowsStaysInItsMouthAndIsParkedHalfASecondLater) {
    PlaceBear({0, 0, 0});
    // Out of reach of the bear's detectors: the meal below is the only one.
    GameObject* salmon = Spawn("Salmon", {0, 0, 10});
    ASSERT_NE(salmon, nullptr);
    Advance(0.1);
    int eaten = Stored("DinosEaten");

    bear->EatFish(salmon);
    GameObject* mouth = bear->mouthTreatPosition;
    EXPECT_EQ(salmon->parent(), mouth);
    EXPECT_EQ(Stored("DinosEaten"), eaten + 1);
    Advance(0.45);
    EXPECT_FALSE(sim->pools().IsParked(salmon));
    EXPECT_LT(Vec3::Distance(salmon->transform.position(), mouth->transform.position()), 1e-3f);
    Advance(0.1);
    ASSERT_TRUE(sim->pools().IsParked(salmon));
    auto& first = sim->pools().snackFishList.front().pooledDinos;
    EXPECT_EQ(std::count(first.begin(), first.end(), salmon), 1);

    // Handed out again it is a whole fish: in the water, touching volumes,
    // and off down the river from its head.
    ASSERT_TRUE(HandOutAgain(salmon, {40, 0, 40}));
    Advance(1);
    EXPECT_FALSE(salmon->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(salmon->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(salmon->GetComponent<FishScript>()->myTrack_Waypoint, River().front());
    EXPECT_FALSE(sim->pools().IsParked(salmon));
}

TEST_F(RiverFishTest, TheRiverSpawnerFeedsItForMinutesWithoutLosingOrDoublingAnAnimal) {
    // Far from the pond, so only the river's own spawner draws.
    PlaceBear({0, 0, -150});
    std::vector<GameObject*> snacks;
    int pooled = 0;
    for (auto& pool : sim->pools().snackFishList) {
        snacks.insert(snacks.end(), pool.pooledDinos.begin(), pool.pooledDinos.end());
        pooled += pool.amountToPool;
    }
    ASSERT_EQ(static_cast<int>(snacks.size()), pooled);
    std::vector<GameObject*> salmon = Salmon();
    ASSERT_FALSE(salmon.empty());
    sim->pools().fishSpawnPointHolder->SetActive(true);

    int mostOut = 0;
    for (int second = 0; second < 240; ++second) {
        Advance(1);
        std::map<GameObject*, int> seen;
        for (auto& pool : sim->pools().snackFishList) {
            ASSERT_EQ(pool.amountInPool, static_cast<int>(pool.pooledDinos.size())) << "at " << second << " s";
            for (GameObject* animal : pool.pooledDinos) ++seen[animal];
        }
        int out = 0;
        for (GameObject* animal : snacks) {
            bool listed = std::count(sim->pools().allEnemiesList.begin(), sim->pools().allEnemiesList.end(), animal) == 1;
            ASSERT_EQ(seen[animal] + (listed ? 1 : 0), 1) << animal->name << " at " << second << " s";
            ASSERT_EQ(sim->pools().IsParked(animal), seen[animal] == 1) << animal->name << " at " << second << " s";
            if (listed) {
                ++out;
                ASSERT_EQ(animal->tag, "Fish") << "the river took " << animal->name;
            }
        }
        mostOut = std::max(mostOut, out);
    }
    EXPECT_EQ(mostOut, static_cast<int>(salmon.size())) << "the river never had every salmon at once";
    // Every salmon reached the mouth and was sent down the river again.
    for (GameObject* fish : salmon) EXPECT_GE(sim->pools().HandOutCount(fish), 2u) << fish->name;
}

}  // namespace
