// The touch orbit camera, the follow cameras and the look-at components.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/input.h"
#include "engine/look.h"
#include "engine/physics/ground.h"
#include "engine/physics/rigidbody.h"
#include "engine/scatter.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "player/mobile_varrow_camera.h"
#include "scenery/smooth_follow.h"
#include "scenery/smooth_follow_horizontal.h"
#include "scenery/smooth_look_at.h"
#include "scenery/smooth_look_at_horizontal.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// Steps of 1/60 s, so Frames(60) is one second and Frames(600) gives smoothed values ten seconds
// to settle.
constexpr float kFrame = 1.0f / 60.0f;

// Compares component by component, so a failure names the axis that is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SceneFixture : public ::testing::Test {
protected:
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) scene.Frame(dt);
    }

    // The scene is built on a reference to the store, so the store has to be declared first;
    // members are destroyed in reverse order, which makes it outlive the scene.
    engine::MemoryStore store;
    engine::Scene scene{store, 1u};
};

// A bear, the camera orbiting it, and a finger-catching widget standing in for
// the joystick in the lower left of the canvas.
class OrbitCameraTest : public SceneFixture {
protected:
    // The stick is 300 wide with its middle at x 150, so it reaches from 0 to 300; kOnView at x
    // 800 is well clear of it.
    static constexpr Vec2 kOnStick{150, 570};
    static constexpr Vec2 kOnView{800, 300};

    OrbitCameraTest() {
        bear = scene.CreateObject("bear");
        cam = scene.CreateObject("camera")->AddComponent<MobileVarrowCamera>();
        cam->target = bear;
        auto* stick = scene.CreateObject("stick")->AddComponent<engine::Widget>();
        stick->anchor = {0, 1};
        stick->position = {150, -150};
        stick->size = {300, 300};
        // This flag is what makes the widget claim a finger that lands on it, so that the camera
        // leaves that finger alone.
        stick->catchesFingers = true;
    }

    // Runs one frame before touches arrive, so the camera has already taken up its starting place
    // and heading. Settings that count from the start must be made before this call.
    void Begin() {
        scene.Awaken();
        scene.Frame(kFrame);
    }

    void Finger(int id, TouchPhase phase, Vec2 at) { scene.input().SetTouch({id, phase, at, {}}); }

    // Moves a finger that is down by a canvas offset, as the window reports it.
    void Drag(int id, Vec2 by) {
        for (const engine::Touch& t : scene.input().touches())
            if (t.fingerId == id) {
                // SetTouch may change the list being walked, so the loop returns straight after it
                // and never reads t again.
                scene.input().SetTouch({id, TouchPhase::Moved, t.position + by, by});
                return;
            }
        // A drag of a finger that was never put down would silently test nothing, so it is
        // reported as a failure.
        ADD_FAILURE() << "finger " << id << " is not down";
    }

    Vec3 camPosition() const { return cam->gameObject().transform.position(); }
    Quat camRotation() const { return cam->gameObject().transform.rotation(); }

    GameObject* bear = nullptr;
    MobileVarrowCamera* cam = nullptr;
};

// In originRotation x is the heading and y the pitch, the other way round from the Quat::Euler
// arguments below.
TEST_F(OrbitCameraTest, OrbitsThePivotAtItsDistanceWithTheOffsetInTheBearsFrame) {
    bear->transform.SetPosition({10, 2, 3});
    cam->originRotation = {90, 30};
    cam->targetOffset = {1, 2};
    Begin();
    Frames(600);

    // Locked style: the bear takes the orbit heading, and the offset turns with it.
    EXPECT_NEAR(rotation_math::Heading(bear->transform.rotation()), 90, 1e-3f);
    Quat orbit = Quat::Euler(30, 90, 0);
    // targetOffset is 1 to the right and 2 up. With the bear heading 90 its right side points
    // along -z, so the offset becomes (0, 2, -1) in the world.
    Vec3 offsetInBearFrame{0, 2, -1};
    ExpectNear(camPosition(), Vec3{10, 2, 3} + orbit * Vec3{0, 0, -5} + offsetInBearFrame);
    EXPECT_LT(rotation_math::Angle(camRotation(), orbit), 0.01f);
    // It looks at the orbit centre, which the offset has moved off the bear.
    Vec3 toBear = (Vec3{10, 2, 3} + offsetInBearFrame - camPosition()).Normalized();
    EXPECT_NEAR(Vec3::Dot(toBear, camRotation() * Vec3{0, 0, 1}), 1, 1e-4f);
}

// The pivot is made in Begin while the bear stands at the origin. The bear's later move to x 10
// must therefore leave the orbit centred on the origin.
TEST_F(OrbitCameraTest, PanningOrbitsThePlaceWhereThePivotWasMadeAndLeavesTheBearsHeading) {
    cam->allowPanning = true;
    cam->originRotation = {45, 0};
    Begin();
    bear->transform.SetPosition({10, 0, 0});
    Frames(600);
    ExpectNear(camPosition(), Quat::Euler(0, 45, 0) * Vec3{0, 0, -5});
    // The orbit heading is 45, and without panning the locked style would have given it to the
    // bear.
    EXPECT_NEAR(rotation_math::Heading(bear->transform.rotation()), 0, 1e-3f);
}

