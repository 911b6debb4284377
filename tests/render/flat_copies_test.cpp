// Copies written out into one mesh land where the lit shader would have put
// them as instances: points by the copy's matrix, normals square to a
// stretched surface, colours tinted, each copy's triangles on its own points
// and still facing out. Written for an eye, they keep exactly the triangles
// the renderer would not cull as turned away from it, and no point besides
// those triangles' own. Lit on the CPU, their points take the colours the lit
// shader would give them.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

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

using Triangle = std::array<Vec3, 3>;

std::vector<Triangle> TrianglesOf(const MeshData& mesh) {
    std::vector<Triangle> out;
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3)
        out.push_back({mesh.vertices[mesh.indices[k]].position, mesh.vertices[mesh.indices[k + 1]].position,
                       mesh.vertices[mesh.indices[k + 2]].position});
    return out;
}

bool Same(const Triangle& a, const Triangle& b) {
    for (size_t i = 0; i < 3; ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

// How far the eye stands on the outer side of a placed triangle as the
// screen sees it (its winding there), in double precision: what a renderer
// culling back faces goes by.
double Facing(const Triangle& t, Vec3 eye) {
    const double ax = t[0].x, ay = t[0].y, az = t[0].z;
    const double ux = t[1].x - ax, uy = t[1].y - ay, uz = t[1].z - az;
    const double vx = t[2].x - ax, vy = t[2].y - ay, vz = t[2].z - az;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length == 0) return 0;
    return (nx * (eye.x - ax) + ny * (eye.y - ay) + nz * (eye.z - az)) / length;
}

TEST(FlatCopiesTest, SeenFromAnEyeOnlyTheTrianglesFacingItAndTheirPointsAreWritten) {
    const std::vector<Instance> copies = {
        {Mat4::TRS({}, {}, {1, 1, 1}), {1, 1, 1, 1}},
        {Mat4::TRS({3, 1, -2}, engine::Quat::Euler(20, 70, -10), {2, 0.5f, 1}), {0.5f, 1, 0.25f, 1}},
        // Mirrored: its triangles wind the other way round on the screen.
        {Mat4::TRS({-4, 0.5f, 1}, engine::Quat::Euler(0, 35, 0), {-1.5f, 3, 0.4f}), {1, 0.5f, 0.5f, 1}},
        // A leg far off: long and thin.
        {Mat4::TRS({10, 2, 30}, engine::Quat::Euler(80, 10, 0), {0.1f, 1.2f, 0.1f}), {1, 1, 1, 1}},
    };
    const struct {
        render::UnitShape shape;
        render::ShapeDetail detail;
    } units[] = {{render::UnitShape::Sphere, render::ShapeDetail::Far},
                 {render::UnitShape::Cylinder, render::ShapeDetail::Distant},
                 {render::UnitShape::Dome, render::ShapeDetail::Far},
                 {render::UnitShape::Box, render::ShapeDetail::Distant},
                 {render::UnitShape::Cone, render::ShapeDetail::Distant}};
    // Above, level with, below, far off, and inside the first copy.
    const Vec3 eyes[] = {{0, 9, -12}, {20, 1.5f, 3}, {-2, -6, 4}, {-150, 40, 210}, {0.05f, 0.1f, -0.1f}};
    for (const auto& u : units) {
        const MeshData unit = render::MakeUnitShape(u.shape, u.detail);
        MeshData all;
        render::AppendCopies(unit, copies, all);
        const std::vector<Triangle> every = TrianglesOf(all);
        for (const Vec3 eye : eyes) {
            SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(u.shape) << ", eye " << eye.x << " "
                                            << eye.y << " " << eye.z);
            MeshData seen;
            render::AppendCopies(unit, copies, seen, &eye);
            const std::vector<Triangle> kept = TrianglesOf(seen);
            // The kept triangles come in the same order as in the whole mesh.
            size_t next = 0, facing = 0;
            for (size_t t = 0; t < every.size(); ++t) {
                const double side = Facing(every[t], eye);
                const bool isKept = next < kept.size() && Same(kept[next], every[t]);
                if (isKept) ++next;
                // Edge on, to within rounding, either answer will do.
                if (std::fabs(side) < 1e-4) continue;
                EXPECT_EQ(isKept, side > 0) << "triangle " << t << " at " << side;
                facing += side > 0;
            }
            EXPECT_EQ(next, kept.size()) << "a triangle not in the whole mesh";
            EXPECT_GT(facing, 0u);
            std::vector<bool> used(seen.vertices.size(), false);
            for (uint32_t i : seen.indices) used[i] = true;
            for (size_t i = 0; i < used.size(); ++i) EXPECT_TRUE(used[i]) << "point " << i << " is in no triangle";
        }
    }
}

