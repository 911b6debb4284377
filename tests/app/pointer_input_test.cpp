// The mouse as fingers on the default world: a click on a button presses it,
// a drag on the view turns the camera, a drag on the stick moves its thumb,
// and the wheel pinches the camera closer or farther.

#include <gtest/gtest.h>

#include "app/pointer_input.h"
#include "played_world_fixture.h"
#include "engine/ui/widgets.h"
#include "player/skill_button.h"

namespace {

using app::PointerButton;
using engine::Vec2;

class PointerTest : public PlayedWorldTest {
protected:
    // A frame as the window runs it: what the pointer did, then the frame.
    void Frame() {
        now += 1.0 / 60;
        pointer.BeforeFrame(scene(), now);
        scene().Frame(1.0f / 60);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    app::PointerInput pointer;
    double now = 0;
};

TEST_F(PointerTest, AClickOnAButtonPressesItAndTheGameStartsItsCooldown) {
    auto* cooldown = scene().Find("attackCooldownSprite")->GetComponent<SkillButton>();
    ASSERT_FALSE(cooldown->isCooling);
    Vec2 at = Centre("attackButton");
    pointer.Down(scene(), PointerButton::Left, at);
    Frame();
    pointer.Up(scene(), PointerButton::Left, at);
    Frame();
    EXPECT_TRUE(cooldown->isCooling);
    // The finger was on a widget: the camera did not take it.
    EXPECT_FLOAT_EQ(camera->originRotation.x, 0);
}

TEST_F(PointerTest, ADragOnTheViewTurnsTheCameraAndOnTheStickMovesItsThumb) {
    pointer.Down(scene(), PointerButton::Left, {640, 300});
    Frame();
    pointer.Move(scene(), {700, 300});
    Frame();
    pointer.Up(scene(), PointerButton::Left, {700, 300});
    Frame();
    // A third of a degree for every canvas unit dragged across.
    EXPECT_NEAR(camera->originRotation.x, 20, 1e-3);

    auto* stick = scene().Find("singleJoystick")->GetComponent<engine::Joystick>();
    Vec2 centre = Centre("singleJoystick");
    pointer.Down(scene(), PointerButton::Left, centre);
    pointer.Move(scene(), centre + Vec2{0, -60});
    EXPECT_EQ(stick->thumb, (Vec2{0, 60})) << "up the screen is forward";
    Frame();
    EXPECT_NEAR(camera->originRotation.x, 20, 1e-3) << "the stick's finger does not turn the camera";
    pointer.Up(scene(), PointerButton::Left, centre + Vec2{0, -60});
    EXPECT_EQ(stick->thumb, (Vec2{}));
}

TEST_F(PointerTest, TheWheelPinchesTheCameraCloserOrFartherAndLetsGo) {
    const float start = camera->_wanted_distance;
    pointer.Wheel(scene(), 2, now);
    Frames(3);
    const float closer = camera->_wanted_distance;
    EXPECT_LT(closer, start - 0.5f);
    pointer.Wheel(scene(), -4, now);
    Frames(2);
    EXPECT_GT(camera->_wanted_distance, closer + 1.5f);
    // Left alone, the two fingers lift, and the camera may turn again.
    Frames(30);
    EXPECT_TRUE(scene().input().touches().empty());
    EXPECT_FALSE(camera->Zooming());
}

TEST_F(PointerTest, LosingTheFocusLetsGoOfEverything) {
    auto* stick = scene().Find("singleJoystick")->GetComponent<engine::Joystick>();
    pointer.Down(scene(), PointerButton::Left, Centre("singleJoystick") + Vec2{30, 0});
    pointer.Down(scene(), PointerButton::Right, {640, 200});
    Frame();
    EXPECT_EQ(scene().input().touches().size(), 2u);
    pointer.LetGoAll(scene());
    Frame();
    EXPECT_TRUE(scene().input().touches().empty());
    EXPECT_EQ(stick->thumb, (Vec2{}));
}

}  // namespace
