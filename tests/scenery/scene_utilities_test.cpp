// The small scene utilities, each in a scene of its own.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/effects.h"
#include "engine/look.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "scenery/asynch_load_level_handler.h"
#include "scenery/rotate.h"
#include "scenery/rotate_constantly.h"
#include "scenery/run_texture.h"
#include "scenery/set_sorting_layer.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Woken at once, so objects made in a test wake as they are made, as in play.
class UtilityScene : public ::testing::Test {
protected:
    void SetUp() override { scene.Awaken(); }

    void Frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) scene.Frame(dt);
    }

    // The store has to stay declared above the scene that is built from it: members are
    // initialised in this order and destroyed in the reverse one.
    engine::MemoryStore store;
    engine::Scene scene{store, 3u};
};

// Degrees from +Z toward +X, flat on the ground.
float Heading(Vec3 v) { return std::atan2(v.x, v.z) * engine::kRad2Deg; }

// Each turning case lasts one second of game time, so the expected heading is axis times rate: 45
// degrees times 2 gives 90, and 60 frames of 1/60 s must end where 20 frames of 1/20 s do.
TEST_F(UtilityScene, RotateTurnsByAxisTimesTimeTimesRate) {
    struct Case {
        Vec3 axis;
        float rate;
        float dt;
        int frames;
        float heading;
    };
    const Case cases[] = {
        {{0, 90, 0}, 1, 1.0f / 60, 60, 90},  {{0, 90, 0}, 1, 1.0f / 20, 20, 90},  // follows the clock
        {{0, 45, 0}, 2, 1.0f / 60, 60, 90},  {{0, 90, 0}, 0, 1.0f / 60, 60, 0},   // rate 0: still
        {{0, 0, 0}, 3, 1.0f / 60, 60, 0},                                          // no axis: still
    };
    for (const Case& c : cases) {
        // A new object for each case starts out facing +Z, at heading 0, so the heading it ends
        // with is the whole turn.
        GameObject* o = scene.CreateObject("spinner");
        auto* rotate = o->AddComponent<Rotate>();
        rotate->axis = c.axis;
        rotate->rate = c.rate;
        Frames(c.frames, c.dt);
        EXPECT_NEAR(Heading(o->transform.forward()), c.heading, 0.01f) << c.axis.y << " x " << c.rate;
        // The axes in the table are vertical or zero, so the forward direction must stay level.
        EXPECT_NEAR(o->transform.forward().y, 0, 1e-5f);
        scene.Destroy(o);
    }
}

TEST_F(UtilityScene, RotateTurnsAboutTheObjectsOwnAxes) {
    GameObject* o = scene.CreateObject("tilted");
    // Pitching the object by 40 degrees parts its own up from the world's, so a turn about the
    // wrong one of the two would move the up axis read below.
    o->transform.SetEulerAngles({40, 0, 0});
    const Vec3 up = o->transform.up();
    o->AddComponent<Rotate>()->axis = {0, 90, 0};
    Frames(30);
    // Turning about its own up leaves that axis where it was.
    EXPECT_NEAR((o->transform.up() - up).Length(), 0, 1e-4f);
    EXPECT_GT((o->transform.forward() - Vec3{0, 0, 1}).Length(), 0.5f);
}

