// What the 3D pass is given to draw: Looks turned into copies of the unit
// shapes, batched by shape, placed by the engine's transforms, and only for
// what is active; scattered copies; strips; colliders of look-less objects.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/collider.h"
#include "engine/effects.h"
#include "engine/look.h"
#include "engine/physics/ground.h"
#include "engine/scatter.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "render/posed_bodies.h"
#include "render/scene_batches.h"

#include "look_parts.h"

namespace {

using engine::LookPart;
using engine::LookShape;
using engine::Vec3;
using render::SceneBatches;
using render::UnitShape;

// Each test builds its own small scene and reads back the batches the collector makes from it.
// Members are built in the order they are declared, so the store must stand above the scene that
// is given it. One collector serves a whole test, so whatever it keeps between calls is carried
// from one collection to the next, as between frames.
class BatchTest : public ::testing::Test {
protected:
    // The object gets a Look and nothing else; tests add scatter, effects or children to the
    // returned pointer. Without a parent it stands at the top of the scene.
    engine::GameObject* Thing(const std::string& name, std::vector<LookPart> parts, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = scene.CreateObject(name, parent);
        o->AddComponent<engine::Look>()->parts = std::move(parts);
        return o;
    }
    // Every call fills new batches, so counts from an earlier call never add up with later ones.
    // The eye is left at its default, which keeps capsules in full detail.
    SceneBatches Collect(const engine::GroundHeightField* ground = nullptr) {
        SceneBatches b;
        collector.Collect(scene, ground, b);
        return b;
    }
    // The shape's enum value is its index into the batches.
    static size_t Count(const SceneBatches& b, UnitShape s) { return b.shapes[static_cast<size_t>(s)].size(); }
    // The fourth column of the model matrix is where the shape's own origin lands, whatever its
    // turn and scale.
    static Vec3 Where(const render::Instance& i) { return {i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)}; }

    engine::MemoryStore store;
    engine::Scene scene{store, 1u};
    render::SceneCollector collector;
};

TEST_F(BatchTest, PartsOfEveryObjectGoToTheBatchOfTheirShape) {
    LookPart box{LookShape::Box, {1, 0, 0, 1}, {1, 2, 3}, {0, 1, 0}};
    LookPart cone{LookShape::Cone, {0, 1, 0, 1}};
    Thing("A", {box, cone});
    Thing("B", {box});
    // Round ends stay round: a capsule is a tube and two domes.
    Thing("C", {LookPart{LookShape::Capsule, {1, 1, 1, 1}, {1, 3, 1}}});
    // A gives a box and a cone, B a box, and C a tube with two domes.
    SceneBatches b = Collect();
    EXPECT_EQ(Count(b, UnitShape::Box), 2u);
    EXPECT_EQ(Count(b, UnitShape::Cone), 1u);
    EXPECT_EQ(Count(b, UnitShape::Cylinder), 1u);
    EXPECT_EQ(Count(b, UnitShape::Sphere), 0u);
    // An assertion that stops the test, because the loop below indexes both domes.
    ASSERT_EQ(Count(b, UnitShape::Dome), 2u);
    const render::Instance& tube = b.shapes[static_cast<size_t>(UnitShape::Cylinder)][0];
    // The capsule is 3 long and 1 wide, so each round end takes 0.5 and 3 - 2 * 0.5 = 2 is left.
    EXPECT_FLOAT_EQ(tube.model.at(1, 1), 2) << "the tube is the length less the two half ends";
    // Each dome stands on an end of the tube and bulges away from it: its
    // top (0.5 up its own Y) is the capsule's end.
    for (size_t i = 0; i < 2; ++i) {
        const render::Instance& dome = b.shapes[static_cast<size_t>(UnitShape::Dome)][i];
        // The tube of 2 ends at y = 1 and y = -1, and the tops belong at 1.5 and -1.5. Multiplying
        // the signed base by 1.5 covers both ends; a dome turned inwards would have its top at 0.5
        // or -0.5 and fail.
        const float base = Where(dome).y, top = dome.model.TransformPoint({0, 0.5f, 0}).y;
        EXPECT_FLOAT_EQ(std::fabs(base), 1) << i;
        EXPECT_NEAR(top, base * 1.5f, 1e-5) << i << ": out to the end, 0.5 beyond the tube";
    }
    EXPECT_EQ(b.shapes[static_cast<size_t>(UnitShape::Box)][0].color, (engine::Color{1, 0, 0, 1}));
}

