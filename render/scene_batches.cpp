#include "render/scene_batches.h"
#include "render/component_lookup.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/effects.h"
#include "engine/physics/ground.h"
#include "render/posed_bodies.h"

namespace render {
namespace {

using engine::Vec3;

// A capsule reaching less than this many pixels (at 720 lines) from its
// centre is drawn as one sphere: an egg shape as long and as wide strays from
// its outline by a pixel at most there (where the tube of a long one meets
// its ends), and takes one copy instead of three.
constexpr float kCapsuleAsOnePixels = 16;

// Colliders of objects that have no look yet.
constexpr engine::Color kColliderGrey{0.55f, 0.55f, 0.55f, 1};

std::vector<Instance>& Bucket(SceneBatches& b, UnitShape s) {
    return (b.toCoarsest ? b.coarsest : b.shapes)[static_cast<size_t>(s)];
}

// A matrix whose columns are the given axes (already scaled) around a centre.
Mat4 FromAxes(Vec3 centre, Vec3 x, Vec3 y, Vec3 z) {
    Mat4 m;
    m.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, centre.x, centre.y, centre.z, 1};
    return m;
}

// Any two unit vectors at right angles to `axis` (a unit vector).
void Across(Vec3 axis, Vec3& a, Vec3& b) {
    Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    a = Vec3::Cross(helper, axis).Normalized();
    b = Vec3::Cross(axis, a);
}

// True when a copy placed by `m` (a unit shape stretched) reaches less than
// `pixels` from its centre on the eye's screen.
bool SmallOnScreen(const Mat4& m, const DetailEye& eye, float pixels) {
    if (eye.focal <= 0) return false;
    float longest = 0;
    for (int c = 0; c < 3; ++c)
        longest = std::max(longest, m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c));
    const float share = pixels / (kDetailHalfLines * eye.focal);
    return longest * 0.25f < share * share * (Vec3{m.at(0, 3), m.at(1, 3), m.at(2, 3)} - eye.camera).SqrLength();
}

void AddCapsule(const Mat4& placed, Vec3 size, engine::Color color, SceneBatches& out) {
    // Small on the screen, a capsule is drawn as one stretched sphere: its
    // outline differs by a pixel at most, for a third of the copies.
    const Mat4 whole = placed * Mat4::TRS({}, {}, size);
    if (SmallOnScreen(whole, out.eye, kCapsuleAsOnePixels)) {
        Bucket(out, UnitShape::Sphere).push_back({whole, color});
        return;
    }
    // The round ends are domes as wide as the capsule, turned outward from
    // the tube's ends; the tube is what is left of the length between them.
    float across = std::max(size.x, size.z);
    float tube = std::max(size.y - across, 0.0f);
    Bucket(out, UnitShape::Cylinder).push_back({placed * Mat4::TRS({}, {}, {size.x, tube, size.z}), color});
    const Vec3 end{size.x, across, size.z};
    Bucket(out, UnitShape::Dome).push_back({placed * Mat4::TRS({0, 0.5f * tube, 0}, {}, end), color});
    Bucket(out, UnitShape::Dome)
        .push_back({placed * Mat4::TRS({0, -0.5f * tube, 0}, engine::Quat::Euler(180, 0, 0), end), color});
}

void AddCollider(const engine::Collider& collider, SceneBatches& out) {
    engine::WorldShape s = collider.worldShape();
    switch (s.kind) {
        case engine::ShapeKind::Sphere: {
            float d = 2 * s.radius;
            Bucket(out, UnitShape::Sphere).push_back({FromAxes(s.center, {d, 0, 0}, {0, d, 0}, {0, 0, d}), kColliderGrey});
            break;
        }
        case engine::ShapeKind::Capsule: {
            float half = s.halfSegment.Length();
            Vec3 axis = half > 0 ? s.halfSegment / half : Vec3{0, 1, 0};
            Vec3 a, b;
            Across(axis, a, b);
            float d = 2 * s.radius;
            AddCapsule(FromAxes(s.center, a, axis, b), {d, 2 * half + d, d}, kColliderGrey, out);
            break;
        }
        case engine::ShapeKind::Box:
            Bucket(out, UnitShape::Box)
                .push_back({FromAxes(s.center, s.axes[0] * (2 * s.halfSize.x), s.axes[1] * (2 * s.halfSize.y),
                                     s.axes[2] * (2 * s.halfSize.z)),
                            kColliderGrey});
            break;
    }
}