TEST(FlatCopiesTest, NothingToCopyAddsNothing) {
    MeshData out;
    render::AppendCopies(render::MakeUnitShape(render::UnitShape::Box), {}, out);
    render::AppendCopies(MeshData{}, {{Mat4::TRS({}, {}, {1, 1, 1}), {1, 1, 1, 1}}}, out);
    const Vec3 eye{0, 0, -5};
    render::AppendCopies(render::MakeUnitShape(render::UnitShape::Box), {}, out, &eye);
    EXPECT_TRUE(out.vertices.empty());
    EXPECT_TRUE(out.indices.empty());
}

TEST(FlatCopiesTest, PointsAreLitAndFoggedAsTheLitShaderWould) {
    render::FrameView view;
    view.cameraPosition = {0, 0, 0};
    view.ambient = {0.2f, 0.2f, 0.2f};
    view.hasSun = true;
    view.sunDirection = {0, -1, 0};
    view.sunColor = {0.8f, 0.6f, 0.4f};
    view.fogColor = {0.5f, 0.6f, 0.7f};
    view.fogStart = 20;
    view.fogEnd = 100;
    view.pointLights = {{{5, 0, 0}, {1, 0, 0}, 4}};
    const engine::Color albedo{1, 0.5f, 0.25f, 0.5f};
    const Vec3 lit{1, 0.5f * 0.8f, 0.25f * 0.6f};  // albedo × (ambient + sun)
    const Vec3 dark{0.2f, 0.1f, 0.05f};             // albedo × ambient
    const Vec3 fog = view.fogColor;
    struct Case {
        const char* what;
        Vec3 at, normal;
        bool sun;
        Vec3 expected;
    };
    const Case cases[] = {
        {"facing the sun, its normal not of unit length", {0, 0, 10}, {0, 3, 0}, true, lit},
        {"turned from the sun", {0, 0, 10}, {0, -1, 0}, true, dark},
        {"with no sun", {0, 0, 10}, {0, 1, 0}, false, dark},
        {"halfway into the fog", {0, 0, 60}, {0, 1, 0}, true, (fog + lit) * 0.5f},
        {"beyond the fog's end", {0, 0, 200}, {0, 1, 0}, true, fog},
        // Half the light's range away, facing it: a quarter of its colour.
        {"beside a point light", {3, 0, 0}, {1, 0, 0}, true, {1 * (0.2f + 0.25f), 0.1f, 0.05f}},
        {"beyond a point light's range", {0, 0, 10}, {1, 0, 0}, true, dark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.hasSun = c.sun;
        std::vector<render::Vertex> points = {{{9, 9, 9}, {0, 1, 0}, albedo}, {c.at, c.normal, albedo}};
        render::LightPoints(view, points, 1);
        EXPECT_EQ(points[0].color.r, albedo.r) << "points before the first are left as they are";
        ExpectNear({points[1].color.r, points[1].color.g, points[1].color.b}, c.expected, "colour");
        EXPECT_FLOAT_EQ(points[1].color.a, albedo.a);
        ExpectNear(points[1].position, c.at, "place");
    }
}

}  // namespace
