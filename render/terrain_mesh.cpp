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

TerrainMesh MakeTerrainMesh(const engine::GroundHeightField& ground, int cells, float margin, int chunks) {
    TerrainMesh out;
    MeshData& mesh = out.mesh;
    chunks = std::clamp(chunks, 1, std::max(cells, 1));
    cells = std::max(cells, chunks);
    GroundBounds b = BoundsOf(ground);
    HeightRange range = HeightsOver(ground, b, 64);
    const float x0 = b.minX - margin, z0 = b.minZ - margin;
    const float dx = (b.maxX - b.minX + 2 * margin) / static_cast<float>(cells);
    const float dz = (b.maxZ - b.minZ + 2 * margin) / static_cast<float>(cells);
    mesh.vertices.reserve(static_cast<size_t>((cells + 1) * (cells + 1)));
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
            mesh.AddVertex({x, h, z}, n, {c.r * s, c.g * s, c.b * s, 1});
        }
    const int row = cells + 1;
    mesh.indices.reserve(static_cast<size_t>(cells * cells * 6));
    for (int cj = 0; cj < chunks; ++cj)
        for (int ci = 0; ci < chunks; ++ci) {
            TerrainChunk chunk;
            chunk.firstIndex = mesh.indices.size();
            chunk.min = {INFINITY, INFINITY, INFINITY};
            chunk.max = {-INFINITY, -INFINITY, -INFINITY};
            for (int j = cj * cells / chunks; j < (cj + 1) * cells / chunks; ++j)
                for (int i = ci * cells / chunks; i < (ci + 1) * cells / chunks; ++i) {
                    uint32_t a = static_cast<uint32_t>(j * row + i), b2 = a + 1, c = a + static_cast<uint32_t>(row), d = c + 1;
                    // +Z then +X is (0,0,1) × (1,0,0) = +Y: up, out of the ground.
                    mesh.AddTriangle(a, c, b2);
                    mesh.AddTriangle(b2, c, d);
                    for (uint32_t v : {a, b2, c, d}) {
                        Vec3 p = mesh.vertices[v].position;
                        chunk.min = {std::min(chunk.min.x, p.x), std::min(chunk.min.y, p.y), std::min(chunk.min.z, p.z)};
                        chunk.max = {std::max(chunk.max.x, p.x), std::max(chunk.max.y, p.y), std::max(chunk.max.z, p.z)};
                    }
                }
            chunk.indexCount = mesh.indices.size() - chunk.firstIndex;
            out.chunks.push_back(chunk);
        }
    return out;
}

}  // namespace render