const engine::Collider* SolidCollider(const engine::GameObject& o) {
    for (const auto& c : o.components())
        if (IsA<engine::Collider>(*c))
            if (auto* collider = static_cast<const engine::Collider*>(c.get()); !collider->isTrigger && collider->enabled())
                return collider;
    return nullptr;
}

std::vector<Vec3> ChildPositions(const engine::GameObject& o) {
    std::vector<Vec3> points;
    for (const engine::GameObject* child : o.children())
        if (child->activeSelf()) points.push_back(child->transform.position());
    return points;
}

// The first of each component the drawing asks an object for, found in one
// pass over its components (a crowd is thousands of objects a frame).
struct DrawnComponents {
    bool particles = false;
    const engine::Look* look = nullptr;
    const engine::Scatter* scatter = nullptr;
    const engine::Animation* animation = nullptr;
};

DrawnComponents DrawnComponentsOf(const engine::GameObject& o) {
    DrawnComponents found;
    for (const auto& owned : o.components()) {
        const engine::Component& c = *owned;
        if (IsA<engine::ParticleEffect>(c)) found.particles = true;
        else if (!found.look && IsA<engine::Look>(c)) found.look = static_cast<const engine::Look*>(&c);
        else if (!found.scatter && IsA<engine::Scatter>(c)) found.scatter = static_cast<const engine::Scatter*>(&c);
        else if (!found.animation && IsA<engine::Animation>(c))
            found.animation = static_cast<const engine::Animation*>(&c);
    }
    return found;
}

// Where each batch ended before an object's parts went in.
using BatchMark = std::array<size_t, kUnitShapeCount>;

BatchMark MarkOf(const SceneBatches& b) {
    BatchMark mark;
    for (size_t s = 0; s < kUnitShapeCount; ++s) mark[s] = b.shapes[s].size();
    return mark;
}

// Moves the copies added since `mark` to the see-through ones at `alpha`. The
// alpha replaces the colour's own: that one is drawn solid everywhere else.
void FadeSince(const BatchMark& mark, float alpha, SceneBatches& b) {
    for (size_t s = 0; s < kUnitShapeCount; ++s) {
        std::vector<Instance>& batch = b.shapes[s];
        for (size_t i = mark[s]; i < batch.size(); ++i) {
            Instance copy = batch[i];
            copy.color.a = alpha;
            b.faded.push_back({static_cast<UnitShape>(s), copy});
        }
        batch.resize(mark[s]);
    }
}

}  // namespace

void SceneBatches::Clear() {
    for (auto& b : shapes) b.clear();
    for (auto& b : coarsest) b.clear();
    toCoarsest = false;
    strips.clear();
    faded.clear();
}

size_t SceneBatches::instanceCount() const {
    size_t n = faded.size();
    for (const auto& b : shapes) n += b.size();
    for (const auto& b : coarsest) n += b.size();
    return n;
}

void AddPart(const engine::LookPart& part, const Mat4& objectMatrix, SceneBatches& out) {
    AddTurnedPart(part, objectMatrix * Mat4::TRS(part.offset, engine::Quat::Euler(part.rotation), {1, 1, 1}), out);
}

void AddTurnedPart(const engine::LookPart& part, const Mat4& placed, SceneBatches& out) {
    engine::Color color = part.DrawColor();
    switch (part.shape) {
        case engine::LookShape::Box:
            Bucket(out, UnitShape::Box).push_back({placed * Mat4::TRS({}, {}, part.size), color});
            break;
        case engine::LookShape::Sphere:
            Bucket(out, UnitShape::Sphere).push_back({placed * Mat4::TRS({}, {}, part.size), color});
            break;
        case engine::LookShape::Cylinder:
            Bucket(out, UnitShape::Cylinder).push_back({placed * Mat4::TRS({}, {}, part.size), color});
            break;
        case engine::LookShape::Cone:
            Bucket(out, UnitShape::Cone).push_back({placed * Mat4::TRS({}, {}, part.size), color});
            break;
        case engine::LookShape::Capsule: AddCapsule(placed, part.size, color, out); break;
        case engine::LookShape::Strip: break;  // gathered with its object's children
    }
}

