/*
 * Turns the object a little each frame by axis, frame time and rate multiplied together: an axis
 * value of 90 at rate 2 makes 180 degrees a second.
 */
#include "scenery/rotate.h"

#include "engine/scene.h"

const engine::ClassInfo& Rotate::StaticInfo() {
    static const engine::ClassInfo info =
        engine::ClassBuilder<Rotate>("Rotate").field("axis", &Rotate::axis).field("rate", &Rotate::rate).build();
    return info;
}

void Rotate::Update() { transform().Rotate(axis * scene().time().deltaTime * rate); }
