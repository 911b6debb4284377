#pragma once
// The wandering step both the animals and the family's idle members take:
// straight along their own forward axis, steered only by their turns.

#include <cmath>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"

inline void StepAlongForward(engine::Component& walker, float speed) {
    engine::GameObject& object = walker.gameObject();
    engine::Transform& t = object.transform;
    float step = speed * object.scene().time().deltaTime;
    const engine::Vec3& at = t.localPosition;
    const engine::Quat& turn = t.localRotation;
    if (object.parent()) {
        t.SetPosition(t.position() + t.forward() * step);
        return;
    }
    // Standing at the top of the scene, turned some finite way, the step adds
    // zeros to where it is and sets that again: the same place, bit for bit,
    // but for a negative zero, which the sum would make positive. So it takes
    // no turn to work out.
    auto negativeZero = [](float v) { return v == 0 && std::signbit(v); };
    if (step == 0 && !negativeZero(at.x) && !negativeZero(at.y) && !negativeZero(at.z) && std::isfinite(turn.x) &&
        std::isfinite(turn.y) && std::isfinite(turn.z) && std::isfinite(turn.w))
        return;
    // At the top of the scene its own place and turn are its place and turn
    // in the world: the same sums as through the transform's getters and
    // setter, without the calls and the looks for a parent they make.
    t.localPosition = at + (turn * engine::Vec3{0, 0, 1}) * step;
}
