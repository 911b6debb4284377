#include "render/terrain_mesh.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

using engine::Color;
using engine::Vec3;

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }

// Small fixed variation per grid point, so that wide flat land is not one
// flat colour.
float Speckle(int i, int j) {
    uint32_t h = static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u;
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    return static_cast<float>((h >> 8) & 0xffff) / 65535.0f - 0.5f;
}

}  // namespace

GroundBounds BoundsOf(const engine::GroundHeightField& ground) {
    if (!ground.heights.empty() && ground.columns > 1 && ground.rows > 1) {
        return {ground.origin.x, ground.origin.z, ground.origin.x + ground.cellSize * static_cast<float>(ground.columns - 1),
                ground.origin.z + ground.cellSize * static_cast<float>(ground.rows - 1)};
    }
    return {-ground.extent, -ground.extent, ground.extent, ground.extent};
}

HeightRange HeightsOver(const engine::GroundHeightField& ground, const GroundBounds& b, int samples) {
    HeightRange r{INFINITY, -INFINITY};
    for (int j = 0; j <= samples; ++j)
        for (int i = 0; i <= samples; ++i) {
            float x = b.minX + (b.maxX - b.minX) * static_cast<float>(i) / static_cast<float>(samples);
            float z = b.minZ + (b.maxZ - b.minZ) * static_cast<float>(j) / static_cast<float>(samples);
            float h = ground.HeightAt(x, z);
            r.low = std::min(r.low, h);
            r.high = std::max(r.high, h);
        }
    // Flat land colours as the hollows do.
    if (r.high - r.low < 0.01f) r.high = r.low + 0.01f;
    return r;
}

Color GroundColor(float height, float slope, HeightRange range) {
    // Dark enough that a sunlit slope under the day's ambient light stays grass.
    const Color hollow{0.17f, 0.33f, 0.12f, 1}, meadow{0.25f, 0.39f, 0.15f, 1}, top{0.4f, 0.4f, 0.22f, 1};
    const Color earth{0.34f, 0.28f, 0.2f, 1};
    float t = (height - range.low) / (range.high - range.low);
    Color c = t < 0.5f ? Mix(hollow, meadow, t * 2) : Mix(meadow, top, (t - 0.5f) * 2);
    // Slopes steeper than about 25 degrees turn to bare earth.
    return Mix(c, earth, (slope - 0.06f) / 0.12f);
}

