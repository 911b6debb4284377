#include "render/world_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/flat_copies.h"
#include "render/frustum.h"
#include "render/strip_mesh.h"
#include "render/terrain_mesh.h"
#include "render/world_shaders.h"

namespace render {
namespace {

// About three units a cell where the ground is finest: the hills are tens of
// units across, and the software renderer pays for every triangle.
constexpr float kTerrainCellSize = 3;
// The ground goes on flat beyond the mapped land; drawn this far out, the
// camera at the edge sees land up to its far clip, not the sky below it.
constexpr float kTerrainMargin = 100;
// The strips float this little above the ground they lie on, so the two never fight over a pixel.
constexpr float kStripClearance = 0.15f;
// Copies at this level and coarser are written out into one mesh instead of
// drawn instanced: their meshes have 15 to 35 points, fewer than what one
// more copy of an instanced draw costs the software renderer.
constexpr size_t kFirstFlatLevel = static_cast<size_t>(ShapeDetail::Far);
// The software renderer fills what it was given only once it is flushed (or
// its bins are full), and sets up the triangles on the calling thread: a
// flush every so many triangles lets its drawing threads fill the last ones
// while this thread hands over the next. A crowd of 500 far off is some
// 70,000; in trials, flushes every 2,000 to 16,000 all beat none, 10,000 by
// the most.
constexpr size_t kTrianglesPerHandOver = 10000;
// Flowing water: ripple crests a unit of texture scroll moves by, and how
// much they lighten and darken the water.
constexpr float kRipplesPerScroll = 4;
constexpr float kRippleStrength = 0.18f;

bool SameStrips(const std::vector<StripDraw>& a, const std::vector<StripDraw>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].points != b[i].points || a[i].width != b[i].width || a[i].lift != b[i].lift ||
            !(a[i].color == b[i].color))
            return false;
    return true;
}

}  // namespace

namespace {

// A unit shape fits in a sphere of radius √3 / 2 about its centre; the
// longest stretched axis bounds how far a copy of it reaches.
float CopyRadius(const Instance& i) {
    const Mat4& m = i.model;
    float longest = 0;
    for (int c = 0; c < 3; ++c)
        longest = std::max(longest, m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c));
    return 0.87f * std::sqrt(longest);
}

engine::Vec3 CopyCentre(const Instance& i) { return {i.model.at(0, 3), i.model.at(1, 3), i.model.at(2, 3)}; }

bool CopyVisible(const Frustum& frustum, const Instance& i) {
    return frustum.SphereVisible(CopyCentre(i), CopyRadius(i));
}

}  // namespace

void VisibleCopies(const Frustum& frustum, const std::vector<Instance>& all, std::vector<Instance>& out) {
    out.clear();
    for (const Instance& i : all)
        if (CopyVisible(frustum, i)) out.push_back(i);
}

namespace {

// How large each level's outline must stand on the screen, squared and in
// shares of the distance, for one view.
struct DetailLimits {
    float levels[kShapeDetailCount - 1];
    float smallest;
};

DetailLimits LimitsFor(float focal) {
    DetailLimits limits{};
    // (radius / distance) · focal · half lines ≥ pixels, squared, for each level.
    for (size_t d = 0; d + 1 < kShapeDetailCount; ++d) {
        const float share = kDetailPixels[d] / (kDetailHalfLines * std::max(focal, 1e-3f));
        limits.levels[d] = share * share;
    }
    limits.smallest = kSmallestPixels / (kDetailHalfLines * std::max(focal, 1e-3f));
    return limits;
}

// The level a copy is drawn at, or -1 when it is too small to show.
int LevelOf(const DetailLimits& limits, engine::Vec3 camera, UnitShape shape, const Instance& i) {
    // A sphere's (or a dome's) outline is as round as its longest axis is
    // long; a cylinder's or a cone's is its cross-section, whatever its length.
    const int lengthAxis = shape == UnitShape::Sphere || shape == UnitShape::Dome ? -1 : 1;
    const Mat4& m = i.model;
    float widest = 0, longest = 0;
    for (int c = 0; c < 3; ++c) {
        const float axis = m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c);
        longest = std::max(longest, axis);
        if (c != lengthAxis) widest = std::max(widest, axis);
    }
    // The unit shape's radius is half its size along an axis.
    const float distance2 = std::max((CopyCentre(i) - camera).SqrLength(), 1e-6f);
    if (longest * 0.25f < limits.smallest * limits.smallest * distance2) return -1;
    const bool near = distance2 <= kAlwaysNearDistance * kAlwaysNearDistance;
    const float radius2 = widest * 0.25f * (near ? kNearEnlargement * kNearEnlargement : 1);
    size_t level = 0;
    while (level + 1 < kShapeDetailCount && radius2 < limits.levels[level] * distance2) ++level;
    return static_cast<int>(level);
}

}  // namespace

