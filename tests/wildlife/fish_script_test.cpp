// River fish in a small scene of their own: a path of points, the river's
// volumes, and a game state holding two snack pools.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "game/sim_manager.h"
#include "wildlife/fish_script.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kReach = 6;

class RiverScene {
public:
    // A power of two, so that frames add up to whole seconds exactly.
    static constexpr float kFrame = 1.0f / 64;

    explicit RiverScene(uint32_t seed = 3) : scene(store, seed) {
        physics.Attach(scene);
        GameObject* gameState = scene.CreateObject("GameState");
        sim = gameState->AddComponent<SimManager>();
        // Only the pools and the path are used; its own start-up needs a whole world.
        sim->SetEnabled(false);
        sim->pools().dinoPoolHolder = scene.CreateObject("PoolHolder");
        sim->pools().dinoPoolHolder->SetActive(false);
        sim->pools().snackFishList.resize(2);
        SimManager::instance = sim;
    }
    ~RiverScene() { SimManager::instance = nullptr; }

    void Path(const std::vector<Vec3>& points) {
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* point = scene.CreateObject("RiverPoint" + std::to_string(i));
            point->transform.SetPosition(points[i]);
            sim->pools().riverPathPoints.push_back(point);
        }
    }

    // A fish parked in a snack record, the way the pools keep it.
    GameObject* Fish(size_t record = 0) {
        GameObject* fish = scene.CreateObject("Salmon " + std::to_string(++made_), sim->pools().dinoPoolHolder);
        fish->tag = "Fish";
        engine::Rigidbody* body = fish->AddComponent<engine::Rigidbody>();
        // No ground here: the fish swims level.
        body->useGravity = false;
        body->mass = 0.7f;
        body->drag = 0.3f;
        fish->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        fish->AddComponent<FishScript>();
        sim->pools().snackFishList[record].pooledDinos.push_back(fish);
        ++sim->pools().snackFishList[record].amountInPool;
        return fish;
    }

    GameObject* Volume(const std::string& tag, Vec3 where, Vec3 size) {
        GameObject* volume = scene.CreateObject(tag + std::to_string(++made_));
        volume->tag = tag;
        volume->transform.SetPosition(where);
        auto* box = volume->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return volume;
    }

    void Wake() {
        scene.Awaken();
        scene.Frame(kFrame);
    }

    // Hands out the next parked fish as a spawner would, at `where`.
    GameObject* Release(Vec3 where) {
        // The pools' scan starts at a random record and does not wrap round.
        std::vector<GameObject*> got;
        for (int i = 0; i < 100 && got.empty(); ++i) got = sim->pools().GetSnackFish(1);
        EXPECT_EQ(got.size(), 1u);
        if (got.empty()) return nullptr;
        got[0]->transform.SetPosition(where);
        got[0]->transform.SetEulerAngles({0, 0, 0});
        return got[0];
    }

    void Advance(double seconds) {
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
    }

    int ParkedIn(size_t record, const GameObject* fish) const {
        const auto& list = sim->pools().snackFishList[record].pooledDinos;
        return static_cast<int>(std::count(list.begin(), list.end(), fish));
    }

    static FishScript& Script(GameObject* fish) { return *fish->GetComponent<FishScript>(); }
    static engine::Rigidbody& Body(GameObject* fish) { return *fish->GetComponent<engine::Rigidbody>(); }

    engine::MemoryStore store;
    // Before the scene, so that it outlives the scene's colliders.
    engine::PhysicsWorld physics;
    engine::Scene scene;
    SimManager* sim;

private:
    int made_ = 0;
};

float DistanceTo(GameObject* fish, GameObject* point) {
    return Vec3::Distance(fish->transform.position(), point->transform.position());
}

// ---- the path ----

// Follows a fish frame by frame and records where it was each time it
// turned to the next point.
// A fish of this scene cruises at its push over mass and drag...
constexpr float kCruise = 1 / (0.7f * 0.3f);
// ...and falls 1 / drag seconds behind that getting up to speed, twice that
// turning right round; a second more for the turns.
constexpr double kTurnAllowance = 2 / 0.3 + 1;

struct Voyage {
    std::vector<int> order;        // the points it headed for, in turn
    std::vector<float> reachedAt;  // its distance to each point as it turned to the next
    std::vector<double> lateBy;    // seconds each leg took beyond swimming straight there
};

