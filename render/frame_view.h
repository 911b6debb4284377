#pragma once
// What the engine's camera, lights and render settings say about this frame:
// the view, the sky colour and far clip, the fog, the ambient light, the sun
// and the point lights. Read afresh every frame, so day and night, the
// weather and the quality settings show as soon as the game changes them.

#include <vector>

#include "engine/scene.h"
#include "render/mat4.h"

namespace render {

// The drawing side takes this many point lights at most; the nearest win.
constexpr size_t kMaxPointLights = 4;
// The world data gives only the distance where fog is complete; it starts at
// this share of it, so the bear and its surroundings stay clear.
constexpr float kFogStartShare = 0.2f;

struct PointLightView {
    engine::Vec3 position;
    engine::Vec3 color;  // colour times intensity
    float range = 10;
};

struct FrameView {
    bool hasCamera = false;
    engine::Vec3 cameraPosition;
    engine::Quat cameraRotation;
    Mat4 view, projection, viewProjection;
    float nearClip = 0.3f, farClip = 1000;
    engine::Color background{0, 0, 0, 1};

    engine::Vec3 ambient;
    engine::Vec3 fogColor;
    float fogStart = 0, fogEnd = 300;

    bool hasSun = false;
    engine::Vec3 sunDirection{0, -1, 0};  // the way the light travels
    engine::Vec3 sunColor;
    engine::Quat sunRotation;  // the sun's own turn: its forward is sunDirection
    bool sunShadows = false;   // the sun casts shadows (the shadows setting)
    std::vector<PointLightView> pointLights;
};

// The camera is the main camera (tagged "MainCamera") when it is on, or else
// the first camera that is; without one the view stays at the origin looking
// along +Z and the frame is cleared to the fog colour.
FrameView ReadFrameView(engine::Scene& scene, float aspect);

}  // namespace render
