#include "render/shape_meshes.h"

#include <cmath>

namespace render {
namespace {

using engine::Vec3;

// How finely a round shape is cut.
struct Cut {
    int segments;  // around
    int rings;     // from pole to pole, spheres only
};
// Enough segments to read as round from the game camera's distance, and
// fewer for copies small on the screen, where a crowd's thousands of parts
// add up. Even counts keep the widest ring and segment at the unit shape's
// edge; the last is a sphere of eight faces, for parts a few pixels across.
constexpr Cut kCuts[kShapeDetailCount] = {{12, 8}, {8, 4}, {6, 4}, {4, 2}};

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

// A sphere, or with `upperHalf` the dome above its equator (the rings are
// even, so the equator is one of them).
MeshData Sphere(Cut cut, bool upperHalf = false) {
    const int segments = cut.segments, rings = cut.rings;
    const int lastRing = upperHalf ? rings / 2 : rings - 1;
    const auto uSegments = static_cast<uint32_t>(segments), uRings = static_cast<uint32_t>(rings);
    // Each point once: one at each pole, and no second column where the
    // segments close (the software renderer shades every point it is given).
    MeshData mesh;
    mesh.AddVertex({0, 0.5f, 0}, {0, 1, 0});
    for (int ring = 1; ring <= lastRing; ++ring) {
        float polar = engine::kPi * static_cast<float>(ring) / rings;
        for (int s = 0; s < segments; ++s) {
            Vec3 n = Around(s, segments, std::sin(polar), std::cos(polar));
            mesh.AddVertex(n * 0.5f, n);
        }
    }
    const uint32_t bottom = upperHalf ? 0 : mesh.AddVertex({0, -0.5f, 0}, {0, -1, 0});
    auto at = [&](uint32_t ring, uint32_t s) -> uint32_t {
        if (ring == 0) return 0;
        if (ring == uRings) return bottom;
        return 1 + (ring - 1) * uSegments + s % uSegments;
    };
    const uint32_t bands = upperHalf ? uRings / 2 : uRings;
    for (uint32_t ring = 0; ring < bands; ++ring)
        for (uint32_t s = 0; s < uSegments; ++s) {
            uint32_t a = at(ring, s), b = at(ring, s + 1), c = at(ring + 1, s), d = at(ring + 1, s + 1);
            // From the top down, the angle turns from +X toward +Z.
            if (ring != 0) mesh.AddTriangle(a, b, c);
            if (ring != uRings - 1) mesh.AddTriangle(b, d, c);
        }
    return mesh;
}

// A disc at height y facing up (or down): a fan from its first rim point,
// two triangles fewer than one from its centre, and no centre point.
void Cap(MeshData& mesh, float y, bool up, int segments) {
    Vec3 n{0, up ? 1.0f : -1.0f, 0};
    uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int s = 0; s < segments; ++s) mesh.AddVertex(Around(s, segments, 0.5f, y), n);
    for (uint32_t s = 1; s + 1 < static_cast<uint32_t>(segments); ++s) {
        uint32_t a = first + s, b = first + s + 1;
        if (up) mesh.AddTriangle(first, b, a);
        else mesh.AddTriangle(first, a, b);
    }
}

MeshData Cylinder(Cut cut) {
    const int segments = cut.segments;
    MeshData mesh;
    for (int s = 0; s < segments; ++s) {
        Vec3 n = Around(s, segments, 1, 0);
        mesh.AddVertex(n * 0.5f + Vec3{0, -0.5f, 0}, n);
        mesh.AddVertex(n * 0.5f + Vec3{0, 0.5f, 0}, n);
    }
    // The last side closes on the first column's points.
    const auto uSegments = static_cast<uint32_t>(segments);
    for (uint32_t s = 0; s < uSegments; ++s) {
        uint32_t a = 2 * s, b = a + 1, c = 2 * ((s + 1) % uSegments), d = c + 1;
        mesh.AddTriangle(a, b, c);
        mesh.AddTriangle(c, b, d);
    }
    Cap(mesh, 0.5f, true, segments);
    Cap(mesh, -0.5f, false, segments);
    return mesh;
}

MeshData Cone(Cut cut) {
    const int segments = cut.segments;
    MeshData mesh;
    // The side leans in by its slope: the normal tilts up by atan(0.5 / 1).
    const float up = 0.5f / std::sqrt(1.25f), out = 1.0f / std::sqrt(1.25f);
    // The rim's points are shared by the sides beside them; each side has a
    // tip of its own, lit as the middle of that side.
    const auto uSegments = static_cast<uint32_t>(segments);
    for (int s = 0; s < segments; ++s) mesh.AddVertex(Around(s, segments, 0.5f, -0.5f), Around(s, segments, out, up));
    for (uint32_t s = 0; s < uSegments; ++s) {
        Vec3 mid = Around(2 * static_cast<int>(s) + 1, 2 * segments, out, up);
        uint32_t tip = mesh.AddVertex({0, 0.5f, 0}, mid);
        mesh.AddTriangle(s, tip, (s + 1) % uSegments);
    }
    Cap(mesh, -0.5f, false, segments);
    return mesh;
}

}  // namespace

MeshData MakeUnitShape(UnitShape shape, ShapeDetail detail) {
    const Cut cut = kCuts[static_cast<size_t>(detail)];
    switch (shape) {
        case UnitShape::Box: return Box();
        case UnitShape::Sphere: return Sphere(cut);
        case UnitShape::Cylinder: return Cylinder(cut);
        case UnitShape::Cone: return Cone(cut);
        case UnitShape::Dome: return Sphere(cut, true);
        case UnitShape::Count: break;
    }
    return {};
}

}  // namespace render
