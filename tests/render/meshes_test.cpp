// The meshes the 3D pass is built from: every triangle faces out of its
// shape (the pass culls the backs), the ground lies on the height field, and
// a river ribbon faces up however its path turns.

#include <gtest/gtest.h>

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
        EXPECT_NEAR(bottom, -0.5f, 1e-5) << s;
        EXPECT_NEAR(side, 0.5f, 1e-5) << s;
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
    render::TerrainMesh terrain = render::MakeTerrainMesh(ground, 40, 20, 4);
    for (const auto& v : terrain.mesh.vertices) {
        EXPECT_FLOAT_EQ(v.position.y, ground.HeightAt(v.position.x, v.position.z));
        EXPECT_GT(v.normal.y, 0.5f);
    }
    for (size_t t = 0; t < terrain.mesh.triangleCount(); ++t) EXPECT_GT(Normal(terrain.mesh, t).y, 0) << t;
    ASSERT_EQ(terrain.chunks.size(), 16u);
    size_t next = 0;
    for (const auto& c : terrain.chunks) {
        EXPECT_EQ(c.firstIndex, next);
        next += c.indexCount;
        for (size_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            Vec3 p = terrain.mesh.vertices[terrain.mesh.indices[i]].position;
            EXPECT_TRUE(p.x >= c.min.x && p.x <= c.max.x && p.y >= c.min.y && p.y <= c.max.y && p.z >= c.min.z &&
                        p.z <= c.max.z);
        }
    }
    EXPECT_EQ(next, terrain.mesh.indices.size());
    // The margin: the mesh reaches past the mapped land.
    EXPECT_FLOAT_EQ(terrain.mesh.vertices.front().position.x, -120);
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
