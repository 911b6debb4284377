#include "render/flat_copies.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {
namespace {

using engine::Vec3;

// A unit triangle's plane: its (unnormalized, outward) normal and that
// normal's product with its first point.
struct Plane {
    Vec3 normal;
    float offset;
};

std::vector<Plane> PlanesOf(const MeshData& unit) {
    std::vector<Plane> planes;
    planes.reserve(unit.indices.size() / 3);
    for (size_t k = 0; k + 2 < unit.indices.size(); k += 3) {
        const Vec3 a = unit.vertices[unit.indices[k]].position, b = unit.vertices[unit.indices[k + 1]].position,
                   c = unit.vertices[unit.indices[k + 2]].position;
        const Vec3 n = Vec3::Cross(b - a, c - a);
        planes.push_back({n, Vec3::Dot(n, a)});
    }
    return planes;
}

}  // namespace

void AppendCopies(const MeshData& unit, const std::vector<Instance>& copies, MeshData& out, const engine::Vec3* eye) {
    if (unit.vertices.empty() || copies.empty()) return;
    out.vertices.reserve(out.vertices.size() + unit.vertices.size() * copies.size());
    out.indices.reserve(out.indices.size() + unit.indices.size() * copies.size());
    const std::vector<Plane> planes = eye ? PlanesOf(unit) : std::vector<Plane>{};
    // Each unit point's place in `out` for the copy at hand, or kUnused.
    constexpr uint32_t kUnused = UINT32_MAX;
    std::vector<uint32_t> placedAt(unit.vertices.size(), kUnused);
    for (const Instance& copy : copies) {
        const Mat4& m = copy.model;
        const Vec3 x{m.at(0, 0), m.at(1, 0), m.at(2, 0)};
        const Vec3 y{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
        const Vec3 z{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
        const Vec3 at{m.at(0, 3), m.at(1, 3), m.at(2, 3)};
        // A turn and a stretch (no shear, as looks are built): the inverse
        // transpose is each axis over its squared length, as in the shader.
        const Vec3 nx = x / std::max(x.SqrLength(), 1e-8f);
        const Vec3 ny = y / std::max(y.SqrLength(), 1e-8f);
        const Vec3 nz = z / std::max(z.SqrLength(), 1e-8f);
        const engine::Color tint = copy.color;
        auto place = [&](const Vertex& v) -> uint32_t {
            const Vec3 p = v.position, n = v.normal;
            out.vertices.push_back({at + x * p.x + y * p.y + z * p.z, nx * n.x + ny * n.y + nz * n.z,
                                    {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a}});
            return static_cast<uint32_t>(out.vertices.size() - 1);
        };
        if (!eye) {
            const auto first = static_cast<uint32_t>(out.vertices.size());
            for (const Vertex& v : unit.vertices) place(v);
            for (uint32_t i : unit.indices) out.indices.push_back(first + i);
            continue;
        }
        // A placed triangle faces the eye when the eye, brought back into
        // the unit shape's own space, stands on its outer side. With the
        // matrix's adjugate instead of its inverse both sides are scaled by
        // the determinant, whose sign also turns the test round for a
        // mirrored copy, whose triangles wind the other way on the screen.
        const Vec3 yz = Vec3::Cross(y, z), zx = Vec3::Cross(z, x), xy = Vec3::Cross(x, y);
        const Vec3 toEye = *eye - at;
        const Vec3 local{Vec3::Dot(yz, toEye), Vec3::Dot(zx, toEye), Vec3::Dot(xy, toEye)};
        const float det = Vec3::Dot(x, yz);
        std::fill(placedAt.begin(), placedAt.end(), kUnused);
        for (size_t t = 0; t < planes.size(); ++t) {
            if (Vec3::Dot(planes[t].normal, local) - det * planes[t].offset < 0) continue;
            for (size_t k = 3 * t; k < 3 * t + 3; ++k) {
                uint32_t& to = placedAt[unit.indices[k]];
                if (to == kUnused) to = place(unit.vertices[unit.indices[k]]);
                out.indices.push_back(to);
            }
        }
    }
}

void LightPoints(const FrameView& view, std::vector<Vertex>& points, size_t first) {
    // The same sums as the lit shader's, in the same order.
    const Vec3 sunColor = view.hasSun ? view.sunColor : Vec3{};
    const Vec3 toSun = -view.sunDirection;
    const float fogSpan = std::max(view.fogEnd - view.fogStart, 0.001f);
    for (size_t k = first; k < points.size(); ++k) {
        Vertex& v = points[k];
        const float length = v.normal.Length();
        const Vec3 n = length > 0 ? v.normal / length : Vec3{};
        Vec3 light = view.ambient + sunColor * std::max(Vec3::Dot(n, toSun), 0.0f);
        for (const PointLightView& p : view.pointLights) {
            const Vec3 toLight = p.position - v.position;
            const float d = toLight.Length();
            const float reach = std::clamp(1.0f - d / std::max(p.range, 0.01f), 0.0f, 1.0f);
            light = light + p.color * (reach * reach * std::max(Vec3::Dot(n, toLight / std::max(d, 0.001f)), 0.0f));
        }
        const float clear = std::clamp((view.fogEnd - (v.position - view.cameraPosition).Length()) / fogSpan, 0.0f, 1.0f);
        const engine::Color c = v.color;
        auto mix = [clear](float fog, float lit) { return fog + (lit - fog) * clear; };
        v.color = {mix(view.fogColor.x, c.r * light.x), mix(view.fogColor.y, c.g * light.y),
                   mix(view.fogColor.z, c.b * light.z), c.a};
    }
}

}  // namespace render
