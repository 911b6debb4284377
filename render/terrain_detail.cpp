#include "render/terrain_detail.h"

#include <algorithm>
#include <cmath>

#include "render/frustum.h"
#include "render/shadow_map.h"

namespace render {
namespace {

float DistanceToBox(engine::Vec3 p, engine::Vec3 min, engine::Vec3 max) {
    engine::Vec3 nearest{std::clamp(p.x, min.x, max.x), std::clamp(p.y, min.y, max.y), std::clamp(p.z, min.z, max.z)};
    return (nearest - p).Length();
}

void Append(std::vector<uint32_t>& out, const std::vector<uint32_t>& from, IndexRun run) {
    out.insert(out.end(), from.begin() + run.first, from.begin() + run.first + run.count);
}

}  // namespace

size_t TerrainLevelFor(const TerrainPiece& piece, float distance, float focal) {
    // error / distance · focal · half lines ≤ pixels
    const float allowed = kTerrainErrorPixels * distance / (kTerrainErrorHalfLines * std::max(focal, 1e-3f));
    size_t level = kTerrainLevels - 1;
    while (level > 0 && piece.error[level] > allowed) --level;
    return level;
}

void TerrainDetail::Forget() {
    levels_.clear();
    lastKey_.clear();
    draw_ = {};
}

bool TerrainDetail::Select(const TerrainMesh& terrain, engine::Vec3 camera, float focal, const Frustum& view,
                          const Frustum* sunBox, const ShadowCover* cover) {
    const size_t count = terrain.pieces.size();
    levels_.assign(count, -1);
    chosen_.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const TerrainPiece& piece = terrain.pieces[i];
        if (!view.BoxVisible(piece.min, piece.max)) continue;
        const float distance = DistanceToBox(camera, piece.min, piece.max);
        levels_[i] = static_cast<int>(TerrainLevelFor(piece, distance, focal));
        const bool shadowed = sunBox && sunBox->BoxVisible(piece.min, piece.max) &&
                              (!cover || cover->MayShade(piece.min, piece.max));
        chosen_.push_back({distance, i, shadowed});
    }
    // Shadowed first, then near to far: what is near hides what is behind it
    // before that is shaded.
    std::sort(chosen_.begin(), chosen_.end(), [](const Chosen& a, const Chosen& b) {
        return a.shadowed != b.shadowed ? a.shadowed : a.distance < b.distance;
    });
    key_.clear();
    for (const Chosen& c : chosen_)
        key_.push_back(static_cast<uint64_t>(c.piece) << 8 | static_cast<uint64_t>(levels_[c.piece]) << 1 | c.shadowed);
    if (key_ == lastKey_) return false;
    lastKey_.swap(key_);

    draw_.indices.clear();
    draw_.shadowedCount = 0;
    const int side = terrain.piecesPerSide;
    const std::vector<uint32_t>& indices = terrain.mesh.indices;
    for (const Chosen& c : chosen_) {
        const TerrainPiece& piece = terrain.pieces[c.piece];
        const auto level = static_cast<size_t>(levels_[c.piece]);
        Append(draw_.indices, indices, piece.surface[level]);
        const int neighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // in PieceSide's order
        for (size_t s = 0; s < 4; ++s) {
            const int col = piece.column + neighbours[s][0], row = piece.row + neighbours[s][1];
            if (col < 0 || row < 0 || col >= side || row >= side) continue;
            const int other = levels_[static_cast<size_t>(row * side + col)];
            // A neighbour the camera cannot see leaves no gap it can see.
            if (other >= 0 && other != static_cast<int>(level)) Append(draw_.indices, indices, piece.skirts[level][s]);
        }
        if (c.shadowed) draw_.shadowedCount = draw_.indices.size();
    }
    return true;
}

}  // namespace render
