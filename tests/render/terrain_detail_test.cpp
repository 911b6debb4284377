// The frame's choice of ground pieces: as coarse as the screen allows, only
// what the camera can see, skirts exactly where two levels meet, the
// shadowed run first, and nothing handed over again while nothing changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/physics/ground.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "render/frustum.h"
#include "render/mat4.h"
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
