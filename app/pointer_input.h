#pragma once
// The mouse as fingers on the HUD canvas. The left button is finger 0 and a
// held right button finger 1: on a button widget a finger presses it (and
// lets go when lifted), on a stick it holds the thumb, and anywhere it is a
// touch the game sees, so on the open view it drags the camera round. The
// wheel pinches: two more fingers come down on the view and spread or close.

#include <array>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

namespace app {

enum class PointerButton { Left = 0, Right = 1 };

// Finger ids the wheel's pinch uses; no mouse button is ever one of them.
constexpr int kPinchFingers[2] = {10, 11};
// Pixels of canvas the two fingers spread (or close) per wheel step: with the
// camera's usual zoom speed about half a unit of distance.
constexpr float kPinchPerWheelStep = 50;
// A pinch lifts this long after the last wheel step.
constexpr double kPinchRest = 0.3;

class PointerInput {
public:
    void Down(engine::Scene& scene, PointerButton button, engine::Vec2 canvasPoint);
    void Up(engine::Scene& scene, PointerButton button, engine::Vec2 canvasPoint);
    void Move(engine::Scene& scene, engine::Vec2 canvasPoint);
    // Positive steps roll away from the player: closer, as spreading is farther.
    void Wheel(engine::Scene& scene, float steps, double now);
    // Before each frame: a pinch the game has seen come down moves on, and a
    // pinch left alone for kPinchRest lifts.
    void BeforeFrame(engine::Scene& scene, double now);
    // Every finger lifted, every held button let go, every stick centred (the
    // window lost the focus).
    void LetGoAll(engine::Scene& scene);

private:
    struct Finger {
        bool down = false;
        engine::Vec2 at;
        engine::ObjectHandle button;
        engine::ObjectHandle stick;
    };
    struct Pinch {
        bool down = false;
        bool seen = false;      // a frame has run since it came down
        bool atLimit = false;   // spread as far (or as close) as it goes: lift, start again
        engine::Vec2 centre;
        float spread = 0;
        float pending = 0;      // spread still to apply once the game has seen it down
        double lastWheel = 0;
    };
    void HoldStick(Finger& finger, engine::Vec2 at);
    void SpreadPinch(engine::Scene& scene, float change);
    void LiftPinch(engine::Scene& scene);

    std::array<Finger, 2> fingers_;
    Pinch pinch_;
};

// The on-screen button a finger at this point presses: the innermost one
// that is on the screen and switched on.
engine::GameObject* ButtonAt(const engine::Scene& scene, engine::Vec2 canvasPoint);
// The stick under this point, if any is on the screen.
engine::GameObject* StickAt(const engine::Scene& scene, engine::Vec2 canvasPoint);
// Holds that stick's thumb under a finger at this point (nothing when null).
void HoldStickAt(engine::GameObject* stick, engine::Vec2 canvasPoint);

}  // namespace app
