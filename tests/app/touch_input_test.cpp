// A touch screen's fingers on the default world, several at once as thumbs
// play: one on the stick, one on a button, one on the view; two on the view
// pinch. The screen's own finger identifiers are large and arbitrary.

#include <gtest/gtest.h>

#include "played_world_fixture.h"
#include "app/touch_input.h"
#include "engine/ui/widgets.h"
#include "player/skill_button.h"

namespace {

using engine::Vec2;

class TouchTest : public PlayedWorldTest {
protected:
    void SetUp() override {
        PlayedWorldTest::SetUp();
        if (HasFatalFailure()) return;
        stick = scene().Find("singleJoystick")->GetComponent<engine::Joystick>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene().Frame(1.0f / 60);
    }

    engine::Joystick* stick = nullptr;
    app::TouchInput touch;
};

TEST_F(TouchTest, ThreeFingersAtOnceHoldTheStickPressAButtonAndTurnTheCamera) {
    auto* cooldown = scene().Find("attackCooldownSprite")->GetComponent<SkillButton>();
    const Vec2 stickAt = Centre("singleJoystick"), buttonAt = Centre("attackButton");
    touch.Down(scene(), 900001, stickAt);
    touch.Down(scene(), 77, buttonAt);
    touch.Down(scene(), -5, {640, 300});
    Frames(1);
    touch.Move(scene(), 900001, stickAt + Vec2{0, -60});
    touch.Move(scene(), -5, {700, 300});
    Frames(1);
    EXPECT_EQ(stick->thumb, (Vec2{0, 60})) << "up the screen is forward";
    EXPECT_TRUE(cooldown->isCooling);
    // A third of a degree for every canvas unit dragged: only the view's finger turns it.
    EXPECT_NEAR(camera->originRotation.x, 20, 1e-3);
    EXPECT_EQ(scene().input().touches().size(), 3u);

    touch.Up(scene(), 900001, stickAt + Vec2{0, -60});
    EXPECT_EQ(stick->thumb, (Vec2{}));
    touch.Up(scene(), 77, buttonAt);
    touch.Up(scene(), -5, {700, 300});
    Frames(2);
    EXPECT_TRUE(scene().input().touches().empty());
    EXPECT_EQ(touch.fingersDown(), 0);
}

TEST_F(TouchTest, TwoFingersOnTheViewPinchTheCameraCloser) {
    const float start = camera->_wanted_distance;
    touch.Down(scene(), 1, {340, 300});
    touch.Down(scene(), 2, {940, 300});
    Frames(1);
    touch.Move(scene(), 1, {440, 300});
    touch.Move(scene(), 2, {840, 300});
    Frames(1);
    // As the wheel has it: fingers closing in bring the camera nearer.
    EXPECT_LT(camera->_wanted_distance, start - 0.5f);
    touch.Up(scene(), 1, {440, 300});
    touch.Up(scene(), 2, {840, 300});
    Frames(1);
}

TEST_F(TouchTest, AFingerLiftedAndANewOneDownInOneFrameAreBothSeen) {
    touch.Down(scene(), 10, {640, 300});
    Frames(1);
    touch.Up(scene(), 10, {640, 300});
    // The game has not seen the lift yet: the new finger gets another game id.
    touch.Down(scene(), 11, {600, 200});
    const auto& touches = scene().input().touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_NE(touches[0].fingerId, touches[1].fingerId);
    // Reports for fingers not down, or down twice, change nothing.
    touch.Down(scene(), 11, {100, 100});
    touch.Move(scene(), 12, {100, 100});
    touch.Up(scene(), 12, {100, 100});
    EXPECT_EQ(touch.fingersDown(), 1);
    Frames(1);
    EXPECT_EQ(scene().input().touches().size(), 1u);
}

TEST_F(TouchTest, LettingGoOfAllLiftsEveryFingerAndCentresTheStick) {
    touch.Down(scene(), 3, Centre("singleJoystick") + Vec2{30, 0});
    touch.Down(scene(), 4, {640, 200});
    Frames(1);
    EXPECT_NE(stick->thumb, (Vec2{}));
    touch.LetGoAll(scene());
    Frames(1);
    EXPECT_TRUE(scene().input().touches().empty());
    EXPECT_EQ(stick->thumb, (Vec2{}));
    EXPECT_EQ(touch.fingersDown(), 0);
}

}  // namespace