TEST_F(OrbitCameraTest, FindsItsTargetByTagOrStaysWhereItIs) {
    struct Case {
        const char* tag;
        bool follows;
    };
    for (Case c : {Case{"Player", true}, Case{"Nobody", false}, Case{"", false}}) {
        SCOPED_TRACE(c.tag);
        // A fresh scene for each case keeps a target found in one from carrying over to the next.
        engine::MemoryStore freshStore;
        engine::Scene freshScene{freshStore, 1u};
        GameObject* player = freshScene.CreateObject("bear");
        player->tag = "Player";
        player->transform.SetPosition({4, 0, 4});
        GameObject* camera = freshScene.CreateObject("camera");
        camera->transform.SetPosition({100, 100, 100});
        auto* orbit = camera->AddComponent<MobileVarrowCamera>();
        orbit->targetTag = c.tag;
        freshScene.Awaken();
        for (int i = 0; i < 3; ++i) freshScene.Frame(kFrame);
        EXPECT_EQ(orbit->target, c.follows ? player : nullptr);
        // Found, the player at (4, 0, 4) puts the camera 5 behind it at (4, 0, -1); otherwise the
        // camera must not have moved at all.
        ExpectNear(camera->transform.position(), c.follows ? Vec3{4, 0, -1} : Vec3{100, 100, 100});
    }
}

TEST_F(OrbitCameraTest, AFingerOnTheStickIsNoHalfOfAPinchAndTheViewFingerTurns) {
    Begin();
    Finger(0, TouchPhase::Began, kOnStick);
    Finger(1, TouchPhase::Began, kOnView);
    Frames(1);
    // Both fingers move, so counting the stick finger would show up as a pinch or as 30 more
    // degrees of heading.
    Drag(0, {90, 0});
    Drag(1, {30, 0});
    Frames(1);
    EXPECT_FALSE(cam->Zooming());
    EXPECT_FLOAT_EQ(cam->_wanted_distance, 5);
    // Sideways drags turn a third of a degree per canvas unit: 30 units give 10 degrees.
    EXPECT_FLOAT_EQ(cam->originRotation.x, 10) << "only the finger on the view turns the camera";
}

TEST_F(OrbitCameraTest, AThumbThatSlidesOffTheStickStillHoldsTheStick) {
    Begin();
    Finger(0, TouchPhase::Began, kOnStick);
    Finger(1, TouchPhase::Began, kOnView);
    Frames(1);
    // The finger goes from x 150 to 550. What counts is where it began, so leaving the stick must
    // not turn it into half of a pinch.
    Drag(0, {400, 0});  // well past the stick's edge
    Drag(1, {30, -100});
    Frames(1);
    EXPECT_FALSE(cam->Zooming());
    EXPECT_FLOAT_EQ(cam->_wanted_distance, 5);
    EXPECT_FLOAT_EQ(cam->originRotation.x, 10);
}

// Spreading by 100 canvas units changes the wanted distance by 1, and zoomInvert flips the sign.
// The result is kept between 0 and 10: from 5, a spread of 1000 would give 15 and stops at 10, or
// inverted -5 and stops at 0.
TEST_F(OrbitCameraTest, PinchSpreadMovesAwayWithinTheDistanceLimits) {
    struct Case {
        bool zoomInvert;
        float spread;
        float wanted;
    };
    for (Case c : {Case{false, 100, 6}, Case{true, 100, 4}, Case{false, -100, 4}, Case{false, 1000, 10},
                   Case{true, 1000, 0}}) {
        SCOPED_TRACE(::testing::Message() << "invert " << c.zoomInvert << " spread " << c.spread);
        // The cases share one scene, so what the previous pinch changed is put back here, and the
        // scene is awakened just once.
        cam->zoomInvert = c.zoomInvert;
        cam->distance = 5;
        cam->_wanted_distance = 5;
        cam->originRotation = {};
        if (!scene.awakened()) Begin();
        Finger(1, TouchPhase::Began, {600, 300});
        Finger(2, TouchPhase::Began, {800, 300});
        Frames(1);
        EXPECT_TRUE(cam->Zooming());
        // The first frame of a pinch records the gap between the fingers, 800 - 600, so the next
        // frame has something to measure the spread against.
        EXPECT_FLOAT_EQ(cam->_previous_distance, 200);
        Drag(2, {c.spread, 0});
        Frames(1);
        EXPECT_NEAR(cam->_wanted_distance, c.wanted, 1e-4f);
        EXPECT_FLOAT_EQ(cam->originRotation.x, 0) << "a pinch does not turn";
        // _wanted_distance changes in the frame of the drag, while distance eases toward it; two
        // seconds are enough to arrive.
        Frames(120);
        EXPECT_NEAR(cam->distance, c.wanted, 1e-3f);
        Finger(1, TouchPhase::Ended, {600, 300});
        Finger(2, TouchPhase::Ended, {800, 300});
        // A finger reported as Ended still counts in that frame, so the pinch is over one frame
        // later.
        Frames(2);
        EXPECT_FALSE(cam->Zooming());
    }
}

