#pragma once
// The settings for strewing copies of an object over the terrain, kept with
// the scene; nothing happens with them while the game runs. The woods and
// rock fields of the world are strewn by engine::Scatter.

#include "engine/component.h"
#include "engine/reflection.h"

class TerrainRand : public engine::ComponentOf<TerrainRand> {
public:
    static const engine::ClassInfo& StaticInfo();

    // The object to strew.
    engine::TemplateRef scatterPrefab;
    int count = 1000;
    // Degrees each copy may be turned about each axis.
    float randomRotationX = 0, randomRotationY = 0, randomRotationZ = 0;
};
