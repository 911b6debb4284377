#pragma once
// Spins a decoration about its own axes, at a rate that follows the clock.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

class Rotate : public engine::ComponentOf<Rotate> {
public:
    static const engine::ClassInfo& StaticInfo();

    // Degrees a second about each own axis, before the rate.
    engine::Vec3 axis{};
    float rate = 1;

    void Update() override;
};
