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
#include "render/terrain_detail.h"
#include "render/terrain_mesh.h"

namespace render {

class Frustum;

using DetailCopies = std::array<std::vector<Instance>, kShapeDetailCount>;

// The copies whose bounding spheres the camera can see.
void VisibleCopies(const Frustum& frustum, const std::vector<Instance>& all, std::vector<Instance>& out);
// Sorts copies of a shape into the levels of detail they are drawn at, by how
// large their round outline stands on the screen (kDetailPixels): `focal` is
// the projection's vertical scale, one over the tangent of half the view's
// height. A big body far off keeps its roundness; an ear close by does not.
// Copies near the camera count as larger (kAlwaysNearDistance); copies too
// small to show (kSmallestPixels) are left out. Each level's copies come
// nearest first.
void CopiesByDetail(engine::Vec3 camera, float focal, UnitShape shape, const std::vector<Instance>& copies,
                    DetailCopies& out);
// Appends the copies of SceneBatches::coarsest (already seen by the camera)
// to the coarsest level's, nearest first; sorts `copies`.
void AddCoarsest(engine::Vec3 camera, std::vector<Instance>& copies, std::vector<Instance>& level);
// Moves the copies that reach into the sun's shadow box from `copies` to
// `shadowed`: only those are drawn with the shadow map, the rest without.
void TakeShadowed(const Frustum& sunBox, std::vector<Instance>& copies, std::vector<Instance>& shadowed);

// The see-through copies the camera can see, each with the level of detail it
// is drawn at, farthest first: blended over what is behind them, they must
// be drawn back to front. Copies faded all the way out are left out.
struct FadedDraw {
    UnitShape shape = UnitShape::Box;
    size_t detail = 0;
    float depth = 0;  // squared distance from the camera
    Instance instance;
};
void FadedBackToFront(const Frustum& frustum, engine::Vec3 camera, float focal, const std::vector<FadedInstance>& faded,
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
    // The ground, before the frame's objects are gathered: the software
    // renderer's drawing threads fill it while the caller gathers the rest.
    // When the sun casts shadows, only the ground outside the sun's box
    // (sized by `shadowQuality`), where no shadow falls; the next Draw, with
    // the same view, draws the rest once the shadow map is made.
    void DrawGroundAhead(const FrameView& view, const QualityLevel& shadowQuality, RenderStats& stats);
    // `shadowQuality` sizes the sun's shadow map when the view's sun casts shadows.
    void Draw(const FrameView& view, const SceneBatches& batches, const std::vector<Billboard>& particles,
              RenderStats& stats, const QualityLevel& shadowQuality);

private:
    // The lit program for shadowed or sunlit-only surfaces, flowing water or
    // the rest: each a build of its own, since the software renderer pays
    // for every branch a shader has on every pixel.
    const ShaderProgram& Lit(bool shadowed, bool water) const { return lit_[(shadowed ? 2 : 0) + (water ? 1 : 0)]; }
    void SetLights(const ShaderProgram& lit, const FrameView& view);
    // Depth, culling and every lit program's lights for the opaque world.
    void BeginOpaque(const FrameView& view, bool shadowed);
    void DrawShadows(const Mat4& sun, const SceneBatches& batches, const QualityLevel& quality, RenderStats& stats);
    void DrawShapes(const FrameView& view, const Frustum& frustum, const Frustum* sunBox, const SceneBatches& batches,
                    RenderStats& stats);
    void DrawCopies(size_t shape, size_t detail, const std::vector<Instance>& copies, RenderStats& stats);
    // Counts triangles handed to the driver, flushing every kTrianglesPerHandOver.
    void HandOver(size_t triangles);
    void DrawGround(const FrameView& view, const Frustum& frustum, const Frustum* sunBox, RenderStats& stats);
    // The chosen ground: its shadowed run with the shadow map, the rest without.
    void DrawChosenGround(RenderStats& stats);
    void DrawStrips(bool shadowed, const std::vector<StripDraw>& strips, RenderStats& stats);
    void DrawFaded(const FrameView& view, const Frustum& frustum, const SceneBatches& batches, RenderStats& stats);
    void DrawParticles(const FrameView& view, const std::vector<Billboard>& particles, RenderStats& stats);

    std::array<ShaderProgram, 4> lit_;
    // The coarse copies' one mesh outside the sun's shadows, lit on the CPU.
    ShaderProgram prelit_;
    ShaderProgram dots_;
    ShadowMap shadows_;
    // Where this frame's casters fall: ground under none is drawn unshadowed.
    ShadowCover cover_;
    // By level of detail, then by shape.
    std::array<std::array<GpuMesh, kUnitShapeCount>, kShapeDetailCount> shapes_;
    // The coarse levels' unit meshes, kept to write their copies out into
    // one mesh a frame, lit without and with the shadow map.
    std::array<std::array<MeshData, kUnitShapeCount>, kShapeDetailCount> unitMeshes_;
    std::array<MeshData, 2> flat_;
    std::array<GpuMesh, 2> flatMeshes_;
    std::array<std::array<GLuint, kUnitShapeCount>, kShapeDetailCount> instanceBuffers_{};
    // The ground: every piece at every level on the GPU, the frame's choice
    // of them as its indices (the mesh here keeps its indices, not its
    // vertices).
    GpuMesh terrain_;
    TerrainMesh terrainMesh_;
    TerrainDetail terrainDetail_;
    std::vector<Instance> visible_;
    // By shape: the frame's copies by level of detail, and those of them
    // drawn with the shadow map.
    std::array<DetailCopies, kUnitShapeCount> byDetail_, shadowed_;
    // The see-through copies, back to front, and one run of them.
    std::vector<FadedDraw> faded_;
    std::vector<Instance> fadedRun_;
    const engine::GroundHeightField* ground_ = nullptr;
    bool groundAhead_ = false;      // drawn this frame by DrawGroundAhead
    bool groundInBoxLeft_ = false;  // the part in the sun's box not drawn yet
    size_t unflushed_ = 0;          // triangles handed over since the last flush
    // Made again only when the strips change.
    std::vector<StripDraw> stripsDrawn_;
    std::vector<std::unique_ptr<GpuMesh>> stripMeshes_;
    GLuint dotVao_ = 0, dotBuffer_ = 0;
    std::vector<float> dotVertices_;
};

}  // namespace render
