// The meshes the 3D pass is built from: every triangle faces out of its
// shape (the pass culls the backs), the ground lies on the height field, and
// a river ribbon faces up however its path turns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/ground.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "render/shape_meshes.h"
#include "render/strip_mesh.h"
#include "render/terrain_mesh.h"

namespace {

using engine::Vec3;
using render::MeshData;

// Rolling hills 3 or 4 units high over ±100 units.
struct Hills {
    explicit Hills(float height) {
        ground = scene.CreateObject("Ground")->AddComponent<engine::GroundHeightField>();
        ground->hillHeight = height;
        ground->extent = 100;
    }
    engine::MemoryStore store;
    engine::Scene scene{store, 1u};
    engine::GroundHeightField* ground;
};

Vec3 Normal(const MeshData& m, size_t t) {
    Vec3 a = m.vertices[m.indices[3 * t]].position, b = m.vertices[m.indices[3 * t + 1]].position,
         c = m.vertices[m.indices[3 * t + 2]].position;
    return Vec3::Cross(b - a, c - a);
}

Vec3 Centroid(const MeshData& m, size_t t) {
    Vec3 sum;
    for (int k = 0; k < 3; ++k) sum += m.vertices[m.indices[3 * t + static_cast<size_t>(k)]].position;
    return sum / 3;
}

TEST(UnitShapes, EveryTriangleFacesOutAndTheShapeIsOneUnitAcrossAtEitherDetail) {
    for (size_t i = 0; i < render::kUnitShapeCount * render::kShapeDetailCount; ++i) {
        const auto shape = static_cast<render::UnitShape>(i % render::kUnitShapeCount);
        const auto detail = static_cast<render::ShapeDetail>(i / render::kUnitShapeCount);
        const size_t s = i;
        MeshData mesh = render::MakeUnitShape(shape, detail);
        ASSERT_GT(mesh.triangleCount(), 0u) << s;
        for (size_t t = 0; t < mesh.triangleCount(); ++t) {
            // The shapes are convex about the origin, so out is away from it.
            Vec3 n = Normal(mesh, t);
            EXPECT_GT(Vec3::Dot(n, Centroid(mesh, t)), 0) << "shape " << s << " triangle " << t;
        }
        float top = -1, bottom = 1, side = 0;
        for (const auto& v : mesh.vertices) {
            top = std::max(top, v.position.y);
            bottom = std::min(bottom, v.position.y);
            side = std::max(side, std::fabs(v.position.x));
            EXPECT_NEAR(v.normal.Length(), 1, 1e-4) << s;
        }
        EXPECT_NEAR(top, 0.5f, 1e-5) << s;
        // A dome is a sphere's upper half, open at its equator.
        EXPECT_NEAR(bottom, shape == render::UnitShape::Dome ? 0 : -0.5f, 1e-5) << s;
        EXPECT_NEAR(side, 0.5f, 1e-5) << s;
        // No point twice: every point given is shaded, once per copy.
        for (size_t a = 0; a < mesh.vertices.size(); ++a)
            for (size_t b = a + 1; b < mesh.vertices.size(); ++b)
                EXPECT_FALSE((mesh.vertices[a].position - mesh.vertices[b].position).Length() < 1e-5f &&
                             (mesh.vertices[a].normal - mesh.vertices[b].normal).Length() < 1e-5f)
                    << "shape " << s << " points " << a << " and " << b;
        // Each coarser level of a round shape is the cheaper one.
        if (detail != render::ShapeDetail::Near && shape != render::UnitShape::Box) {
            auto finer = static_cast<render::ShapeDetail>(static_cast<int>(detail) - 1);
            EXPECT_LT(mesh.triangleCount(), render::MakeUnitShape(shape, finer).triangleCount()) << s;
        }
    }
}

TEST(TerrainMesh, LiesOnTheGroundFacesUpAndItsPiecesHoldEveryTriangleOnce) {
    Hills hills(4);
    const engine::GroundHeightField& ground = *hills.ground;
    render::TerrainMesh terrain = render::MakeTerrainMesh(ground, 5, 20);
    ASSERT_EQ(terrain.pieces.size(), 25u);
    ASSERT_GT(terrain.skirtDepth, 0);
    // Every point is on the ground, or a skirt's point hung below it.
    for (const auto& v : terrain.mesh.vertices) {
        float below = ground.HeightAt(v.position.x, v.position.z) - v.position.y;
        EXPECT_TRUE(std::fabs(below) < 1e-4f || std::fabs(below - terrain.skirtDepth) < 1e-3f) << below;
        EXPECT_GT(v.normal.y, 0.5f);
    }
    // The runs of every piece, level and skirt hold each index once.
    std::vector<render::IndexRun> runs;
    for (const auto& piece : terrain.pieces)
        for (size_t level = 0; level < render::kTerrainLevels; ++level) {
            const render::IndexRun surface = piece.surface[level];
            for (uint32_t t = surface.first / 3; t < (surface.first + surface.count) / 3; ++t)
                EXPECT_GT(Normal(terrain.mesh, t).y, 0) << t;
            // Each coarser level has a quarter of the triangles.
            if (level > 0) {
                EXPECT_EQ(surface.count * 4, piece.surface[level - 1].count);
            }
            std::vector<render::IndexRun> mine{surface};
            for (const auto& skirt : piece.skirts[level]) mine.push_back(skirt);
            for (const auto& run : mine) {
                runs.push_back(run);
                for (uint32_t i = run.first; i < run.first + run.count; ++i) {
                    Vec3 p = terrain.mesh.vertices[terrain.mesh.indices[i]].position;
                    EXPECT_TRUE(p.x >= piece.min.x && p.x <= piece.max.x && p.y >= piece.min.y && p.y <= piece.max.y &&
                                p.z >= piece.min.z && p.z <= piece.max.z);
                }
            }
        }
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    uint32_t next = 0;
    for (const auto& run : runs) {
        EXPECT_EQ(run.first, next);
        next += run.count;
    }
    EXPECT_EQ(next, terrain.mesh.indices.size());
    // The margin: the mesh reaches past the mapped land.
    EXPECT_FLOAT_EQ(terrain.mesh.vertices.front().position.x, -120);
}

// Where two pieces meet at different levels their edges part; the skirt
// hanging from the higher one must reach the lower all along the edge.
TEST(TerrainMesh, SkirtsCloseTheGapBetweenAnyTwoLevelsAlongEveryEdge) {
    Hills hills(4);
    const engine::GroundHeightField& ground = *hills.ground;
    render::TerrainMesh terrain = render::MakeTerrainMesh(ground, 6, 20);
    const auto& vertices = terrain.mesh.vertices;
    const auto& indices = terrain.mesh.indices;
    // A side's edge at a level: the top points of its skirt, along the side.
    auto edge = [&](const render::TerrainPiece& piece, size_t level, render::PieceSide side) {
        const render::IndexRun run = piece.skirts[level][static_cast<size_t>(side)];
        std::vector<Vec3> top;
        for (uint32_t i = run.first; i < run.first + run.count; ++i) {
            Vec3 p = vertices[indices[i]].position;
            if (std::fabs(ground.HeightAt(p.x, p.z) - p.y) < 1e-4f) top.push_back(p);
        }
        std::sort(top.begin(), top.end(), [](Vec3 a, Vec3 b) { return a.x + a.z < b.x + b.z; });
        return top;
    };
    auto heightOn = [](const std::vector<Vec3>& line, float along, bool byX) {
        for (size_t k = 0; k + 1 < line.size(); ++k) {
            float a = byX ? line[k].x : line[k].z, b = byX ? line[k + 1].x : line[k + 1].z;
            if (along >= a - 1e-4f && along <= b + 1e-4f) {
                float t = b > a ? (along - a) / (b - a) : 0;
                return line[k].y + (line[k + 1].y - line[k].y) * t;
            }
        }
        return NAN;
    };
    const int side = terrain.piecesPerSide;
    float widest = 0;
    size_t compared = 0;
    for (const auto& piece : terrain.pieces)
        for (bool east : {true, false}) {
            const int col = piece.column + (east ? 1 : 0), row = piece.row + (east ? 0 : 1);
            if (col >= side || row >= side) continue;
            const auto& other = terrain.pieces[static_cast<size_t>(row * side + col)];
            for (size_t a = 0; a < render::kTerrainLevels; ++a)
                for (size_t b = 0; b < render::kTerrainLevels; ++b) {
                    auto mine = edge(piece, a, east ? render::PieceSide::East : render::PieceSide::North);
                    auto theirs = edge(other, b, east ? render::PieceSide::West : render::PieceSide::South);
                    for (const Vec3& p : edge(piece, 0, east ? render::PieceSide::East : render::PieceSide::North)) {
                        float along = east ? p.z : p.x;
                        float gap = std::fabs(heightOn(mine, along, !east) - heightOn(theirs, along, !east));
                        ASSERT_FALSE(std::isnan(gap));
                        widest = std::max(widest, gap);
                        ++compared;
                    }
                }
        }
    EXPECT_GT(compared, 1000u);
    // The hills do part the levels; the skirts reach past the widest gap.
    EXPECT_GT(widest, 0.01f);
    EXPECT_LT(widest, terrain.skirtDepth);
}

TEST(TerrainColours, HollowsAreGreenerThanTopsAndSteepSlopesAreEarth) {
    render::HeightRange range{0, 10};
    engine::Color hollow = render::GroundColor(0, 0, range), top = render::GroundColor(10, 0, range);
    engine::Color steep = render::GroundColor(0, 0.5f, range);
    EXPECT_GT(hollow.g - hollow.r, top.g - top.r);
    EXPECT_GT(steep.r, steep.g * 1.1f);
}

TEST(StripMesh, FollowsItsPathFacingUpAndLiesOnHigherGround) {
    Hills hills(3);
    const engine::GroundHeightField& ground = *hills.ground;
    // A bend to the left and one to the right.
    std::vector<Vec3> path = {{-40, -10, 0}, {0, -10, 20}, {40, -10, 0}, {40, -10, -40}};
    MeshData strip = render::MakeStripMesh(path, 6, 0.2f, {0, 0, 1, 1}, &ground, 4);
    ASSERT_GT(strip.triangleCount(), 20u);
    for (size_t t = 0; t < strip.triangleCount(); ++t) EXPECT_GT(Normal(strip, t).y, 0) << t;
    for (const auto& v : strip.vertices)
        EXPECT_NEAR(v.position.y, ground.HeightAt(v.position.x, v.position.z) + 0.2f, 1e-4);
    // Its two edges are a width apart, seen from above.
    Vec3 across = strip.vertices[1].position - strip.vertices[0].position;
    EXPECT_NEAR(std::hypot(across.x, across.z), 6, 1e-4);
    EXPECT_TRUE(render::MakeStripMesh({{0, 0, 0}}, 6, 0, {}, nullptr).vertices.empty());
}

}  // namespace
