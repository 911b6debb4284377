#include "render/strip_mesh.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

using engine::Vec3;

// Along the ground between the points; the corners turn on the average of
// the two directions that meet there.
std::vector<Vec3> Densify(const std::vector<Vec3>& points, float pieceLength) {
    std::vector<Vec3> out;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        float length = Vec3::Distance(points[i], points[i + 1]);
        int pieces = std::max(1, static_cast<int>(std::ceil(length / pieceLength)));
        for (int k = 0; k < pieces; ++k)
            out.push_back(Vec3::Lerp(points[i], points[i + 1], static_cast<float>(k) / static_cast<float>(pieces)));
    }
    out.push_back(points.back());
    return out;
}

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

MeshData MakeStripMesh(const std::vector<Vec3>& points, float width, float lift, engine::Color color,
                       const engine::GroundHeightField* ground, float pieceLength) {
    MeshData mesh;
    if (points.size() < 2 || width <= 0) return mesh;
    std::vector<Vec3> path = Densify(points, std::max(pieceLength, 0.1f));
    const Vec3 up{0, 1, 0};
    for (size_t i = 0; i < path.size(); ++i) {
        Vec3 ahead = Flat(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
        if (ahead.SqrLength() < 1e-8f) ahead = {0, 0, 1};
        // Left of the way ahead, seen from above: up × ahead points that way
        // in a world whose right is +X when ahead is +Z.
        Vec3 side = Vec3::Cross(up, ahead).Normalized() * (width * 0.5f);
        for (Vec3 p : {path[i] - side, path[i] + side}) {
            float y = ground ? std::max(p.y, ground->HeightAt(p.x, p.z)) : p.y;
            mesh.AddVertex({p.x, y + lift, p.z}, up, color);
        }
    }
    for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(path.size()); ++i) {
        uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // Each quad wound to face up whichever way the path turns.
        Vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position, pc = mesh.vertices[c].position;
        if (Vec3::Cross(pb - pa, pc - pa).y >= 0) {
            mesh.AddTriangle(a, b, c);
            mesh.AddTriangle(c, b, d);
        } else {
            mesh.AddTriangle(a, c, b);
            mesh.AddTriangle(c, d, b);
        }
    }
    return mesh;
}

}  // namespace render
