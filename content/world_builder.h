#pragma once
// The default world is data: one JSON file with the assets, render and quality
// settings, object templates and the scene's objects (the HUD included), each
// with its components and their fields by name. The builder turns it into a
// scene, or says exactly which entry is wrong.

#include <string>

#include "engine/reflection.h"
#include "engine/scene.h"

namespace content {

struct BuildResult {
    bool ok = false;
    // On failure: "<source>: <path to the entry>: <what is wrong>".
    std::string error;
    // Half the side of the square ground, in units ("world.extent"); the map
    // page scales it.
    float groundExtent = 250;
};

// Builds into an empty scene; does not wake it (the caller calls Awaken()).
BuildResult BuildWorld(engine::Scene& scene, const engine::ComponentRegistry& registry, const std::string& jsonText,
                       const std::string& sourceName);

// The game state and the bear use their references at start-up without a
// check; a world that leaves one unset is refused here, naming the field.
BuildResult CheckRequiredReferences(const engine::Scene& scene, const std::string& sourceName);

// The default world, compiled into the program so that it runs from anywhere.
const std::string& DefaultWorldText();

}  // namespace content
