// The frame's choice of ground pieces: as coarse as the screen allows, only
// what the camera can see, skirts exactly where two levels meet, the
// shadowed run first (only the cells a caster's shadow can reach), the part
// outside the sun's box apart when asked, and nothing handed over again while
// nothing changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/physics/ground.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "render/frustum.h"
#include "render/mat4.h"
#include "render/shadow_map.h"
#include "render/terrain_detail.h"

namespace {

using engine::Vec3;

// The projection's vertical scale for a 60 degree view.
const float kFocal = 1 / std::tan(30 * engine::kDeg2Rad);

struct Land {
    Land() {
        ground = scene.CreateObject("Ground")->AddComponent<engine::GroundHeightField>();
        ground->hillHeight = 4;
        ground->extent = 250;
        terrain = render::MakeTerrainMesh(*ground, 20, 50);
    }
    // A camera 3 m up at `at`, looking along `heading` degrees, seeing `far` metres.
    render::Frustum View(Vec3 at, float heading, float far = 250) const {
        at.y = ground->HeightAt(at.x, at.z) + 3;
        return render::Frustum::Of(render::Mat4::Perspective(60, 16.0f / 9, 0.3f, far) *
                                   render::Mat4::View(at, engine::Quat::Euler(10, heading, 0)));
    }
    engine::MemoryStore store;
    engine::Scene scene{store, 1u};
    engine::GroundHeightField* ground;
    render::TerrainMesh terrain;
};

// Which pieces the drawn indices come from, by index runs.
std::set<uint32_t> PiecesIn(const render::TerrainMesh& terrain, const std::vector<uint32_t>& drawn) {
    std::set<uint32_t> vertices(drawn.begin(), drawn.end()), pieces;
    for (uint32_t p = 0; p < terrain.pieces.size(); ++p)
        for (const auto& run : terrain.pieces[p].surface)
            for (uint32_t i = run.first; i < run.first + run.count; ++i)
                if (vertices.count(terrain.mesh.indices[i])) pieces.insert(p);
    return pieces;
}

TEST(TerrainDetail, EachPieceIsAsCoarseAsItsOutlineAllowsAndOnlyWhatTheCameraSeesIsDrawn) {
    Land land;
    render::TerrainDetail detail;
    const Vec3 camera{0, 0, -150};
    const Vec3 eye{0, land.ground->HeightAt(0, -150) + 3, -150};
    ASSERT_TRUE(detail.Select(land.terrain, eye, kFocal, land.View(camera, 0), nullptr));
    const auto& levels = detail.levels();
    std::set<int> seen;
    size_t drawn = 0, behind = 0;
    for (size_t p = 0; p < levels.size(); ++p) {
        const render::TerrainPiece& piece = land.terrain.pieces[p];
        if (levels[p] < 0) {
            if (piece.max.z < camera.z - 20) ++behind;
            continue;
        }
        ++drawn;
        seen.insert(levels[p]);
        // Nothing wholly behind the camera is drawn.
        EXPECT_GT(piece.max.z, camera.z - 30) << p;
        // The level's error, seen from the camera, stays within a pixel; the
        // next coarser one's would not.
        const Vec3 nearest{std::clamp(eye.x, piece.min.x, piece.max.x), std::clamp(eye.y, piece.min.y, piece.max.y),
                           std::clamp(eye.z, piece.min.z, piece.max.z)};
        const float distance = (nearest - eye).Length();
        const auto level = static_cast<size_t>(levels[p]);
        if (distance < 1e-3f) {
            EXPECT_EQ(level, 0u) << "the piece under the camera";
            continue;
        }
        const float pixelsPerMetre = kFocal * render::kTerrainErrorHalfLines / distance;
        EXPECT_LE(piece.error[level] * pixelsPerMetre, render::kTerrainErrorPixels * 1.001f) << p;
        if (level + 1 < render::kTerrainLevels) {
            EXPECT_GT(piece.error[level + 1] * pixelsPerMetre, render::kTerrainErrorPixels) << p;
        }
    }
    EXPECT_GT(behind, 20u);
    EXPECT_LT(drawn, levels.size() / 2);
    // Looking across the land, coarser levels are in use, the finest under the camera.
    EXPECT_GE(seen.size(), 3u);
    EXPECT_EQ(*seen.begin(), 0);
    // The coarser a piece's level, the more it strays; a view twice as wide
    // (half the focal scale) takes coarser levels.
    const auto& piece = land.terrain.pieces[levels.size() / 2];
    for (size_t level = 1; level < render::kTerrainLevels; ++level) EXPECT_GE(piece.error[level], piece.error[level - 1]);
    EXPECT_EQ(render::TerrainLevelFor(piece, 0.1f, kFocal), 0u);
    EXPECT_EQ(render::TerrainLevelFor(piece, 1e5f, kFocal), render::kTerrainLevels - 1);
    EXPECT_LE(render::TerrainLevelFor(piece, 60, kFocal), render::TerrainLevelFor(piece, 60, kFocal / 2));
}

TEST(TerrainDetail, SkirtsAreDrawnExactlyWhereNeighboursDifferAndShadowedPiecesComeFirst) {
    Land land;
    render::TerrainDetail detail;
    const Vec3 eye{30, land.ground->HeightAt(30, -100) + 3, -100};
    const render::Frustum view = land.View({30, 0, -100}, 20);
    // A box round the first 40 m in front of the camera stands in for the sun's.
    const render::Frustum sun = render::Frustum::Of(
        render::Mat4::Perspective(90, 1, 0.3f, 40) * render::Mat4::View(eye, engine::Quat::Euler(10, 20, 0)));
    for (const render::Frustum* box : {static_cast<const render::Frustum*>(nullptr), &sun}) {
        detail.Forget();
        ASSERT_TRUE(detail.Select(land.terrain, eye, kFocal, view, box));
        const auto& levels = detail.levels();
        const int side = land.terrain.piecesPerSide;
        size_t expected = 0, mixed = 0;
        for (size_t p = 0; p < levels.size(); ++p) {
            if (levels[p] < 0) continue;
            const auto& piece = land.terrain.pieces[p];
            const auto level = static_cast<size_t>(levels[p]);
            expected += piece.surface[level].count;
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (size_t s = 0; s < 4; ++s) {
                int col = piece.column + steps[s][0], row = piece.row + steps[s][1];
                if (col < 0 || row < 0 || col >= side || row >= side) continue;
                int other = levels[static_cast<size_t>(row * side + col)];
                if (other >= 0 && other != levels[p]) {
                    expected += piece.skirts[level][s].count;
                    ++mixed;
                }
            }
        }
        EXPECT_GT(mixed, 0u);
        const render::TerrainDraw& draw = detail.draw();
        EXPECT_EQ(draw.indices.size(), expected);
        if (!box) {
            EXPECT_EQ(draw.shadowedCount, 0u);
            continue;
        }
        // The shadowed run holds the pieces in the box, and only those.
        ASSERT_GT(draw.shadowedCount, 0u);
        ASSERT_LT(draw.shadowedCount, draw.indices.size());
        std::vector<uint32_t> first(draw.indices.begin(), draw.indices.begin() + static_cast<long>(draw.shadowedCount));
        std::vector<uint32_t> rest(draw.indices.begin() + static_cast<long>(draw.shadowedCount), draw.indices.end());
        for (uint32_t p : PiecesIn(land.terrain, first))
            EXPECT_TRUE(sun.BoxVisible(land.terrain.pieces[p].min, land.terrain.pieces[p].max)) << p;
        for (uint32_t p : PiecesIn(land.terrain, rest))
            EXPECT_FALSE(sun.BoxVisible(land.terrain.pieces[p].min, land.terrain.pieces[p].max)) << p;
    }
}

// The camera 3 m over the ground by the river's bend, the sun low in the
// south-west, and the sun's box 70 m round the view: some pieces in, some out.
class TerrainDetailInSun : public ::testing::Test {
protected:
    Land land;
    Vec3 at{20, 0, -60};
    Vec3 eye{at.x, land.ground->HeightAt(at.x, at.z) + 3, at.z};
    render::Frustum view = land.View(at, 0);
    render::FrameView frame = SunFrom(eye);
    render::Mat4 sun = render::SunViewProjection(frame, 70);
    render::Frustum sunBox = render::Frustum::Of(sun);