// Small on the screen, a capsule is one stretched sphere over its whole
// length; near, or with no eye given, it keeps its tube and round ends.
TEST_F(BatchTest, ACapsuleSmallOnTheScreenIsOneStretchedSphere) {
    engine::GameObject* c = Thing("C", {LookPart{LookShape::Capsule, {1, 1, 1, 1}, {0.4f, 1.2f, 0.4f}}});
    c->transform.SetPosition({0, 0, 100});
    const float focal = 1.732f;  // a 60 degree view
    struct Case {
        render::DetailEye eye;
        size_t tubes, spheres;
    };
    // No eye, an eye 5 m away and one 100 m away. With the focal scale, the 1.2 m length covers
    // about 1.2 * 1.732 / 5 = 0.42 of half the screen's height at 5 m, but only 0.02 at 100 m.
    for (const Case& each : {Case{{}, 1, 0}, Case{{{0, 0, 95}, focal}, 1, 0}, Case{{{0, 0, 0}, focal}, 0, 1}}) {
        SceneBatches b;
        // The eye has to be set before collecting, since the choice between tube and sphere is
        // made there; that is why the fixture's own helper is not used.
        b.eye = each.eye;
        collector.Collect(scene, nullptr, b);
        EXPECT_EQ(Count(b, UnitShape::Cylinder), each.tubes) << each.eye.camera.z;
        EXPECT_EQ(Count(b, UnitShape::Dome), 2 * each.tubes) << each.eye.camera.z;
        ASSERT_EQ(Count(b, UnitShape::Sphere), each.spheres) << each.eye.camera.z;
        if (each.spheres == 1) {
            const render::Instance& one = b.shapes[static_cast<size_t>(UnitShape::Sphere)][0];
            EXPECT_FLOAT_EQ(one.model.at(1, 1), 1.2f) << "the sphere spans the capsule's length";
            EXPECT_FLOAT_EQ(one.model.at(0, 0), 0.4f);
            EXPECT_FLOAT_EQ(Where(one).z, 100);
        }
    }
}

TEST_F(BatchTest, TheObjectsTransformPlacesTurnsAndScalesItsParts) {
    engine::GameObject* bear = Thing("Bear", {LookPart{LookShape::Box, {1, 1, 1, 1}, {1, 1, 1}, {0, 1, 2}}});
    bear->transform.localPosition = {10, 0, 5};
    // The part's offset (0, 1, 2) doubles to (0, 2, 4), and the quarter turn then lays the 4 along
    // x, so the part ends 4 m from the bear in x, at height 2.
    bear->transform.SetLocalEulerAngles({0, 90, 0});
    // The bear grows with its level.
    bear->transform.localScale = {2, 2, 2};
    SceneBatches b = Collect();
    const render::Instance& part = b.shapes[static_cast<size_t>(UnitShape::Box)][0];
    // The expected place comes from the engine's own transform, so the test holds the renderer to
    // the engine's turning direction rather than to one written down here.
    Vec3 expected = bear->transform.TransformPoint({0, 1, 2});
    Vec3 at = Where(part);
    EXPECT_NEAR(at.x, expected.x, 1e-4);
    EXPECT_NEAR(at.y, expected.y, 1e-4);
    EXPECT_NEAR(at.z, expected.z, 1e-4);
    // The first column is the unit shape's x edge after turning and scaling. Turning leaves its
    // length alone, so 2 is the part's size 1 times the bear's scale 2.
    EXPECT_NEAR(Vec3(Vec3{part.model.at(0, 0), part.model.at(1, 0), part.model.at(2, 0)}).Length(), 2, 1e-4);
}

TEST_F(BatchTest, InactiveObjectsAndSwitchedOffLooksAreNotDrawn) {
    LookPart box{LookShape::Box};
    engine::GameObject* pool = scene.CreateObject("PoolHolder");
    // The parked object is itself active; only its parent is switched off, which must be enough to
    // hide it.
    Thing("Parked", {box}, pool);
    pool->SetActive(false);
    Thing("Hidden", {box})->GetComponent<engine::Look>()->SetEnabled(false);
    Thing("Shown", {box});
    EXPECT_EQ(Count(Collect(), UnitShape::Box), 1u);
    // Switching the parent back on brings the parked box back, while the hidden one stays out
    // because its Look is still disabled: 2, not 3.
    pool->SetActive(true);
    EXPECT_EQ(Count(Collect(), UnitShape::Box), 2u);
}

