#pragma once
// Particle effects as camera-facing dots: a burst puffs out from its object
// while it plays; an effect that plays until stopped (rain) falls as streaks
// in a box around its object. The effect's object may carry a Look whose
// first part gives the particles' colour and size (size.x); the Look is then
// not drawn as a shape.

#include <vector>

#include "engine/scene.h"

namespace render {

struct Billboard {
    engine::Vec3 centre;
    // Half width and half height in world units, facing the camera.
    float halfWidth = 0.1f, halfHeight = 0.1f;
    engine::Color color;
};

// Dots of a burst, and streaks of a lasting effect.
constexpr int kBurstDots = 18;
constexpr int kStreaks = 260;

void CollectParticles(const engine::Scene& scene, double time, std::vector<Billboard>& out);

}  // namespace render
