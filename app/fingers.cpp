#include "app/fingers.h"

#include <algorithm>
#include <vector>

namespace app {
namespace {

bool Lifted(const engine::Touch& t) {
    return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}

const engine::Touch* Find(const engine::Input& input, int fingerId) {
    const std::vector<engine::Touch>& touches = input.touches();
    auto found = std::find_if(touches.begin(), touches.end(), [&](const engine::Touch& t) { return t.fingerId == fingerId; });
    return found == touches.end() ? nullptr : &*found;
}

}  // namespace

std::string MoveFinger(engine::Input& input, int fingerId, FingerAction action, engine::Vec2 at) {
    const engine::Touch* found = Find(input, fingerId);
    const std::string finger = "finger " + std::to_string(fingerId);
    // A finger lifted in this frame stays listed until the frame ends. Putting
    // it down again now would overwrite the lift before the game has seen it.
    if (found && Lifted(*found)) {
        if (action == FingerAction::Began)
            return finger + " was lifted in this frame; advance the game before it touches again";
        return finger + " is not down (it was lifted in this frame)";
    }
    if (action == FingerAction::Began) {
        if (found) return finger + " is already down";
        input.SetTouch({fingerId, engine::TouchPhase::Began, at, {}});
        return {};
    }
    if (!found) return finger + " is not down";
    engine::Touch touch = *found;
    if (touch.phase == engine::TouchPhase::Began) {
        // The game has not seen this finger yet: to it the finger came down
        // where it is now, as a real screen reports a touch that begins and
        // moves within one frame.
        touch.position = at;
        if (action == FingerAction::Ended) touch.phase = engine::TouchPhase::Ended;
        input.SetTouch(touch);
        return {};
    }
    // The movement the game sees is the change since the frame before: moves
    // within one frame add up.
    engine::Vec2 before = touch.phase == engine::TouchPhase::Moved ? touch.deltaPosition : engine::Vec2{};
    touch.deltaPosition = before + (at - touch.position);
    touch.position = at;
    touch.phase = action == FingerAction::Moved ? engine::TouchPhase::Moved : engine::TouchPhase::Ended;
    input.SetTouch(touch);
    return {};
}

}  // namespace app
