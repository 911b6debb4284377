/*
 * Keeps one mesh in a vertex array with its own vertex and index buffers, and issues its draw
 * calls. The first Upload creates the GL objects and records the attribute layout; later ones only
 * replace the contents. Instanced drawing also needs ReadInstancesFrom, called after that first
 * Upload. Each method that binds the vertex array unbinds it again, so that later buffer calls
 * elsewhere cannot change its index binding.
 */
#include "render/gpu_mesh.h"

#include <cstdint>

#include "render/scene_batches.h"

namespace render {
namespace {

// GL takes byte offsets into a bound buffer through a pointer parameter.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

}  // namespace

// The GL context that made these names must still be current here. A mesh that was never uploaded
// holds zeros and makes no GL call.
GpuMesh::~GpuMesh() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
}

void GpuMesh::Upload(const MeshData& mesh, bool changesOften) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glEnableVertexAttribArray(attribute::kPosition);
        // Each attribute remembers the buffer bound at this moment, so vertices_ has to be bound
        // before these calls.
        glVertexAttribPointer(attribute::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(attribute::kNormal);
        glVertexAttribPointer(attribute::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(attribute::kColor);
        glVertexAttribPointer(attribute::kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    }
    glBindVertexArray(vao_);
    GLenum usage = changesOften ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The vertex array does not restore the GL_ARRAY_BUFFER binding, so it is set again; the index
    // buffer does come back with the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), usage);
    indexCount_ = mesh.indices.size();
    glBindVertexArray(0);
}

void GpuMesh::SetIndices(const std::vector<uint32_t>& indices) {
    // Without an Upload there are no vertices to index. The indices must stay within the last
    // uploaded vertices, and the next Upload replaces them.
    if (!vao_) return;
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    indexCount_ = indices.size();
    glBindVertexArray(0);
}

void GpuMesh::ReadInstancesFrom(GLuint instanceBuffer) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A matrix attribute takes four locations of four floats each; column 2 goes to location 5 and
    // starts 32 bytes into the model.
    for (GLuint column = 0; column < 4; ++column) {
        GLuint at = attribute::kModel + column;
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              Offset(offsetof(Instance, model) + column * 4 * sizeof(float)));
        // A divisor of 1 moves on once per copy instead of once per vertex.
        glVertexAttribDivisor(at, 1);
    }
    glEnableVertexAttribArray(attribute::kTint);
    glVertexAttribPointer(attribute::kTint, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(offsetof(Instance, color)));
    glVertexAttribDivisor(attribute::kTint, 1);
    glBindVertexArray(0);
}

void GpuMesh::Draw(RenderStats& stats) const { DrawPart(0, indexCount_, stats); }

void GpuMesh::DrawPart(size_t firstIndex, size_t indexCount, RenderStats& stats) const {
    // The run itself is not checked against the index buffer: firstIndex plus indexCount must stay
    // within it. A firstIndex of 300 becomes byte offset 1200.
    if (empty() || indexCount == 0) return;
    // Attributes without an array read these constant values.
    glVertexAttrib4f(attribute::kModel + 0, 1, 0, 0, 0);
    glVertexAttrib4f(attribute::kModel + 1, 0, 1, 0, 0);
    glVertexAttrib4f(attribute::kModel + 2, 0, 0, 1, 0);
    glVertexAttrib4f(attribute::kModel + 3, 0, 0, 0, 1);
    glVertexAttrib4f(attribute::kTint, 1, 1, 1, 1);
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, Offset(firstIndex * sizeof(uint32_t)));
    glBindVertexArray(0);
    stats.Count(indexCount / 3);
}

void GpuMesh::DrawInstanced(size_t copies, RenderStats& stats) const {
    if (empty() || copies == 0) return;
    glBindVertexArray(vao_);
    // The instance buffer must hold at least this many records.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(copies));
    glBindVertexArray(0);
    // Counts the triangles of all copies in one call: 8 triangles in 1000 copies count as 8000.
    stats.Count(triangles() * copies);
}

}  // namespace render