TEST_F(BatchTest, LooklessObjectsShowTheirSolidCollidersInGreyButNotTheirTriggers) {
    scene.CreateObject("Animal")->AddComponent<engine::CapsuleCollider>();
    scene.CreateObject("Detector")->AddComponent<engine::SphereCollider>()->isTrigger = true;
    scene.CreateObject("Wall")->AddComponent<engine::BoxCollider>();
    SceneBatches b = Collect();
    EXPECT_EQ(Count(b, UnitShape::Cylinder), 1u);
    EXPECT_EQ(Count(b, UnitShape::Dome), 2u);
    EXPECT_EQ(Count(b, UnitShape::Box), 1u);
    const engine::Color grey = b.shapes[static_cast<size_t>(UnitShape::Box)][0].color;
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
}

TEST_F(BatchTest, ScatteredCopiesStandOnTheGroundAndStripsFollowTheChildren) {
    engine::GroundHeightField* ground = scene.CreateObject("Ground")->AddComponent<engine::GroundHeightField>();
    // Hills make the height differ from place to place, so copies left at height 0 would not pass.
    ground->hillHeight = 3;
    engine::GameObject* woods = Thing("Woods", {LookPart{LookShape::Cone}, LookPart{LookShape::Cylinder}});
    auto* scatter = woods->AddComponent<engine::Scatter>();
    scatter->count = 30;
    engine::GameObject* river = Thing("River", {LookPart{LookShape::Strip, {0, 0, 1, 1}, {8, 1, 1}, {0, 0.1f, 0}}});
    // The strip takes its points from the river's three children and its width from the part's x
    // size, 8.
    for (float x : {0.0f, 20.0f, 40.0f}) scene.CreateObject("P", river)->transform.localPosition = {x, 0, 0};
    SceneBatches b = Collect(ground);
    ASSERT_EQ(Count(b, UnitShape::Cone), 30u);
    EXPECT_EQ(Count(b, UnitShape::Cylinder), 30u);
    for (const auto& copy : b.shapes[static_cast<size_t>(UnitShape::Cone)]) {
        Vec3 at = Where(copy);
        EXPECT_NEAR(at.y, ground->HeightAt(at.x, at.z), 1e-4);
    }
    ASSERT_EQ(b.strips.size(), 1u);
    EXPECT_EQ(b.strips[0].points.size(), 3u);
    EXPECT_FLOAT_EQ(b.strips[0].width, 8);
    // The woods stay put from frame to frame; moved, they are strewn again.
    woods->transform.localPosition = {500, 0, 0};
    // The copies spread round the object, so the bound leaves 100 m of room below the new x of
    // 500. Placements kept from the first collection would still lie round 0 and fail.
    EXPECT_GT(Where(Collect(ground).shapes[static_cast<size_t>(UnitShape::Cone)][0]).x, 400);
}

TEST_F(BatchTest, AParticleEffectsLookIsItsParticlesNotAShape) {
    engine::GameObject* rain = Thing("Rain", {LookPart{LookShape::Sphere}});
    rain->AddComponent<engine::ParticleEffect>();
    EXPECT_EQ(Collect().instanceCount(), 0u);
}

TEST_F(BatchTest, OnGroundLooksStandOnTheGroundBelowTheirObject) {
    engine::GroundHeightField* ground = scene.CreateObject("Ground")->AddComponent<engine::GroundHeightField>();
    ground->hillHeight = 3;
    engine::GameObject* den = Thing("Den", {LookPart{LookShape::Box}});
    den->transform.localPosition = {37, 0, -12};
    den->GetComponent<engine::Look>()->onGround = true;
    Vec3 at = Where(Collect(ground).shapes[static_cast<size_t>(UnitShape::Box)][0]);
    EXPECT_NEAR(at.y, ground->HeightAt(37, -12), 1e-4);
    // Guards the check above: the den's own height is 0, so if the ground were also 0 there, a
    // look that ignored the ground would pass.
    EXPECT_NE(ground->HeightAt(37, -12), 0);
}

}  // namespace

