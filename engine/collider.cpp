#include "engine/collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/reflection.h"

namespace engine {

namespace {

float Axis(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

Vec3 UnitAxis(int i) { return i == 0 ? Vec3{1, 0, 0} : i == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1}; }

Vec3 AbsScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

void Append(std::vector<float>& out, Vec3 v) { out.insert(out.end(), {v.x, v.y, v.z}); }

}  // namespace

const ClassInfo& Collider::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Collider>("Collider")
                                      .field("isTrigger", &Collider::isTrigger)
                                      .field("center", &Collider::center)
                                      .field("layer", &Collider::layer)
                                      .field("collidesWith", &Collider::collidesWith)
                                      .build();
    return info;
}

Collider::~Collider() {
    // The scene tears down without running disable steps.
    if (link_.world) link_.world->Remove(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Add(*this);
}

void Collider::OnDisable() {
    if (link_.world) link_.world->Remove(*this);
}

bool Collider::SameShapeInputs(const std::vector<float>& inputs) const {
    // Compared in place, level by level, bit for bit: most colliders asked
    // have not moved, and the answer comes without building the list anew.
    // Each comparison is of a length known here, so it needs no call.
    const float* kept = inputs.data();
    const float* end = kept + inputs.size();
    auto same = [&](const float* values, auto n) {
        if (static_cast<size_t>(end - kept) < n || std::memcmp(values, kept, n * sizeof(float)) != 0) return false;
        kept += n;
        return true;
    };
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        const Transform& t = o->transform;
        const float level[] = {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.x,
                               t.localRotation.y, t.localRotation.z, t.localRotation.w, t.localScale.x,
                               t.localScale.y,    t.localScale.z};
        if (!same(level, std::integral_constant<size_t, std::size(level)>{})) return false;
    }
    const float tail[] = {-1, center.x, center.y, center.z};
    if (!same(tail, std::integral_constant<size_t, std::size(tail)>{})) return false;
    float fields[kMaxShapeFields];
    size_t count = ShapeFields(fields);
    if (static_cast<size_t>(end - kept) != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (std::memcmp(&fields[i], &kept[i], sizeof(float)) != 0) return false;
    return true;
}

const WorldShape& Collider::CachedWorldShape(Aabb& bounds, bool* changed) {
    if (!keptShape_.kept) keptShape_.kept = std::make_unique<KeptShape>();
    KeptShape& k = *keptShape_.kept;
    std::vector<float>& inputs = k.inputs;
    bool same = !inputs.empty() && SameShapeInputs(inputs);
    if (!same) {
        inputs.clear();
        for (const GameObject* o = &gameObject(); o; o = o->parent()) {
            const Transform& t = o->transform;
            Append(inputs, t.localPosition);
            inputs.insert(inputs.end(), {t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localRotation.w});
            Append(inputs, t.localScale);
        }
        // Where the object's levels end: a parent gained or lost changes the length.
        inputs.push_back(-1);
        Append(inputs, center);
        float fields[kMaxShapeFields];
        inputs.insert(inputs.end(), fields, fields + ShapeFields(fields));
        k.shape = worldShape();
        k.bounds = k.shape.Bounds();
    }
    if (changed) *changed = !same;
    bounds = k.bounds;
    return k.shape;
}

const ClassInfo& SphereCollider::StaticInfo() {
    static const ClassInfo info =
        ClassBuilder<SphereCollider>("SphereCollider", &Collider::StaticInfo()).field("radius", &SphereCollider::radius).build();
    return info;
}

WorldShape SphereCollider::ShapeAround(Quat rotation, Vec3 scale) const {
    Vec3 s = AbsScale(scale);
    WorldShape w;
    w.kind = ShapeKind::Sphere;
    w.center = rotation * Vec3::Scale(scale, center);
    w.radius = radius * std::max({s.x, s.y, s.z});
    return w;
}

size_t SphereCollider::ShapeFields(float* out) const {
    out[0] = radius;
    return 1;
}

const ClassInfo& CapsuleCollider::StaticInfo() {
    static const ClassInfo info = ClassBuilder<CapsuleCollider>("CapsuleCollider", &Collider::StaticInfo())
                                      .field("radius", &CapsuleCollider::radius)
                                      .field("height", &CapsuleCollider::height)
                                      .field("direction", &CapsuleCollider::direction)
                                      .build();
    return info;
}

WorldShape CapsuleCollider::ShapeAround(Quat rotation, Vec3 scale) const {
    Vec3 s = AbsScale(scale);
    int axis = std::clamp(direction, 0, 2);
    float across = std::max(Axis(s, (axis + 1) % 3), Axis(s, (axis + 2) % 3));
    WorldShape w;
    w.kind = ShapeKind::Capsule;
    w.center = rotation * Vec3::Scale(scale, center);
    w.radius = radius * across;
    float halfCore = std::max(0.0f, 0.5f * height * Axis(s, axis) - w.radius);
    w.halfSegment = rotation * UnitAxis(axis) * halfCore;
    return w;
}

size_t CapsuleCollider::ShapeFields(float* out) const {
    out[0] = radius;
    out[1] = height;
    out[2] = static_cast<float>(direction);
    return 3;
}

const ClassInfo& BoxCollider::StaticInfo() {
    static const ClassInfo info =
        ClassBuilder<BoxCollider>("BoxCollider", &Collider::StaticInfo()).field("size", &BoxCollider::size).build();
    return info;
}

WorldShape BoxCollider::ShapeAround(Quat rotation, Vec3 scale) const {
    Vec3 s = AbsScale(scale);
    Quat q = rotation;
    WorldShape w;
    w.kind = ShapeKind::Box;
    w.center = rotation * Vec3::Scale(scale, center);
    for (int i = 0; i < 3; ++i) w.axes[i] = q * UnitAxis(i);
    w.halfSize = Vec3{std::fabs(size.x) * s.x, std::fabs(size.y) * s.y, std::fabs(size.z) * s.z} * 0.5f;
    return w;
}

size_t BoxCollider::ShapeFields(float* out) const {
    out[0] = size.x;
    out[1] = size.y;
    out[2] = size.z;
    return 3;
}

}  // namespace engine
