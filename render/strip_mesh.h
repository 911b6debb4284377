#pragma once
// A ribbon through a row of points (a river along its path), lying on the
// ground wherever the ground is higher than the point.

#include <vector>

#include "engine/physics/ground.h"
#include "render/mesh_data.h"

namespace render {

// `lift` above the points (or the ground), `width` across; null ground: the
// points' own heights. Fewer than two points make no ribbon. The ribbon is
// cut into pieces of at most `pieceLength` so that it follows the hills
// between far-apart points.
MeshData MakeStripMesh(const std::vector<engine::Vec3>& points, float width, float lift, engine::Color color,
                       const engine::GroundHeightField* ground, float pieceLength = 4);

}  // namespace render
