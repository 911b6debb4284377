#pragma once
// Fingers on the screen as a touch screen reports them to the game: down,
// moved (the movement since the frame before, moves within one frame adding
// up) and lifted. The console's `touch` command and the window's mouse both
// come through here, so the game cannot tell them apart.

#include <string>

#include "engine/input.h"
#include "engine/math.h"

namespace app {

enum class FingerAction { Began, Moved, Ended };

// Empty when done; otherwise why that finger cannot do that now (it is
// already down, not down, or was lifted in this frame).
std::string MoveFinger(engine::Input& input, int fingerId, FingerAction action, engine::Vec2 canvasPoint);

}  // namespace app
