#pragma once
// Copies of a unit shape written out on the CPU into one mesh, placed and
// tinted as the lit shader would place and tint them, so a mesh of many small
// copies is one plain draw. The software renderer pays a fixed cost for every
// copy of an instanced draw, whatever its size: for a crowd's thousands of
// eight-faced eyes, ears and legs far off, that cost is most of the work, and
// the vertices they make are few.

#include <vector>

#include "render/frame_view.h"
#include "render/mesh_data.h"
#include "render/scene_batches.h"

namespace render {

// Appends each copy of `unit` to `out`: its points by the copy's matrix, its
// normals by the matrix's inverse transpose (left unnormalized, as the lit
// shader normalizes them), its colours times the copy's tint.
//
// Given an `eye`, only the triangles that face it are written, and only the
// points they use: the rest, some half of a far crowd's triangles, would be
// culled as back faces, but only after the software renderer had shaded
// their points and set them up on the thread that hands the draws over. A
// triangle seen exactly edge on is kept.
void AppendCopies(const MeshData& unit, const std::vector<Instance>& copies, MeshData& out,
                  const engine::Vec3* eye = nullptr);

// Lights and fogs each point from `first` on as the lit shader (without the
// sun's shadows) would, into its colour: the software renderer shades every
// point on the thread that hands the draws over, and its shader costs some
// forty nanoseconds a point there against some twenty here, where a far
// crowd's tens of thousands of points are made anyway. The mesh is then drawn with
// the prelit shader, which only places the points.
void LightPoints(const FrameView& view, std::vector<Vertex>& points, size_t first = 0);

}  // namespace render