void CopiesByDetail(engine::Vec3 camera, float focal, UnitShape shape, const std::vector<Instance>& copies,
                    DetailCopies& out) {
    for (auto& level : out) level.clear();
    const DetailLimits limits = LimitsFor(focal);
    // Each level nearest first: the copies of one draw are drawn in order, so
    // a crowd's far bodies behind its near ones fail the depth test before
    // they are lit, pixel by pixel.
    struct Sorted {
        float distance2;
        uint32_t index;
        int level;
    };
    std::vector<Sorted> sorted;
    sorted.reserve(copies.size());
    for (size_t i = 0; i < copies.size(); ++i)
        if (int level = LevelOf(limits, camera, shape, copies[i]); level >= 0)
            sorted.push_back({(CopyCentre(copies[i]) - camera).SqrLength(), static_cast<uint32_t>(i), level});
    std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        return a.distance2 < b.distance2 || (a.distance2 == b.distance2 && a.index < b.index);
    });
    for (const Sorted& s : sorted) out[static_cast<size_t>(s.level)].push_back(copies[s.index]);
}

void AddCoarsest(engine::Vec3 camera, std::vector<Instance>& copies, std::vector<Instance>& level) {
    // After the level's own copies, nearest first among themselves: the
    // parts of bodies that small stand mostly beyond the level's own.
    std::sort(copies.begin(), copies.end(), [camera](const Instance& a, const Instance& b) {
        return (CopyCentre(a) - camera).SqrLength() < (CopyCentre(b) - camera).SqrLength();
    });
    level.insert(level.end(), copies.begin(), copies.end());
}

void TakeShadowed(const Frustum& sunBox, std::vector<Instance>& copies, std::vector<Instance>& shadowed) {
    shadowed.clear();
    size_t kept = 0;
    for (const Instance& i : copies) {
        if (CopyVisible(sunBox, i)) shadowed.push_back(i);
        else copies[kept++] = i;
    }
    copies.resize(kept);
}

void FadedBackToFront(const Frustum& frustum, engine::Vec3 camera, float focal, const std::vector<FadedInstance>& faded,
                      std::vector<FadedDraw>& out) {
    out.clear();
    const DetailLimits limits = LimitsFor(focal);
    for (const FadedInstance& f : faded) {
        if (f.instance.color.a <= 0 || !CopyVisible(frustum, f.instance)) continue;
        const int level = LevelOf(limits, camera, f.shape, f.instance);
        if (level < 0) continue;
        out.push_back({f.shape, static_cast<size_t>(level), (CopyCentre(f.instance) - camera).SqrLength(), f.instance});
    }
    std::stable_sort(out.begin(), out.end(), [](const FadedDraw& a, const FadedDraw& b) { return a.depth > b.depth; });
}

WorldPass::~WorldPass() {
    for (const auto& buffers : instanceBuffers_)
        for (GLuint b : buffers)
            if (b) glDeleteBuffers(1, &b);
    if (dotBuffer_) glDeleteBuffers(1, &dotBuffer_);
    if (dotVao_) glDeleteVertexArrays(1, &dotVao_);
}

