#pragma once
// Scrolls the main texture of the object's own material by a fixed amount
// every frame, so the scroll speed follows the frame rate.

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/reflection.h"

class RunTexture : public engine::ComponentOf<RunTexture> {
public:
    static const engine::ClassInfo& StaticInfo();

    // Texture offset taken off per frame, up and down, then across.
    float offsetSpeed = 0;
    float offsetSpeedX = 0;

    void Start() override;
    void Update() override;

private:
    // The first material of the object's look; materials are shared assets,
    // so an object that scrolls alone has a material of its own in the world.
    engine::Material* material_ = nullptr;
};
