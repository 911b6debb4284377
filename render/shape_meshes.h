#pragma once
// The unit shapes every Look part is drawn from, centred on the origin and one
// unit across and along Y; a part's size stretches them. Low-poly on purpose:
// the default world draws hundreds of trees in software.

#include "engine/look.h"
#include "render/mesh_data.h"

namespace render {

// The shapes drawn as stretched copies of one mesh. A capsule is drawn as a
// cylinder and two spheres so that its round ends stay round when it
// stretches; a strip is a mesh of its own.
enum class UnitShape { Box, Sphere, Cylinder, Cone, Count };
constexpr size_t kUnitShapeCount = static_cast<size_t>(UnitShape::Count);

// Round shapes come in three levels of detail: near, and coarser ones for
// copies far enough from the camera that their facets are a pixel or two.
enum class ShapeDetail { Near, Middle, Far };
constexpr size_t kShapeDetailCount = 3;
// Where each coarser level begins, in units from the camera: the game camera
// follows the bear at about 9, so whatever it fights is drawn near; at 40 an
// animal is a few dozen pixels tall.
constexpr float kDetailDistances[kShapeDetailCount - 1] = {15, 40};

MeshData MakeUnitShape(UnitShape shape, ShapeDetail detail = ShapeDetail::Near);

}  // namespace render
