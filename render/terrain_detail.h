#pragma once
// Which pieces of the ground a frame draws, and at which level of detail: the
// pieces the camera can see, finer the nearer they are, with a skirt wherever
// two neighbours meet at different levels. The pieces inside the sun's
// shadow box come first, near to far, so that one draw with the shadowed
// program takes them and one without takes the rest.

#include <cstdint>
#include <vector>

#include "render/terrain_mesh.h"

namespace render {

class Frustum;

// Where each coarser level begins, in metres from the camera to a piece's
// box. A 3 m cell 36 m away is about 50 pixels wide at 720 lines; the
// farther levels keep cells within a similar share of the view, and the
// hills are gentle enough that their outline hardly moves between levels.
constexpr float kTerrainDetailDistances[kTerrainLevels - 1] = {36, 72, 144};

size_t TerrainLevelAt(float distance);

struct TerrainDraw {
    // Indices into the terrain mesh: the shadowed run, then the rest.
    std::vector<uint32_t> indices;
    size_t shadowedCount = 0;
};

class TerrainDetail {
public:
    // Chooses the frame's pieces; `sunBox` is null when nothing casts
    // shadows. True when the indices differ from the last frame's.
    bool Select(const TerrainMesh& terrain, engine::Vec3 camera, const Frustum& view, const Frustum* sunBox);
    const TerrainDraw& draw() const { return draw_; }
    // The level each piece was drawn at last, or -1 where it was not drawn.
    const std::vector<int>& levels() const { return levels_; }
    void Forget();

private:
    struct Chosen {
        float distance;
        uint32_t piece;
        bool shadowed;
    };
    std::vector<int> levels_;
    std::vector<Chosen> chosen_;
    std::vector<uint64_t> key_, lastKey_;
    TerrainDraw draw_;
};

}  // namespace render
