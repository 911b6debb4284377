/*
 * Gives colliders their reflection tables and turns their fields and their object's pose into
 * world shapes. Enabling signs a collider up with the scene's physics world, and disabling or
 * destroying it takes it out through the link it holds. CachedWorldShape in the header compares
 * the kept record with the present state and calls KeepShape on a difference; that records the
 * inputs, then builds the shape through worldShape and the class's ShapeAround. ShapeFields must
 * therefore report whatever ShapeAround reads besides the pose and the centre.
 */
#include "engine/collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/reflection.h"

namespace engine {

namespace {

float Axis(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

Vec3 UnitAxis(int i) { return i == 0 ? Vec3{1, 0, 0} : i == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1}; }

Vec3 AbsScale(Vec3 s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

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

// The derived part is already gone here, so ShapeAround and ShapeFields can no longer be called on
// this collider during the removal.
Collider::~Collider() {
    // The scene tears down without running disable steps.
    if (link_.world) link_.world->Remove(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Add(*this);
}

// Goes by the link, not the scene, so a collider that was never signed up passes through
// untouched.
void Collider::OnDisable() {
    if (link_.world) link_.world->Remove(*this);
}

const Collider::KeptShape& Collider::KeepShape() {
    if (!keptShape_.kept) keptShape_.kept = std::make_unique<KeptShape>();
    KeptShape& k = *keptShape_.kept;
    k.levels = 0;
    k.more.clear();
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        const Transform& t = o->transform;
        KeptLevel level{t.localPosition, t.localRotation, t.localScale};
        // An object with two parents fills first[0] with itself, first[1] with its parent and
        // more[0] with the topmost, and levels ends at 3. SameShapeInputs walks the chain in this
        // same order.
        if (k.levels < KeptShape::kInlineLevels) k.first[k.levels] = level;
        else k.more.push_back(level);
        ++k.levels;
    }
    k.center = center;
    std::fill(std::begin(k.fields), std::end(k.fields), 0.0f);
    k.fieldCount = ShapeFields(k.fields);
    k.shape = worldShape();
    k.bounds = k.shape.Bounds();
    return k;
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
    // The offset takes the signed scale, so a mirrored object mirrors its centre, while the radius
    // takes absolute values: radius 0.5 under scale (1, -3, 2) gives 1.5.
    w.center = rotation * Vec3::Scale(scale, center);
    w.radius = radius * std::max({s.x, s.y, s.z});
    return w;
}

// The centre is left out because KeepShape and SameShapeInputs handle it themselves. A new field
// that alters the shape must be added here, within kMaxShapeFields, or changing it would leave the
// old shape in use.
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
    // A direction outside 0 to 2 takes the nearest axis, so the remainders below pick the two
    // other axes.
    int axis = std::clamp(direction, 0, 2);
    float across = std::max(Axis(s, (axis + 1) % 3), Axis(s, (axis + 2) % 3));
    WorldShape w;
    w.kind = ShapeKind::Capsule;
    w.center = rotation * Vec3::Scale(scale, center);
    w.radius = radius * across;
    // Half the distance between the cap centres. At scale 1, height 2 and radius 0.5 leave 0.5;
    // height 0.5 would give -0.25, so it becomes 0 and the capsule is a sphere of radius 0.5.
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
    // The axes stay free of scale; the lengths are held in halfSize alone. Size 2 under scale -3
    // gives a half size of 3.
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
