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

MeshData MakeUnitShape(UnitShape shape);

}  // namespace render
