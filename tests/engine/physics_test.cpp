/*
 * Runs small scenes one fixed physics step at a time and checks where bodies end up and which
 * trigger reports objects hear. PhysicsTest holds the world and the helpers that build objects,
 * colliders, logs and ground. A typical test builds its objects, calls Awaken, steps, then reads
 * positions, velocities or the lists that TriggerLog fills. A log has to be added before HeardBy
 * reads it, and a change made between steps is looked for after the next Step. The later tests
 * shake many colliders about at random and compare the reports with a plain pass over the pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/collider.h"
#include "engine/physics/ground.h"
#include "engine/physics/overlap.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection.h"
#include "engine/scene.h"
#include "scene_fixture.h"

namespace {

using namespace engine;
using Heard = std::vector<std::string>;

// Writes down every trigger report its object gets, by the other object's name.
class TriggerLog : public ComponentOf<TriggerLog> {
public:
    static const ClassInfo& StaticInfo();
    // Reports in the order they came, written as "enter:name" or "exit:name". The long-running
    // tests clear it before a step to see that step alone.
    Heard heard;
    // Optional hook, run after the report is written down, so the entry stays in the log even when
    // the hook destroys the object or switches a collider off.
    std::function<void(Collider&)> onEnter;

    void OnTriggerEnter(Collider& other) override {
        Note("enter:", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("exit:", other); }

private:
    // Copies the other object's name at the time of the report, so the entry can still be read
    // after that object is gone.
    void Note(std::string what, const Collider& other) {
        what += other.gameObject().name;
        heard.push_back(what);
    }
};

// The local static is built on the first call and shared by later ones. It registers the class
// name and no fields.
const ClassInfo& TriggerLog::StaticInfo() {
    static const ClassInfo info = ClassBuilder<TriggerLog>("TriggerLog").build();
    return info;
}

class PhysicsTest : public enginetest::SceneTest {
protected:
    PhysicsTest() { world.Attach(scene); }
    // world is a member of this class while scene belongs to the base, so world is destroyed
    // first. Detaching it here keeps the scene from pointing at a dead world during its own
    // teardown.
    ~PhysicsTest() override { scene.SetPhysics(nullptr); }

    // One frame of exactly one physics step.
    void Step(int count = 1) {
        // Several short frames rather than one long one, so the end-of-frame work, such as
        // removing destroyed objects, happens between the steps as well.
        for (int i = 0; i < count; ++i) scene.Frame(kFixedDeltaTime);
    }

    // The position is in world space even under a parent, because the object is parented first and
    // placed afterwards. A test that wants a fixed offset from the parent sets localPosition
    // itself.
    GameObject* Object(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform.SetPosition(position);
        return o;
    }
    template <class C>
    C* Shape(GameObject* o, bool trigger) {
        C* c = o->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    SphereCollider* Ball(const std::string& name, Vec3 position, float radius, bool trigger) {
        auto* c = Shape<SphereCollider>(Object(name, position), trigger);
        c->radius = radius;
        return c;
    }
    // The object must have had Listen called on it, since the result of GetComponent is used
    // unchecked. The log comes back by reference, so a caller can clear it too.
    static Heard& HeardBy(Collider* c) { return c->gameObject().GetComponent<TriggerLog>()->heard; }
    static TriggerLog* Listen(Collider* c) { return c->gameObject().AddComponent<TriggerLog>(); }

    GroundHeightField* Ground() { return scene.CreateObject("ground")->AddComponent<GroundHeightField>(); }
    // 1 + 0.5 x + 0.2 z over x in [0, 20] and z in [0, 10], the edge beyond.
    GroundHeightField* Slope() {
        GroundHeightField* g = Ground();
        g->origin = {0, 1, 0};
        g->cellSize = 10;
        g->columns = 3;
        g->rows = 2;
        // Columns run along x and rows along z: the first three samples lie at z = 0, the next
        // three at z = 10. At (7, 5) the rows blend to 3.5 and 5.5, halfway between them is 4.5,
        // and the origin's 1 makes it 5.5.
        g->heights = {0, 5, 10, 2, 7, 12};
        return g;
    }

    PhysicsWorld world;
};

// ---- The ground ----

TEST_F(PhysicsTest, ListedGroundBlendsBetweenSamplesAndHoldsTheEdgeOutside) {
    GroundHeightField* g = Slope();
    struct Case {
        float x, z, height;
    };
    // Places outside read the nearest edge. For (-5, 5), x counts as 0, where halfway between 0
    // and 2 is 1, plus the origin's 1 gives 2. For (7, -40), z counts as 0 and the result is 3.5 +
    // 1 = 4.5.
    for (Case c : {Case{0, 0, 1}, Case{7, 5, 5.5f}, Case{20, 10, 13}, Case{15, 2, 8.9f}, Case{-5, 5, 2},
                   Case{30, 5, 12}, Case{7, -40, 4.5f}, Case{7, 99, 6.5f}})
        EXPECT_NEAR(g->HeightAt(c.x, c.z), c.height, 1e-4f) << "at " << c.x << ", " << c.z;
}

TEST_F(PhysicsTest, WorldDataDescribesRollingHillsByAFewNumbers) {
    GroundHeightField* g = Ground();
    const std::vector<std::pair<const char*, Json>> fields{{"hillHeight", 3}, {"hillScale", 50}, {"origin", {0, 2, 0}}};
    // set takes the value as JSON and answers with an error text, which is empty when the value
    // was accepted.
    for (const auto& [field, value] : fields) ASSERT_EQ(g->Info().FindField(field)->set(*g, value, scene), "") << field;
    g->Rebuild();
    float low = 1e9f, high = -1e9f;
    // Covers 500 units each way, ten times the hillScale of 50. The stride of 7.3 does not divide
    // 50, so the samples fall on different parts of the hills.
    for (float x = -250; x <= 250; x += 7.3f)
        for (float z = -250; z <= 250; z += 7.3f) {
            low = std::min(low, g->HeightAt(x, z));
            high = std::max(high, g->HeightAt(x, z));
        }
    // hillHeight limits both the rise and the fall from the origin's height: with 3 around 2 the
    // land stays between -1 and 5, give or take rounding.
    EXPECT_GE(low, 2 - 3.001f);
    EXPECT_LE(high, 2 + 3.001f);
    EXPECT_GT(high - low, 3) << "the land rolls";
}

// The highest the ground reaches in a box is an upper bound of every height
// inside it, on a rough ground, over boxes inside, across and beyond the
// samples, down to a single point.
TEST_F(PhysicsTest, TheHighestInABoxIsNeverBelowAHeightInside) {
    GroundHeightField* g = Ground();
    g->origin = {-7.5f, 3, 4.25f};
    g->cellSize = 1.3f;
    g->columns = 23;
    g->rows = 17;
    // The fixed seed repeats the same boxes from run to run of one build, so the box number in a
    // failure message leads back to the same box.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> rough(-1, 1), place(-20, 40), share(0, 1);
    // Climbing with x and z, so a blend toward the next sample is higher
    // than all the samples before it.
    for (int row = 0; row < g->rows; ++row)
        for (int col = 0; col < g->columns; ++col) g->heights.push_back(4.0f * col + 3.0f * row + rough(rng));
    g->Rebuild();
    for (int box = 0; box < 2000; ++box) {
        // Half of them a single point, whose blend reaches into the next
        // block of samples as often as not.
        float x0 = place(rng), z0 = place(rng);
        float x1 = box % 2 == 0 ? x0 : x0 + 6 * share(rng), z1 = box % 2 == 0 ? z0 : z0 + 6 * share(rng);
        float top = g->HighestIn(x0, z0, x1, z1);
        for (int i = 0; i < 40; ++i) {
            // The first two points are opposite corners, where a bound that leaves out the border
            // would be too low. The others lie at random inside.
            float x = i == 0 ? x0 : i == 1 ? x1 : x0 + (x1 - x0) * share(rng);
            float z = i == 0 ? z0 : i == 1 ? z1 : z0 + (z1 - z0) * share(rng);
            ASSERT_LE(g->HeightAt(x, z), top) << "at " << x << ", " << z << " in box " << box;
        }
        // Stops the bound from passing by being huge. The highest sample there can be is 3 + 4 *
        // 22 + 3 * 16 + 1 = 140, at the last column and row, and the bound may exceed that by no
        // more than rounding.
        EXPECT_LT(top, 3 + 4 * 22 + 3 * 16 + 1.01f);
    }
}

// Far from the one peak the bound stays low, so a line over flat ground is
// seen to be clear without a height; what the bound cannot tell, it says so.
TEST_F(PhysicsTest, TheHighestInABoxIsLowAwayFromAPeakAndInfiniteWhenItCannotTell) {
    GroundHeightField* g = Ground();
    g->columns = 16;
    g->rows = 16;
    g->heights.assign(256, 0);
    // Samples are indexed as row * columns + column, so this is the last of the 256, in the far
    // corner.
    g->heights[15 * 16 + 15] = 10;
    g->Rebuild();
    EXPECT_LT(g->HighestIn(1, 1, 3, 3), 0.01f);
    EXPECT_GE(g->HighestIn(13, 13, 14.5f, 14.5f), 10);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(g->HighestIn(nan, 1, 3, 3), inf);
    EXPECT_EQ(g->HighestIn(1, 1, inf, 3), inf);
    // One NaN sample must make the bound infinite even for the box from 10 to 11. A caller then
    // falls back on real heights instead of trusting a bound that may be too low.
    g->heights[0] = nan;
    g->Rebuild();
    EXPECT_EQ(g->HighestIn(10, 10, 11, 11), inf);
}

TEST_F(PhysicsTest, BadListedGroundIsReportedAndLiesFlat) {
    GroundHeightField* g = Ground();
    g->origin = {0, 4, 0};
    g->columns = 3;
    g->rows = 3;
    // Three samples where 3 columns and 3 rows call for nine. The ground logs a message with its
    // object's name and answers with the origin's height of 4.
    g->heights = {1, 2, 3};
    g->Rebuild();
    EXPECT_TRUE(Logged("ground 'ground'"));
    EXPECT_FLOAT_EQ(g->HeightAt(10, 10), 4);
}

// ---- Bodies ----

struct RestCase {
    const char* name;
    bool slope;
    Vec3 start;
    // Runs before the Rigidbody is added and before Awaken, so the colliders and the transform are
    // in place when the body starts.
    std::function<void(GameObject*)> build;
    // Below the origin of the lowest point of the body's solid colliders.
    float extentBelow;
};
// GoogleTest finds PrintTo by argument lookup and shows the case by its name; without it a failure
// would print the struct's raw bytes.
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

// PhysicsTest is a fixture already, so the parameter comes in through WithParamInterface.
// TestWithParam would bring a second testing::Test base along.
class BodyRests : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(BodyRests, OnTheGroundAtItsColliderBottomWithoutBouncing) {
    const RestCase& c = GetParam();
    GroundHeightField* g = c.slope ? Slope() : Ground();
    GameObject* o = Object("body", c.start);
    c.build(o);
    auto* body = o->AddComponent<Rigidbody>();
    scene.Awaken();

    Step(10);
    // Ten steps of 0.02 s give a speed of 9.81 * 0.2 = 1.962 downward after a fall of about 0.22,
    // so the body is still well above the ground here.
    EXPECT_NEAR(body->velocity.y, -9.81f * 10 * kFixedDeltaTime, 1e-3f) << "falling freely first";
    Step(140);
    // The ground is read straight below the origin, even for a wide shape on a slope. The lying
    // box at (15, 2) comes to rest at 8.9 + 0.5 = 9.4, although the slope is higher under its
    // uphill end.
    float rest = g->HeightAt(c.start.x, c.start.z) + c.extentBelow;
    EXPECT_NEAR(o->transform.position().y, rest, 1e-4f);
    EXPECT_EQ(body->velocity.y, 0);
    EXPECT_NEAR(o->transform.position().x, c.start.x, 1e-5f) << "the ground pushes up, never sideways";
    // Gravity keeps pulling while the body rests, so more steps would bring out a slow sinking or
    // a jitter.
    Step(20);
    EXPECT_NEAR(o->transform.position().y, rest, 1e-4f);
}

// extentBelow follows from the shape: a capsule 2 high, stretched by 2, reaches 2 below its
// centre, and the box on its side reaches half of its thickness of 1. The last case starts at x =
// 30, past the edge, where the ground holds 12. Its solid ball rests at 12.25 while the trigger of
// radius 3 reaches into the ground without lifting it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BodyRests,
    ::testing::Values(
        RestCase{"NoCollider", false, {3, 10, 3}, [](GameObject*) {}, 0},
        RestCase{"SphereSittingOnItsOrigin", false, {3, 10, 3},
                 [](GameObject* o) {
                     auto* s = o->AddComponent<SphereCollider>();
                     s->center = {0, 0.5f, 0};
                 },
                 0},
        RestCase{"StretchedCapsule", true, {7, 20, 5},
                 [](GameObject* o) {
                     o->transform.localScale = {1, 2, 1};
                     o->AddComponent<CapsuleCollider>();
                 },
                 2},
        RestCase{"BoxLyingOnItsSide", true, {15, 20, 2},
                 [](GameObject* o) {
                     o->transform.SetEulerAngles({0, 0, 90});
                     o->AddComponent<BoxCollider>()->size = {1, 2, 1};
                 },
                 0.5f},
        RestCase{"TriggersAreNotFeet", true, {30, 20, 5},
                 [](GameObject* o) {
                     o->AddComponent<SphereCollider>()->radius = 0.25f;
                     auto* feeler = o->AddComponent<SphereCollider>();
                     feeler->isTrigger = true;
                     feeler->radius = 3;
                 },
                 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BodyRestsOnAColliderAddedAfterItAndACopyOnItsOwn) {
    GroundHeightField* g = Ground();
    GameObject* pebble = scene.CreateTemplate("pebble");
    pebble->AddComponent<Rigidbody>();
    auto* foot = pebble->AddComponent<SphereCollider>();
    foot->radius = 1;
    // Copied while the radius is still 1. If the copy shared the template's collider, the 3 set
    // afterwards would make it rest 3 above the ground instead of 1.
    GameObject* copy = scene.Instantiate(*pebble, {3, 10, 3}, Quat{});
    // The template's collider is not the copy's.
    foot->radius = 3;
    scene.Awaken();
    Step(150);
    EXPECT_NEAR(copy->transform.position().y, g->HeightAt(3, 3) + 1, 1e-4f);

    // One more solid collider, lower down, gained during play.
    auto* lower = copy->AddComponent<SphereCollider>();
    // This ball's bottom is 1 + 1 = 2 below the origin, one lower than the first ball's, so the
    // body must rise by one. No Awaken follows: a collider gained during play has to count on its
    // own.
    lower->center = {0, -1, 0};
    lower->radius = 1;
    Step(5);
    EXPECT_NEAR(copy->transform.position().y, g->HeightAt(3, 3) + 2, 1e-4f);
}

TEST_F(PhysicsTest, BodyWithoutGravityIsStillKeptAboveTheGround) {
    Ground()->origin = {0, 2, 0};
    GameObject* o = Object("diver", {0, 2.5f, 0});
    auto* body = o->AddComponent<Rigidbody>();
    body->useGravity = false;
    // At 0.1 a step the body meets the ground at height 2 after five steps; unhindered it would be
    // at 1.5 after ten. The sideways speed is left alone, which gives x = 1 * 0.2 = 0.2.
    body->velocity = {1, -5, 0};
    scene.Awaken();
    Step(10);
    EXPECT_NEAR(o->transform.position().y, 2, 1e-5f);
    EXPECT_EQ(body->velocity.y, 0);
    EXPECT_NEAR(o->transform.position().x, 0.2f, 1e-4f);
}

// A body standing still asks for the same spot every step; the answer must
// still follow the ground when it changes under it.
TEST_F(PhysicsTest, ABodyStandingStillFollowsTheGroundChangedUnderIt) {
    struct Change {
        const char* what;
        std::function<void(GroundHeightField*)> change;
    };
    const Change changes[] = {
        {"rebuilt higher",
         [](GroundHeightField* g) {
             g->origin.y = 2;
             g->Rebuild();
         }},
        {"another switched on",
         [this](GroundHeightField*) {
             // Lies over the first ground, which stays as it was, so the body has to end up on the
             // higher of the two.
             auto* higher = scene.CreateObject("higher")->AddComponent<GroundHeightField>();
             higher->origin = {0, 2, 0};
             higher->Rebuild();
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        GroundHeightField* g = Ground();
        GameObject* o = Object("stone", {3, 0.5f, 3});
        o->AddComponent<Rigidbody>();
        scene.Awaken();
        Step(20);
        ASSERT_NEAR(o->transform.position().y, 0, 1e-5f);
        c.change(g);
        scene.Awaken();
        Step(2);
        EXPECT_NEAR(o->transform.position().y, 2, 1e-5f);
        // Destroy leaves the objects in the scene until the end of a frame, so the list can be
        // walked while they are marked, and the Step below carries the removal out. Otherwise the
        // ground raised to 2 in the first round would still hold up the stone of the second.
        for (const auto& object : scene.objects()) scene.Destroy(object.get());
        Step();
    }
}

// Each step gravity pulls a resting body a few thousandths below the ground
// before the ground puts it back: the contacts must see it where it rests.
TEST_F(PhysicsTest, ContactsSeeARestingBodyWhereTheGroundLeavesIt) {
    Ground();
    GameObject* o = Object("pebble", {0, 1, 0});
    auto* foot = o->AddComponent<SphereCollider>();
    foot->center = {0, 0.5f, 0};
    auto* feeler = o->AddComponent<SphereCollider>();
    feeler->isTrigger = true;
    feeler->radius = 0.25f;
    feeler->center = {3, 0.25f, 0};
    o->AddComponent<Rigidbody>();
    // Tops two thousandths below and above the feet and the feeler.
    Collider* below = Ball("below", {0, -1.002f, 0}, 1, true);
    Collider* above = Ball("above", {0, -0.998f, 0}, 1, true);
    Collider* besideBelow = Ball("besideBelow", {3, -1.002f, 0}, 1, true);
    Collider* besideAbove = Ball("besideAbove", {3, -0.998f, 0}, 1, false);
    // On a layer of their own that meets only the pebble's, not each other.
    for (Collider* zone : {below, above, besideBelow, besideAbove}) {
        zone->layer = 1;
        // collidesWith holds one bit per layer, so 1 stands for layer 0 alone.
        zone->collidesWith = 1;
        Listen(zone);
    }
    scene.Awaken();
    Step(100);
    ASSERT_NEAR(o->transform.position().y, 0, 1e-5f);
    EXPECT_EQ(HeardBy(below), Heard{});
    EXPECT_EQ(HeardBy(above), Heard{"enter:pebble"});
    EXPECT_EQ(HeardBy(besideBelow), Heard{});
    EXPECT_EQ(HeardBy(besideAbove), Heard{"enter:pebble"});
}

struct StillCase {
    const char* name;
    // Called once the scene is awake and the body already has its speed and spin, but before the
    // force is added, so it has to stop a body that is set to move.
    std::function<void(GameObject*, Rigidbody*)> hold;
};
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class BodyStaysPut : public PhysicsTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(BodyStaysPut, WhateverPushesIt) {
    GameObject* o = Object("log", {1, 5, 1});
    auto* body = o->AddComponent<Rigidbody>();
    body->velocity = {3, 0, 0};
    body->angularVelocity = {0, 90, 0};
    scene.Awaken();
    GetParam().hold(o, body);
    // Speed, spin, this force and gravity would all move the log, so an update that slipped
    // through shows up as a change of place or a turn about Y.
    body->AddForce({0, 100, 0});
    Step(25);
    EXPECT_NEAR(Vec3::Distance(o->transform.position(), {1, 5, 1}), 0, 1e-6f);
    EXPECT_NEAR(o->transform.eulerAngles().y, 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Ways, BodyStaysPut,
                         ::testing::Values(StillCase{"Kinematic", [](GameObject*, Rigidbody* b) { b->isKinematic = true; }},
                                           StillCase{"ObjectInactive", [](GameObject* o, Rigidbody*) { o->SetActive(false); }},
                                           StillCase{"BodySwitchedOff", [](GameObject*, Rigidbody* b) { b->SetEnabled(false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
    const char* name;
    std::function<void(Rigidbody*)> push;
    Vec3 velocityAfterOneStep;
};
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class BodyIsPushed : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(BodyIsPushed, ByForceModesGravityAndDrag) {
    GameObject* o = Object("stone", {0, 100, 0});
    auto* body = o->AddComponent<Rigidbody>();
    body->mass = 2;
    body->useGravity = false;
    scene.Awaken();
    GetParam().push(body);
    Step();
    Vec3 v = GetParam().velocityAfterOneStep;
    EXPECT_NEAR(Vec3::Distance(body->velocity, v), 0, 1e-5f);
    // The step moves by the new velocity for its whole length: an impulse of 10 on mass 2 gives a
    // speed of 5, so x is 5 * 0.02 = 0.1 after one step.
    EXPECT_NEAR(Vec3::Distance(o->transform.position(), Vec3{0, 100, 0} + v * kFixedDeltaTime), 0, 1e-5f)
        << "moves by the velocity after the push";
    // Drag and gravity go on changing the velocity in a second step, so those two cases stop after
    // the first.
    if (body->drag == 0 && !body->useGravity) {
        Step();
        EXPECT_NEAR(Vec3::Distance(body->velocity, v), 0, 1e-5f) << "a collected force lasts one step";
    }
}

// With mass 2, a force of 10 adds 10 / 2 * 0.02 = 0.1 and an impulse of 10 adds 5, while
// Acceleration and VelocityChange leave the mass out. Drag divides the speed, 10 / (1 + 5 * 0.02)
// = 9.09, so a positive drag slows a body but cannot turn it back.
INSTANTIATE_TEST_SUITE_P(
    Modes, BodyIsPushed,
    ::testing::Values(
        PushCase{"Force", [](Rigidbody* b) { b->AddForce({10, 0, 0}); }, {10 / 2.0f * kFixedDeltaTime, 0, 0}},
        PushCase{"ForcesAddUp",
                 [](Rigidbody* b) {
                     b->AddForce({10, 0, 0}, ForceMode::Force);
                     b->AddForce({0, 0, 30}, ForceMode::Force);
                 },
                 {5 * kFixedDeltaTime, 0, 15 * kFixedDeltaTime}},
        PushCase{"Acceleration", [](Rigidbody* b) { b->AddForce({10, 0, 0}, ForceMode::Acceleration); },
                 {10 * kFixedDeltaTime, 0, 0}},
        PushCase{"Impulse", [](Rigidbody* b) { b->AddForce({10, 0, 0}, ForceMode::Impulse); }, {5, 0, 0}},
        PushCase{"VelocityChange", [](Rigidbody* b) { b->AddForce({10, 0, 0}, ForceMode::VelocityChange); }, {10, 0, 0}},
        PushCase{"Gravity", [](Rigidbody* b) { b->useGravity = true; }, {0, -9.81f * kFixedDeltaTime, 0}},
        PushCase{"Drag",
                 [](Rigidbody* b) {
                     b->velocity = {10, 0, 0};
                     b->drag = 5;
                 },
                 {10 / (1 + 5 * kFixedDeltaTime), 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SpinTurnsAboutWorldAxesAndFrozenAxesHoldStill) {
    GameObject* o = Object("cub", {0, 50, 0});
    auto* body = o->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->angularDrag = 0;
    body->SetFrozen(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ, true);
    body->SetFrozen(RigidbodyConstraints::FreezePositionX, true);
    scene.Awaken();
    // Spin is in degrees per second about the world axes. The parts about the frozen X and Z must
    // have no effect, and the 180 about Y turns the cub by 90 degrees in half a second.
    body->angularVelocity = {90, 0, 90};
    body->AddTorque({0, 180, 0}, ForceMode::VelocityChange);
    body->velocity = {4, 0, 2};
    Step(25);  // half a second
    Vec3 e = o->transform.eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.y, 90, 1e-2f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    EXPECT_NEAR(o->transform.position().x, 0, 1e-6f);
    EXPECT_NEAR(o->transform.position().z, 1, 1e-4f);
    // X and Z are frozen here, and freezeRotation is expected to answer true just when Y is frozen
    // as well.
    EXPECT_FALSE(body->freezeRotation()) << "Y still turns";
    // Adds Y to the frozen axes and must leave the position freeze on X as it was, which is why
    // the next check asks for both together.
    body->SetFreezeRotation(true);
    EXPECT_TRUE(body->IsFrozen(RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX));
}

// ---- Trigger contacts between shapes ----

struct ShapeParams {
    // Decides which of the fields below Make reads: radius for a sphere; radius, height and
    // direction for a capsule; size for a box.
    ShapeKind kind;
    float radius = 0.5f, height = 2;
    // The capsule's long axis: 0 is X, 1 is Y and 2 is Z. The height runs from tip to tip along
    // it, round ends included.
    int direction = 1;
    Vec3 size{1, 1, 1};
};
ShapeParams Sphere(float r) { return {ShapeKind::Sphere, r}; }
ShapeParams Capsule(float r, float h, int dir) { return {ShapeKind::Capsule, r, h, dir}; }
ShapeParams Box(Vec3 size) { return {ShapeKind::Box, 0, 0, 0, size}; }

struct PairCase {
    const char* name;
    // a stays at the origin, unturned and unscaled. The place, turn and scale below belong to b.
    ShapeParams a, b;
    Vec3 bPosition, bEuler;
    bool bTrigger;
    bool overlap;
    Vec3 bScale{1, 1, 1};
    Quat bRotation{};  // applied after bEuler
    bool aTrigger = true;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class TriggerPair : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
protected:
    Collider* Make(const std::string& name, const ShapeParams& s, bool trigger) {
        GameObject* o = scene.CreateObject(name);
        Collider* c = nullptr;
        if (s.kind == ShapeKind::Sphere) {
            auto* sphere = Shape<SphereCollider>(o, trigger);
            sphere->radius = s.radius;
            c = sphere;
        } else if (s.kind == ShapeKind::Capsule) {
            auto* capsule = Shape<CapsuleCollider>(o, trigger);
            capsule->radius = s.radius;
            capsule->height = s.height;
            capsule->direction = s.direction;
            c = capsule;
        } else {
            auto* box = Shape<BoxCollider>(o, trigger);
            box->size = s.size;
            c = box;
        }
        Listen(c);
        return c;
    }
};

TEST_P(TriggerPair, ReportsEnterOnceAndExitOnceToBothSides) {
    const PairCase& p = GetParam();
    Collider* a = Make("A", p.a, p.aTrigger);
    Collider* b = Make("B", p.b, p.bTrigger);
    Transform& bt = b->transform();
    bt.SetPosition(p.bPosition);
    bt.SetRotation(p.bRotation * Quat::Euler(p.bEuler));
    bt.localScale = p.bScale;
    scene.Awaken();
    // Three steps rather than one: a contact that lasts has to be reported at its first step and
    // stay silent in the other two.
    Step(3);
    if (!p.overlap) {
        EXPECT_EQ(HeardBy(a), Heard{});
        EXPECT_EQ(HeardBy(b), Heard{});
        return;
    }
    EXPECT_EQ(HeardBy(a), Heard{"enter:B"});
    EXPECT_EQ(HeardBy(b), Heard{"enter:A"});
    bt.SetPosition(p.bPosition + Vec3{100, 0, 0});
    Step(3);
    EXPECT_EQ(HeardBy(a), (Heard{"enter:B", "exit:B"}));
    EXPECT_EQ(HeardBy(b), (Heard{"enter:A", "exit:A"}));
}

// u = (1, 1, 0) / sqrt 2 is the only axis that parts the two edge-on boxes.
const Vec3 kEdgeAxis = Vec3{1, 1, 0} * (1 / std::sqrt(2.0f));
// The first turn lays the box's Y axis along u, the second tips it by 45 degrees about (1, -1, 0),
// so an edge with that direction faces the other box's edge along Z. Either box reaches sqrt(2) /
// 2 = 0.707 along u, so they part at a distance of sqrt(2), and the two cases stand 0.05 on either
// side of it.
const Quat kEdgeOn = Quat::AngleAxis(45, {1, -1, 0}) * Quat::Euler(0, 0, -45);

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerPair,
    ::testing::Values(
        PairCase{"SphereSphereTouching", Sphere(1), Sphere(1), {1.9f, 0, 0}, {}, false, true},
        PairCase{"SphereSphereApart", Sphere(1), Sphere(1), {2.1f, 0, 0}, {}, false, false},
        PairCase{"TriggerTrigger", Sphere(1), Sphere(1), {0, 0, -1.9f}, {}, true, true},
        PairCase{"SolidsAreNotReported", Sphere(1), Sphere(1), {1, 0, 0}, {}, false, false, {1, 1, 1}, {}, false},
        PairCase{"ScaledSphereGrowsByItsLargestAxis", Sphere(0.5f), Sphere(0.5f), {1.9f, 0, 0}, {}, false, true,
                 {1, 3, -1}},
        PairCase{"CapsuleTipReachesSphere", Sphere(0.5f), Capsule(0.5f, 4, 1), {0, 2.4f, 0}, {}, false, true},
        PairCase{"CapsuleTipShortOfSphere", Sphere(0.5f), Capsule(0.5f, 4, 1), {0, 2.6f, 0}, {}, false, false},
        PairCase{"CapsuleAlongZReaches", Sphere(0.5f), Capsule(0.5f, 4, 2), {0, 0, 2.4f}, {}, false, true},
        PairCase{"CapsuleAlongYDoesNot", Sphere(0.5f), Capsule(0.5f, 4, 1), {0, 0, 2.4f}, {}, false, false},
        PairCase{"StretchedCapsuleReaches", Sphere(0.5f), Capsule(0.5f, 2, 1), {0, 3.4f, 0}, {}, false, true,
                 {1, 3, 1}},
        PairCase{"StretchedCapsuleStaysThin", Sphere(0.5f), Capsule(0.5f, 2, 1), {1.4f, 0, 0}, {}, false, false,
                 {1, 3, 1}},
        PairCase{"CrossedCapsulesTouch", Capsule(0.5f, 3, 0), Capsule(0.5f, 3, 1), {0.5f, 0, 0.95f}, {}, false, true},
        PairCase{"CrossedCapsulesApart", Capsule(0.5f, 3, 0), Capsule(0.5f, 3, 1), {0.5f, 0, 1.05f}, {}, false, false},
        PairCase{"CapsuleEndsNearApart", Capsule(0.5f, 3, 0), Capsule(0.5f, 3, 2), {0, 0.9f, 2}, {}, false, false},
        PairCase{"CapsuleEndsNearTouch", Capsule(0.5f, 3, 0), Capsule(0.5f, 3, 2), {0, 0.9f, 1.3f}, {}, false, true},
        PairCase{"SphereBoxFace", Box({2, 2, 2}), Sphere(0.5f), {1.45f, 0, 0}, {}, false, true},
        PairCase{"SphereBoxApart", Box({2, 2, 2}), Sphere(0.5f), {1.55f, 0, 0}, {}, false, false},
        PairCase{"SphereInTurnedBoxCorner", Sphere(0.5f), Box({2, 2, 2}), {1.85f, 0, 0}, {0, 45, 0}, false, true},
        PairCase{"SphereOffTurnedBoxFace", Sphere(0.5f), Box({2, 2, 2}), {-1.3f, 0, -1.3f}, {0, 45, 0}, false, false},
        PairCase{"CapsuleBoxEnd", Box({2, 2, 2}), Capsule(0.25f, 3, 0), {2.4f, 0, 0}, {}, false, true},
        PairCase{"CapsuleBoxEndApart", Box({2, 2, 2}), Capsule(0.25f, 3, 0), {2.6f, 0, 0}, {}, false, false},
        PairCase{"CapsuleAcrossBoxCorner", Box({2, 2, 2}), Capsule(0.25f, 3, 0), {1.1f, 0, 1.1f}, {0, 45, 0}, false, true},
        PairCase{"CapsulePastBoxCorner", Box({2, 2, 2}), Capsule(0.25f, 3, 0), {1.6f, 0, 1.6f}, {0, 45, 0}, false, false},
        PairCase{"BoxesFaceToFace", Box({1, 1, 1}), Box({1, 1, 1}), {0.95f, 0.3f, 0}, {}, true, true},
        PairCase{"BoxesApart", Box({1, 1, 1}), Box({1, 1, 1}), {1.05f, 0.3f, 0}, {}, false, false},
        PairCase{"TurnedBoxCornerReaches", Box({1, 1, 1}), Box({1, 1, 1}), {1.15f, 0, 0}, {0, 45, 0}, false, true},
        PairCase{"StretchedBoxReaches", Box({1, 1, 1}), Box({1, 1, 1}), {1.9f, 0, 0}, {}, false, true, {3, 1, 1}},
        PairCase{"BoxesEdgeToEdge", Box({1, 1, 1}), Box({1, 1, 1}), kEdgeAxis * (std::sqrt(2.0f) - 0.05f), {}, false,
                 true, {1, 1, 1}, kEdgeOn},
        PairCase{"BoxesEdgeToEdgeApart", Box({1, 1, 1}), Box({1, 1, 1}), kEdgeAxis * (std::sqrt(2.0f) + 0.05f), {},
                 false, false, {1, 1, 1}, kEdgeOn}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Who hears a contact, and when ----

TEST_F(PhysicsTest, ChildDetectorReportsToItsOwnComponentsNotItsParents) {
    // Mouth and fish are 0.4 apart with radii that add up to 0.6, so they touch. The bear's own
    // ball would need 1.3 but is 1.9 from the fish and 1.5 from the mouth, so an entry in its log
    // could only have climbed up from the child.
    auto* bearBody = Ball("bear", {}, 1, false);
    GameObject* mouth = Object("mouth", {0, 0, 1.5f}, &bearBody->gameObject());
    auto* mouthTrigger = Shape<SphereCollider>(mouth, true);
    mouthTrigger->radius = 0.3f;
    auto* fish = Ball("fish", {0, 0, 1.9f}, 0.3f, false);
    for (Collider* c : {static_cast<Collider*>(bearBody), static_cast<Collider*>(mouthTrigger), static_cast<Collider*>(fish)})
        Listen(c);
    scene.Awaken();
    Step();
    EXPECT_EQ(HeardBy(mouthTrigger), Heard{"enter:fish"});
    EXPECT_EQ(HeardBy(fish), Heard{"enter:mouth"});
    EXPECT_EQ(HeardBy(bearBody), Heard{});
}

// A short list skips a query that misses the box around all its items; a
// trigger pushed to a NaN place (a broken transform) must not spoil that box
// for the others, and a query far from every item still finds none.
TEST_F(PhysicsTest, ATriggerAtANaNPlaceLeavesTheOthersContactsAlone) {
    auto* zone = Ball("zone", {0, 0, 0}, 1, true);
    auto* hare = Ball("hare", {0.5f, 0, 0}, 0.5f, false);
    auto* far = Ball("far", {80, 0, 0}, 0.5f, false);
    // Signed up last, after the zone's box is in.
    auto* lost = Ball("lost", {std::numeric_limits<float>::quiet_NaN(), 0, 0}, 1, true);
    for (Collider* c : {static_cast<Collider*>(lost), static_cast<Collider*>(zone), static_cast<Collider*>(hare),
                        static_cast<Collider*>(far)})
        Listen(c);
    scene.Awaken();
    Step();
    EXPECT_EQ(HeardBy(zone), Heard{"enter:hare"});
    EXPECT_EQ(HeardBy(hare), Heard{"enter:zone"});
    // The distance to a NaN place is NaN, which is not less than or equal to any reach, so no
    // overlap is the answer expected here.
    EXPECT_EQ(HeardBy(lost), Heard{});
    EXPECT_EQ(HeardBy(far), Heard{});
}

// The farthest balls are 8.5 from the centre, well inside the area's radius of 10. One of the
// three is a trigger and the other two are solid, so the order has to hold across both kinds.
TEST_F(PhysicsTest, ReportsComeInTheOrderTheCollidersWereSwitchedOn) {
    auto* area = Ball("area", {}, 10, true);
    Listen(area);
    // Laid out against their order, and across cells.
    Ball("first", {6, 0, -6}, 0.5f, false);
    Ball("second", {-6, 0, 6}, 0.5f, true);
    Ball("third", {0, 0, 0}, 0.5f, false);
    scene.Awaken();
    Step();
    EXPECT_EQ(HeardBy(area), (Heard{"enter:first", "enter:second", "enter:third"}));
}

// A volume no body moves keeps its shape between steps; whatever changes it
// (its parent moved or turned, a new parent, its own centre or size) is seen
// at the next step.
struct StillVolumeCase {
    const char* what;
    std::function<void(GameObject& holder, BoxCollider& zone, GameObject& elsewhere)> change;
    // The zone's whole log at the end, including the enter from before the change.
    Heard heard;
};

void PrintTo(const StillVolumeCase& c, std::ostream* os) { *os << c.what; }

class StillVolume : public PhysicsTest, public ::testing::WithParamInterface<StillVolumeCase> {};

TEST_P(StillVolume, FollowsWhateverChangesIt) {
    // The box hangs 5 units off its holder, over the near ball at the origin;
    // the far ball is 10 units along +X.
    GameObject* holder = Object("holder", {5, 0, 0});
    GameObject* box = Object("zone", {}, holder);
    box->transform.localPosition = {-5, 0, 0};
    auto* zone = Shape<BoxCollider>(box, true);
    zone->size = {2, 2, 2};
    Listen(zone);
    Ball("near", {0, 0, 0}, 0.5f, false);
    Ball("far", {10, 0, 0}, 0.5f, false);
    GameObject* elsewhere = Object("elsewhere", {15, 0, 0});
    scene.Awaken();
    Step(3);
    ASSERT_EQ(HeardBy(zone), Heard{"enter:near"});
    GetParam().change(*holder, *zone, *elsewhere);
    Step();
    EXPECT_EQ(HeardBy(zone), GetParam().heard) << GetParam().what;
}

// When one step ends a contact and begins another, the exit is expected before the enter.
const Heard kMovedOver{"enter:near", "exit:near", "enter:far"};

// The first four changes all put the box at x = 10: 15 - 5 for the moved and the new parent, 5 + 5
// after the half turn, 0 + 10 for the shifted centre. The new parent gives that because SetParent
// is told to keep the local pose. The grown box spans -11 to 11, so the near ball stays inside and
// no exit is due.
INSTANTIATE_TEST_SUITE_P(
    Changes, StillVolume,
    ::testing::Values(
        StillVolumeCase{"parent moved",
                        [](GameObject& h, BoxCollider&, GameObject&) { h.transform.localPosition = {15, 0, 0}; }, kMovedOver},
        StillVolumeCase{"parent turned",
                        [](GameObject& h, BoxCollider&, GameObject&) { h.transform.localRotation = Quat::Euler(0, 180, 0); },
                        kMovedOver},
        StillVolumeCase{"centre shifted", [](GameObject&, BoxCollider& z, GameObject&) { z.center = {10, 0, 0}; }, kMovedOver},
        StillVolumeCase{"new parent",
                        [](GameObject&, BoxCollider& z, GameObject& e) { z.gameObject().SetParent(&e, false); }, kMovedOver},
        StillVolumeCase{"grown", [](GameObject&, BoxCollider& z, GameObject&) { z.size = {22, 2, 2}; },
                        Heard{"enter:near", "enter:far"}}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts letters, digits and underscores in a parameter's name, so the spaces
        // have to go.
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

struct OffCase {
    const char* name;
    std::function<void(Collider*, bool on)> set;
};
void PrintTo(const OffCase& c, std::ostream* os) { *os << c.name; }

class ColliderSwitchedOff : public PhysicsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(ColliderSwitchedOff, DropsTheContactSilentlyAndReportsAFreshEnterWhenBack) {
    auto* detector = Ball("detector", {}, 1, true);
    // The fish hangs under a holder at the same place, so that the Parent case can switch it off
    // from above and the holder can carry it away.
    GameObject* holder = Object("holder", {0, 0, 1});
    GameObject* fishObject = Object("fish", {0, 0, 1}, holder);
    auto* fish = Shape<SphereCollider>(fishObject, false);
    Listen(detector);
    Listen(fish);
    scene.Awaken();
    Step();
    ASSERT_EQ(HeardBy(detector), Heard{"enter:fish"});

    GetParam().set(fish, false);
    // Three steps pass without a report. The second enter afterwards shows that the contact was
    // forgotten and not just paused.
    Step(3);
    GetParam().set(fish, true);
    Step();
    EXPECT_EQ(HeardBy(detector), (Heard{"enter:fish", "enter:fish"}));
    EXPECT_EQ(HeardBy(fish), (Heard{"enter:detector", "enter:detector"}));

    // Off, moved away and back on: nothing to report either way.
    GetParam().set(fish, false);
    // Takes the fish along while it is off. A contact still remembered would give an exit once the
    // fish is back on, and contactCount confirms that none is kept.
    holder->transform.SetPosition({50, 0, 0});
    Step();
    GetParam().set(fish, true);
    Step(2);
    EXPECT_EQ(HeardBy(detector).size(), 2u);
    EXPECT_EQ(world.contactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ColliderSwitchedOff,
    ::testing::Values(OffCase{"Collider", [](Collider* c, bool on) { c->SetEnabled(on); }},
                      OffCase{"Object", [](Collider* c, bool on) { c->gameObject().SetActive(on); }},
                      OffCase{"Parent", [](Collider* c, bool on) { c->gameObject().parent()->SetActive(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ObjectDestroyedInItsOwnEnterIsDroppedSafely) {
    auto* treat = Ball("treat", {}, 0.5f, true);
    auto* cub = Ball("cub", {0.5f, 0, 0}, 0.5f, false);
    Listen(treat)->onEnter = [this, treat](Collider&) { scene.Destroy(&treat->gameObject()); };
    Listen(cub);
    scene.Awaken();
    Step();
    EXPECT_EQ(HeardBy(cub), Heard{"enter:treat"}) << "gone at the end of the frame, so the cub still hears it";
    EXPECT_EQ(scene.Find("treat"), nullptr);
    // The cub leaves the spot where the treat was. With the treat gone there is nobody to part
    // from, so no exit may follow.
    cub->transform().SetPosition({40, 0, 0});
    Step(3);
    EXPECT_EQ(HeardBy(cub), Heard{"enter:treat"});
    EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(PhysicsTest, CallbackSwitchingAnotherColliderOffStopsItsReportsSafely) {
    auto* wall = Ball("wall", {}, 5, true);
    auto* deer = Ball("deer", {1, 0, 0}, 0.5f, false);
    auto* elk = Ball("elk", {-1, 0, 0}, 0.5f, false);
    auto* moose = Ball("moose", {0, 0, 1}, 0.5f, false);
    // The deer was made before the elk and the moose, so the wall hears of it first. The other two
    // touch the wall in the same step but must not be reported once they are off, although the
    // step is under way.
    Listen(wall)->onEnter = [elk, moose](Collider& other) {
        if (other.gameObject().name != "deer") return;
        elk->SetEnabled(false);
        moose->gameObject().SetActive(false);
    };
    for (Collider* c : {static_cast<Collider*>(deer), static_cast<Collider*>(elk), static_cast<Collider*>(moose)})
        Listen(c);
    scene.Awaken();
    Step();
    EXPECT_EQ(HeardBy(wall), Heard{"enter:deer"});
    EXPECT_EQ(HeardBy(deer), Heard{"enter:wall"});
    EXPECT_EQ(HeardBy(elk), Heard{});
    // The elk alone comes back; the moose's object stays inactive. Its earlier contact was dropped
    // before it was reported, so both sides now hear a first enter.
    elk->SetEnabled(true);
    Step();
    EXPECT_EQ(HeardBy(wall), (Heard{"enter:deer", "enter:elk"}));
    EXPECT_EQ(HeardBy(elk), Heard{"enter:wall"});
}

TEST_F(PhysicsTest, ColliderSwitchingItselfOffMidReportSilencesTheRest) {
    auto* mouth = Ball("mouth", {}, 0.5f, true);
    auto* berry = Ball("berry", {0.5f, 0, 0}, 0.3f, false);
    Listen(mouth)->onEnter = [mouth](Collider&) { mouth->SetEnabled(false); };
    // A second log on the same object, behind the one with the hook. It shows that reports stop
    // partway through one object's components, and the berry on the other side is not told either.
    auto* second = mouth->gameObject().AddComponent<TriggerLog>();
    Listen(berry);
    scene.Awaken();
    Step();
    EXPECT_EQ(HeardBy(mouth), Heard{"enter:berry"});
    EXPECT_EQ(second->heard, Heard{});
    EXPECT_EQ(HeardBy(berry), Heard{});
}

TEST_F(PhysicsTest, CopiesSignUpOnTheirOwn) {
    GameObject* tmpl = scene.CreateTemplate("perimeter");
    tmpl->AddComponent<SphereCollider>()->isTrigger = true;
    tmpl->AddComponent<Rigidbody>()->useGravity = false;
    auto* wolf = Ball("wolf", {}, 0.5f, false);
    Listen(wolf);
    scene.Awaken();
    Step();
    GameObject* near = scene.Instantiate(TemplateRef{tmpl}, {0.5f, 0, 0}, Quat{});
    scene.Instantiate(TemplateRef{tmpl}, {-0.5f, 0, 0}, Quat{});
    // A copy of a collider that is signed up already.
    GameObject* pup = scene.Instantiate(wolf->gameObject(), {0, 0, 0.3f}, Quat{});
    // Two perimeters, the wolf and the pup make four colliders, and the perimeters' bodies make
    // two. The template and its body are not counted.
    EXPECT_EQ(world.colliderCount(), 4u);
    EXPECT_EQ(world.bodyCount(), 2u);
    Step();
    EXPECT_EQ(HeardBy(wolf), (Heard{"enter:perimeter", "enter:perimeter"}));
    EXPECT_EQ(pup->GetComponent<TriggerLog>()->heard, (Heard{"enter:perimeter", "enter:perimeter"}));
    scene.Destroy(near);
    scene.Destroy(pup);
    Step();
    EXPECT_EQ(world.colliderCount(), 2u);
    EXPECT_EQ(world.bodyCount(), 1u);
    wolf->transform().SetPosition({0, 0, 30});
    Step();
    // One exit for two perimeters: the near one was destroyed while it touched the wolf, which
    // ends the contact without a report, so just the other one is left to part from.
    EXPECT_EQ(HeardBy(wolf), (Heard{"enter:perimeter", "enter:perimeter", "exit:perimeter"}));
}

TEST_F(PhysicsTest, AttachedAfterTheSceneWokeItFindsWhatIsAlreadyOn) {
    // Undoes the Attach of the fixture's constructor, so the colliders wake with no world to sign
    // up with.
    scene.SetPhysics(nullptr);
    auto* zone = Ball("zone", {}, 2, true);
    Ball("hare", {1, 0, 0}, 0.5f, false);
    Listen(zone);
    scene.Awaken();
    Step();
    EXPECT_EQ(HeardBy(zone), Heard{}) << "no physics, no reports";
    world.Attach(scene);
    Step();
    EXPECT_EQ(HeardBy(zone), Heard{"enter:hare"});
}

// ---- The grid finds exactly the overlapping pairs ----

struct GridCase {
    float cellSize;
    // Puts colliders on four layers that meet at random, so the grids of
    // several layers are queried and pairs are kept apart in both directions.
    // A third of them are triggers then, so layers 0 to 2 hold enough for a
    // grid, while layer 3 holds only a few triggers (two of them large) and
    // is kept as a plain list.
    bool filtered;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << "cell " << c.cellSize << (c.filtered ? ", filtered" : ""); }

class GridAgrees : public PhysicsTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridAgrees, WithCheckingEveryPair) {
    world.cellSize = GetParam().cellSize;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> spread(-60, 60), height(-2, 2);
    // Both ends are included, so a mask runs through the combinations of four layers, from none at
    // 0 to all four at 15.
    std::uniform_int_distribution<int> layer(0, 3), mask(0, 15);
    std::vector<SphereCollider*> all;
    for (int i = 0; i < 300; ++i) {
        // One ball in three is a trigger in the filtered runs, one in ten in the others. The wide
        // ones come at i = 0, 100 and 200, with radii 45, 35 and 25.
        bool trigger = i % (GetParam().filtered ? 3 : 10) == 0;
        // A few large triggers, which find their neighbours (and each other)
        // another way than the small ones do.
        float radius = i % 100 == 0 ? 45.0f - static_cast<float>(i / 10) : trigger ? 0.5f + static_cast<float>(i % 7) : 0.5f;
        all.push_back(Ball(std::to_string(i), {spread(rng), height(rng), spread(rng)}, radius, trigger));
        if (GetParam().filtered) {
            // A solid ball may land on any of the four layers. Among the triggers, those with i =
            // 0, 120 and 240, divisible by both 3 and 40, go to layer 3, and the remainder puts
            // the others on 0 to 2.
            all.back()->layer = !trigger ? layer(rng) : i % 40 == 0 ? 3 : layer(rng) % 3;
            all.back()->collidesWith = mask(rng);
        }
        Listen(all.back());
    }
    scene.Awaken();
    // A single step from a world without contacts, so an overlapping pair gives one enter on
    // either side and the length of a log is the number of neighbours.
    Step();
    for (SphereCollider* a : all) {
        size_t expected = 0;
        for (SphereCollider* b : all) {
            if (a == b || (!a->isTrigger && !b->isTrigger) || !a->Meets(*b)) continue;
            Vec3 pa = a->transform().position(), pb = b->transform().position();
            // Balls that just touch count as overlapping. They have no parent and no scale, so the
            // radius can be used as it stands.
            if (Vec3::Distance(pa, pb) <= a->radius + b->radius) ++expected;
        }
        EXPECT_EQ(HeardBy(a).size(), expected) << a->gameObject().name;
    }
}

// The pairs found must not depend on the cell size. A cell of 0.7 is narrower than the smallest
// ball, which is 1 across, while one of 30 spans a quarter of the 120 units the balls are spread
// over.
INSTANTIATE_TEST_SUITE_P(CellSizes, GridAgrees,
                         ::testing::Values(GridCase{0.7f, false}, GridCase{4.0f, false}, GridCase{30.0f, false},
                                           GridCase{0.7f, true}, GridCase{4.0f, true}, GridCase{30.0f, true}));


// ---- Kept contacts agree with a pass over every pair ----

// Whatever happens to the colliders between steps (moved by a body or by
// hand, switched off and on, re-filtered, re-shaped, made a trigger or not,
// destroyed, new ones made), the reports each object hears at a step are the
// changes of the set of overlapping pairs a full pass finds.
TEST_F(PhysicsTest, KeptContactsAgreeWithAFullPassWhateverChanges) {
    world.cellSize = 4;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> spread(-30, 30), nudge(-3, 3), unit(0, 1);
    std::uniform_int_distribution<int> layer(0, 3), mask(0, 15);
    struct Item {
        Collider* collider;
        // Set by hand together with Destroy, because the collider pointer cannot be asked once the
        // object is gone.
        bool destroyed = false;
    };
    std::vector<Item> items;
    int made = 0;
    auto make = [&] {
        // The name uses the count before it is raised and the choices below use it after, so made
        // % 5 == 0 picks c4, c9, c14 and so on as boxes.
        std::string name = "c" + std::to_string(made++);
        GameObject* o = Object(name, {spread(rng), 0, spread(rng)});
        Collider* c;
        if (made % 5 == 0) {
            auto* box = o->AddComponent<BoxCollider>();
            box->size = {1 + 4 * unit(rng), 2, 1 + 4 * unit(rng)};
            o->transform.localRotation = Quat::Euler(0, 360 * unit(rng), 0);
            c = box;
        } else {
            auto* ball = o->AddComponent<SphereCollider>();
            // Now and then one wide enough for the grids' short lists.
            ball->radius = made % 23 == 0 ? 20 : 0.5f + 3 * unit(rng);
            c = ball;
        }
        c->isTrigger = unit(rng) < 0.6f;
        // Most sit still; some are moved by a body every step.
        if (made % 7 == 0) {
            auto* body = o->AddComponent<Rigidbody>();
            body->useGravity = false;
            body->velocity = {nudge(rng) * 10, 0, nudge(rng) * 10};
        }
        if (made % 3 != 0) {
            c->layer = layer(rng);
            c->collidesWith = mask(rng);
        }
        Listen(c);
        items.push_back({c});
    };
    for (int i = 0; i < 200; ++i) make();
    scene.Awaken();

    // By index into items: a destroyed collider's memory may be reused.
    using Key = std::pair<size_t, size_t>;
    // The flag comes first so that the pointer of a destroyed item is not followed.
    auto live = [&](size_t i) { return !items[i].destroyed && items[i].collider->isActiveAndEnabled(); };
    auto touching = [&] {
        std::vector<Key> pairs;
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j) {
                if (!live(i) || !live(j)) continue;
                const Collider &a = *items[i].collider, &b = *items[j].collider;
                if ((!a.isTrigger && !b.isTrigger) || !a.Meets(b)) continue;
                // Compares the two world shapes directly, past the grids and the kept contacts,
                // which makes this the reference answer. With i below j a pair has one key, so the
                // lists of two steps can be compared.
                if (ShapesOverlap(a.worldShape(), b.worldShape())) pairs.push_back({i, j});
            }
        return pairs;
    };
    auto name = [&](size_t i) { return items[i].collider->gameObject().name; };
    std::vector<Key> before;
    for (int step = 0; step < 120; ++step) {
        // Changes the grid's cells in mid-run while contacts are held. That must not cause a
        // report by itself.
        if (step == 60) world.cellSize = 9;
        for (Item& item : items) {
            if (item.destroyed) continue;
            Collider* c = item.collider;
            HeardBy(c).clear();
            float roll = unit(rng);
            GameObject& o = c->gameObject();
            // One roll picks at most one change: 3 in 100 are moved, 2 have the collider toggled,
            // 1 the object, down to 0.3 in 100 destroyed. From 0.093 up the collider is left as it
            // is.
            if (roll < 0.03f) o.transform.SetPosition(o.transform.position() + Vec3{nudge(rng), 0, nudge(rng)});
            else if (roll < 0.05f) c->SetEnabled(!c->enabled());
            else if (roll < 0.06f) o.SetActive(!o.activeSelf());
            else if (roll < 0.07f) c->layer = layer(rng);
            else if (roll < 0.08f) c->collidesWith = mask(rng);
            else if (roll < 0.085f) c->isTrigger = !c->isTrigger;
            else if (roll < 0.09f) c->center = {nudge(rng), 0, nudge(rng)};
            else if (roll < 0.093f) {
                scene.Destroy(&o);
                item.destroyed = true;
            }
        }
        // Adds twelve colliders over the run, at steps 5, 15 and so on up to 115. Awaken is not
        // called for them, so they have to join in by themselves.
        if (step % 10 == 5) make();
        Step();
        // Taken after the step, when the bodies have moved: the reports must fit the places the
        // colliders have at its end.
        std::vector<Key> now = touching();
        std::map<size_t, Heard> expected;
        // A change is expected in both logs, naming the other side. name follows the collider
        // pointers, so the key may hold no destroyed item; the exit loop asks live first, and
        // touching lists live pairs alone.
        auto note = [&](const Key& k, const char* what) {
            expected[k.first].push_back(what + name(k.second));
            expected[k.second].push_back(what + name(k.first));
        };
        // A pair parted by a new layer or mask, or because its last trigger became solid, does get
        // its exit here as long as both sides are live.
        for (const Key& k : before)
            // A pair whose side was switched off or destroyed ends silently.
            if (std::find(now.begin(), now.end(), k) == now.end() && live(k.first) && live(k.second)) note(k, "exit:");
        for (const Key& k : now)
            if (std::find(before.begin(), before.end(), k) == before.end()) note(k, "enter:");
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].destroyed) continue;
            Heard heard = HeardBy(items[i].collider), want = expected[i];
            // Order within a step is not compared, but a report given twice still fails.
            std::sort(heard.begin(), heard.end());
            std::sort(want.begin(), want.end());
            ASSERT_EQ(heard, want) << name(i) << " at step " << step;
        }
        before = now;
    }
}


// ---- A moving collider's look at the still ones near it ----

// A moving collider keeps what it found among the still colliders around it
// and asks the grids again only when that may have changed. Whatever changes
// (it drifts, leaps, is re-filtered; a still one moves, grows, is switched
// off, or a new one comes), it hears, at each step, the changes of the set of
// overlapping pairs a check of every pair finds.
struct NearStill {
    SphereCollider* walker = nullptr;
    std::vector<SphereCollider*> still;
    // Adds a solid ball to still and returns it. The balls get no log, since the walker's reports
    // are the ones compared.
    std::function<SphereCollider*(Vec3 at, float radius)> make;
};

struct NearStillCase {
    const char* what;
    // Called before every step, with the step's number.
    std::function<void(NearStill&, int step)> change;
};

void PrintTo(const NearStillCase& c, std::ostream* os) { *os << c.what; }

class MoverNearStill : public PhysicsTest, public ::testing::WithParamInterface<NearStillCase> {};

TEST_P(MoverNearStill, HearsWhatACheckOfEveryPairFinds) {
    NearStill w;
    int made = 0;
    w.make = [&](Vec3 at, float radius) {
        w.still.push_back(Ball("still" + std::to_string(made++), at, radius, false));
        return w.still.back();
    };
    // A trigger of radius 1 carried along +X at 2 units a second, 0.04 a
    // step: it reaches the first ball after some 50 steps and passes the
    // second, off to one side, without touching it; the third is far ahead.
    w.walker = Ball("walker", {0, 0, 0}, 1, true);
    auto* body = w.walker->gameObject().AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {2, 0, 0};
    Listen(w.walker);
    // Radii of 1 and 0.5 touch at a distance of 1.5, so left alone the walker meets this ball at x
    // = 2, near step 50, and leaves it at x = 5, near step 125. The run ends at x = 6.
    w.make({3.5f, 0, 0}, 0.5f);
    w.make({2, 0, 2}, 0.5f);
    w.make({14, 0, 0}, 0.5f);
    scene.Awaken();

    auto touching = [&] {
        std::vector<std::string> names;
        for (SphereCollider* c : w.still)
            if (c->isActiveAndEnabled() && w.walker->isActiveAndEnabled() && (c->isTrigger || w.walker->isTrigger) &&
                c->Meets(*w.walker) && ShapesOverlap(w.walker->worldShape(), c->worldShape()))
                names.push_back(c->gameObject().name);
        return names;
    };
    std::vector<std::string> before;
    for (int step = 0; step < 150; ++step) {
        GetParam().change(w, step);
        HeardBy(w.walker).clear();
        Step();
        std::vector<std::string> now = touching();
        Heard want;
        // Finding the ball by name works because none of the cases destroys one and the running
        // number keeps the names apart.
        for (const std::string& n : before)
            if (std::find(now.begin(), now.end(), n) == now.end() && w.walker->isActiveAndEnabled() &&
                scene.Find(n)->GetComponent<SphereCollider>()->isActiveAndEnabled())
                want.push_back("exit:" + n);
        for (const std::string& n : now)
            if (std::find(before.begin(), before.end(), n) == before.end()) want.push_back("enter:" + n);
        Heard heard = HeardBy(w.walker);
        std::sort(heard.begin(), heard.end());
        std::sort(want.begin(), want.end());
        ASSERT_EQ(heard, want) << "at step " << step;
        before = now;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MoverNearStill,
    ::testing::Values(
        NearStillCase{"drifting", [](NearStill&, int) {}},
        NearStillCase{"a still one moved onto it",
                      [](NearStill& w, int step) {
                          // At 1.2 to the side, with 1.5 needed to touch, the contact starts in
                          // this step and ends by itself when the walker has moved on.
                          if (step == 20) w.still[1]->transform().SetPosition(w.walker->transform().position() + Vec3{0, 0, 1.2f});
                      }},
        NearStillCase{"a still one grown to reach it",
                      [](NearStill& w, int step) {
                          // The walker is at x = 0.8 by now, 2.33 from this ball at (2, 0, 2). The
                          // radii add up to 2.9 after the change, so they touch though neither has
                          // leapt.
                          if (step == 20) w.still[1]->radius = 1.9f;
                      }},
        NearStillCase{"a still one switched off and on",
                      [](NearStill& w, int step) {
                          // The contact began near step 50, so switching the ball off ends it
                          // silently and switching it back on calls for a second enter.
                          if (step == 60 || step == 61) w.still[0]->SetEnabled(step == 61);
                      }},
        NearStillCase{"a new still one made on it",
                      [](NearStill& w, int step) {
                          if (step == 20) w.make(w.walker->transform().position() + Vec3{0, 0.5f, 0}, 0.5f);
                      }},
        NearStillCase{"more still ones along its way than it keeps",
                      [](NearStill& w, int step) {
                          // Seven balls stand 1.4 to the side where 1.3 would touch, so they are
                          // close by but are not reported. The first ball's enter and exit must
                          // still come through this crowd.
                          for (int i = 0; step == 20 && i < 7; ++i) w.make({1.5f + 0.4f * static_cast<float>(i), 0, 1.4f}, 0.3f);
                      }},
        NearStillCase{"re-filtered to pass them by, then to meet them",
                      [](NearStill& w, int step) {
                          // 0 clears the whole mask and -1 sets every bit. The walker runs into
                          // the first ball near step 50 unheard, and the enter is due at step 70,
                          // when it stands at x = 2.8 inside the ball's reach.
                          if (step == 20 || step == 70) w.walker->collidesWith = step == 20 ? 0 : -1;
                      }},
        NearStillCase{"made solid, then a trigger again",
                      [](NearStill& w, int step) {
                          // Two solids are not reported, so the contact from about step 50 ends
                          // with an exit at step 55 and begins anew at step 58.
                          if (step == 55 || step == 58) w.walker->isTrigger = step == 58;
                      }},
        NearStillCase{"leaping onto one far off, and back",
                      [](NearStill& w, int step) {
                          // Lands 0.5 from the third ball's centre, so the enter is due at once.
                          // The leap back ten steps later gives the exit, and the first ball is
                          // met again soon after.
                          if (step == 30) w.walker->transform().SetPosition({14, 0, 0.5f});
                          if (step == 40) w.walker->transform().SetPosition({1.5f, 0, 0});
                      }},
        NearStillCase{"a still one moved a hair onto it",
                      [](NearStill& w, int step) {
                          // Within what it looked at: only the grids' rebuild tells.
                          if (step == 20) w.still[1]->transform().SetPosition({2, 0, 1.5f});
                          // After the step's own 0.04 the distance is about 1.4506, barely under
                          // the 1.5 that touches. The move one step earlier left the ball about
                          // 1.9 away, still out of reach.
                          if (step == 21) w.still[1]->transform().SetPosition(w.walker->transform().position() + Vec3{0, 0, 1.45f});
                      }}),
    [](const auto& info) {
        std::string name = info.param.what;
        // The names hold commas as well as spaces. The cast matters because isalnum is undefined
        // for a negative char.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
