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

namespace {

// A piece's cells at one level as bits, row after row; all set stands for a
// piece shadowed whole.
static_assert(kTerrainPieceCells * kTerrainPieceCells <= 64, "a piece's cells fit one mask");
constexpr uint64_t kAllCells = ~uint64_t{0};

uint64_t ShadedCells(const TerrainPiece& piece, size_t level, const ShadowCover* cover) {
    if (!cover) return kAllCells;
    const int step = 1 << level, n = kTerrainPieceCells / step;
    const float width = (piece.max.x - piece.min.x) / static_cast<float>(n);
    const float depth = (piece.max.z - piece.min.z) / static_cast<float>(n);
    uint64_t cells = 0;
    for (int b = 0; b < n; ++b)
        for (int a = 0; a < n; ++a) {
            // A coarse cell's triangles join finest points: they stay within
            // the finest cells' heights under them.
            float low = INFINITY, high = -INFINITY;
            for (int j = b * step; j < (b + 1) * step; ++j)
                for (int i = a * step; i < (a + 1) * step; ++i) {
                    const auto fine = static_cast<size_t>(j * kTerrainPieceCells + i);
                    low = std::min(low, piece.cellLow[fine]);
                    high = std::max(high, piece.cellHigh[fine]);
                }
            const engine::Vec3 min{piece.min.x + width * static_cast<float>(a), low,
                                   piece.min.z + depth * static_cast<float>(b)};
            if (cover->MayShade(min, {min.x + width, high, min.z + depth})) cells |= uint64_t{1} << (b * n + a);
        }
    return cells;
}

}  // namespace

void TerrainDetail::Choose(const TerrainMesh& terrain, engine::Vec3 camera, float focal, const Frustum& view,
                           const Frustum* sunBox) {
    const size_t count = terrain.pieces.size();
    levels_.assign(count, -1);
    chosen_.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const TerrainPiece& piece = terrain.pieces[i];
        if (!view.BoxVisible(piece.min, piece.max)) continue;
        const float distance = DistanceToBox(camera, piece.min, piece.max);
        const size_t level = TerrainLevelFor(piece, distance, focal);
        levels_[i] = static_cast<int>(level);
        chosen_.push_back({distance, i, sunBox && sunBox->BoxVisible(piece.min, piece.max), 0});
    }
    // Near to far: what is near hides what is behind it before that is shaded.
    std::sort(chosen_.begin(), chosen_.end(), [](const Chosen& a, const Chosen& b) { return a.distance < b.distance; });
}

void TerrainDetail::Shade(const TerrainMesh& terrain, const ShadowCover* cover) {
    for (Chosen& c : chosen_) {
        const TerrainPiece& piece = terrain.pieces[c.piece];
        const bool reached = c.inBox && (!cover || cover->MayShade(piece.min, piece.max));
        c.shadedCells = reached ? ShadedCells(piece, static_cast<size_t>(levels_[c.piece]), cover) : 0;
    }
}

bool TerrainDetail::Select(const TerrainMesh& terrain, engine::Vec3 camera, float focal, const Frustum& view,
                          const Frustum* sunBox, const ShadowCover* cover) {
    Choose(terrain, camera, focal, view, sunBox);
    Shade(terrain, cover);
    key_.clear();
    for (const Chosen& c : chosen_) {
        key_.push_back(static_cast<uint64_t>(c.piece) << 8 | static_cast<uint64_t>(levels_[c.piece]) << 1 |
                       (c.shadedCells != 0));
        if (c.shadedCells) key_.push_back(c.shadedCells);
    }
    if (key_ == lastKey_) return false;
    lastKey_.swap(key_);
    Emit(terrain, Part::Whole);
    return true;
}

void TerrainDetail::SelectOutside(const TerrainMesh& terrain, engine::Vec3 camera, float focal, const Frustum& view,
                                  const Frustum& sunBox) {
    Choose(terrain, camera, focal, view, &sunBox);
    Emit(terrain, Part::Outside);
    // The draw now differs from what Select last compared it with.
    lastKey_.clear();
}

void TerrainDetail::SelectInside(const TerrainMesh& terrain, const ShadowCover* cover) {
    Shade(terrain, cover);
    Emit(terrain, Part::Inside);
    lastKey_.clear();
}

void TerrainDetail::Emit(const TerrainMesh& terrain, Part part) {
    // The shadowed cells go straight into the draw, the rest wait in plain_.
    draw_.indices.clear();
    plain_.clear();
    const int side = terrain.piecesPerSide;
    const std::vector<uint32_t>& indices = terrain.mesh.indices;
    for (const Chosen& c : chosen_) {
        if ((part == Part::Outside && c.inBox) || (part == Part::Inside && !c.inBox)) continue;
        const TerrainPiece& piece = terrain.pieces[c.piece];
        const auto level = static_cast<size_t>(levels_[c.piece]);
        const IndexRun surface = piece.surface[level];
        if (c.shadedCells == kAllCells || c.shadedCells == 0) {
            Append(c.shadedCells ? draw_.indices : plain_, indices, surface);
        } else {
            // Two triangles a cell, row after row: runs of cells alike go together.
            const uint32_t cells = surface.count / 6;
            for (uint32_t first = 0; first < cells;) {
                const bool shaded = c.shadedCells >> first & 1;
                uint32_t end = first + 1;
                while (end < cells && (c.shadedCells >> end & 1) == shaded) ++end;
                Append(shaded ? draw_.indices : plain_, indices, {surface.first + 6 * first, 6 * (end - first)});
                first = end;
            }
        }
        // A skirt shows only in a seam's gap: it goes with the piece's shadowed part, if any.
        std::vector<uint32_t>& skirts = c.shadedCells ? draw_.indices : plain_;
        const int neighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // in PieceSide's order
        for (size_t s = 0; s < 4; ++s) {
            const int col = piece.column + neighbours[s][0], row = piece.row + neighbours[s][1];
            if (col < 0 || row < 0 || col >= side || row >= side) continue;
            const int other = levels_[static_cast<size_t>(row * side + col)];
            // A neighbour the camera cannot see leaves no gap it can see.
            if (other >= 0 && other != static_cast<int>(level)) Append(skirts, indices, piece.skirts[level][s]);
        }
    }
    draw_.shadowedCount = draw_.indices.size();
    draw_.indices.insert(draw_.indices.end(), plain_.begin(), plain_.end());
}

}  // namespace render
