// Fingers and sticks through the console on the default world: what the
// commands answer, what the engine's input holds afterwards, and what the
// camera and the bear make of it.

#include <cmath>
#include <numbers>
#include <string>

#include "console_fixture.h"
#include "engine/ui/widgets.h"

namespace {

// Two points in open view, clear of every HUD control, one either side of
// the middle of the screen.
constexpr const char* kLeft = "540 300";
constexpr const char* kRight = "740 300";

struct Exchange {
    const char* line;
    const char* says;  // part of the error, or "" when it must succeed
    Json value = nullptr;  // the expected value, for a joystick answer
};

TEST_F(ConsoleTest, TouchAndJoystickCommandsAnswerOrRefuseInTurn) {
    Start();
    // In order: the refusals about finger 0 need it down, then lifted.
    const Exchange exchanges[] = {
        {"touch 0 moved 540 300", "finger 0 is not down"},
        {"touch 0 ended 540 300", "finger 0 is not down"},
        {"touch 0 began 540 300", ""},
        {"touch 0 began 600 300", "finger 0 is already down"},
        {"touch -1 began 540 300", "'-1' is not a finger id"},
        {"touch one began 540 300", "'one' is not a finger id"},
        {"touch 99999999999 began 540 300", "is not a finger id"},
        {"touch 1 pressed 540 300", "'pressed' is not began, moved or ended"},
        {"touch 1 began x 300", "'x' is not a number"},
        {"touch 1 began 540 inf", "'inf' is not a number"},
        {"touch 1 began -1 300", "off the screen"},
        {"touch 1 began 1281 300", "off the screen"},
        {"touch 1 began 540 720.5", "off the screen"},
        {"touch 1 began 1280 720", ""},
        {"touch 1", "missing argument"},
        {"touch 0 ended 540 300", ""},
        {"touch 0 began 540 300", "was lifted in this frame"},
        {"touch 0 moved 540 300", "is not down (it was lifted in this frame)"},
        {"joystick Nowhere 0 0", "no object named 'Nowhere'"},
        {"joystick Bear 0 0", "'Bear' is not a joystick"},
        {"joystick singleJoystick up 0", "'up' is not a number"},
        {"joystick singleJoystick 0 far", "'far' is not a number"},
        {"joystick singleJoystick 0", "missing argument"},
        // The single stick: radius 110, dead zone 12.
        {"joystick singleJoystick 5 -5", "", {0, 0}},
        {"joystick singleJoystick 30 -40", "", {30, -40}},
        {"joystick singleJoystick 0 500", "", {0, 110}},
        {"joystick singleJoystick -1e300 0", "", {-110, 0}},
        {"joystick singleJoystick 0 0", "", {0, 0}},
    };
    for (const Exchange& e : exchanges) {
        Json answer = Ask(e.line);
        if (*e.says) {
            ASSERT_TRUE(answer.contains("error")) << e.line << " -> " << answer;
            EXPECT_NE(answer["error"].get<std::string>().find(e.says), std::string::npos) << e.line << " -> " << answer;
        } else if (e.value.is_null()) {
            EXPECT_EQ(answer, Json({{"ok", true}})) << e.line;
        } else {
            EXPECT_EQ(answer, Json({{"value", e.value}})) << e.line;
        }
    }
    // Once the frame that saw the lift is over, the finger may come down again.
    Ask("advance 0.1");
    EXPECT_EQ(Ask("touch 0 began 540 300"), Json({{"ok", true}}));
}

TEST_F(ConsoleTest, TouchesHoldTheirMovementSinceTheFrameBefore) {
    Start();
    const engine::Input& input = session->scene().input();
    auto finger = [&]() -> const engine::Touch& {
        EXPECT_EQ(input.touches().size(), 1u);
        return input.touches().front();
    };
    Ask(std::string("touch 3 began ") + kLeft);
    // Moved before the game saw it: to the game it came down here.
    Ask("touch 3 moved 560 310");
    EXPECT_EQ(finger().phase, engine::TouchPhase::Began);
    EXPECT_EQ(finger().position, (engine::Vec2{560, 310}));
    EXPECT_EQ(finger().deltaPosition, (engine::Vec2{}));

    Ask("advance 0.1");
    EXPECT_EQ(finger().phase, engine::TouchPhase::Stationary);
    // Two moves within one frame add up to one movement.
    Ask("touch 3 moved 600 300");
    Ask("touch 3 moved 610 280");
    EXPECT_EQ(finger().phase, engine::TouchPhase::Moved);
    EXPECT_EQ(finger().position, (engine::Vec2{610, 280}));
    EXPECT_EQ(finger().deltaPosition, (engine::Vec2{50, -30}));

    // The finger stays down, still, until told otherwise.
    Ask("advance 1");
    EXPECT_EQ(finger().phase, engine::TouchPhase::Stationary);
    EXPECT_EQ(finger().deltaPosition, (engine::Vec2{}));
    Ask("touch 3 ended 620 280");
    EXPECT_EQ(finger().phase, engine::TouchPhase::Ended);
    EXPECT_EQ(finger().deltaPosition, (engine::Vec2{10, 0}));
    Ask("advance 0.02");
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(ConsoleTest, TwoFingersPinchTheCameraDistance) {
    Start();
    auto wanted = [&] { return Ask("get MainCamera/MobileVarrowCamera._wanted_distance")["value"].get<double>(); };
    const double start = wanted();
    Ask(std::string("touch 0 began ") + kLeft);
    Ask(std::string("touch 1 began ") + kRight);
    Ask("advance 0.1");
    EXPECT_NEAR(wanted(), start, 1e-6);
    // Spread from 200 to 400 canvas points apart: the camera backs away.
    Ask("touch 0 moved 440 300");
    Ask("touch 1 moved 840 300");
    Ask("advance 0.1");
    const double spread = wanted();
    EXPECT_GT(spread, start + 0.5);
    // Back to 200 apart: the same distance back in.
    Ask("touch 0 moved 540 300");
    Ask("touch 1 moved 740 300");
    Ask("advance 0.1");
    EXPECT_NEAR(wanted(), start, 1e-4);
    // The shown distance follows the wanted one.
    Ask("touch 0 moved 340 300");
    Ask("touch 1 moved 940 300");
    Ask("advance 2");
    EXPECT_NEAR(State()["camera"]["distance"].get<double>(), wanted(), 0.01);
    EXPECT_GT(wanted(), spread);
}

TEST_F(ConsoleTest, OneFingerDragTurnsTheCamera) {
    Start();
    const Json before = State()["camera"];
    Ask(std::string("touch 0 began ") + kLeft);
    Ask("advance 0.1");
    // Dragged 150 points to the right, a third of a degree each.
    Ask("touch 0 moved 690 300");
    Ask("advance 2");
    Ask("touch 0 ended 690 300");
    Ask("advance 0.1");
    const Json after = State()["camera"];
    EXPECT_NEAR(after["heading"].get<double>(), before["heading"].get<double>() + 50, 1);
    EXPECT_NEAR(after["pitch"].get<double>(), before["pitch"].get<double>(), 1e-3);
}

TEST_F(ConsoleTest, StateShowsTheCameraAndTheBearsVelocity) {
    Start();
    Json state = State();
    EXPECT_EQ(state["camera"], Json({{"heading", 0}, {"pitch", 18}, {"distance", 9}}));
    EXPECT_EQ(state["player"]["velocity"], Json({0, 0, 0}));
}

double HorizontalSpeed(const Json& velocity) {
    return std::hypot(velocity[0].get<double>(), velocity[2].get<double>());
}

TEST_F(ConsoleTest, TheStickWalksTheBearForwardAndTeleportStopsIt) {
    Start();
    // The heading given holds past the frames where the camera steers the bear.
    Ask("teleport 0 0 0 40");
    Ask("advance 0.5");
    const Json before = Ask("where Bear");
    ASSERT_NEAR(before["eulerAngles"][1].get<double>(), 40, 1e-3);
    EXPECT_EQ(Ask("joystick singleJoystick 0 60"), Json({{"value", {0, 60}}}));
    Ask("advance 1");
    const Json after = Ask("where Bear");
    // 60 on the stick is 6 units a second, straight ahead.
    const double heading = before["eulerAngles"][1].get<double>() * std::numbers::pi / 180;
    const double dx = after["position"][0].get<double>() - before["position"][0].get<double>();
    const double dz = after["position"][2].get<double>() - before["position"][2].get<double>();
    EXPECT_NEAR(dx, 6 * std::sin(heading), 0.5);
    EXPECT_NEAR(dz, 6 * std::cos(heading), 0.5);
    EXPECT_NEAR(HorizontalSpeed(State()["player"]["velocity"]), 6, 0.1);

    // Put elsewhere, the bear lands at rest; the held stick sets it going
    // again in the next physics step.
    Ask("teleport 20 0 20");
    EXPECT_EQ(State()["player"]["velocity"], Json({0, 0, 0}));
    Ask("steps 1");
    EXPECT_NEAR(HorizontalSpeed(State()["player"]["velocity"]), 6, 0.1);

    EXPECT_EQ(Ask("joystick singleJoystick 0 0"), Json({{"value", {0, 0}}}));
    Ask("advance 0.5");
    const Json stopped = Ask("where Bear");
    Ask("advance 1");
    EXPECT_NEAR(HorizontalSpeed(State()["player"]["velocity"]), 0, 1e-6);
    EXPECT_EQ(Ask("where Bear")["position"][0], stopped["position"][0]);
    EXPECT_EQ(Ask("where Bear")["position"][2], stopped["position"][2]);
}

}  // namespace
