/*
 * Converts between window pixels and the HUD's reference canvas with one uniform scale and a
 * centring offset.
 */
#include "render/hud_canvas.h"

#include <algorithm>

#include "engine/ui/widgets.h"

namespace render {

HudCanvas HudCanvas::Fit(float width, float height) {
    const engine::Vec2 c = engine::kReferenceCanvas;
    HudCanvas h;
    // The floor keeps the scale positive for a zero-sized window, since ToCanvas divides by it.
    h.scale = std::max(std::min(width / c.x, height / c.y), 1e-4f);
    h.offset = {(width - c.x * h.scale) * 0.5f, (height - c.y * h.scale) * 0.5f};
    return h;
}

engine::Vec2 HudCanvas::ToCanvas(engine::Vec2 pixels) const {
    const engine::Vec2 c = engine::kReferenceCanvas;
    engine::Vec2 p = (pixels - offset) * (1 / scale);
    return {std::clamp(p.x, 0.0f, c.x), std::clamp(p.y, 0.0f, c.y)};
}

}  // namespace render