std::string WorldPass::Init() {
    for (bool shadowed : {false, true})
        for (bool water : {false, true}) {
            const std::string defines = std::string(shadowed ? "#define SHADOWS\n" : "") + (water ? "#define WATER\n" : "");
            const std::string name = std::string(shadowed ? "shadowed " : "") + (water ? "water" : "lit");
            if (std::string e = lit_[(shadowed ? 2 : 0) + (water ? 1 : 0)].Build(
                    name, (defines + shaders::kLitVertex).c_str(), (defines + shaders::kLitFragment).c_str());
                !e.empty())
                return e;
        }
    if (std::string e = prelit_.Build("prelit", shaders::kPrelitVertex, shaders::kLitFragment); !e.empty()) return e;
    if (std::string e = shadows_.Init(); !e.empty()) return e;
    if (std::string e = dots_.Build("particle", shaders::kDotVertex, shaders::kDotFragment); !e.empty()) return e;
    for (size_t d = 0; d < kShapeDetailCount; ++d) {
        glGenBuffers(static_cast<GLsizei>(kUnitShapeCount), instanceBuffers_[d].data());
        for (size_t s = 0; s < kUnitShapeCount; ++s) {
            unitMeshes_[d][s] = MakeUnitShape(static_cast<UnitShape>(s), static_cast<ShapeDetail>(d));
            shapes_[d][s].Upload(unitMeshes_[d][s]);
            if (d < kFirstFlatLevel) unitMeshes_[d][s] = {};
            shapes_[d][s].ReadInstancesFrom(instanceBuffers_[d][s]);
        }
    }
    glGenVertexArrays(1, &dotVao_);
    glGenBuffers(1, &dotBuffer_);
    glBindVertexArray(dotVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dotBuffer_);
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return {};
}

void WorldPass::SetGround(const engine::GroundHeightField* ground) {
    if (ground == ground_) return;
    ground_ = ground;
    stripsDrawn_.clear();
    stripMeshes_.clear();
    terrainMesh_ = {};
    terrainDetail_.Forget();
    if (!ground) {
        terrain_.Upload({});
        return;
    }
    GroundBounds b = BoundsOf(*ground);
    float side = std::max(b.maxX - b.minX, b.maxZ - b.minZ) + 2 * kTerrainMargin;
    const int pieces = std::max(1, static_cast<int>(std::lround(side / (kTerrainCellSize * kTerrainPieceCells))));
    terrainMesh_ = MakeTerrainMesh(*ground, pieces, kTerrainMargin);
    // The vertices go up once, and only the GPU keeps them; each frame hands
    // over the indices it draws from the pieces' runs kept here.
    MeshData vertices;
    vertices.vertices.swap(terrainMesh_.mesh.vertices);
    terrain_.Upload(vertices);
}

void WorldPass::SetLights(const ShaderProgram& lit, const FrameView& v) {
    lit.Use();
    glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, v.viewProjection.m.data());
    glUniform3f(lit.Uniform("uCamera"), v.cameraPosition.x, v.cameraPosition.y, v.cameraPosition.z);
    glUniform3f(lit.Uniform("uAmbient"), v.ambient.x, v.ambient.y, v.ambient.z);
    engine::Vec3 sun = v.hasSun ? v.sunColor : engine::Vec3{};
    glUniform3f(lit.Uniform("uSunDirection"), v.sunDirection.x, v.sunDirection.y, v.sunDirection.z);
    glUniform3f(lit.Uniform("uSunColor"), sun.x, sun.y, sun.z);
    float places[4 * kMaxPointLights] = {};
    float colors[3 * kMaxPointLights] = {};
    for (size_t i = 0; i < v.pointLights.size(); ++i) {
        const PointLightView& p = v.pointLights[i];
        float* at = places + 4 * i;
        at[0] = p.position.x, at[1] = p.position.y, at[2] = p.position.z, at[3] = std::max(p.range, 0.01f);
        float* c = colors + 3 * i;
        c[0] = p.color.x, c[1] = p.color.y, c[2] = p.color.z;
    }
    glUniform1i(lit.Uniform("uPointCount"), static_cast<GLint>(v.pointLights.size()));
    glUniform4fv(lit.Uniform("uPointPlace"), kMaxPointLights, places);
    glUniform3fv(lit.Uniform("uPointColor"), kMaxPointLights, colors);
    glUniform3f(lit.Uniform("uFogColor"), v.fogColor.x, v.fogColor.y, v.fogColor.z);
    glUniform2f(lit.Uniform("uFogRange"), v.fogStart, v.fogEnd);
}

