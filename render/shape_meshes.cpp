#include "render/shape_meshes.h"

#include <cmath>

namespace render {
namespace {

using engine::Vec3;

// Enough segments to read as round from the game camera's distance.
constexpr int kRoundSegments = 12;
constexpr int kSphereRings = 8;

MeshData Box() {
    MeshData mesh;
    // Each face: its outward normal and two edges (u, v) with u × v = normal.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& f : faces) {
        Vec3 n = f[0], u = f[1] * 0.5f, v = f[2] * 0.5f, c = n * 0.5f;
        uint32_t a = mesh.AddVertex(c - u - v, n), b = mesh.AddVertex(c + u - v, n);
        uint32_t d = mesh.AddVertex(c + u + v, n), e = mesh.AddVertex(c - u + v, n);
        mesh.AddTriangle(a, b, d);
        mesh.AddTriangle(a, d, e);
    }
    return mesh;
}

Vec3 Around(int i, int segments, float radius, float y) {
    float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

MeshData Sphere() {
    MeshData mesh;
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        float polar = engine::kPi * static_cast<float>(ring) / kSphereRings;
        for (int s = 0; s <= kRoundSegments; ++s) {
            Vec3 n = Around(s, kRoundSegments, std::sin(polar), std::cos(polar));
            mesh.AddVertex(n * 0.5f, n);
        }
    }
    const uint32_t row = kRoundSegments + 1;
    for (uint32_t ring = 0; ring < kSphereRings; ++ring)
        for (uint32_t s = 0; s < kRoundSegments; ++s) {
            uint32_t a = ring * row + s, b = a + 1, c = a + row, d = c + 1;
            // From the top down, the angle turns from +X toward +Z.
            if (ring != 0) mesh.AddTriangle(a, b, c);
            if (ring != kSphereRings - 1) mesh.AddTriangle(b, d, c);
        }
    return mesh;
}

// A disc at height y facing up (or down).
void Cap(MeshData& mesh, float y, bool up) {
    Vec3 n{0, up ? 1.0f : -1.0f, 0};
    uint32_t centre = mesh.AddVertex({0, y, 0}, n);
    uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int s = 0; s < kRoundSegments; ++s) mesh.AddVertex(Around(s, kRoundSegments, 0.5f, y), n);
    for (uint32_t s = 0; s < kRoundSegments; ++s) {
        uint32_t a = first + s, b = first + (s + 1) % kRoundSegments;
        if (up) mesh.AddTriangle(centre, b, a);
        else mesh.AddTriangle(centre, a, b);
    }
}

MeshData Cylinder() {
    MeshData mesh;
    for (int s = 0; s <= kRoundSegments; ++s) {
        Vec3 n = Around(s, kRoundSegments, 1, 0);
        mesh.AddVertex(n * 0.5f + Vec3{0, -0.5f, 0}, n);
        mesh.AddVertex(n * 0.5f + Vec3{0, 0.5f, 0}, n);
    }
    for (uint32_t s = 0; s < kRoundSegments; ++s) {
        uint32_t a = 2 * s, b = a + 1, c = a + 2, d = a + 3;
        mesh.AddTriangle(a, b, c);
        mesh.AddTriangle(c, b, d);
    }
    Cap(mesh, 0.5f, true);
    Cap(mesh, -0.5f, false);
    return mesh;
}

MeshData Cone() {
    MeshData mesh;
    // The side leans in by its slope: the normal tilts up by atan(0.5 / 1).
    const float up = 0.5f / std::sqrt(1.25f), out = 1.0f / std::sqrt(1.25f);
    for (int s = 0; s < kRoundSegments; ++s) {
        Vec3 n0 = Around(s, kRoundSegments, out, up), n1 = Around(s + 1, kRoundSegments, out, up);
        Vec3 mid = Around(2 * s + 1, 2 * kRoundSegments, out, up);
        uint32_t a = mesh.AddVertex(Around(s, kRoundSegments, 0.5f, -0.5f), n0);
        uint32_t b = mesh.AddVertex(Around(s + 1, kRoundSegments, 0.5f, -0.5f), n1);
        uint32_t tip = mesh.AddVertex({0, 0.5f, 0}, mid);
        mesh.AddTriangle(a, tip, b);
    }
    Cap(mesh, -0.5f, false);
    return mesh;
}

}  // namespace

MeshData MakeUnitShape(UnitShape shape) {
    switch (shape) {
        case UnitShape::Box: return Box();
        case UnitShape::Sphere: return Sphere();
        case UnitShape::Cylinder: return Cylinder();
        case UnitShape::Cone: return Cone();
        case UnitShape::Count: break;
    }
    return {};
}

}  // namespace render
