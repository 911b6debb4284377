#pragma once
// Which pieces of the ground a frame draws, and at which level of detail: the
// pieces the camera can see, as coarse as their distance allows, with a skirt wherever
// two neighbours meet at different levels. The cells of the pieces inside the
// sun's shadow box that a caster's shadow can reach come first, near to far,
// so that one draw with the shadowed program takes them and one without takes
// the rest.

#include <cstdint>
#include <vector>

#include "render/terrain_mesh.h"

namespace render {

class Frustum;
class ShadowCover;

// The most a piece's level may shift the ground's outline on the screen, in
// pixels of a 720-line view: each piece takes the coarsest level whose
// error (TerrainPiece::error) seen from the camera stays within it, so a
// far hill keeps its outline and the animals on it stay on it.
constexpr float kTerrainErrorPixels = 1.5f;
constexpr float kTerrainErrorHalfLines = 360;

// The level a piece is drawn at from `distance` metres, `focal` being the
// projection's vertical scale (1 / tan of half the view's height).
size_t TerrainLevelFor(const TerrainPiece& piece, float distance, float focal);

struct TerrainDraw {
    // Indices into the terrain mesh: the shadowed run, then the rest.
    std::vector<uint32_t> indices;
    size_t shadowedCount = 0;
};

class TerrainDetail {
public:
    // Chooses the frame's pieces; `sunBox` is null when nothing casts
    // shadows, and `cover`, when given, leaves unshadowed what no caster's
    // shadow can reach. True when the indices differ from the last frame's.
    bool Select(const TerrainMesh& terrain, engine::Vec3 camera, float focal, const Frustum& view, const Frustum* sunBox,
                const ShadowCover* cover = nullptr);
    // The same choice in two draws, for a frame that hands the ground over
    // before its casters are known: first the pieces outside the sun's box,
    // which no shadow reaches, then (once the cover is known) those inside,
    // shadowed run first. Every level is chosen in the first, so the skirts
    // between the two parts meet as in one draw. Each hands over new indices.
    void SelectOutside(const TerrainMesh& terrain, engine::Vec3 camera, float focal, const Frustum& view,
                       const Frustum& sunBox);
    void SelectInside(const TerrainMesh& terrain, const ShadowCover* cover);
    const TerrainDraw& draw() const { return draw_; }
    // The level each piece was drawn at last, or -1 where it was not drawn.
    const std::vector<int>& levels() const { return levels_; }
    void Forget();

private:
    struct Chosen {
        float distance;
        uint32_t piece;
        bool inBox;  // reaches into the sun's box
        // The piece's cells (row after row at its level) a shadow may reach.
        uint64_t shadedCells;
    };
    enum class Part { Whole, Outside, Inside };
    // The visible pieces' levels, near to far.
    void Choose(const TerrainMesh& terrain, engine::Vec3 camera, float focal, const Frustum& view,
                const Frustum* sunBox);
    // Which cells of the pieces in the box a shadow may reach.
    void Shade(const TerrainMesh& terrain, const ShadowCover* cover);
    // The chosen pieces of one part into draw_.
    void Emit(const TerrainMesh& terrain, Part part);
    std::vector<int> levels_;
    std::vector<Chosen> chosen_;
    std::vector<uint64_t> key_, lastKey_;
    // The unshadowed run while it is gathered, put after the shadowed one.
    std::vector<uint32_t> plain_;
    TerrainDraw draw_;
};

}  // namespace render
