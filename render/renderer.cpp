/*
 * Draws a frame in a fixed order: the ground first, then the gathered batches and particles, then
 * the HUD. Draw compares the scene's address with the last one and drops what was kept when it
 * differs. The batches, particles and quads are members refilled each frame.
 */
#include "render/renderer.h"
#include "render/component_lookup.h"

#include "engine/physics/ground.h"
#include "render/frustum.h"
#include "render/map_picture.h"
#include "render/quality_levels.h"

namespace render {
namespace {

// The map page shows a square picture of this many pixels a side.
constexpr int kMapPictureSize = 256;

}  // namespace

std::string Renderer::Init(const RendererSettings& settings) {
    if (std::string e = world_.Init(); !e.empty()) return e;
    if (std::string e = hud_.Init(); !e.empty()) return e;
    fontProblem_ = font_.Load(settings.fontPath);
    hud_.SetFont(font_);
    return {};
}

// TakeUp knows a scene only by its address, so a new scene at the old one's address is taken up
// afresh only if this ran in between.
void Renderer::Forget() {
    scene_ = nullptr;
    collector_.Forget();
    bodies_.Forget();
    world_.SetGround(nullptr);
    mapMade_ = false;
}

void Renderer::TakeUp(engine::Scene& scene) {
    if (scene_ == &scene) return;
    Forget();
    scene_ = &scene;
    world_.SetGround(SceneComponentIn<engine::GroundHeightField>(scene));
}

RenderStats Renderer::Draw(engine::Scene& scene, int width, int height) {
    TakeUp(scene);
    RenderStats stats;
    const engine::GroundHeightField* ground = SceneComponentIn<engine::GroundHeightField>(scene);
    world_.SetGround(ground);
    // Without a ground the flag stays false, so the picture waits for the first frame that has
    // one.
    if (!mapMade_ && ground) {
        // Once per scene: the land, the woods and the river stay where they are.
        batches_.eye = {};
        // With the eye's focal at 0, capsules are cut in full instead of by the last frame's
        // camera.
        collector_.CollectLandmarks(scene, ground, batches_);
        hud_.SetMap(MakeMapPicture(*ground, batches_, kMapPictureSize));
        mapMade_ = true;
    }

    glViewport(0, 0, width, height);
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    FrameView view = ReadFrameView(scene, aspect);
    glClearColor(view.background.r, view.background.g, view.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const QualityLevel& quality = QualityLevelOf(scene.quality());
    world_.DrawGroundAhead(view, quality, stats);

    const Frustum frustum = Frustum::Of(view.viewProjection);
    // Set before Collect, which reads it to simplify small capsules.
    batches_.eye = {view.cameraPosition, view.projection.at(1, 1)};
    collector_.Collect(scene, ground, batches_, &bodies_, &frustum);
    CollectParticles(scene, scene.time().time, particles_);
    world_.Draw(view, batches_, particles_, stats, quality);

    HudContext context;
    context.canvas = CanvasFor(width, height);
    context.font = &font_;
    context.seconds = scene.time().time;
    const Mat4 toClip = view.viewProjection;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const HudCanvas canvas = context.canvas;
    context.toCanvas = [toClip, w, h, canvas](engine::Vec3 p) -> std::optional<engine::Vec2> {
        std::array<float, 4> clip = toClip.Transform4(p);
        // Points at or behind the camera have no place on screen, and the divisions below stay
        // clear of zero.
        if (clip[3] <= 0.01f) return std::nullopt;
        // Clip y points up and pixel y down, hence the minus: at 1280 × 720, clip (1, 1) with w 2
        // lands on pixel (960, 180).
        engine::Vec2 pixels{(clip[0] / clip[3] * 0.5f + 0.5f) * w, (0.5f - clip[1] / clip[3] * 0.5f) * h};
        return (pixels - canvas.offset) * (1 / canvas.scale);
    };
    BuildHud(scene, context, quads_);
    hud_.Draw(quads_, width, height, stats);
    return stats;
}

}  // namespace render
