#pragma once
// The wandering step both the animals and the family's idle members take:
// straight along their own forward axis, steered only by their turns.

#include <cmath>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"

inline void StepAlongForward(engine::Component& walker, float speed) {
    engine::Transform& t = walker.transform();
    float step = speed * walker.scene().time().deltaTime;
    // Standing at the top of the scene, turned some finite way, the step adds
    // zeros to where it is and sets that again: the same place, bit for bit,
    // but for a negative zero, which the sum would make positive. So it takes
    // no turn to work out.
    auto negativeZero = [](float v) { return v == 0 && std::signbit(v); };
    const engine::Vec3& at = t.localPosition;
    const engine::Quat& turn = t.localRotation;
    if (step == 0 && !t.gameObject().parent() && !negativeZero(at.x) && !negativeZero(at.y) && !negativeZero(at.z) &&
        std::isfinite(turn.x) && std::isfinite(turn.y) && std::isfinite(turn.z) && std::isfinite(turn.w))
        return;
    t.SetPosition(t.position() + t.forward() * step);
}
