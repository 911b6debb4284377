// Fingers on widgets, floating text that follows its target, and releasing every key.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "scene_fixture.h"

namespace {

using namespace engine;

class FingerAndTextTest : public enginetest::SceneTest {};

TEST_F(FingerAndTextTest, AFingerIsOnAWidgetOnlyWhereItTouches) {
    GameObject* button = scene.CreateObject("button");
    auto* w = button->AddComponent<Widget>();
    w->anchor = {0, 0};
    w->position = {100, 100};
    w->size = {100, 100};
    w->catchesFingers = true;
    scene.Awaken();
    // The widget's rectangle is centred on (100, 100) and reaches 50 units each way, so (120, 90)
    // lies within 50 to 150 on both axes and (400, 400) does not.
    scene.input().SetTouch({3, TouchPhase::Began, {120, 90}, {}});
    scene.input().SetTouch({5, TouchPhase::Began, {400, 400}, {}});
    EXPECT_TRUE(IsFingerOnWidget(scene, 3));
    EXPECT_FALSE(IsFingerOnWidget(scene, 5)) << "touching, but off the widget";
    EXPECT_FALSE(IsFingerOnWidget(scene, 0)) << "not touching at all";
    scene.input().ClearTouches();
    EXPECT_FALSE(IsFingerOnWidget(scene, 3));
}

TEST_F(FingerAndTextTest, FloatingTextRisesAboveItsTargetAndEndsWhenTheTargetGoes) {
    GameObject* wolf = scene.CreateObject("wolf");
    wolf->transform.SetPosition({10, 0, 5});
    auto* text = scene.CreateObject("text")->AddComponent<FloatingText>();
    text->followTarget = wolf;
    text->riseSpeed = 2;
    scene.Awaken();
    text->Show("-12", {1, 0, 0, 1}, 1);
    EXPECT_EQ(text->worldPosition(), (Vec3{10, 0, 5}));
    wolf->transform.SetPosition({20, 0, 5});
    // Thirty frames at 60 a second are half a second, so a rise of 2 units a second adds 1 to y
    // while x follows the wolf from 10 to 20.
    Frames(30);
    EXPECT_NEAR(text->worldPosition().x, 20, 1e-5f);
    EXPECT_NEAR(text->worldPosition().y, 1, 1e-4f);
    EXPECT_TRUE(text->showing());

    scene.Destroy(wolf);
    Frames(2);
    EXPECT_FALSE(text->showing());
    EXPECT_EQ(text->followTarget, nullptr);
    // These frames run with the target already cleared, so an update that still reached for it
    // would fail here.
    Frames(2);
}

TEST(InputRestart, ReleaseAllLeavesNoKeyHeldOrDown) {
    Input in;
    in.Press(Key::W);
    in.Tap(Key::Space);
    in.ReleaseAll();
    EXPECT_FALSE(in.GetKey(Key::W));
    EXPECT_FALSE(in.GetKeyDown(Key::W));
    EXPECT_FALSE(in.GetKey(Key::Space));
    // W must count as fresh in the next frame: were it still taken as held, the second press would
    // not register as a new key down.
    in.EndFrame();
    in.Press(Key::W);
    EXPECT_TRUE(in.GetKeyDown(Key::W)) << "a new press after the release";
}

}  // namespace