TEST_F(OrbitCameraTest, AHudPressDuringAPinchFreezesTheDistanceButKeepsTheZoom) {
    Begin();
    Finger(1, TouchPhase::Began, {600, 300});
    Finger(2, TouchPhase::Began, {700, 300});
    Frames(1);
    Drag(2, {100, 0});
    Frames(1);
    ASSERT_NEAR(cam->_wanted_distance, 6, 1e-4f);

    Finger(3, TouchPhase::Began, kOnStick);
    // The gap grows from 200 to 270 here, which would move the wanted distance to 6.7 if the press
    // on the stick did not freeze it.
    Drag(1, {30, 0});
    Drag(2, {100, 0});
    Frames(1);
    EXPECT_NEAR(cam->_wanted_distance, 6, 1e-4f);
    EXPECT_TRUE(cam->Zooming());
    EXPECT_FLOAT_EQ(cam->originRotation.x, 0) << "rotation stays blocked";

    Finger(2, TouchPhase::Ended, {900, 300});
    Finger(3, TouchPhase::Ended, kOnStick);
    Frames(1);
    EXPECT_TRUE(cam->Zooming()) << "ends only once fewer than two fingers remain";
    // One finger is left, so the zoom ends and this drag turns the camera in the same frame. A
    // heading of 10 and not 20 also shows that the finger's earlier drag of 30 was dropped, not
    // saved up.
    Drag(1, {30, 0});
    Frames(1);
    EXPECT_FALSE(cam->Zooming());
    EXPECT_FLOAT_EQ(cam->originRotation.x, 10);
}

TEST_F(OrbitCameraTest, PitchFollowsTheFingerWithinItsLimits) {
    struct Case {
        float minAngle, maxAngle, startPitch;
        bool invertY;
        float dragDown, pitch;
    };
    // Pulling the finger down raises the camera over the bear.
    for (Case c : {Case{-90, 90, 0, false, 10, 2.5f}, Case{-90, 90, 0, false, -10, -2.5f},
                   Case{-90, 90, 0, true, 10, -2.5f}, Case{-90, 90, 0, false, 1e4f, 90},
                   Case{-90, 90, 0, false, -1e4f, -90}, Case{-20, 60, 0, false, 1e4f, 60},
                   Case{-20, 60, 0, true, 1e4f, -20}, Case{-90, 90, 120, false, 0, 90}}) {
        SCOPED_TRACE(::testing::Message() << "limits " << c.minAngle << ".." << c.maxAngle << " drag " << c.dragDown);
        engine::MemoryStore freshStore;
        engine::Scene freshScene{freshStore, 1u};
        GameObject* target = freshScene.CreateObject("bear");
        auto* orbit = freshScene.CreateObject("camera")->AddComponent<MobileVarrowCamera>();
        orbit->target = target;
        orbit->minAngle = c.minAngle;
        orbit->maxAngle = c.maxAngle;
        orbit->invertY = c.invertY;
        orbit->originRotation = {0, c.startPitch};
        freshScene.Awaken();
        freshScene.Frame(kFrame);
        freshScene.input().SetTouch({1, TouchPhase::Began, kOnView, {}});
        freshScene.Frame(kFrame);
        // The position stays the same and just the movement is given, so the pitch has to come
        // from the reported movement.
        if (c.dragDown != 0) freshScene.input().SetTouch({1, TouchPhase::Moved, kOnView, {0, c.dragDown}});
        freshScene.Frame(kFrame);
        EXPECT_FLOAT_EQ(orbit->originRotation.y, c.pitch);
        for (int i = 0; i < 600; ++i) freshScene.Frame(kFrame);
        // originRotation holds the wanted angles at once; InputRotation is the smoothed pair and
        // reaches them after some time.
        EXPECT_NEAR(orbit->InputRotation().y, c.pitch, 1e-3f);
    }
}

