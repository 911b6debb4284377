#pragma once
// Fingers of a real touch screen into the game. Each finger the screen reports
// (by its own identifier) becomes one of the game's fingers through
// MoveFinger, as the console's and the mouse's do: on a stick it holds the
// thumb, on a button it presses it (and lets go when lifted, even off the
// button), and anywhere it is a touch the game sees, so one finger on the open
// view drags the camera round and two pinch it.

#include <map>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/scene.h"

namespace app {

// Game finger ids handed out; more fingers at once than a hand has are ignored.
constexpr int kTouchFingers = 10;

class TouchInput {
public:
    // screenId is the identifier the touch screen gives the finger.
    void Down(engine::Scene& scene, long screenId, engine::Vec2 canvasPoint);
    void Move(engine::Scene& scene, long screenId, engine::Vec2 canvasPoint);
    // A lift and a cancel alike: the game sees the finger go.
    void Up(engine::Scene& scene, long screenId, engine::Vec2 canvasPoint);
    // Every finger lifted (the page lost the focus, or another scene took over).
    void LetGoAll(engine::Scene& scene);
    // Forgets the fingers without telling the scene (it was thrown away).
    void Forget() { fingers_.clear(); }

    int fingersDown() const { return static_cast<int>(fingers_.size()); }

private:
    struct Finger {
        int id = 0;
        engine::Vec2 at;
        engine::ObjectHandle button;
        engine::ObjectHandle stick;
    };
    std::map<long, Finger> fingers_;
};

}  // namespace app
