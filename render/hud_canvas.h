#pragma once
// The HUD is laid out on the 1280 × 720 reference canvas; the window shows it
// as large as fits, centred, so it keeps its proportions in any window (the
// 3D view behind it fills the whole window).

#include "engine/math.h"

namespace render {

struct HudCanvas {
    float scale = 1;
    engine::Vec2 offset{};  // of the canvas's top left corner, in pixels

    // For a window (or framebuffer) of this many pixels.
    static HudCanvas Fit(float width, float height);
    engine::Vec2 ToPixels(engine::Vec2 canvas) const { return offset + canvas * scale; }
    // A window point on the canvas, clamped to its edges: a pointer in the
    // bars beside the canvas is at the nearest canvas point.
    engine::Vec2 ToCanvas(engine::Vec2 pixels) const;
};

}  // namespace render