// Follows a fish frame by frame from its first start, which the first frame
// (one without a physics step) runs.
Voyage Follow(RiverScene& r, GameObject* fish, double seconds) {
    FishScript& script = RiverScene::Script(fish);
    r.Wake();
    Voyage v;
    if (!script.myTrack_Waypoint) {
        ADD_FAILURE() << "no point to head for";
        return v;
    }
    v.order.push_back(script.curWaypointIndex);
    double legStart = r.scene.time().time;
    float legLength = DistanceTo(fish, script.myTrack_Waypoint);
    bool arrived = false;
    for (int i = 0; i < static_cast<int>(seconds / RiverScene::kFrame); ++i) {
        GameObject* before = script.myTrack_Waypoint;
        r.scene.Frame(RiverScene::kFrame);
        bool turned = script.curWaypointIndex != v.order.back();
        // The last point is reached without a turn to another.
        bool atTheEnd = !arrived && script.myTrack_Waypoint == script.fullTrack.back() &&
                        DistanceTo(fish, before) <= kReach;
        if (!turned && !atTheEnd) continue;
        double took = r.scene.time().time - legStart;
        v.lateBy.push_back(took - std::max(0.0f, legLength - kReach) / kCruise);
        legStart = r.scene.time().time;
        legLength = DistanceTo(fish, script.myTrack_Waypoint);
        if (turned) {
            v.order.push_back(script.curWaypointIndex);
            v.reachedAt.push_back(DistanceTo(fish, before));
        }
        arrived = arrived || atTheEnd;
    }
    if (!arrived) ADD_FAILURE() << "it never came to the last point";
    return v;
}

TEST(RiverFishPath, SwimsToEachPointInTurnThenStaysByTheLast) {
    RiverScene r;
    // A bend to the right and back: a fish that skipped a point or steered
    // by its release heading would not come near the later ones.
    r.Path({{0, 0, 30}, {30, 0, 50}, {30, 0, 90}, {0, 0, 110}});
    r.Fish();
    GameObject* fish = r.Release({0, 0, 0});
    Voyage v = Follow(r, fish, 120);
    FishScript& script = RiverScene::Script(fish);
    EXPECT_EQ(script.totalRaceWaypoints, 4);
    EXPECT_EQ(v.order, (std::vector<int>{0, 1, 2, 3}));
    for (float d : v.reachedAt) EXPECT_LE(d, kReach);
    for (double late : v.lateBy) EXPECT_LT(late, kTurnAllowance) << "it dawdled or swam off the wrong way";
    // It pushes only while more than 6 away, so it hovers by the end point.
    GameObject* last = r.sim->pools().riverPathPoints.back();
    EXPECT_EQ(script.myTrack_Waypoint, last);
    EXPECT_LT(DistanceTo(fish, last), 2 * kReach);
    EXPECT_EQ(script.swimSpeed, Speed::normal);
}

struct PathCase {
    const char* name;
    std::vector<Vec3> path;
    Vec3 release;
    std::vector<int> order;  // the points it heads for, in turn
    Vec3 endsNear;
};

class RiverFishPathCase : public ::testing::TestWithParam<PathCase> {};

