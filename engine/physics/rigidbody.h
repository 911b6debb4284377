#pragma once
// A body the physics step moves: velocity, spin, mass, drag, gravity, and
// constraints that hold axes still. A kinematic body is left where its owner
// puts it. Bodies rest on the ground but do not collide with each other.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/physics_link.h"
#include "engine/physics/shape.h"

namespace engine {

class Collider;
class GroundHeightField;
struct HeightMemo;
class TriggerContacts;

enum class ForceMode {
    Force,           // newtons: collected, and applied over the next step divided by the mass
    Acceleration,    // collected, and applied over the next step as it is
    Impulse,         // applied at once, divided by the mass
    VelocityChange,  // applied at once as it is
};

// Bits of Rigidbody::constraints.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 1 << 0;
    static constexpr int FreezePositionY = 1 << 1;
    static constexpr int FreezePositionZ = 1 << 2;
    static constexpr int FreezeRotationX = 1 << 3;
    static constexpr int FreezeRotationY = 1 << 4;
    static constexpr int FreezeRotationZ = 1 << 5;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

// Every field below is read by each physics step: aligned, they take three
// cache lines, not four.
class alignas(64) Rigidbody : public ComponentOf<Rigidbody> {
public:
    static const ClassInfo& StaticInfo();
    ~Rigidbody() override;

    Vec3 velocity{};
    // Degrees per second about the world axes.
    Vec3 angularVelocity{};
    // At 0 or below the body cannot be pushed by forces or impulses.
    float mass = 1;
    // Damping per second: each step multiplies the velocity by 1 / (1 + drag dt).
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // RigidbodyConstraints bits. A frozen position axis keeps its value, the
    // ground included; a frozen rotation axis gets no spin.
    int constraints = RigidbodyConstraints::None;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // The body turns like a unit ball: a torque of T in Force mode adds
    // T / mass degrees per second, per second.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    // True when every bit of `flags` is set.
    bool IsFrozen(int flags) const { return (constraints & flags) == flags; }
    void SetFrozen(int flags, bool frozen);
    bool freezeRotation() const { return IsFrozen(RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool frozen) { SetFrozen(RigidbodyConstraints::FreezeRotation, frozen); }

    // One physics step: gravity, collected forces and drag, the constraints,
    // the motion, then the ground under it. Given `contacts`, a body at the
    // top of the scene hands them the world shapes of its object's colliders
    // where the step leaves them, made once for both the ground and the
    // contacts.
    // `memo`, when given, keeps the ground's height under the body from one
    // step to the next.
    void Advance(float dt, Vec3 gravity, const GroundHeightField* ground, TriggerContacts* contacts = nullptr,
                 HeightMemo* memo = nullptr);

    void OnEnable() override;
    void OnDisable() override;
    void OnComponentAdded(Component& added) override;

    // Ask memory for what a step reads: the body itself, then (a few bodies
    // later, once the body is at hand) its object and its colliders.
    void Prefetch() const {
        for (size_t line = 0; line < sizeof(Rigidbody); line += 64) __builtin_prefetch(reinterpret_cast<const char*>(this) + line);
    }
    void PrefetchNeighbours() const;

    PhysicsLink& physicsLink() { return link_; }

private:
    // A body hands the contacts its colliders' shapes when it has at most
    // this many (every body in the game has one); the shapes are made on the
    // stack.
    static constexpr uint32_t kSharedColliders = 4;

    float InverseMass() const { return mass > 0 ? 1 / mass : 0; }
    void ApplyConstraints();
    void Move(float dt);
    void RestOn(const GroundHeightField& ground);
    float LowestSolidPoint(float fallback) const;
    // A collider's shape turned and scaled (ShapeAround) but not yet placed,
    // made on the stack without first filling in the default fields that
    // ShapeAround overwrites: the body has one collider, not kSharedColliders.
    union Around {
        WorldShape shape;
        Around() {}
    };
    // The same for a body at the top of the scene, from its colliders' shapes
    // turned and scaled but not yet placed.
    void RestOn(const GroundHeightField& ground, const Around* around, HeightMemo* memo);
    float LowestSolidPoint(Vec3 at, const Around* around) const;

    // The colliders on the body's own object, in the object's order, kept up
    // as the object gains components (it never loses one while it lives).
    // The first few are held in the body itself, so a step reads no other
    // block for them. A copy starts empty: it finds its own when it is added
    // to its object.
    struct OwnColliders {
        static constexpr uint32_t kInline = 2;
        const Collider* first[kInline] = {};
        uint32_t count = 0;
        std::unique_ptr<std::vector<const Collider*>> more;
        OwnColliders() = default;
        OwnColliders(const OwnColliders&) {}
        OwnColliders& operator=(const OwnColliders&) = delete;
        void Add(const Collider* c);
        const Collider* operator[](uint32_t i) const { return i < kInline ? first[i] : (*more)[i - kInline]; }
    };

    Vec3 force_{}, acceleration_{}, torque_{}, angularAcceleration_{};
    OwnColliders colliders_;
    PhysicsLink link_;
};

}  // namespace engine
