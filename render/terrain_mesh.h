#pragma once
// The ground as a grid of triangles, coloured by height and slope: lush in the
// hollows, drier on the tops, bare earth where it is steep.

#include "engine/physics/ground.h"
#include "render/mesh_data.h"

namespace render {

struct GroundBounds {
    float minX = -250, minZ = -250, maxX = 250, maxZ = 250;
};

// The mapped land of a ground: the listed samples, or the generated hills.
GroundBounds BoundsOf(const engine::GroundHeightField& ground);

// Heights seen over the bounds, for colouring by height.
struct HeightRange {
    float low = 0, high = 1;
};
HeightRange HeightsOver(const engine::GroundHeightField& ground, const GroundBounds& bounds, int samples);

// The colour of the ground at a height and a slope (1 - the normal's y).
engine::Color GroundColor(float height, float slope, HeightRange range);

// A square piece of the ground's triangles, drawn only when the camera can
// see its box.
struct TerrainChunk {
    size_t firstIndex = 0, indexCount = 0;
    engine::Vec3 min, max;
};

struct TerrainMesh {
    MeshData mesh;
    // The mesh's indices, piece after piece.
    std::vector<TerrainChunk> chunks;
};

// `cells` squares along each side over the bounds, widened by `margin` on
// every side (beyond the land the ground goes on flat, and the camera at the
// edge must not look over a cliff into the sky), in `chunks` × `chunks` pieces.
TerrainMesh MakeTerrainMesh(const engine::GroundHeightField& ground, int cells, float margin, int chunks);

}  // namespace render
