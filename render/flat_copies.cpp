#include "render/flat_copies.h"

#include <algorithm>

namespace render {

void AppendCopies(const MeshData& unit, const std::vector<Instance>& copies, MeshData& out) {
    if (unit.vertices.empty() || copies.empty()) return;
    out.vertices.reserve(out.vertices.size() + unit.vertices.size() * copies.size());
    out.indices.reserve(out.indices.size() + unit.indices.size() * copies.size());
    for (const Instance& copy : copies) {
        const Mat4& m = copy.model;
        const engine::Vec3 x{m.at(0, 0), m.at(1, 0), m.at(2, 0)};
        const engine::Vec3 y{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
        const engine::Vec3 z{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
        const engine::Vec3 at{m.at(0, 3), m.at(1, 3), m.at(2, 3)};
        // A turn and a stretch (no shear, as looks are built): the inverse
        // transpose is each axis over its squared length, as in the shader.
        const engine::Vec3 nx = x / std::max(x.SqrLength(), 1e-8f);
        const engine::Vec3 ny = y / std::max(y.SqrLength(), 1e-8f);
        const engine::Vec3 nz = z / std::max(z.SqrLength(), 1e-8f);
        const engine::Color tint = copy.color;
        const auto first = static_cast<uint32_t>(out.vertices.size());
        for (const Vertex& v : unit.vertices) {
            const engine::Vec3 p = v.position, n = v.normal;
            out.vertices.push_back({at + x * p.x + y * p.y + z * p.z, nx * n.x + ny * n.y + nz * n.z,
                                    {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a}});
        }
        for (uint32_t i : unit.indices) out.indices.push_back(first + i);
    }
}

}  // namespace render