// A drag of 6 units turns 2 degrees, from 179 to 181, which wrapped is -179. If the wanted heading
// wraps and the smoothed one does not follow, the camera would swing 358 degrees the other way.
TEST_F(OrbitCameraTest, DraggingPastTheBackTurnsTheShortWay) {
    struct Case {
        bool locked, stayBehindTarget;
        float heading;
    };
    // The locked style wraps only when it pulls the heading behind the bear.
    for (Case c : {Case{false, false, -179}, Case{true, true, -179}, Case{true, false, 181}}) {
        SCOPED_TRACE(::testing::Message() << "locked " << c.locked << " stay behind " << c.stayBehindTarget);
        engine::MemoryStore freshStore;
        engine::Scene freshScene{freshStore, 1u};
        GameObject* target = freshScene.CreateObject("bear");
        GameObject* camera = freshScene.CreateObject("camera");
        auto* orbit = camera->AddComponent<MobileVarrowCamera>();
        orbit->target = target;
        orbit->lockedCamera = c.locked;
        orbit->stayBehindTarget = c.stayBehindTarget;
        orbit->originRotation = {179, 0};
        freshScene.Awaken();
        freshScene.Frame(kFrame);
        freshScene.input().SetTouch({1, TouchPhase::Began, kOnView, {}});
        freshScene.Frame(kFrame);

        Quat before = camera->transform.rotation();
        freshScene.input().SetTouch({1, TouchPhase::Moved, kOnView + Vec2{6, 0}, {6, 0}});
        // Adds up the turn of each frame. Comparing just the first and last rotation would give 2
        // degrees for the long way round too.
        float turned = 0;
        for (int i = 0; i < 600; ++i) {
            freshScene.Frame(kFrame);
            Quat now = camera->transform.rotation();
            turned += rotation_math::Angle(before, now);
            before = now;
        }
        EXPECT_NEAR(orbit->originRotation.x, c.heading, 1e-3f);
        EXPECT_NEAR(turned, 2, 0.01f);
        // Heading gives the same 181 whether the stored value is 181 or -179, so one expectation
        // serves the three cases.
        EXPECT_NEAR(rotation_math::Heading(camera->transform.rotation()), 181, 1e-2f);
    }
}

// The orbit starts at heading 0 and the bear at 10. Locked, the bear takes over the orbit's 30
// outright, not 10 + 30; free, it keeps its own 10.
TEST_F(OrbitCameraTest, ExternalTurnsSetTheBearsHeadingOnlyInTheLockedStyle) {
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "free");
        engine::MemoryStore freshStore;
        engine::Scene freshScene{freshStore, 1u};
        GameObject* target = freshScene.CreateObject("bear");
        target->transform.SetRotation(Quat::Euler(0, 10, 0));
        auto* orbit = freshScene.CreateObject("camera")->AddComponent<MobileVarrowCamera>();
        orbit->target = target;
        orbit->lockedCamera = locked;
        freshScene.Awaken();
        freshScene.Frame(kFrame);
        orbit->ExternallyEditRotation(30);
        freshScene.Frame(kFrame);
        EXPECT_FLOAT_EQ(orbit->originRotation.x, 30);
        EXPECT_NEAR(rotation_math::Heading(target->transform.rotation()), locked ? 30 : 10, 1e-3f);
        // The camera trails the wanted heading by its smoothing.
        EXPECT_GT(orbit->InputRotation().x, 0);
        // After one frame the smoothed heading has left 0 but not reached 30, although the bear in
        // the locked style is already there.
        EXPECT_LT(orbit->InputRotation().x, 30);
    }
}

// With nothing saved the camera is locked, the same as for a saved 0; 1 means free.
TEST_F(OrbitCameraTest, TheSavedStyleChoosesLockedOrFreeAtStart) {
    struct Case {
        std::optional<int> saved;
        bool locked;
    };
    for (Case c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.saved ? *c.saved : -1);
        engine::MemoryStore freshStore;
        // The value has to be in the store before Awaken, because the style is taken from it at
        // the start.
        if (c.saved) freshStore.SetInt("CameraStyle", *c.saved);
        engine::Scene freshScene{freshStore, 1u};
        auto* orbit = freshScene.CreateObject("camera")->AddComponent<MobileVarrowCamera>();
        freshScene.Awaken();
        freshScene.Frame(kFrame);
        EXPECT_EQ(orbit->lockedCamera, c.locked);
    }
}

// Each call has to do three things together: switch the flag, write the style to the store and
// play its clip. Freeing plays volumeDownSoundClip, locking plays volumeUpSoundClip.
TEST_F(OrbitCameraTest, LockAndFreeSaveTheStyleAndSoundTheirClip) {
    cam->volumeUpSoundClip = scene.AddClip("volumeUp", 0.2f);
    cam->volumeDownSoundClip = scene.AddClip("volumeDown", 0.2f);
    Begin();
    cam->FreeCamera();
    EXPECT_FALSE(cam->lockedCamera);
    EXPECT_EQ(store.GetInt("CameraStyle"), 1);
    ASSERT_FALSE(scene.audio().recentOneShots.empty());
    EXPECT_EQ(scene.audio().recentOneShots.back().clip, "volumeDown");
    // The camera stands 5 behind the bear, so the origin shows that the clip is not placed at the
    // camera.
    EXPECT_EQ(scene.audio().recentOneShots.back().position, (Vec3{0, 0, 0}));

    cam->LockCamera();
    EXPECT_TRUE(cam->lockedCamera);
    // Going back to locked must write a 0, not remove the key.
    EXPECT_TRUE(store.HasKey("CameraStyle"));
    EXPECT_EQ(store.GetInt("CameraStyle"), 0);
    EXPECT_EQ(scene.audio().recentOneShots.back().clip, "volumeUp");
}

