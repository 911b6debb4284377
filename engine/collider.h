#pragma once
// Collision shapes on objects: solid or trigger, switched on and off through
// the component's enabled flag. A collider signs itself up with the scene's
// physics world while it is switched on and its object is active, so the
// world never has to walk the scene; with no physics world it does nothing.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/physics/physics_link.h"
#include "engine/physics/shape.h"

namespace engine {

// Aligned, a sphere's or a capsule's fields that a step reads (the flags,
// the filter, the centre and its own sizes) take two cache lines.
class alignas(64) Collider : public Component {
public:
    static const ClassInfo& StaticInfo();
    ~Collider() override;

    bool isTrigger = false;
    // In the object's own space, so it scales and turns with the object.
    Vec3 center{};
    // The collision filter: the layer it is on (0 to 31) and a bit for each
    // layer it meets. Two colliders are looked at as a pair only when each is
    // on a layer the other meets, so a perimeter never tests the crowd it
    // ignores. Layer 0 meeting every layer leaves a collider unfiltered.
    int layer = 0;
    int collidesWith = -1;

    uint32_t layerBit() const { return layer >= 0 && layer < 32 ? uint32_t{1} << layer : 1; }
    uint32_t layerMask() const { return static_cast<uint32_t>(collidesWith); }
    bool Meets(const Collider& other) const {
        return (layerMask() & other.layerBit()) && (other.layerMask() & layerBit());
    }

    // The shape where the object's transform puts it now.
    WorldShape worldShape() const { return ShapeAt(transform().WorldPose()); }
    // The same for a collider whose object hangs from `parent`, a top-level
    // object (a perimeter, a detector): the one level composed here, with
    // the sums of Transform::WorldPose in its order, so the shape is the same
    // to the bit, without the call and the walk that look for deeper chains.
    WorldShape ShapeUnder(const Transform& parent) const {
        const Transform& own = gameObject().transform;
        Transform::Pose pose{parent.localPosition, parent.localRotation, parent.localScale};
        pose.position = pose.TransformPoint(own.localPosition);
        pose.rotation = (pose.rotation * own.localRotation).Normalized();
        pose.scale = Vec3::Scale(pose.scale, own.localScale);
        return ShapeAt(pose);
    }
    // The shape where a pose of its object would put it.
    WorldShape ShapeAt(const Transform::Pose& pose) const {
        WorldShape w = ShapeAround(pose.rotation, pose.scale);
        w.center = pose.position + w.center;
        return w;
    }
    // The shape turned and scaled as its object is, its centre still relative
    // to the object's origin: a body that moves its object only in height puts
    // it in place with one sum, exactly as ShapeAt would.
    virtual WorldShape ShapeAround(Quat rotation, Vec3 scale) const = 0;
    // The same shape and its bounding box, made again only when the object,
    // one of its parents or the collider's own fields changed since the last
    // call: the walls, the river and the zones never move, so most physics
    // steps find theirs as they were. `changed`, when given, is told whether
    // it had to be made again.
    // (Here, so that the check of a shape still as it was, which the physics
    // step makes for every still collider, is made in its own loop.)
    const WorldShape& CachedWorldShape(Aabb& bounds, bool* changed = nullptr) {
        const KeptShape* k = keptShape_.kept.get();
        bool same = k && k->levels > 0 && SameShapeInputs(*k);
        if (!same) k = &KeepShape();
        if (changed) *changed = !same;
        bounds = k->bounds;
        return k->shape;
    }

    void OnEnable() override;
    void OnDisable() override;

    PhysicsLink& physicsLink() { return link_; }
    const PhysicsLink& physicsLink() const { return link_; }

protected:
    // The fields of its own the shape is made from, at most this many.
    static constexpr size_t kMaxShapeFields = 3;
    // Writes them to `out` and says how many.
    virtual size_t ShapeFields(float* out) const = 0;

private:
    // One level of the object's chain as the kept shape was made from it: the
    // object's own local transform, then each parent's.
    struct KeptLevel {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    // The kept shape and what it was made from. Held apart from the
    // collider and made at the first ask, so that the colliders bodies carry
    // (never kept: they move every step) have their shape's own fields within
    // the first two cache lines. The first levels are held in the block
    // itself (every kept collider of the game's world has one or two), so a
    // check reads no further block. A copy keeps a copy.
    struct KeptShape {
        static constexpr size_t kInlineLevels = 2;
        KeptLevel first[kInlineLevels];
        std::vector<KeptLevel> more;
        size_t levels = 0;  // 0: not made yet
        Vec3 center;
        // Zeros past fieldCount, so all of them compare at once.
        float fields[kMaxShapeFields] = {};
        size_t fieldCount = 0;
        WorldShape shape;
        Aabb bounds;
        const KeptLevel& level(size_t i) const { return i < kInlineLevels ? first[i] : more[i - kInlineLevels]; }
    };
    // Bit for bit: a NaN kept is the same NaN, and 0 is not -0.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    // Whether the object's levels and the shape's fields are still those the
    // kept shape was made from, bit for bit. Compared in place, level by
    // level: most colliders asked have not moved, and the answer comes
    // without building anything anew. Every comparison is of a length known
    // here, so it needs no call.
    bool SameShapeInputs(const KeptShape& k) const {
        size_t i = 0;
        for (const GameObject* o = &gameObject(); o; o = o->parent(), ++i) {
            // A parent gained or lost changes the count of levels.
            if (i == k.levels) return false;
            const Transform& t = o->transform;
            const KeptLevel& level = k.level(i);
            if (!SameBits(t.localPosition, level.position) || !SameBits(t.localRotation, level.rotation) ||
                !SameBits(t.localScale, level.scale))
                return false;
        }
        if (i != k.levels || !SameBits(center, k.center)) return false;
        float fields[kMaxShapeFields] = {};
        return ShapeFields(fields) == k.fieldCount && SameBits(fields, k.fields);
    }
    // Makes the kept shape again from the collider as it is now.
    const KeptShape& KeepShape();

    PhysicsLink link_;
    struct KeptShapeBox {
        std::unique_ptr<KeptShape> kept;
        KeptShapeBox() = default;
        KeptShapeBox(const KeptShapeBox& other) : kept(other.kept ? std::make_unique<KeptShape>(*other.kept) : nullptr) {}
        KeptShapeBox& operator=(const KeptShapeBox&) = delete;
    };
    KeptShapeBox keptShape_;
};

// Scaled by the largest of the object's three scale factors, so it stays round.
class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    static const ClassInfo& StaticInfo();
    float radius = 0.5f;
    WorldShape ShapeAround(Quat rotation, Vec3 scale) const override;

protected:
    size_t ShapeFields(float* out) const override;
};

// `height` is the full length, end caps included. The radius scales with the
// larger of the two cross axes, the height with the capsule's own axis.
class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    static const ClassInfo& StaticInfo();
    float radius = 0.5f;
    float height = 2;
    // 0 = X, 1 = Y, 2 = Z.
    int direction = 1;
    WorldShape ShapeAround(Quat rotation, Vec3 scale) const override;

protected:
    size_t ShapeFields(float* out) const override;
};

// An oriented box; each side scales with its own axis.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    static const ClassInfo& StaticInfo();
    Vec3 size{1, 1, 1};
    WorldShape ShapeAround(Quat rotation, Vec3 scale) const override;

protected:
    size_t ShapeFields(float* out) const override;
};

}  // namespace engine
