#include "app/touch_input.h"

#include "app/fingers.h"
#include "app/pointer_input.h"
#include "engine/ui/widgets.h"

namespace app {

void TouchInput::Down(engine::Scene& scene, long screenId, engine::Vec2 at) {
    if (fingers_.count(screenId)) return;
    // The lowest game id free now: one in use, or lifted in this very frame
    // (the game has not seen it go yet), is refused by MoveFinger.
    for (int id = 0; id < kTouchFingers; ++id) {
        if (!MoveFinger(scene.input(), id, FingerAction::Began, at).empty()) continue;
        Finger& finger = fingers_[screenId];
        finger.id = id;
        finger.at = at;
        if (engine::GameObject* stick = StickAt(scene, at)) {
            finger.stick = stick;
            HoldStickAt(stick, at);
        } else if (engine::GameObject* button = ButtonAt(scene, at)) {
            finger.button = button;
            button->GetComponent<engine::Button>()->Press();
        }
        return;
    }
}

void TouchInput::Move(engine::Scene& scene, long screenId, engine::Vec2 at) {
    auto it = fingers_.find(screenId);
    if (it == fingers_.end()) return;
    Finger& finger = it->second;
    MoveFinger(scene.input(), finger.id, FingerAction::Moved, at);
    finger.at = at;
    HoldStickAt(finger.stick.get(), at);
}

void TouchInput::Up(engine::Scene& scene, long screenId, engine::Vec2 at) {
    auto it = fingers_.find(screenId);
    if (it == fingers_.end()) return;
    Finger& finger = it->second;
    MoveFinger(scene.input(), finger.id, FingerAction::Ended, at);
    if (engine::GameObject* o = finger.stick.get())
        if (auto* stick = o->GetComponent<engine::Joystick>()) stick->SetThumb({});
    // A held button (eating) hears the release even if the finger slid off it.
    if (engine::GameObject* o = finger.button.get())
        if (auto* button = o->GetComponent<engine::Button>()) button->Release();
    fingers_.erase(it);
}

void TouchInput::LetGoAll(engine::Scene& scene) {
    while (!fingers_.empty()) Up(scene, fingers_.begin()->first, fingers_.begin()->second.at);
}

}  // namespace app
