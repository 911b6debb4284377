#pragma once
// The wandering step both the animals and the family's idle members take:
// straight along their own forward axis, steered only by their turns.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"

inline void StepAlongForward(engine::Component& walker, float speed) {
    engine::Transform& t = walker.transform();
    t.SetPosition(t.position() + t.forward() * (speed * walker.scene().time().deltaTime));
}
