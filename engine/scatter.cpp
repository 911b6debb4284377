#include "engine/scatter.h"

#include <algorithm>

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

// The objects themselves and their children: a path clears along its points.
std::vector<Vec3> ClearingCentres(const std::vector<GameObject*>& keepClearOf) {
    std::vector<Vec3> centres;
    for (const GameObject* o : keepClearOf) {
        if (!GameObject::IsLive(o)) continue;
        centres.push_back(o->transform.position());
        for (const GameObject* child : o->children()) centres.push_back(child->transform.position());
    }
    return centres;
}

bool InClearing(Vec3 p, const std::vector<Vec3>& centres, float radius) {
    for (Vec3 c : centres) {
        float dx = p.x - c.x, dz = p.z - c.z;
        if (dx * dx + dz * dz < radius * radius) return true;
    }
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
    const std::vector<Vec3> clearings = clearRadius > 0 ? ClearingCentres(keepClearOf) : std::vector<Vec3>{};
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