TerrainMesh MakeTerrainMesh(const engine::GroundHeightField& ground, int piecesPerSide, float margin) {
    TerrainMesh out;
    MeshData& mesh = out.mesh;
    const int pieces = std::max(piecesPerSide, 1);
    out.piecesPerSide = pieces;
    const int cells = pieces * kTerrainPieceCells;
    GroundBounds b = BoundsOf(ground);
    HeightRange range = HeightsOver(ground, b, 64);
    const float x0 = b.minX - margin, z0 = b.minZ - margin;
    const float dx = (b.maxX - b.minX + 2 * margin) / static_cast<float>(cells);
    const float dz = (b.maxZ - b.minZ + 2 * margin) / static_cast<float>(cells);
    // The finest grid's heights, normals and colours: every level takes its
    // points from it, so that where two levels share a point they share its
    // height, its light and its colour too.
    const int row = cells + 1;
    std::vector<Vertex> grid;
    grid.reserve(static_cast<size_t>(row * row));
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float x = x0 + dx * static_cast<float>(i), z = z0 + dz * static_cast<float>(j);
            float h = ground.HeightAt(x, z);
            // The normal from the neighbouring heights, half a cell each way.
            float hx = ground.HeightAt(x + dx * 0.5f, z) - ground.HeightAt(x - dx * 0.5f, z);
            float hz = ground.HeightAt(x, z + dz * 0.5f) - ground.HeightAt(x, z - dz * 0.5f);
            Vec3 n = Vec3{-hx / dx, 1, -hz / dz}.Normalized();
            Color c = GroundColor(h, 1 - n.y, range);
            float s = 1 + 0.06f * Speckle(i, j);
            grid.push_back({{x, h, z}, n, {c.r * s, c.g * s, c.b * s, 1}});
        }
    auto at = [&](int i, int j) -> const Vertex& { return grid[static_cast<size_t>(j * row + i)]; };

    // How far a coarser level's edge strays from the finest one's, at the
    // finest points it skips: the gap a skirt must close.
    float gap = 0;
    for (size_t level = 1; level < kTerrainLevels; ++level) {
        const int step = 1 << level;
        for (int line = 0; line <= cells; line += kTerrainPieceCells)
            for (int k = 0; k < cells; ++k) {
                const int a = k - k % step, t = k % step;
                const float w = static_cast<float>(t) / static_cast<float>(step);
                // Along x on the row `line`, and along z on the column `line`.
                float alongX = at(a, line).position.y * (1 - w) + at(a + step, line).position.y * w;
                float alongZ = at(line, a).position.y * (1 - w) + at(line, a + step).position.y * w;
                gap = std::max({gap, std::fabs(alongX - at(k, line).position.y), std::fabs(alongZ - at(line, k).position.y)});
            }
    }
    // With room to spare, and never so shallow that rounding shows a seam.
    out.skirtDepth = 1.5f * gap + 0.2f;

    const auto index = [&](size_t i) { return static_cast<uint32_t>(i); };
    out.pieces.reserve(static_cast<size_t>(pieces * pieces));
    for (int pj = 0; pj < pieces; ++pj)
        for (int pi = 0; pi < pieces; ++pi) {
            TerrainPiece piece;
            piece.column = pi, piece.row = pj;
            piece.min = {INFINITY, INFINITY, INFINITY};
            piece.max = {-INFINITY, -INFINITY, -INFINITY};
            const int i0 = pi * kTerrainPieceCells, j0 = pj * kTerrainPieceCells;
            for (size_t level = 0; level < kTerrainLevels; ++level) {
                const int step = 1 << level, n = kTerrainPieceCells / step;
                const uint32_t first = index(mesh.vertices.size());
                for (int b2 = 0; b2 <= n; ++b2)
                    for (int a2 = 0; a2 <= n; ++a2) {
                        const Vertex& v = at(i0 + a2 * step, j0 + b2 * step);
                        mesh.vertices.push_back(v);
                        Vec3 p = v.position;
                        piece.min = {std::min(piece.min.x, p.x), std::min(piece.min.y, p.y), std::min(piece.min.z, p.z)};
                        piece.max = {std::max(piece.max.x, p.x), std::max(piece.max.y, p.y), std::max(piece.max.z, p.z)};
                    }
                const auto vertex = [&](int a2, int b2) { return first + static_cast<uint32_t>(b2 * (n + 1) + a2); };
                IndexRun& surface = piece.surface[level];
                surface.first = index(mesh.indices.size());
                for (int b2 = 0; b2 < n; ++b2)
                    for (int a2 = 0; a2 < n; ++a2) {
                        uint32_t a = vertex(a2, b2), b3 = vertex(a2 + 1, b2), c = vertex(a2, b2 + 1), d = vertex(a2 + 1, b2 + 1);
                        // +Z then +X is (0,0,1) × (1,0,0) = +Y: up, out of the ground.
                        mesh.AddTriangle(a, c, b3);
                        mesh.AddTriangle(b3, c, d);
                        if (level > 0) continue;
                        const float ya = mesh.vertices[a].position.y, yb = mesh.vertices[b3].position.y;
                        const float yc = mesh.vertices[c].position.y, yd = mesh.vertices[d].position.y;
                        const auto cell = static_cast<size_t>(b2 * n + a2);
                        piece.cellLow[cell] = std::min({ya, yb, yc, yd});
                        piece.cellHigh[cell] = std::max({ya, yb, yc, yd});
                    }
                surface.count = index(mesh.indices.size()) - surface.first;
                // Each finest point against the level's triangle over it: (a, c, b)
                // below the cell's diagonal, (b, c, d) above.
                float& error = piece.error[level];
                for (int j = 0; j <= kTerrainPieceCells; ++j)
                    for (int i = 0; i <= kTerrainPieceCells; ++i) {
                        const int ci = std::min(i / step, n - 1) * step, cj = std::min(j / step, n - 1) * step;
                        const float u = static_cast<float>(i - ci) / static_cast<float>(step);
                        const float v = static_cast<float>(j - cj) / static_cast<float>(step);
                        const float a = at(i0 + ci, j0 + cj).position.y, b3 = at(i0 + ci + step, j0 + cj).position.y;
                        const float c = at(i0 + ci, j0 + cj + step).position.y;
                        const float d = at(i0 + ci + step, j0 + cj + step).position.y;
                        const float h = u + v <= 1 ? a + u * (b3 - a) + v * (c - a)
                                                   : d + (1 - u) * (c - d) + (1 - v) * (b3 - d);
                        error = std::max(error, std::fabs(h - at(i0 + i, j0 + j).position.y));
                    }
                // Each skirt: the side's points, and the same points lowered.
                // Both windings, since a gap is looked into from either side.
                for (PieceSide side : {PieceSide::West, PieceSide::East, PieceSide::South, PieceSide::North}) {
                    IndexRun& skirt = piece.skirts[level][static_cast<size_t>(side)];
                    skirt.first = index(mesh.indices.size());
                    const uint32_t top = index(mesh.vertices.size());
                    for (int k = 0; k <= n; ++k) {
                        int a2 = side == PieceSide::West ? 0 : side == PieceSide::East ? n : k;
                        int b2 = side == PieceSide::South ? 0 : side == PieceSide::North ? n : k;
                        Vertex v = mesh.vertices[vertex(a2, b2)];
                        mesh.vertices.push_back(v);
                        v.position.y -= out.skirtDepth;
                        mesh.vertices.push_back(v);
                    }
                    for (uint32_t k = 0; k < static_cast<uint32_t>(n); ++k) {
                        uint32_t a = top + 2 * k, lowA = a + 1, b3 = a + 2, lowB = a + 3;
                        mesh.AddTriangle(a, lowA, b3);
                        mesh.AddTriangle(b3, lowA, lowB);
                        mesh.AddTriangle(a, b3, lowA);
                        mesh.AddTriangle(b3, lowB, lowA);
                    }
                    skirt.count = index(mesh.indices.size()) - skirt.first;
                }
            }
            piece.min.y -= out.skirtDepth;
            out.pieces.push_back(piece);
        }
    return out;
}

}  // namespace render