// The speed counts degrees per physics step, not per second: 1.5 at steps of 0.02 s is 50 steps
// and 75 degrees in a second, and at 0.01 s it is 100 steps and 150 degrees.
TEST_F(UtilityScene, RotateConstantlyTurnsAboutTheWorldsVerticalPerPhysicsStep) {
    struct Case {
        float step;
        float degreesInASecond;
    };
    // Where the turning object hangs: on its own, or under a parent that is
    // only turned about the vertical (the shortcut) or tilted (the full path).
    struct Placement {
        const char* name;
        bool hasParent;
        Vec3 parentEuler;
        Vec3 ownEuler;
    };
    const Placement placements[] = {
        {"upright", false, {}, {}},
        {"tilted", false, {}, {30, 0, 0}},
        {"under a turned parent", true, {0, 40, 0}, {20, 10, 0}},
        {"under a tilted parent", true, {25, 0, 15}, {0, 10, 0}},
    };
    // Half the step length, twice the turn.
    for (Case c : {Case{0.02f, 75}, Case{0.01f, 150}}) {
        // Each step length gets a scene of its own, not yet awake, so the step is set and all four
        // placements are in position before anything starts to turn.
        engine::MemoryStore caseStore;
        engine::Scene s(caseStore, 1u);
        s.time().fixedDeltaTime = c.step;
        std::vector<std::pair<GameObject*, engine::Quat>> turning;
        for (const Placement& p : placements) {
            GameObject* o = s.CreateObject(p.name);
            if (p.hasParent) {
                GameObject* parent = s.CreateObject("parent");
                parent->transform.SetEulerAngles(p.parentEuler);
                o->SetParent(parent);
            }
            o->transform.SetEulerAngles(p.ownEuler);
            o->AddComponent<RotateConstantly>()->rotationSpeed = 1.5f;
            // The starting rotation is read after the parent and the object's own angles are set,
            // since the expected result is built from it.
            turning.push_back({o, o->transform.rotation()});
        }
        s.Awaken();
        for (int i = 0; i < 60; ++i) s.Frame(1.0f / 60);
        // The upright object begins at heading 0, so its heading is the turn itself. Both 75 and
        // 150 stay under 180 degrees, where Heading would jump to negative values.
        EXPECT_NEAR(Heading(turning[0].first->transform.forward()), c.degreesInASecond, 0.05f) << c.step;
        // About the world's vertical, wherever it hangs: the rotation it began
        // with, turned about the world's up by the second's degrees.
        const engine::Quat turn = engine::Quat::AngleAxis(c.degreesInASecond, {0, 1, 0});
        for (const auto& [o, start] : turning) {
            // With the turn on the left it is applied after the starting rotation, about the
            // world's axes. The other order would turn the object about its own up, which differs
            // for the tilted placements.
            const engine::Quat want = turn * start;
            // Where two different axes end up settles the whole rotation. Comparing the
            // quaternions' numbers would not do, because a quaternion and its negative are the
            // same rotation.
            for (Vec3 axis : {Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
                Vec3 got = o->transform.rotation() * axis, expected = want * axis;
                EXPECT_NEAR((got - expected).Length(), 0, 2e-3f) << o->name << " at step " << c.step;
            }
        }
    }
}

TEST_F(UtilityScene, RunTextureScrollsTheSameAmountEveryFrameWhateverItsLength) {
    engine::Material* water = scene.AddMaterial("Water", scene.AddTexture("WaterRipples"));
    GameObject* river = scene.CreateObject("River");
    engine::LookPart plain, textured;
    textured.material = water;
    // The part with the water comes second, so the scrolling has to reach past a part that was
    // given no material here.
    river->AddComponent<engine::Look>()->parts = {plain, textured};
    auto* run = river->AddComponent<RunTexture>();
    run->offsetSpeed = 0.01f;
    run->offsetSpeedX = 0.02f;
    // An object with no Look must get through the frames as well. Its speed of 1 is a hundred
    // times the river's, so any effect on the water would show at once.
    scene.CreateObject("Bare")->AddComponent<RunTexture>()->offsetSpeed = 1;
    Frames(10, 1.0f / 60);
    Frames(10, 1.0f / 20);
    // Twenty frames at 0.02 give 0.4 along x and at 0.01 give 0.2 along y, both downwards.
    // Scrolling by the clock would differ, as the second ten frames last three times as long as
    // the first.
    EXPECT_NEAR(water->offsetX, -0.4f, 1e-5f);
    EXPECT_NEAR(water->offsetY, -0.2f, 1e-5f);
}

TEST_F(UtilityScene, SetSortingLayerPutsItsEffectInTheForegroundWhenCreated) {
    GameObject* tmpl = scene.CreateTemplate("Splash");
    auto* effect = scene.CreateObject("Drops", tmpl)->AddComponent<engine::ParticleEffect>();
    auto* setter = tmpl->AddComponent<SetSortingLayer>();
    // The setter sits on the template's root and points at the effect of its child, so the copy's
    // setter has to end up with the copy's child and not with this one.
    setter->_particleSystem = effect;
    setter->sortingOrder = 5;

    GameObject* alone = scene.CreateObject("NoEffect");
    auto* untouched = alone->AddComponent<engine::ParticleEffect>();
    // The scene is already awake, so this setter comes alive here with no effect assigned, right
    // beside one that it could wrongly pick up.
    alone->AddComponent<SetSortingLayer>()->sortingOrder = 9;

    GameObject* copy = scene.Instantiate(*tmpl, {0, 0, 0}, engine::Quat::Identity());
    auto* copied = copy->FindChild("Drops")->GetComponent<engine::ParticleEffect>();
    EXPECT_EQ(copied->sortingLayer, "Foreground");
    EXPECT_EQ(copied->sortingOrder, 5);
    EXPECT_EQ(effect->sortingLayer, "Default") << "the template itself is never created";
    // Without an effect of its own set, it touches nothing, not even a neighbour.
    EXPECT_EQ(untouched->sortingLayer, "Default");
    EXPECT_EQ(untouched->sortingOrder, 0);
}

TEST_F(UtilityScene, LoaderAsksForItsSceneAndWaitsUntilItIsLoaded) {
    scene.CreateObject("Loading")->AddComponent<AsynchLoadLevelHandler>()->levelToLoadIndex = 1;
    Frames(1);
    auto* loader = scene.FindComponent<AsynchLoadLevelHandler>();
    // Holding the request here lets the test finish it by hand further down and compare it with
    // whatever is pending at the end.
    std::shared_ptr<engine::SceneLoad> load = scene.app().pendingSceneLoad;
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->buildIndex, 1);
    Frames(30);
    EXPECT_TRUE(loader->IsRunning(&AsynchLoadLevelHandler::LoadLevel));
    // The test plays the part of the app: thirty frames have shown that the coroutine does not end
    // by itself, and one more after this flag must be enough.
    load->isDone = true;
    Frames(1);
    EXPECT_FALSE(loader->IsRunning(&AsynchLoadLevelHandler::LoadLevel));
    EXPECT_EQ(scene.app().pendingSceneLoad, load) << "it asks once";
}

}  // namespace