const std::vector<engine::ScatterPlacement>& SceneCollector::PlacementsOf(const engine::Scatter& scatter,
                                                                          const engine::GroundHeightField* ground) {
    Scattered& s = scatters_[&scatter];
    Vec3 centre = scatter.transform().position();
    bool same = s.centre == centre && s.count == scatter.count && s.seed == scatter.seed &&
                s.halfSize == scatter.halfSize && s.scaleRange == scatter.scaleRange && !s.placements.empty();
    if (!same) {
        s = {centre, scatter.count, scatter.seed, scatter.halfSize, scatter.scaleRange, scatter.Placements(ground)};
    }
    return s.placements;
}

void SceneCollector::Collect(const engine::Scene& scene, const engine::GroundHeightField* ground, SceneBatches& out,
                             PosedBodies* bodies, const Frustum* cull) {
    Gather(scene, ground, false, out, bodies, cull);
}

void SceneCollector::CollectLandmarks(const engine::Scene& scene, const engine::GroundHeightField* ground,
                                      SceneBatches& out) {
    Gather(scene, ground, true, out);
}

void SceneCollector::Gather(const engine::Scene& scene, const engine::GroundHeightField* ground, bool landmarksOnly,
                            SceneBatches& out, PosedBodies* bodies, const Frustum* cull) {
    out.Clear();
    const auto& objects = scene.objects();
    for (size_t index = 0; index < objects.size(); ++index) {
        PrefetchObjectsAhead(objects, index);
        const engine::GameObject& o = *objects[index];
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        const DrawnComponents found = DrawnComponentsOf(o);
        if (found.particles) continue;
        const engine::Look* look = found.look;
        if (!look) {
            if (const engine::Collider* c = SolidCollider(o); c && !landmarksOnly) AddCollider(*c, out);
            continue;
        }
        if (!look->enabled()) continue;
        const engine::Transform& t = o.transform;
        for (const engine::LookPart& part : look->parts)
            if (part.shape == engine::LookShape::Strip)
                out.strips.push_back({ChildPositions(o), part.size.x * t.lossyScale().x, part.offset.y, part.DrawColor(),
                                      part.material != nullptr,
                                      part.material ? part.material->offsetX + part.material->offsetY : 0});

        const engine::Scatter* scatter = found.scatter;
        if (scatter && scatter->enabled()) {
            Vec3 scale = t.lossyScale();
            // The map is made from the landmarks once: it shows every copy solid.
            const bool anyFaded = !landmarksOnly && (look->fadeAlpha < 1 || !look->fadedCopies.empty());
            const std::vector<engine::ScatterPlacement>& placements = PlacementsOf(*scatter, ground);
            for (size_t i = 0; i < placements.size(); ++i) {
                const engine::ScatterPlacement& p = placements[i];
                Mat4 m = Mat4::TRS(p.position, engine::Quat::Euler(0, p.heading, 0), scale * p.scale);
                const float alpha = anyFaded ? look->CopyAlpha(i) : 1;
                const BatchMark mark = alpha < 1 ? MarkOf(out) : BatchMark{};
                for (const engine::LookPart& part : look->parts) AddPart(part, m, out);
                if (alpha < 1) FadeSince(mark, std::max(alpha, 0.0f), out);
            }
            continue;
        }
        if (landmarksOnly) continue;
        Vec3 at = t.position();
        if (look->onGround && ground) at.y = ground->HeightAt(at.x, at.z);
        Mat4 m = Mat4::TRS(at, t.rotation(), t.lossyScale());
        const bool faded = look->fadeAlpha < 1;
        const BatchMark mark = faded ? MarkOf(out) : BatchMark{};
        if (!bodies || bodies->Add(o, *look, found.animation, m, scene.time().time, cull, out) ==
                           PosedBodies::Added::NotABody)
            for (const engine::LookPart& part : look->parts) AddPart(part, m, out);
        if (faded) FadeSince(mark, std::max(look->fadeAlpha, 0.0f), out);
    }
}

}  // namespace render