// Alpha follows the camera's distance in a straight line: 0 at 1.5 or nearer, 1 at 2.5 or farther,
// so 2.0 gives 0.5. With fadeObjects off the object stays solid even at 1.0.
TEST_F(OrbitCameraTest, ListedObjectsFadeAsTheCameraComesClose) {
    struct Case {
        float distance;
        bool fadeObjects;
        float alpha;
    };
    for (Case c : {Case{2.5f, true, 1}, Case{1.5f, true, 0}, Case{2.0f, true, 0.5f}, Case{1.0f, true, 0},
                   Case{1.0f, false, 1}}) {
        SCOPED_TRACE(::testing::Message() << "distance " << c.distance << " fade " << c.fadeObjects);
        engine::MemoryStore freshStore;
        engine::Scene freshScene{freshStore, 1u};
        GameObject* target = freshScene.CreateObject("bear");
        // The renderer draws the bear with its look's alpha.
        auto* look = target->AddComponent<engine::Look>();
        auto* orbit = freshScene.CreateObject("camera")->AddComponent<MobileVarrowCamera>();
        orbit->target = target;
        orbit->objectsToFade = {target};
        orbit->fadeObjects = c.fadeObjects;
        orbit->distance = c.distance;
        freshScene.Awaken();
        freshScene.Frame(kFrame);
        // The same alpha is read by place in the list, by object and from the look that is drawn;
        // the three must agree after a single frame.
        EXPECT_FLOAT_EQ(orbit->fadeAlpha(0), c.alpha);
        EXPECT_FLOAT_EQ(orbit->FadeAlphaOf(*target), c.alpha);
        EXPECT_FLOAT_EQ(look->fadeAlpha, c.alpha);
    }
}

// The camera wrote the alpha into the look, so it also has to put it back once the object leaves
// the list; nothing else here would do so.
TEST_F(OrbitCameraTest, AnObjectTakenOffTheFadeListIsDrawnSolidAgain) {
    auto* look = bear->AddComponent<engine::Look>();
    cam->objectsToFade = {bear};
    cam->fadeObjects = true;
    cam->distance = 2;
    Begin();
    ASSERT_FLOAT_EQ(look->fadeAlpha, 0.5f);
    cam->objectsToFade.clear();
    Frames(1);
    EXPECT_FLOAT_EQ(look->fadeAlpha, 1);
}

// The list keeps its order when an object goes: bush stays at index 0 and bear at index 1.
TEST_F(OrbitCameraTest, ADestroyedFadedObjectIsLeftAlone) {
    GameObject* bush = scene.CreateObject("bush");
    cam->objectsToFade = {bush, bear};
    cam->fadeObjects = true;
    cam->distance = 2;
    Begin();
    scene.Destroy(bush);
    Frames(1);
    // Both values are set so that the camera is at distance 1 straight away, with no easing in
    // between.
    cam->distance = cam->_wanted_distance = 1;
    Frames(2);
    // The bush keeps the 0.5 it had at distance 2, while the bear goes on fading down to 0.
    EXPECT_FLOAT_EQ(cam->fadeAlpha(0), 0.5f);
    EXPECT_FLOAT_EQ(cam->fadeAlpha(1), 0);
}

// A small world on the camera's line at distance 5 behind the bear: one
// thing of standing scenery (or an animal), and what the camera does with it.
class SceneryInTheWayTest : public ::testing::Test {
protected:
    // The kinds differ in one respect each: ScatteredTree is drawn through a scattered copy,
    // LongLog has its middle far from the camera's line, and Animal is a rock with a Rigidbody.
    enum class Kind { Rock, ScatteredTree, LongLog, Animal };

