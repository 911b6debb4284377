#pragma once
// The map page's picture: the ground seen from straight above, coloured as
// the 3D view colours it, with strips (the river) and scattered looks (woods,
// rocks) painted on. North (+Z) is up. The icons on it are widgets the game
// places itself.

#include <cstdint>
#include <vector>

#include "engine/physics/ground.h"
#include "render/scene_batches.h"

namespace render {

struct MapPicture {
    int size = 0;
    // RGBA, row by row from the top (the far +Z edge).
    std::vector<uint8_t> pixels;
};

// Strips and the positions of instanced copies come from this frame's batches.
MapPicture MakeMapPicture(const engine::GroundHeightField& ground, const SceneBatches& batches, int size);

}  // namespace render
