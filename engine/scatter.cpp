#include "engine/scatter.h"

#include <algorithm>
#include <utility>

#include "engine/game_object.h"
#include "engine/physics/ground.h"
#include "engine/reflection.h"

namespace engine {
namespace {

// A small generator of our own: the standard distributions differ between the
// desktop's and the browser's libraries, and the woods must be the same in both.
class Sequence {
public:
    explicit Sequence(uint32_t seed) : state_(seed) {}
    // In [0, 1).
    float Next() {
        state_ += 0x9E3779B9u;
        uint32_t z = state_;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        z ^= z >> 16;
        return static_cast<float>(z >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state_;
};

// Where no copy may stand: points (the objects) and the lines through their
// children, all flat on the ground.
struct Clearings {
    std::vector<Vec2> points;
    std::vector<std::pair<Vec2, Vec2>> lines;
};

Vec2 Flat(Vec3 p) { return {p.x, p.z}; }

Clearings ClearingsOf(const std::vector<GameObject*>& keepClearOf) {
    Clearings c;
    for (const GameObject* o : keepClearOf) {
        if (!GameObject::IsLive(o)) continue;
        c.points.push_back(Flat(o->transform.position()));
        const auto& children = o->children();
        for (size_t i = 0; i < children.size(); ++i) {
            Vec2 at = Flat(children[i]->transform.position());
            c.points.push_back(at);
            if (i > 0) c.lines.push_back({Flat(children[i - 1]->transform.position()), at});
        }
    }
    return c;
}

float SqrDistanceToLine(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float length2 = ab.x * ab.x + ab.y * ab.y;
    float t = length2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    Vec2 d = p - (a + ab * t);
    return d.x * d.x + d.y * d.y;
}

bool InClearing(Vec3 at, const Clearings& c, float radius) {
    Vec2 p = Flat(at);
    const float r2 = radius * radius;
    for (Vec2 q : c.points)
        if ((p - q).x * (p - q).x + (p - q).y * (p - q).y < r2) return true;
    for (const auto& [a, b] : c.lines)
        if (SqrDistanceToLine(p, a, b) < r2) return true;
    return false;
}

}  // namespace

const ClassInfo& Scatter::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Scatter>("Scatter")
                                      .field("count", &Scatter::count)
                                      .field("halfSize", &Scatter::halfSize)
                                      .field("scaleRange", &Scatter::scaleRange)
                                      .field("seed", &Scatter::seed)
                                      .field("keepClearOf", &Scatter::keepClearOf)
                                      .field("clearRadius", &Scatter::clearRadius)
                                      .build();
    return info;
}

std::vector<ScatterPlacement> Scatter::Placements(const GroundHeightField* ground) const {
    std::vector<ScatterPlacement> out;
    if (count <= 0) return out;
    const Vec3 centre = transform().position();
    const Clearings clearings = clearRadius > 0 ? ClearingsOf(keepClearOf) : Clearings{};
    Sequence random(static_cast<uint32_t>(seed));
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Every copy draws the same four numbers, kept or not, so a clearing
        // added later leaves the other copies where they were.
        ScatterPlacement p;
        p.position = {centre.x + random.Range(-halfSize.x, halfSize.x), centre.y,
                      centre.z + random.Range(-halfSize.y, halfSize.y)};
        p.heading = random.Range(0, 360);
        p.scale = random.Range(std::min(scaleRange.x, scaleRange.y), std::max(scaleRange.x, scaleRange.y));
        random.Next();  // spare, for a later tilt
        if (InClearing(p.position, clearings, clearRadius)) continue;
        if (ground) p.position.y = ground->HeightAt(p.position.x, p.position.z);
        out.push_back(p);
    }
    return out;
}

}  // namespace engine
