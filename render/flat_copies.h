#pragma once
// Copies of a unit shape written out on the CPU into one mesh, placed and
// tinted as the lit shader would place and tint them, so a mesh of many small
// copies is one plain draw. The software renderer pays a fixed cost for every
// copy of an instanced draw, whatever its size: for a crowd's thousands of
// eight-faced eyes, ears and legs far off, that cost is most of the work, and
// the vertices they make are few.

#include <vector>

#include "render/mesh_data.h"
#include "render/scene_batches.h"

namespace render {

// Appends each copy of `unit` to `out`: its points by the copy's matrix, its
// normals by the matrix's inverse transpose (left unnormalized, as the lit
// shader normalizes them), its colours times the copy's tint.
//
// Given an `eye`, only the triangles that face it are written, and only the
// points they use: the rest would be culled as back faces, but only after
// the software renderer had shaded their points and set them up on the
// drawing thread, some half of a far crowd's triangles. A triangle seen
// exactly edge on is kept.
void AppendCopies(const MeshData& unit, const std::vector<Instance>& copies, MeshData& out,
                  const engine::Vec3* eye = nullptr);

}  // namespace render