    // A 2 x 6 x 2 thing (a trunk is a cylinder that wide) centred `behind`
    // the bear; the long log reaches 44 across, its middle far to the side.
    // Each call starts a fresh world.
    GameObject* Place(Kind kind, float behind) {
        store = std::make_unique<engine::MemoryStore>();
        world = std::make_unique<engine::Scene>(*store, 1u);
        engine::Scene& s = *world;
        player = s.CreateObject("bear");
        orbit = s.CreateObject("camera")->AddComponent<MobileVarrowCamera>();
        orbit->target = player;
        thing = s.CreateObject("thing");
        // The log's middle is at x 20 and it is 44 long, so it covers x from -2 to 42 and still
        // crosses the camera's line near one end. A check on the middle alone would miss it.
        thing->transform.SetPosition({kind == Kind::LongLog ? 20.0f : 0.0f, 0, -behind});
        look = thing->AddComponent<engine::Look>();
        engine::LookPart part;
        part.shape = kind == Kind::ScatteredTree ? engine::LookShape::Cylinder : engine::LookShape::Box;
        part.size = {kind == Kind::LongLog ? 44.0f : 2.0f, 6, 2};
        look->parts = {part};
        look->onGround = true;
        if (kind == Kind::ScatteredTree) {
            auto* scatter = thing->AddComponent<engine::Scatter>();
            // One copy, no spread and a scale of exactly 1 put the tree right where the thing is,
            // at its full size, so the distances below can be worked out. Its turn is left open,
            // which is why the tree cases allow for its corners.
            scatter->count = 1;
            scatter->halfSize = {0, 0};
            scatter->scaleRange = {1, 1};
        }
        // Nothing else sets the animal apart from the rock, so the Rigidbody is what makes the
        // camera ignore it.
        if (kind == Kind::Animal) thing->AddComponent<engine::Rigidbody>();
        s.Awaken();
        return thing;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kFrame);
    }
    // The camera looks along +z at a bear standing at z 0, so its distance behind is its z with
    // the sign turned.
    float Behind() const { return -orbit->gameObject().transform.position().z; }
    // The alpha the renderer draws the thing with (its one scattered copy).
    float DrawnAlpha(bool scattered) const { return scattered ? look->CopyAlpha(0) : look->fadeAlpha; }

    // The raw pointers below lead into world, so the next Place call makes those from the previous
    // one useless.
    std::unique_ptr<engine::MemoryStore> store;
    std::unique_ptr<engine::Scene> world;
    GameObject* player = nullptr;
    GameObject* thing = nullptr;
    engine::Look* look = nullptr;
    MobileVarrowCamera* orbit = nullptr;
};

// Between the camera and the bear, scenery fades and the camera stays; where
// the camera would stand inside it (or against it), it comes in front at
// once. Animals are neither.
TEST_F(SceneryInTheWayTest, SceneryBetweenFadesAndSceneryHoldingTheCameraBringsItIn) {
    // A thing in the way settles at 0.25, even where the fading rule alone would leave it more
    // solid: the rock at 2 is 2 from the camera, for which the rule gives 0.5.
    struct Case {
        Kind kind;
        float behind;            // the thing's centre behind the bear
        float nearest, farthest;  // where the camera stands
        float alpha;             // what the thing settles at
    };
    const Case cases[] = {
        // From 1 to 3 behind: the camera at 5 is clear of it, and 2 from it.
        {Kind::Rock, 2, 4.99f, 5.01f, 0.25f},
        {Kind::ScatteredTree, 1.5f, 4.99f, 5.01f, 0.25f},  // its corners reach 1.41 out
        {Kind::LongLog, 2, 4.99f, 5.01f, 0.25f},
        {Kind::Animal, 2, 4.99f, 5.01f, 1},
        // From 4 to 6: the camera comes in front of it, a margin short (the
        // tree, a turned square to the camera, reaches up to 1.41 nearer); so
        // near, the thing fades out by the fading rule.
        {Kind::Rock, 5, 3.55f, 3.65f, 0},
        {Kind::ScatteredTree, 5, 3.15f, 3.65f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " at " << c.behind);
        Place(c.kind, c.behind);
        const bool scattered = c.kind == Kind::ScatteredTree;
        // Three frames are enough for the camera, which comes in at once, but not for the fade, so
        // both speeds are checked at the same moment.
        Frames(3);
        EXPECT_GE(Behind(), c.nearest);
        EXPECT_LE(Behind(), c.farthest);
        EXPECT_FLOAT_EQ(orbit->SightDistance(), Behind());
        // An animal never starts to fade, so its limit is tighter than the one for scenery on its
        // way down.
        EXPECT_GT(DrawnAlpha(scattered), c.alpha == 1 ? 0.99f : 0.8f) << "eases in, no pop";
        Frames(60);
        EXPECT_NEAR(DrawnAlpha(scattered), c.alpha, 1e-4f);
        auto faded = orbit->FadedNow();
        // Solid things must not be listed, so the animal case expects an empty list.
        ASSERT_EQ(faded.size(), c.alpha < 1 ? 1u : 0u);
        if (!faded.empty()) {
            EXPECT_EQ(faded[0].object, thing);
            // For scattered scenery the entry names the copy, here the first one; -1 stands for
            // the object as a whole.
            EXPECT_EQ(faded[0].copy, scattered ? 0 : -1);
        }
    }
}

TEST_F(SceneryInTheWayTest, TheCameraEasesBackOutAndTheFadeBackInWhenTheWayIsClear) {
    Place(Kind::Rock, 5);
    Frames(60);
    ASSERT_LT(Behind(), 4);
    ASSERT_LT(look->fadeAlpha, 0.01f);
    // The bear walks off to the side: the rock is neither in the way nor near.
    player->transform.SetPosition({12, 0, 0});
    // One frame after the way is clear, both values must still be close to where they were: coming
    // in is sudden, going back out is gradual.
    Frames(1);
    EXPECT_LT(Behind(), 4) << "eases, no jump";
    EXPECT_LT(look->fadeAlpha, 0.1f) << "fades back in, no pop";
    Frames(300);
    EXPECT_NEAR(Behind(), 5, 1e-3f);
    EXPECT_FLOAT_EQ(look->fadeAlpha, 1);
    EXPECT_TRUE(orbit->FadedNow().empty());
}

