#pragma once
// A mesh on the GPU: its vertex array with positions (0), normals (1) and
// colours (2); an instanced mesh also reads a model matrix (3 to 6) and a
// tint (7) per copy from an instance buffer.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/gl_api.h"
#include "render/mesh_data.h"
#include "render/render_stats.h"

namespace render {

namespace attribute {
constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kModel = 3, kTint = 7;
}

class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces what the mesh held. `changesOften` for meshes made anew while
    // playing (a strip whose points move).
    void Upload(const MeshData& mesh, bool changesOften = false);
    // Keeps the vertices and draws these indices from now on (the ground's
    // pieces chosen for the frame).
    void SetIndices(const std::vector<uint32_t>& indices);
    // Copies read their matrix and tint from this buffer of Instance records.
    void ReadInstancesFrom(GLuint instanceBuffer);

    // One copy, with the identity matrix and no tint.
    void Draw(RenderStats& stats) const;
    // The same for a run of the indices only.
    void DrawPart(size_t firstIndex, size_t indexCount, RenderStats& stats) const;
    void DrawInstanced(size_t copies, RenderStats& stats) const;
    bool empty() const { return indexCount_ == 0; }
    size_t triangles() const { return indexCount_ / 3; }

private:
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    size_t indexCount_ = 0;
};

}  // namespace render
