#pragma once
// The 3D pass: the sky colour, the ground, every Look in the scene batched by
// unit shape, the strips, and the particles, lit and fogged from the frame's
// view.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/ground.h"
#include "render/frame_view.h"
#include "render/gpu_mesh.h"
#include "render/particles.h"
#include "render/scene_batches.h"
#include "render/shader_program.h"
#include "render/quality_levels.h"
#include "render/shadow_map.h"
#include "render/terrain_mesh.h"

namespace render {

class Frustum;

// The copies whose bounding spheres the camera can see.
void VisibleCopies(const Frustum& frustum, const std::vector<Instance>& all, std::vector<Instance>& out);
// Sorts copies by their distance from the camera into the levels of detail
// they are drawn at (kDetailDistances).
void CopiesByDetail(engine::Vec3 camera, const std::vector<Instance>& copies,
                    std::array<std::vector<Instance>, kShapeDetailCount>& out);

// The see-through copies the camera can see, each with the level of detail it
// is drawn at, farthest first: blended over what is behind them, they must
// be drawn back to front. Copies faded all the way out are left out.
struct FadedDraw {
    UnitShape shape = UnitShape::Box;
    size_t detail = 0;
    float depth = 0;  // squared distance from the camera
    Instance instance;
};
void FadedBackToFront(const Frustum& frustum, engine::Vec3 camera, const std::vector<FadedInstance>& faded,
                      std::vector<FadedDraw>& out);

class WorldPass {
public:
    WorldPass() = default;
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // Empty on success, else what failed (a shader, named).
    std::string Init();
    // A ground to draw from now on (null for none); its mesh is made once.
    void SetGround(const engine::GroundHeightField* ground);
    // `shadowQuality` sizes the sun's shadow map when the view's sun casts shadows.
    void Draw(const FrameView& view, const SceneBatches& batches, const std::vector<Billboard>& particles,
              RenderStats& stats, const QualityLevel& shadowQuality);

private:
    void SetLights(const ShaderProgram& lit, const FrameView& view);
    void DrawShadows(const FrameView& view, const SceneBatches& batches, const QualityLevel& quality,
                     RenderStats& stats);
    void DrawStrips(const ShaderProgram& lit, const std::vector<StripDraw>& strips, RenderStats& stats);
    void DrawFaded(const FrameView& view, const Frustum& frustum, const SceneBatches& batches, RenderStats& stats);
    void DrawParticles(const FrameView& view, const std::vector<Billboard>& particles, RenderStats& stats);

    ShaderProgram lit_, dots_;
    // The lit program that reads the sun's shadow map, and the map.
    ShaderProgram litShadowed_;
    ShadowMap shadows_;
    // By level of detail, then by shape.
    std::array<std::array<GpuMesh, kUnitShapeCount>, kShapeDetailCount> shapes_;
    std::array<std::array<GLuint, kUnitShapeCount>, kShapeDetailCount> instanceBuffers_{};
    GpuMesh terrain_;
    std::vector<TerrainChunk> terrainChunks_;
    std::vector<Instance> visible_;
    std::array<std::vector<Instance>, kShapeDetailCount> byDetail_;
    std::vector<FadedDraw> faded_;
    std::vector<Instance> fadedRun_;
    const engine::GroundHeightField* ground_ = nullptr;
    // Made again only when the strips change.
    std::vector<StripDraw> stripsDrawn_;
    std::vector<std::unique_ptr<GpuMesh>> stripMeshes_;
    GLuint dotVao_ = 0, dotBuffer_ = 0;
    std::vector<float> dotVertices_;
};

}  // namespace render