// Scenery beside the camera, out of the way, fades by the fading rule with
// the camera's distance to its nearest surface.
TEST_F(SceneryInTheWayTest, SceneryBesideTheCameraFadesByItsDistanceFromTheCamera) {
    struct Case {
        float gap;  // from the camera to the rock's near side
        float alpha;
    };
    // Same straight line as for listed objects, measured to the rock's near side: 2.4 - 1.5 gives
    // 0.9. Even at a gap of 0.5 the rock does not hold the camera, which stays at 5.
    for (Case c : {Case{0.5f, 0}, Case{1.5f, 0}, Case{2.0f, 0.5f}, Case{2.4f, 0.9f}, Case{3.0f, 1}}) {
        SCOPED_TRACE(c.gap);
        Place(Kind::Rock, 5);
        // Beside the camera at 5 behind: its near side `gap` to the right.
        thing->transform.SetPosition({c.gap + 1, 0, -5});
        // The rock was moved after the scene started, so the camera has to take in its new place
        // before the frames are run.
        orbit->RefreshObstacles();
        Frames(60);
        // Tells the two rules apart: the rock fades because it is near, with the camera still at
        // its full distance.
        EXPECT_NEAR(Behind(), 5, 1e-3f);
        EXPECT_NEAR(look->fadeAlpha, c.alpha, 1e-3f);
    }
}

// The two ways out differ. Disabling the camera must clear the fade inside the call, since no
// later frame would; turning off avoidObstacles lets it ease back over the next frames.
TEST_F(SceneryInTheWayTest, AStoppedCameraOrOneThatDoesNotAvoidLeavesNothingFaded) {
    for (bool switchOff : {true, false}) {
        SCOPED_TRACE(switchOff);
        Place(Kind::ScatteredTree, 1.5f);
        Frames(60);
        ASSERT_FLOAT_EQ(look->CopyAlpha(0), 0.25f);
        if (switchOff) {
            orbit->SetEnabled(false);
            EXPECT_TRUE(look->fadedCopies.empty()) << "at once: nothing moves the fade any more";
        } else {
            orbit->avoidObstacles = false;
            Frames(60);
            // The list of faded copies must be empty, not merely hold a copy with alpha 1.
            EXPECT_TRUE(look->fadedCopies.empty());
            EXPECT_NEAR(Behind(), 5, 1e-3f);
        }
    }
}

TEST_F(OrbitCameraTest, TheCameraStaysAboveTheGroundOnEitherPitch) {
    for (float pitch : {-40.0f, 40.0f}) {
        SCOPED_TRACE(pitch);
        engine::MemoryStore freshStore;
        engine::Scene s{freshStore, 1u};
        s.CreateObject("ground")->AddComponent<engine::GroundHeightField>();
        GameObject* player = s.CreateObject("bear");
        player->transform.SetPosition({0, 1, 0});
        auto* orbit = s.CreateObject("camera")->AddComponent<MobileVarrowCamera>();
        orbit->target = player;
        orbit->originRotation = {0, pitch};
        s.Awaken();
        for (int i = 0; i < 3; ++i) s.Frame(kFrame);
        // Height without ground: the bear's 1 plus or minus 5 * sin 40, about 3.21. That is 4.21
        // for pitch 40 and -2.21 for -40, so just the second case needs the camera brought in.
        const float freeHeight = 1 + (Quat::Euler(pitch, 0, 0) * Vec3{0, 0, -5}).y;
        const Vec3 at = orbit->gameObject().transform.position();
        if (freeHeight > 0.5f) {
            EXPECT_NEAR(orbit->SightDistance(), 5, 1e-4f);
        } else {
            EXPECT_GE(at.y, 0.3f);
            // The camera is kept above ground by coming closer along its line, which shows as a
            // shorter sight distance.
            EXPECT_LT(orbit->SightDistance(), 5);
        }
    }
}

// The target ends up at height 20 while the follower must stay at its own 7, and its rotation must
// not change although it stands behind a turned target.
TEST_F(SceneFixture, SmoothFollowHorizontalStaysBehindAtItsOwnHeight) {
    GameObject* target = scene.CreateObject("target");
    target->transform.SetRotation(Quat::Euler(0, 90, 0));
    GameObject* follower = scene.CreateObject("follower");
    follower->transform.SetPosition({0, 7, -10});
    auto* follow = follower->AddComponent<SmoothFollowHorizontal>();
    follow->target = target;
    scene.Awaken();
    Frames(1);
    target->transform.SetPosition({5, 20, 5});
    Frames(1);
    // Its own heading never changes, so each frame eases the same 4.5 degrees
    // (rotation damping 3 at 60 frames a second) toward the target's 90.
    float heading = 90 * 3 * kFrame;
    // Ten units along the eased heading of 4.5 degrees; taking them off the target's place gives
    // the spot behind it, about (4.2, 7, -5.0).
    Vec3 back = Quat::Euler(0, heading, 0) * Vec3{0, 0, 1} * 10;
    ExpectNear(follower->transform.position(), Vec3{5 - back.x, 7, 5 - back.z});
    EXPECT_EQ(follower->transform.rotation(), Quat{});
}