void WorldPass::DrawShadows(const Mat4& sunViewProjection, const SceneBatches& batches, const QualityLevel& quality,
                            RenderStats& stats) {
    cover_.Clear(sunViewProjection);
    shadows_.Render(sunViewProjection, quality.shadowMapSize, [&](const Mat4& sun) {
        // The shapes cast; the ground only takes shadows.
        const Frustum sunBox = Frustum::Of(sun);
        // Coarse meshes cast: a shadow's outline shows few facets. Not the
        // eight-faced ones, whose corners would show in the bear's shadow.
        const auto d = static_cast<size_t>(ShapeDetail::Far);
        for (size_t s = 0; s < kUnitShapeCount; ++s) {
            VisibleCopies(sunBox, batches.shapes[s], visible_);
            for (const Instance& i : batches.coarsest[s])
                if (CopyVisible(sunBox, i)) visible_.push_back(i);
            // A see-through tree still stands in the sun.
            for (const FadedInstance& f : batches.faded)
                if (static_cast<size_t>(f.shape) == s) visible_.push_back(f.instance);
            if (visible_.empty()) continue;
            for (const Instance& i : visible_) cover_.AddCaster(CopyCentre(i), CopyRadius(i));
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffers_[d][s]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(visible_.size() * sizeof(Instance)),
                         visible_.data(), GL_STREAM_DRAW);
            shapes_[d][s].DrawInstanced(visible_.size(), stats);
        }
    });
}

void WorldPass::Draw(const FrameView& view, const SceneBatches& batches, const std::vector<Billboard>& particles,
                     RenderStats& stats, const QualityLevel& shadowQuality) {
    const bool shadowed = view.hasSun && view.sunShadows;
    // The last frame ended in a finish.
    unflushed_ = 0;
    Frustum sunBox;
    if (shadowed) {
        const Mat4 sun = SunViewProjection(view, shadowQuality.shadowReach);
        DrawShadows(sun, batches, shadowQuality, stats);
        sunBox = Frustum::Of(sun);
    }
    BeginOpaque(view, shadowed);
    const Frustum frustum = Frustum::Of(view.viewProjection);
    const Frustum* box = shadowed ? &sunBox : nullptr;
    // A view without the sun's shadows after all draws its ground whole.
    if (groundInBoxLeft_ && !shadowed) groundAhead_ = groundInBoxLeft_ = false;
    if (groundInBoxLeft_) {
        // The ground in the sun's box goes first too, handed over at once:
        // filled while this thread sets up the shapes.
        terrainDetail_.SelectInside(terrainMesh_, &cover_);
        terrain_.SetIndices(terrainDetail_.draw().indices);
        DrawChosenGround(stats);
        glFlush();
        groundInBoxLeft_ = false;
    }
    // Near to far, and the shapes before the ground they stand on: what is
    // in front is drawn first, so the pixels it hides are never shaded. A
    // ground drawn ahead has traded that for being filled meanwhile.
    DrawShapes(view, frustum, box, batches, stats);
    if (!groundAhead_) DrawGround(view, frustum, box, stats);
    groundAhead_ = false;
    // A strip is seen from above and below alike.
    glDisable(GL_CULL_FACE);
    DrawStrips(shadowed, batches.strips, stats);
    DrawFaded(view, frustum, batches, stats);
    DrawParticles(view, particles, stats);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void WorldPass::BeginOpaque(const FrameView& view, bool shadowed) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The meshes are wound outward in the engine's world; the view's flip of
    // the forward axis shows their fronts clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    for (bool water : {false, true}) {
        SetLights(Lit(false, water), view);
        if (!shadowed) continue;
        SetLights(Lit(true, water), view);
        shadows_.Bind(Lit(true, water), 1);
    }
}

