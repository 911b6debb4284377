#pragma once
// The console's `state` answer: one JSON object gathered section by section,
// so a new part of the game adds its keys with one more section.

#include "engine/reflection.h"
#include "engine/scene.h"

namespace app {

engine::Json StateJson(engine::Scene& scene);

// Position and Euler angles of an object in the world, as `where` gives them.
engine::Json PlaceJson(const engine::GameObject& object);

}  // namespace app