    static render::FrameView SunFrom(Vec3 eye) {
        render::FrameView f;
        f.cameraPosition = eye;
        f.sunRotation = engine::Quat::Euler(50, 330, 0);
        f.sunDirection = f.sunRotation * Vec3{0, 0, 1};
        return f;
    }
};

// With a caster's cover, a piece the shadow falls on is split: the cells under
// the shadow read the map, the open ground round it does not, and no triangle
// is lost or drawn twice by the split.
TEST_F(TerrainDetailInSun, OnlyTheCellsACastersShadowCanReachAreShadowed) {
    render::TerrainDetail detail;
    ASSERT_TRUE(detail.Select(land.terrain, eye, kFocal, view, &sunBox));
    std::vector<uint32_t> whole = detail.draw().indices;
    const size_t wholeShadowed = detail.draw().shadowedCount;

    // Where the sun's ray through a 1 m ball 3 m over the ground meets it.
    auto shadowOf = [&](Vec3 caster) {
        Vec3 p = caster;
        for (int i = 0; i < 40 && p.y > land.ground->HeightAt(p.x, p.z); ++i) p = p + frame.sunDirection * 0.1f;
        return p;
    };
    render::ShadowCover cover;
    for (const Vec3 spot : {Vec3{21, 0, -48}, Vec3{24.5f, 0, -48}}) {
        const Vec3 caster{spot.x, land.ground->HeightAt(spot.x, spot.z) + 3, spot.z};
        cover.Clear(sun);
        cover.AddCaster(caster, 1);
        ASSERT_TRUE(detail.Select(land.terrain, eye, kFocal, view, &sunBox, &cover)) << "the shadow moved";
        const render::TerrainDraw& draw = detail.draw();
        std::vector<uint32_t> sorted = draw.indices, all = whole;
        std::sort(sorted.begin(), sorted.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(sorted, all) << "the split changed what is drawn";
        ASSERT_GT(draw.shadowedCount, 0u);
        EXPECT_LT(draw.shadowedCount * 4, wholeShadowed) << "open ground reads the map";
        // The shadowed triangles: the shadow's own among them, and none far from it.
        const Vec3 shade = shadowOf(caster);
        bool under = false;
        for (size_t t = 0; t + 2 < draw.shadowedCount; t += 3) {
            float x0 = INFINITY, x1 = -INFINITY, z0 = INFINITY, z1 = -INFINITY;
            for (size_t k = 0; k < 3; ++k) {
                const Vec3 p = land.terrain.mesh.vertices[draw.indices[t + k]].position;
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
                EXPECT_LT(std::hypot(p.x - shade.x, p.z - shade.z), 14) << "far from the shadow";
            }
            under = under || (shade.x >= x0 && shade.x <= x1 && shade.z >= z0 && shade.z <= z1);
        }
        EXPECT_TRUE(under) << "the ground under the shadow does not read the map";
    }
    cover.Clear(sun);
    detail.Select(land.terrain, eye, kFocal, view, &sunBox, &cover);
    EXPECT_EQ(detail.draw().shadowedCount, 0u) << "nothing casts";
}

// The ground outside the sun's box is handed over before the casters are
// known, the rest after: together the two draws are the one draw, with the
// same levels, the same skirts and the same shadowed run.
TEST_F(TerrainDetailInSun, TheGroundOutsideTheSunsBoxGoesAheadAndTheTwoPartsMakeTheWhole) {
    render::ShadowCover cover;
    cover.Clear(sun);
    cover.AddCaster({21, land.ground->HeightAt(21, -48) + 3, -48}, 1);
    const render::ShadowCover* none = nullptr;
    const render::ShadowCover* oneCaster = &cover;
    for (const render::ShadowCover* shade : {none, oneCaster}) {
        render::TerrainDetail whole, split;
        ASSERT_TRUE(whole.Select(land.terrain, eye, kFocal, view, &sunBox, shade));
        const render::TerrainDraw& one = whole.draw();

        split.SelectOutside(land.terrain, eye, kFocal, view, sunBox);
        const std::vector<uint32_t> outside = split.draw().indices;
        EXPECT_EQ(split.draw().shadowedCount, 0u);
        EXPECT_EQ(split.levels(), whole.levels());
        ASSERT_FALSE(outside.empty());
        for (uint32_t p : PiecesIn(land.terrain, outside))
            EXPECT_FALSE(sunBox.BoxVisible(land.terrain.pieces[p].min, land.terrain.pieces[p].max)) << p;

        split.SelectInside(land.terrain, shade);
        const render::TerrainDraw& inside = split.draw();
        for (uint32_t p : PiecesIn(land.terrain, inside.indices))
            EXPECT_TRUE(sunBox.BoxVisible(land.terrain.pieces[p].min, land.terrain.pieces[p].max)) << p;
        ASSERT_GT(one.shadowedCount, 0u);
        EXPECT_EQ(std::vector<uint32_t>(inside.indices.begin(), inside.indices.begin() + static_cast<long>(inside.shadowedCount)),
                  std::vector<uint32_t>(one.indices.begin(), one.indices.begin() + static_cast<long>(one.shadowedCount)));
        std::vector<uint32_t> both = outside, all = one.indices;
        both.insert(both.end(), inside.indices.begin(), inside.indices.end());
        std::sort(both.begin(), both.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(both, all) << "a triangle or a skirt is lost or drawn twice";
        // Select after a split hands its draw over again.
        EXPECT_TRUE(split.Select(land.terrain, eye, kFocal, view, &sunBox, shade));
    }
}

TEST(TerrainDetail, TheSameViewHandsNothingOverAgainAndAMoveDoes) {
    Land land;
    render::TerrainDetail detail;
    const Vec3 eye{0, 5, 0};
    EXPECT_TRUE(detail.Select(land.terrain, eye, kFocal, land.View({0, 0, 0}, 0), nullptr));
    const std::vector<uint32_t> first = detail.draw().indices;
    EXPECT_FALSE(detail.Select(land.terrain, eye, kFocal, land.View({0, 0, 0}, 0), nullptr));
    EXPECT_EQ(detail.draw().indices, first);
    EXPECT_TRUE(detail.Select(land.terrain, eye, kFocal, land.View({0, 0, 0}, 120), nullptr));
    EXPECT_NE(detail.draw().indices, first);
}

}  // namespace