void WorldPass::DrawGroundAhead(const FrameView& view, const QualityLevel& shadowQuality, RenderStats& stats) {
    groundAhead_ = groundInBoxLeft_ = false;
    if (terrainMesh_.pieces.empty()) return;
    BeginOpaque(view, false);
    const Frustum frustum = Frustum::Of(view.viewProjection);
    if (view.hasSun && view.sunShadows) {
        // Shadowed ground reads the map the frame's casters are drawn into
        // first; outside the sun's box nothing does. Every level is chosen
        // now, so the skirts between the two parts meet.
        const Frustum sunBox = Frustum::Of(SunViewProjection(view, shadowQuality.shadowReach));
        terrainDetail_.SelectOutside(terrainMesh_, view.cameraPosition, view.projection.at(1, 1), frustum, sunBox);
        terrain_.SetIndices(terrainDetail_.draw().indices);
        DrawChosenGround(stats);
        groundInBoxLeft_ = true;
    } else {
        DrawGround(view, frustum, nullptr, stats);
    }
    // Handed to the drawing threads now, they fill the ground while this one
    // gathers and poses the frame's bodies.
    glFlush();
    groundAhead_ = true;
}

void WorldPass::DrawCopies(size_t shape, size_t detail, const std::vector<Instance>& copies, RenderStats& stats) {
    if (copies.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffers_[detail][shape]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(copies.size() * sizeof(Instance)), copies.data(),
                 GL_STREAM_DRAW);
    shapes_[detail][shape].DrawInstanced(copies.size(), stats);
    HandOver(shapes_[detail][shape].triangles() * copies.size());
}

void WorldPass::HandOver(size_t triangles) {
    unflushed_ += triangles;
    if (unflushed_ < kTrianglesPerHandOver) return;
    glFlush();
    unflushed_ = 0;
}

void WorldPass::DrawShapes(const FrameView& view, const Frustum& frustum, const Frustum* sunBox,
                           const SceneBatches& batches, RenderStats& stats) {
    for (size_t s = 0; s < kUnitShapeCount; ++s) {
        VisibleCopies(frustum, batches.shapes[s], visible_);
        CopiesByDetail(view.cameraPosition, view.projection.at(1, 1), static_cast<UnitShape>(s), visible_, byDetail_[s]);
        VisibleCopies(frustum, batches.coarsest[s], visible_);
        AddCoarsest(view.cameraPosition, visible_, byDetail_[s][kShapeDetailCount - 1]);
        for (size_t d = 0; d < kShapeDetailCount; ++d) {
            if (sunBox) TakeShadowed(*sunBox, byDetail_[s][d], shadowed_[s][d]);
            else shadowed_[s][d].clear();
        }
    }
    for (bool withShadows : {true, false}) {
        if (withShadows && !sunBox) continue;
        const auto& copies = withShadows ? shadowed_ : byDetail_;
        Lit(withShadows, false).Use();
        for (size_t d = 0; d < kFirstFlatLevel; ++d)
            for (size_t s = 0; s < kUnitShapeCount; ++s) DrawCopies(s, d, copies[s][d], stats);
        // The coarse levels, nearest level first, as one mesh.
        MeshData& flat = flat_[withShadows ? 1 : 0];
        flat.vertices.clear();
        flat.indices.clear();
        for (size_t d = kFirstFlatLevel; d < kShapeDetailCount; ++d)
            for (size_t s = 0; s < kUnitShapeCount; ++s)
                AppendCopies(unitMeshes_[d][s], copies[s][d], flat, &view.cameraPosition);
        if (flat.indices.empty()) continue;
        // The sun's shadows are read per pixel: those copies stay lit by
        // the shader.
        if (!withShadows) {
            LightPoints(view, flat.vertices);
            prelit_.Use();
            glUniformMatrix4fv(prelit_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m.data());
        }
        GpuMesh& mesh = flatMeshes_[withShadows ? 1 : 0];
        mesh.Upload(flat, true);
        const size_t triangles = flat.indices.size() / 3;
        for (size_t first = 0; first < triangles; first += kTrianglesPerHandOver) {
            const size_t count = std::min(kTrianglesPerHandOver, triangles - first);
            mesh.DrawPart(3 * first, 3 * count, stats);
            HandOver(count);
        }
    }
}

