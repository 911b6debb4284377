#pragma once
// The renderer's own list of quality levels, from cheapest to finest. The
// game picks one by its place in the list (its low, medium and high settings
// take the first, the middle and the second-last entry); the world data names
// the same list, so a level is found here by its name.

#include <string>

#include "engine/scene.h"

namespace render {

struct QualityLevel {
    const char* name;
    int shadowMapSize;  // texels along each side of the sun's shadow map
    float shadowReach;  // metres of ground round the view that shadows cover
};

inline constexpr QualityLevel kQualityLevels[] = {
    {"Low", 512, 30},       // a phone's cheap setting: shadows close by only
    {"Fair", 768, 40},
    {"Medium", 1024, 50},
    {"High", 1024, 70},     // as sharp as medium, over the woods further out
    {"Ultra", 2048, 90},    // for a desktop with a real graphics card
};

// The level the scene's settings name; an unknown name or level reads as medium.
const QualityLevel& QualityLevelOf(const engine::QualitySettings& quality);

}  // namespace render
