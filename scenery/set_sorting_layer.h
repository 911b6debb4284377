#pragma once
// Draws a particle effect in the foreground, at a set place in that layer.

#include "engine/component.h"
#include "engine/effects.h"
#include "engine/reflection.h"

class SetSortingLayer : public engine::ComponentOf<SetSortingLayer> {
public:
    static const engine::ClassInfo& StaticInfo();

    int sortingOrder = 0;
    engine::ParticleEffect* _particleSystem = nullptr;

    void Awake() override;
};
