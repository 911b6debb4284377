#pragma once
// Triangles on the CPU, ready to upload: positions, normals and colours per
// vertex. Every triangle is wound so that (b - a) × (c - a) points out of the
// surface, which is how the drawing side tells its front from its back.

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace render {

struct Vertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Color color{1, 1, 1, 1};
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    uint32_t AddVertex(engine::Vec3 p, engine::Vec3 n, engine::Color color = {1, 1, 1, 1}) {
        vertices.push_back({p, n, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
};

}  // namespace render