void WorldPass::DrawGround(const FrameView& view, const Frustum& frustum, const Frustum* sunBox, RenderStats& stats) {
    if (terrainMesh_.pieces.empty()) return;
    if (terrainDetail_.Select(terrainMesh_, view.cameraPosition, view.projection.at(1, 1), frustum, sunBox,
                              sunBox ? &cover_ : nullptr))
        terrain_.SetIndices(terrainDetail_.draw().indices);
    DrawChosenGround(stats);
}

void WorldPass::DrawChosenGround(RenderStats& stats) {
    const TerrainDraw& chosen = terrainDetail_.draw();
    if (chosen.shadowedCount > 0) {
        Lit(true, false).Use();
        terrain_.DrawPart(0, chosen.shadowedCount, stats);
    }
    Lit(false, false).Use();
    terrain_.DrawPart(chosen.shadowedCount, chosen.indices.size() - chosen.shadowedCount, stats);
}

void WorldPass::DrawStrips(bool shadowed, const std::vector<StripDraw>& strips, RenderStats& stats) {
    if (!SameStrips(strips, stripsDrawn_)) {
        stripsDrawn_ = strips;
        stripMeshes_.clear();
        for (const StripDraw& s : strips) {
            auto mesh = std::make_unique<GpuMesh>();
            mesh->Upload(MakeStripMesh(s.points, s.width, s.lift + kStripClearance, s.color, ground_), true);
            stripMeshes_.push_back(std::move(mesh));
        }
    }
    // The meshes stay as they are; only the ripples' phase moves.
    for (size_t i = 0; i < stripMeshes_.size(); ++i) {
        const StripDraw& s = strips[i];
        const ShaderProgram& lit = Lit(shadowed, s.flows);
        lit.Use();
        if (s.flows) glUniform2f(lit.Uniform("uWater"), s.scroll * kRipplesPerScroll * 6.2831853f, kRippleStrength);
        stripMeshes_[i]->Draw(stats);
    }
}

void WorldPass::DrawFaded(const FrameView& view, const Frustum& frustum, const SceneBatches& batches,
                          RenderStats& stats) {
    if (batches.faded.empty()) return;
    FadedBackToFront(frustum, view.cameraPosition, view.projection.at(1, 1), batches.faded, faded_);
    if (faded_.empty()) return;
    // Over the opaque world, without writing depth, so a see-through copy
    // never hides one drawn after it; sunlit, without the shadow map.
    Lit(false, false).Use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    // Runs of one shape at one level of detail go in one draw.
    for (size_t first = 0; first < faded_.size();) {
        size_t end = first;
        fadedRun_.clear();
        while (end < faded_.size() && faded_[end].shape == faded_[first].shape &&
               faded_[end].detail == faded_[first].detail)
            fadedRun_.push_back(faded_[end++].instance);
        DrawCopies(static_cast<size_t>(faded_[first].shape), faded_[first].detail, fadedRun_, stats);
        first = end;
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldPass::DrawParticles(const FrameView& view, const std::vector<Billboard>& particles, RenderStats& stats) {
    if (particles.empty()) return;
    const engine::Vec3 right = view.cameraRotation * engine::Vec3{1, 0, 0};
    const engine::Vec3 up = view.cameraRotation * engine::Vec3{0, 1, 0};
    dotVertices_.clear();
    for (const Billboard& b : particles) {
        const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            engine::Vec3 p = b.centre + right * (c[0] * b.halfWidth) + up * (c[1] * b.halfHeight);
            dotVertices_.insert(dotVertices_.end(), {p.x, p.y, p.z, c[0], c[1], b.color.r, b.color.g, b.color.b, b.color.a});
        }
    }
    dots_.Use();
    glUniformMatrix4fv(dots_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m.data());
    glUniform3f(dots_.Uniform("uCamera"), view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(dots_.Uniform("uFogColor"), view.fogColor.x, view.fogColor.y, view.fogColor.z);
    glUniform2f(dots_.Uniform("uFogRange"), view.fogStart, view.fogEnd);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Seen through, so they do not hide one another.
    glDepthMask(GL_FALSE);
    glBindVertexArray(dotVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dotBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dotVertices_.size() * sizeof(float)), dotVertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(dotVertices_.size() / 9));
    stats.Count(particles.size() * 2);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace render
