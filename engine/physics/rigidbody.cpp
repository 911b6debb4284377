#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/physics/ground.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/trigger_contacts.h"
#include "engine/reflection.h"

namespace engine {

const ClassInfo& Rigidbody::StaticInfo() {
    using R = Rigidbody;
    static const ClassInfo info = ClassBuilder<R>("Rigidbody")
                                      .field("velocity", &R::velocity)
                                      .field("angularVelocity", &R::angularVelocity)
                                      .field("mass", &R::mass)
                                      .field("drag", &R::drag)
                                      .field("angularDrag", &R::angularDrag)
                                      .field("useGravity", &R::useGravity)
                                      .field("isKinematic", &R::isKinematic)
                                      .field("constraints", &R::constraints)
                                      .method("IsFrozen", &R::IsFrozen)
                                      .method("SetFrozen", &R::SetFrozen)
                                      .method("freezeRotation", &R::freezeRotation)
                                      .method("SetFreezeRotation", &R::SetFreezeRotation)
                                      .build();
    return info;
}

Rigidbody::~Rigidbody() {
    if (link_.world) link_.world->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (link_.world) link_.world->Remove(*this);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: velocity += force * InverseMass(); break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration: angularAcceleration_ += torque; break;
        case ForceMode::Impulse: angularVelocity += torque * InverseMass(); break;
        case ForceMode::VelocityChange: angularVelocity += torque; break;
    }
}

void Rigidbody::SetFrozen(int flags, bool frozen) {
    constraints = frozen ? constraints | flags : constraints & ~flags;
}

void Rigidbody::Advance(float dt, Vec3 gravity, const GroundHeightField* ground, TriggerContacts* contacts,
                        HeightMemo* memo) {
    Vec3 push = force_ * InverseMass() + acceleration_;
    Vec3 twist = torque_ * InverseMass() + angularAcceleration_;
    force_ = acceleration_ = torque_ = angularAcceleration_ = Vec3{};
    if (isKinematic || !isActiveAndEnabled()) return;

    if (useGravity) push += gravity;
    velocity += push * dt;
    angularVelocity += twist * dt;
    velocity = velocity * (1 / (1 + std::max(drag, 0.0f) * dt));
    angularVelocity = angularVelocity * (1 / (1 + std::max(angularDrag, 0.0f) * dt));
    ApplyConstraints();
    Move(dt);
    bool rests = ground && !IsFrozen(RigidbodyConstraints::FreezePositionY);
    // Under a parent the pose is made through the parents, and a body among
    // them may still move this step: the colliders' shapes are left for the
    // contacts to make.
    if (!contacts || gameObject().parent() || colliders_.count > kSharedColliders) {
        if (rests) RestOn(*ground);
        return;
    }
    // At the top of the scene the world pose is the local one, and resting
    // moves the object only in height: each collider's shape is turned and
    // scaled once, then placed for the ground and again for the contacts.
    const Transform& t = transform();
    Around around[kSharedColliders];
    for (uint32_t i = 0; i < colliders_.count; ++i)
        around[i].shape = colliders_[i]->ShapeAround(t.localRotation, t.localScale);
    if (rests) RestOn(*ground, around, memo);
    for (uint32_t i = 0; i < colliders_.count; ++i) {
        WorldShape placed = around[i].shape;
        placed.center = t.localPosition + placed.center;
        contacts->Share(*colliders_[i], placed);
    }
}

void Rigidbody::ApplyConstraints() {
    using C = RigidbodyConstraints;
    if (constraints & C::FreezePositionX) velocity.x = 0;
    if (constraints & C::FreezePositionY) velocity.y = 0;
    if (constraints & C::FreezePositionZ) velocity.z = 0;
    if (constraints & C::FreezeRotationX) angularVelocity.x = 0;
    if (constraints & C::FreezeRotationY) angularVelocity.y = 0;
    if (constraints & C::FreezeRotationZ) angularVelocity.z = 0;
}

