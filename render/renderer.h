#pragma once
// Draws a scene and its HUD into the current OpenGL context: the 3D world
// from the engine's camera, lights and Looks, then the widgets on the
// reference canvas scaled to fit. Knows the engine only.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "render/font_atlas.h"
#include "render/hud_builder.h"
#include "render/hud_pass.h"
#include "render/particles.h"
#include "render/posed_bodies.h"
#include "render/render_stats.h"
#include "render/scene_batches.h"
#include "render/world_pass.h"

namespace render {

struct RendererSettings {
    std::string fontPath = kDefaultFontPath;
};

class Renderer {
public:
    // Compiles the shaders and loads the font. Empty on success, else what
    // failed. A font that cannot be loaded is not a failure: see fontProblem().
    std::string Init(const RendererSettings& settings);
    // Why there is no text, or empty.
    const std::string& fontProblem() const { return fontProblem_; }

    // Drops what was kept from the scene drawn before (its ground mesh, map
    // picture and scattered copies); call it when another scene takes over.
    void Forget();

    // One frame into the bound framebuffer of width × height pixels.
    RenderStats Draw(engine::Scene& scene, int width, int height);

    // The animated bodies: their poses last drawn, and freezing them.
    PosedBodies& bodies() { return bodies_; }

    // The HUD canvas in a framebuffer of that size (for the pointer).
    static HudCanvas CanvasFor(int width, int height) {
        return HudCanvas::Fit(static_cast<float>(width), static_cast<float>(height));
    }

private:
    void TakeUp(engine::Scene& scene);

    WorldPass world_;
    HudPass hud_;
    FontAtlas font_;
    std::string fontProblem_;
    SceneCollector collector_;
    PosedBodies bodies_;
    SceneBatches batches_;
    std::vector<Billboard> particles_;
    HudQuads quads_;
    const engine::Scene* scene_ = nullptr;
    bool mapMade_ = false;
};

}  // namespace render