namespace {

// A faded look, or a faded copy of a scattered one, leaves the opaque
// batches for the see-through copies, its alpha in place of the colour's own
// (which is drawn solid); the map's landmarks stay solid.
TEST_F(BatchTest, FadedLooksAndCopiesAreDrawnSeeThroughAndTheMapKeepsThemSolid) {
    // An alpha of 0.55 in the colour alone does not fade a part. Once the look fades, 0.4 must
    // replace it, not multiply it to 0.22.
    LookPart tinted{LookShape::Box, {1, 0, 0, 0.55f}};
    engine::GameObject* den = Thing("Den", {tinted, LookPart{LookShape::Sphere}});
    engine::GameObject* solid = Thing("Rock", {LookPart{LookShape::Box}});
    engine::GameObject* woods = Thing("Woods", {LookPart{LookShape::Cone}, LookPart{LookShape::Cylinder}});
    auto* scatter = woods->AddComponent<engine::Scatter>();
    scatter->count = 10;

    SceneBatches opaque = Collect();
    EXPECT_TRUE(opaque.faded.empty());
    // Two parts of the den, one rock and 10 copies of two parts make 23.
    const size_t all = opaque.instanceCount();

    den->GetComponent<engine::Look>()->fadeAlpha = 0.4f;
    auto* trees = woods->GetComponent<engine::Look>();
    // Each pair is a copy's index, counted from 0, and its alpha. A copy at alpha 0 is still
    // handed over among the faded.
    trees->fadedCopies = {{3, 0.25f}, {7, 0}};
    SceneBatches b = Collect();
    // The count takes in the faded too: 1 box, 8 cones and 8 cylinders stay opaque, and 6 faded
    // parts bring it back to 23.
    EXPECT_EQ(b.instanceCount(), all) << "nothing is lost or doubled";
    EXPECT_EQ(Count(b, UnitShape::Box), 1u) << "the rock stays opaque";
    EXPECT_EQ(Count(b, UnitShape::Cone), 8u);
    ASSERT_EQ(b.faded.size(), 6u);
    struct Expect {
        UnitShape shape;
        float alpha;
    };
    // Object by object (copy by copy), each one's parts by shape.
    const Expect expected[] = {{UnitShape::Box, 0.4f},        {UnitShape::Sphere, 0.4f}, {UnitShape::Cylinder, 0.25f},
                               {UnitShape::Cone, 0.25f}, {UnitShape::Cylinder, 0},   {UnitShape::Cone, 0}};
    // The order is part of what is checked: the cylinder comes before the cone although the look
    // lists the cone first.
    for (size_t i = 0; i < b.faded.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.faded[i].shape, expected[i].shape);
        EXPECT_FLOAT_EQ(b.faded[i].instance.color.a, expected[i].alpha);
    }
    EXPECT_FLOAT_EQ(b.faded[0].instance.color.r, 1) << "the colour is kept";
    // Copy 3 is the one the scatter places fourth.
    const Vec3 fourth = scatter->Placements(nullptr)[3].position;
    // Entry 2 is the first part of copy 3, after the den's two. The placements are asked for
    // without ground, as in the collection.
    EXPECT_NEAR(Where(b.faded[2].instance).x, fourth.x, 1e-4);
    EXPECT_NEAR(Where(b.faded[2].instance).z, fourth.z, 1e-4);

    SceneBatches landmarks;
    // The fades are still set on the den and the woods here, so all 10 cones must come back
    // opaque.
    collector.CollectLandmarks(scene, nullptr, landmarks);
    EXPECT_TRUE(landmarks.faded.empty());
    EXPECT_EQ(landmarks.shapes[static_cast<size_t>(UnitShape::Cone)].size(), 10u);
    (void)solid;
}

// The bear fades by its own look too, posed as it is drawn.
TEST_F(BatchTest, AFadedPosedBodyIsDrawnSeeThroughInItsPose) {
    engine::GameObject* bear = Thing("Bear", rendertest::BearParts());
    render::PosedBodies bodies;
    SceneBatches solid;
    // The unfaded run supplies the expected count, so the test need not know how many shapes the
    // bear is made of. Both runs share the same posed bodies.
    collector.Collect(scene, nullptr, solid, &bodies);
    bear->GetComponent<engine::Look>()->fadeAlpha = 0.5f;
    SceneBatches b;
    collector.Collect(scene, nullptr, b, &bodies);
    // The total also counts the faded, so the two checks together mean that no part of the bear
    // stays opaque.
    EXPECT_EQ(b.faded.size(), solid.instanceCount());
    EXPECT_EQ(b.instanceCount(), solid.instanceCount());
    for (const render::FadedInstance& f : b.faded) EXPECT_FLOAT_EQ(f.instance.color.a, 0.5f);
}

}  // namespace