TEST_F(SceneFixture, SmoothFollowSettlesBehindAndAboveLookingAtItsTarget) {
    GameObject* target = scene.CreateObject("target");
    target->transform.SetPosition({3, 1, 3});
    target->transform.SetRotation(Quat::Euler(0, 90, 0));
    GameObject* camera = scene.CreateObject("camera");
    camera->transform.SetPosition({0, 30, 0});
    auto* follow = camera->AddComponent<SmoothFollow>();
    follow->target = target;
    scene.Awaken();
    Frames(600);
    // Heading 90 faces the target along +x, so 10 behind it is x 3 - 10 = -7, and 5 above it is y
    // 1 + 5 = 6.
    ExpectNear(camera->transform.position(), {-7, 6, 3});
    Vec3 toTarget = (Vec3{3, 1, 3} - camera->transform.position()).Normalized();
    EXPECT_NEAR(Vec3::Dot(toTarget, camera->transform.forward()), 1, 1e-5f);
}

TEST_F(SceneFixture, SmoothLookAtHorizontalTurnsOnlyAboutTheVerticalAxis) {
    GameObject* target = scene.CreateObject("target");
    // The target is as far up as it is to the side, so tilting toward it would show at once in the
    // x angle.
    target->transform.SetPosition({10, 10, 0});
    GameObject* looker = scene.CreateObject("looker");
    looker->AddComponent<SmoothLookAtHorizontal>()->target = target;
    scene.Awaken();
    Frames(1);
    Vec3 euler = looker->transform.eulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.z, 0, 1e-3f);
    EXPECT_GT(euler.y, 1);
    // The target lies at heading 90; one frame must turn part of the way there, not all of it.
    EXPECT_LT(euler.y, 90);
}

class SmoothLookAtTest : public SceneFixture {
protected:
    SmoothLookAtTest() {
        target = scene.CreateObject("target");
        target->transform.SetPosition({10, 0, 0});
        looker = scene.CreateObject("looker");
        look = looker->AddComponent<SmoothLookAt>();
        look->target = target;
    }

    float AngleToTarget() const {
        Vec3 to = (target->transform.position() - looker->transform.position()).Normalized();
        // Rounding can push the dot product of two unit vectors just past 1, for which acos gives
        // no number, hence the clamp.
        return std::acos(std::clamp(Vec3::Dot(to, looker->transform.forward()), -1.0f, 1.0f)) * engine::kRad2Deg;
    }

    GameObject* target = nullptr;
    GameObject* looker = nullptr;
    SmoothLookAt* look = nullptr;
};

TEST_F(SmoothLookAtTest, StaysStillWhileOffOrWithoutATarget) {
    for (bool switchedOn : {false, true}) {
        SCOPED_TRACE(switchedOn ? "on without target" : "off with target");
        look->SetEnabled(switchedOn);
        look->target = switchedOn ? nullptr : target;
        // The first case must switch the component off before the scene starts, or a first look
        // could already turn it.
        if (!scene.awakened()) scene.Awaken();
        Frames(30);
        EXPECT_EQ(looker->transform.rotation(), Quat{});
    }
}

// The looker faces +z and the target lies along +x, so it starts 90 degrees off. 6 / 30 = 0.2 is
// covered per frame, which leaves 72, 57.6 and 46.08.
TEST_F(SmoothLookAtTest, CoversTheDampedFractionOfTheAnglePerFrame) {
    scene.Awaken();
    // Damping 6 at 30 frames a second: a fifth of what is left, each frame.
    float left = 90;
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1, 1.0f / 30);
        left *= 0.8f;
        EXPECT_NEAR(AngleToTarget(), left, 1e-2f);
    }
}

TEST_F(SmoothLookAtTest, WithoutSmoothingTheBackTurnsToTheTargetAtOnce) {
    look->smooth = false;
    target->transform.SetPosition({3, 4, 0});
    scene.Awaken();
    Frames(1);
    // The target at (3, 4, 0) is 5 away, giving the direction (0.6, 0.8, 0). It is the -z axis
    // that must point there, not the forward axis the smoothed look uses.
    ExpectNear(looker->transform.rotation() * Vec3{0, 0, -1}, Vec3{0.6f, 0.8f, 0});
}

TEST_F(SmoothLookAtTest, ADestroyedTargetIsDroppedAndTheObjectKeepsItsRotation) {
    scene.Awaken();
    scene.Destroy(target);
    // Gone at the end of this frame, so it is looked at once more.
    Frames(1);
    Quat turned = looker->transform.rotation();
    Frames(2);
    // The pointer must be cleared and not just skipped, and the last rotation must stay instead of
    // going back to the start.
    EXPECT_EQ(look->target, nullptr);
    EXPECT_EQ(looker->transform.rotation(), turned);
}

}  // namespace
