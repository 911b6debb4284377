#pragma once
// Whether two shapes in the world overlap. Spheres and capsules are measured
// exactly by the distance between their core point or segment; boxes are
// oriented boxes, tested exactly (separating axes for box against box, the
// nearest point of the box for the rest). Touching counts as overlapping.

#include "engine/physics/shape.h"

namespace engine {

bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace engine
