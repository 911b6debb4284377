#pragma once
// Copies of an object's Look strewn over the ground around it: woods, rock
// fields. The object itself is not drawn; its copies are, each standing on the
// ground with its own heading and size. Pure data plus the placement rule, so
// the same copies come out wherever they are asked for.
//
// In the world data, beside a Look on the same object:
//
//   {"type": "Scatter", "fields": {"count": 120, "halfSize": [60, 40], "seed": 7,
//       "scaleRange": [0.8, 1.4], "keepClearOf": ["DenCenter", "RiverPath"], "clearRadius": 12}}

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class GroundHeightField;

struct ScatterPlacement {
    Vec3 position;
    float heading = 0;  // degrees
    float scale = 1;
};

class Scatter : public ComponentOf<Scatter> {
public:
    static const ClassInfo& StaticInfo();

    int count = 50;
    // Half the sides of the rectangle around the object's position (x, z).
    Vec2 halfSize{50, 50};
    // Smallest and largest size of a copy, as a factor of the object's scale.
    Vec2 scaleRange{0.8f, 1.2f};
    // The copies' own random sequence: the same seed, the same woods, and the
    // game's random source is left alone.
    int seed = 1;
    // No copy stands within clearRadius of these objects, nor of the line
    // through their children in order (a den; a river along its path points).
    std::vector<GameObject*> keepClearOf;
    float clearRadius = 0;

    // Where the copies stand; on the ground when there is one. Points that
    // fall in a clearing are dropped, so there may be fewer than `count`.
    std::vector<ScatterPlacement> Placements(const GroundHeightField* ground) const;
};

}  // namespace engine
