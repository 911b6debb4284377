// Copies written out into one mesh land where the lit shader would have put
// them as instances: points by the copy's matrix, normals square to a
// stretched surface, colours tinted, each copy's triangles on its own points
// and still facing out.

#include <gtest/gtest.h>

#include "render/flat_copies.h"
#include "render/shape_meshes.h"

namespace {

using engine::Vec3;
using render::Instance;
using render::Mat4;
using render::MeshData;

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(FlatCopiesTest, CopiesArePlacedLitAndWoundAsInstancesWouldBe) {
    const MeshData unit = render::MakeUnitShape(render::UnitShape::Sphere, render::ShapeDetail::Far);
    const Vec3 at{3, 1, -2}, size{2, 0.5f, 1};
    const engine::Quat turn = engine::Quat::Euler(20, 70, -10);
    const std::vector<Instance> copies = {{Mat4::TRS({}, {}, {1, 1, 1}), {1, 1, 1, 1}},
                                          {Mat4::TRS(at, turn, size), {0.5f, 1, 0.25f, 0.5f}}};
    MeshData out;
    out.AddVertex({9, 9, 9}, {0, 1, 0});  // what was there stays first
    render::AppendCopies(unit, copies, out);
    const size_t n = unit.vertices.size();
    ASSERT_EQ(out.vertices.size(), 1 + 2 * n);
    ASSERT_EQ(out.indices.size(), 2 * unit.indices.size());
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const render::Vertex& u = unit.vertices[i];
        const render::Vertex& placed = out.vertices[1 + n + i];
        ExpectNear(placed.position, copies[1].model.TransformPoint(u.position), "point");
        // On an ellipsoid the normal is the turned point over the stretch.
        const Vec3 n2 = turn * Vec3{u.normal.x / size.x, u.normal.y / size.y, u.normal.z / size.z};
        ExpectNear(placed.normal.Normalized(), n2.Normalized(), "normal");
        EXPECT_FLOAT_EQ(placed.color.r, u.color.r * 0.5f);
        EXPECT_FLOAT_EQ(placed.color.b, u.color.b * 0.25f);
        EXPECT_FLOAT_EQ(placed.color.a, u.color.a * 0.5f);
    }
    for (size_t k = 0; k < unit.indices.size(); ++k) {
        EXPECT_EQ(out.indices[k], unit.indices[k] + 1);
        EXPECT_EQ(out.indices[unit.indices.size() + k], unit.indices[k] + 1 + n);
    }
    // The stretched, turned copy's triangles still face away from its centre.
    for (size_t k = unit.indices.size(); k < out.indices.size(); k += 3) {
        const Vec3 a = out.vertices[out.indices[k]].position, b = out.vertices[out.indices[k + 1]].position,
                   c = out.vertices[out.indices[k + 2]].position;
        EXPECT_GT(Vec3::Dot(Vec3::Cross(b - a, c - a), (a + b + c) / 3 - at), 0) << "triangle " << k / 3;
    }
}

TEST(FlatCopiesTest, NothingToCopyAddsNothing) {
    MeshData out;
    render::AppendCopies(render::MakeUnitShape(render::UnitShape::Box), {}, out);
    render::AppendCopies(MeshData{}, {{Mat4::TRS({}, {}, {1, 1, 1}), {1, 1, 1, 1}}}, out);
    EXPECT_TRUE(out.vertices.empty());
    EXPECT_TRUE(out.indices.empty());
}

}  // namespace
