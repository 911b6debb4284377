#pragma once
// Where a spawner puts each animal of a group around its own spot.

#include "engine/math.h"
#include "engine/random.h"

// Up to this far from the spot in x and in z.
inline constexpr float kSpawnScatter = 6;

inline engine::Vec3 ScatterAround(engine::Vec3 spot, engine::Random& random) {
    float u = random.Range(-kSpawnScatter, kSpawnScatter);
    float v = random.Range(-kSpawnScatter, kSpawnScatter);
    return {spot.x + u, spot.y, spot.z + v};
}