TEST_P(RiverFishPathCase, HeadsForThePointsInOrder) {
    const PathCase& c = GetParam();
    RiverScene r;
    r.Path(c.path);
    r.Fish();
    GameObject* fish = r.Release(c.release);
    Voyage v = Follow(r, fish, 60);
    EXPECT_EQ(v.order, c.order);
    for (float d : v.reachedAt) EXPECT_LE(d, kReach);
    for (double late : v.lateBy) EXPECT_LT(late, kTurnAllowance);
    EXPECT_LT(Vec3::Distance(fish->transform.position(), c.endsNear), 2 * kReach);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RiverFishPathCase,
    ::testing::Values(
        // A single point: it swims there and rests.
        PathCase{"OnePoint", {{20, 0, 40}}, {0, 0, 0}, {0}, {20, 0, 40}},
        // Released downstream: it first goes back up to the head of the river.
        PathCase{"ReleasedDownstream", {{0, 0, 0}, {0, 0, 40}, {0, 0, 80}}, {0, 0, 60}, {0, 1, 2}, {0, 0, 80}},
        // Released right at the head: that point counts as reached at once.
        PathCase{"ReleasedAtTheHead", {{0, 0, 0}, {0, 0, 40}}, {2, 0, 0}, {0, 1}, {0, 0, 40}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(RiverFishPath, WithNoPathItStaysWhereItWasReleased) {
    RiverScene r;
    r.Fish();
    r.Wake();
    GameObject* fish = r.Release({5, 0, 5});
    r.Advance(5);
    EXPECT_EQ(RiverScene::Script(fish).myTrack_Waypoint, nullptr);
    EXPECT_EQ(fish->transform.position(), (Vec3{5, 0, 5}));
}

// ---- the river's volumes ----

TEST(RiverFishVolumes, TheRapidsAddFiveUpwardOnTopOfItsVerticalSpeedOnEntering) {
    RiverScene r;
    r.Path({{0, 0, 100}});
    r.Fish();
    r.Volume("JumpCollider", {0, 0, 8}, {10, 20, 2});
    r.Wake();
    GameObject* fish = r.Release({0, 0, 0});
    engine::Rigidbody& body = RiverScene::Body(fish);
    // Sinking a little and never slowed, so only the leap changes its vertical speed.
    body.drag = 0;
    body.velocity = {0, -1, 0};
    struct Change {
        float before, after;
    };
    std::vector<Change> changes;
    for (int i = 0; i < 5 * 64; ++i) {
        float before = body.velocity.y;
        r.scene.Frame(RiverScene::kFrame);
        if (std::fabs(body.velocity.y - before) > 0.5f) changes.push_back({before, body.velocity.y});
    }
    ASSERT_GT(fish->transform.position().z, 9) << "it never swam through the rapids";
    ASSERT_EQ(changes.size(), 1u) << "one leap per entry, none while inside";
    EXPECT_LT(changes[0].before, -0.9f);
    EXPECT_NEAR(changes[0].after - changes[0].before, 5, 0.01);
}

TEST(RiverFishVolumes, TheRiverMouthParksItAtOnceIntoTheFirstRecordAndOnlyOnce) {
    RiverScene r;
    r.Path({{0, 0, 100}});
    // The fish comes from the second record; parking goes to the first.
    GameObject* fish = r.Fish(1);
    GameObject* mouth = r.Volume("AutoPooler", {0, 0, 20}, {10, 10, 10});
    r.Volume("Water", {0, 0, 10}, {10, 10, 30});  // other volumes change nothing
    r.Wake();
    ASSERT_EQ(r.Release({0, 0, 0}), fish);
    EXPECT_EQ(r.sim->pools().snackFishList[1].amountInPool, 0);

    engine::WorldShape mouthShape = mouth->GetComponent<engine::Collider>()->worldShape();
    float edge = mouthShape.center.z - mouthShape.halfSize.z;
    for (int i = 0; i < 20 * 64 && !r.sim->pools().IsParked(fish); ++i) {
        r.scene.Frame(RiverScene::kFrame);
        // Once it overlaps the volume it must already be back in the pool.
        float front = fish->transform.position().z + 0.3f * fish->transform.lossyScale().x;
        ASSERT_LT(front, edge + 0.2f) << "inside the mouth but not parked";
    }
    ASSERT_TRUE(r.sim->pools().IsParked(fish));
    EXPECT_EQ(r.ParkedIn(0, fish), 1);
    EXPECT_EQ(r.sim->pools().snackFishList[0].amountInPool, 1);
    EXPECT_EQ(r.sim->pools().snackFishList[1].amountInPool, 0);
    EXPECT_TRUE(r.sim->pools().allEnemiesList.empty());

    // Its own second report, or a call from the scene, parks it no further.
    RiverScene::Script(fish).PoolMe();
    r.Advance(1);
    EXPECT_EQ(r.ParkedIn(0, fish), 1);
    EXPECT_EQ(r.sim->pools().snackFishList[0].amountInPool, 1);
    EXPECT_EQ(RiverScene::Script(fish).swimSpeed, Speed::still);
}

// ---- being eaten ----

// What an eater does: the fish into its mouth, held still, then told.
void EatAt(GameObject* fish, GameObject* mouth) {
    fish->SetParent(mouth);
    fish->transform.SetPosition(mouth->transform.position());
    fish->transform.localRotation = engine::Quat::Identity();
    RiverScene::Script(fish).Eaten();
    engine::Rigidbody& body = RiverScene::Body(fish);
    body.velocity = {0, 0, 0};
    body.isKinematic = true;
    fish->GetComponent<engine::Collider>()->SetEnabled(false);
}

TEST(RiverFishEaten, StaysInTheMouthUntilParkedHalfASecondLater) {
    RiverScene r;
    r.Path({{0, 0, 100}, {100, 0, 100}});
    r.Fish(1);
    GameObject* mouth = r.scene.CreateObject("Mouth");
    mouth->transform.SetPosition({-20, 1, 5});
    mouth->transform.SetEulerAngles({0, 200, 0});
    r.Wake();
    GameObject* fish = r.Release({0, 0, 0});
    r.Advance(1);
    FishScript& script = RiverScene::Script(fish);
    // One tilt done, the next one pending.
    script.TiltFish();
    r.Advance(1.5);
    ASSERT_TRUE(script.IsInvoking(&FishScript::TiltFish));

    EatAt(fish, mouth);
    EXPECT_FALSE(script.IsInvoking(&FishScript::TiltFish)) << "a pending tilt is dropped at once";
    Vec3 heldAt = fish->transform.position();
    engine::Quat held = fish->transform.rotation();
    r.Advance(0.5 - RiverScene::kFrame);
    EXPECT_FALSE(r.sim->pools().IsParked(fish));
    EXPECT_EQ(fish->transform.position(), heldAt) << "it swam off in the eater's mouth";
    EXPECT_EQ(fish->transform.rotation(), held) << "it kept steering for the river in the eater's mouth";

    r.Advance(RiverScene::kFrame);
    ASSERT_TRUE(r.sim->pools().IsParked(fish));
    EXPECT_EQ(r.ParkedIn(0, fish), 1);
    EXPECT_TRUE(fish->GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(script.IsInvoking());
}

// The ways a fish can be parked, or parked and handed out again, while its
// own parking after a meal is still to come.
enum class Then { ParkedByItsSpawner, ParkedAndHandedOutAgain, EatenTwice };

class RiverFishPendingCall : public ::testing::TestWithParam<Then> {};

TEST_P(RiverFishPendingCall, NeverReachesItAfterParkingNorInItsNextLife) {
    RiverScene r;
    r.Path({{0, 0, 200}});
    r.Fish();
    GameObject* mouth = r.scene.CreateObject("Mouth");
    r.Wake();
    GameObject* fish = r.Release({0, 0, 0});
    r.Advance(1);
    EatAt(fish, mouth);
    r.Advance(0.25);

    switch (GetParam()) {
        case Then::ParkedByItsSpawner:
            r.sim->pools().ReturnSnackFish(fish);
            break;
        case Then::ParkedAndHandedOutAgain:
            r.sim->pools().ReturnSnackFish(fish);
            ASSERT_EQ(r.Release({50, 0, 0}), fish);
            break;
        case Then::EatenTwice:
            RiverScene::Script(fish).Eaten();
            break;
    }
    r.Advance(2);

    int parked = r.ParkedIn(0, fish);
    if (GetParam() == Then::ParkedAndHandedOutAgain) {
        EXPECT_EQ(parked, 0) << "a meal of its last life parked it";
        EXPECT_FALSE(r.sim->pools().IsParked(fish));
        // A new life: it swims from the head of the river again.
        EXPECT_EQ(RiverScene::Script(fish).curWaypointIndex, 0);
        EXPECT_GT(RiverScene::Body(fish).velocity.Length(), 0.5f);
    } else {
        EXPECT_EQ(parked, 1);
        EXPECT_EQ(r.sim->pools().snackFishList[0].amountInPool, 1);
    }
    EXPECT_FALSE(RiverScene::Script(fish).IsInvoking(&FishScript::DestroySelf));
}

INSTANTIATE_TEST_SUITE_P(Cases, RiverFishPendingCall,
                         ::testing::Values(Then::ParkedByItsSpawner, Then::ParkedAndHandedOutAgain, Then::EatenTwice),
                         [](const ::testing::TestParamInfo<Then>& info) {
                             switch (info.param) {
                                 case Then::ParkedByItsSpawner: return std::string("ParkedByItsSpawner");
                                 case Then::ParkedAndHandedOutAgain: return std::string("ParkedAndHandedOutAgain");
                                 case Then::EatenTwice: return std::string("EatenTwice");
                             }
                             return std::string();
                         });

TEST(RiverFishParked, CallsByNameLeaveAParkedFishAlone) {
    RiverScene r;
    r.Path({{0, 0, 200}});
    r.Fish();
    r.Wake();
    // Out once, so that it has started, then back in the pool.
    GameObject* fish = r.Release({0, 0, 0});
    r.Advance(1);
    r.sim->pools().ReturnSnackFish(fish);
    float rising = RiverScene::Body(fish).velocity.y;
    for (const char* method : {"Eaten", "TiltFish", "DestroySelf", "PoolMe", "Jump"})
        ASSERT_TRUE(fish->SendMessage(method)) << method;
    EXPECT_FALSE(RiverScene::Script(fish).IsInvoking());
    EXPECT_EQ(RiverScene::Body(fish).velocity.y, rising) << "a leap waiting for its next life";
    EXPECT_EQ(r.ParkedIn(0, fish), 1);

    ASSERT_EQ(r.Release({0, 0, 0}), fish);
    r.Advance(10);
    EXPECT_FALSE(r.sim->pools().IsParked(fish));
    EXPECT_EQ(r.scene.tweens().Count(fish), 0) << "a tilt chain begun in the pool";
}

}  // namespace