void Rigidbody::Move(float dt) {
    Transform& t = transform();
    float speed = angularVelocity.Length();
    if (!gameObject().parent()) {
        // At the top of the scene the world pose is the local one: what
        // SetPosition and SetRotation would store, without their calls.
        if (!(velocity == Vec3{})) t.localPosition = t.localPosition + velocity * dt;
        if (speed > 0) t.localRotation = (Quat::AngleAxis(speed * dt, angularVelocity / speed) * t.localRotation).Normalized();
        return;
    }
    if (!(velocity == Vec3{})) t.SetPosition(t.position() + velocity * dt);
    if (speed > 0) t.SetRotation(Quat::AngleAxis(speed * dt, angularVelocity / speed) * t.rotation());
}

// Puts the lowest point of the body's solid colliders on the ground, straight
// below or above its origin, and takes away the speed that pushed it down:
// the ground does not bounce.
void Rigidbody::RestOn(const GroundHeightField& ground) {
    Transform& t = transform();
    Vec3 p = t.position();
    float below = p.y - LowestSolidPoint(p.y);
    float rest = ground.HeightAt(p.x, p.z) + below;
    if (!(p.y < rest)) return;
    p.y = rest;
    t.SetPosition(p);
    if (velocity.y < 0) velocity.y = 0;
}

// The body's own solid colliders; triggers are feelers, not feet. Without any,
// its origin is what rests on the ground.
float Rigidbody::LowestSolidPoint(float fallback) const {
    bool any = false;
    float lowest = fallback;
    for (uint32_t i = 0; i < colliders_.count; ++i) {
        const Collider* collider = colliders_[i];
        if (collider->isTrigger || !collider->enabled()) continue;
        float bottom = collider->worldShape().Bounds().min.y;
        lowest = any ? std::min(lowest, bottom) : bottom;
        any = true;
    }
    return lowest;
}

void Rigidbody::RestOn(const GroundHeightField& ground, const Around* around, HeightMemo* memo) {
    Transform& t = transform();
    Vec3 p = t.localPosition;
    float below = p.y - LowestSolidPoint(p, around);
    float rest = (memo ? ground.RememberedHeightAt(p.x, p.z, *memo) : ground.HeightAt(p.x, p.z)) + below;
    if (!(p.y < rest)) return;
    p.y = rest;
    t.localPosition = p;
    if (velocity.y < 0) velocity.y = 0;
}

float Rigidbody::LowestSolidPoint(Vec3 at, const Around* around) const {
    bool any = false;
    float lowest = at.y;
    for (uint32_t i = 0; i < colliders_.count; ++i) {
        const Collider* collider = colliders_[i];
        if (collider->isTrigger || !collider->enabled()) continue;
        WorldShape placed = around[i].shape;
        placed.center = at + placed.center;
        float bottom = placed.Bounds().min.y;
        lowest = any ? std::min(lowest, bottom) : bottom;
        any = true;
    }
    return lowest;
}

void Rigidbody::PrefetchNeighbours() const {
    __builtin_prefetch(&gameObject().transform);
    for (uint32_t i = 0; i < colliders_.count && i < OwnColliders::kInline; ++i) {
        const char* c = reinterpret_cast<const char*>(colliders_.first[i]);
        __builtin_prefetch(c);
        __builtin_prefetch(c + 64);
    }
}

void Rigidbody::OwnColliders::Add(const Collider* c) {
    if (count >= kInline) {
        if (!more) more = std::make_unique<std::vector<const Collider*>>();
        more->push_back(c);
    } else {
        first[count] = c;
    }
    ++count;
}

void Rigidbody::OnComponentAdded(Component& added) {
    if (&added == this) {
        // Just put on its object: the colliders already there, in order.
        colliders_.count = 0;
        if (colliders_.more) colliders_.more->clear();
        for (const auto& c : gameObject().components())
            if (auto* collider = dynamic_cast<const Collider*>(c.get())) colliders_.Add(collider);
    } else if (auto* collider = dynamic_cast<const Collider*>(&added)) {
        colliders_.Add(collider);
    }
}

}  // namespace engine
