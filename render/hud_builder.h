#pragma once
// Turns the HUD's widgets into quads: every widget tree under a root that is
// switched on, parents before children and siblings by depth; sprites by
// their style, sliders with their fill, labels in the font, sticks with their
// thumb, and floating combat text over what it follows.

#include <functional>
#include <optional>

#include "engine/scene.h"
#include "render/font_atlas.h"
#include "render/hud_canvas.h"
#include "render/hud_quads.h"

namespace render {

struct HudContext {
    HudCanvas canvas;
    const FontAtlas* font = nullptr;  // null or not loaded: no text
    // A world point on the canvas, or nothing when it is behind the camera.
    std::function<std::optional<engine::Vec2>(engine::Vec3)> toCanvas;
    // Game time in seconds, for what pulses (a need bar running low).
    double seconds = 0;
};

void BuildHud(const engine::Scene& scene, const HudContext& context, HudQuads& out);

}  // namespace render
