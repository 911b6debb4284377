#pragma once
// The physics step the scene runs: moves the bodies, rests them on the ground,
// then finds and reports trigger contacts. Colliders, bodies and grounds sign
// themselves up while they are switched on, so a step touches only them.
//
// Unless the scene adopts it, the scene holds a plain pointer to its world:
// let the world outlive the scene, or detach it (scene.SetPhysics(nullptr))
// before it goes.

#include <cstddef>
#include <vector>

#include "engine/math.h"
#include "engine/physics/ground.h"
#include "engine/physics/trigger_contacts.h"
#include "engine/scene.h"

namespace engine {

class Collider;
class GroundHeightField;
class Rigidbody;

class PhysicsWorld final : public PhysicsStep {
public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // Plugs into the scene and signs up whatever is already switched on there,
    // so it may come before or after the scene wakes.
    void Attach(Scene& scene);
    // The scene's physics world, if it has one of this kind.
    static PhysicsWorld* Of(Scene& scene);

    Vec3 gravity{0, -9.81f, 0};
    // Side of a contact-grid cell, in world units: about as wide as an
    // animal's perimeter, so most triggers cover one to four cells and most
    // movers one; the long walls and river reaches go on the short list.
    float cellSize = 16;

    void Step(float dt) override;
    void ObjectActivationChanged(GameObject& object, bool nowActive) override;
    void ComponentRemoved(Component& component) override;

    // The ground most recently switched on, or none.
    const GroundHeightField* ground() const { return grounds_.empty() ? nullptr : grounds_.back(); }
    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return contacts_.colliderCount(); }
    size_t contactCount() const { return contacts_.contactCount(); }

    // Sign-up, from the components' enable and disable steps.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(GroundHeightField& ground);
    void Remove(GroundHeightField& ground);

private:
    // Signs off whatever the safety nets find still signed up.
    void Forget(Component& component);

    std::vector<Rigidbody*> bodies_;
    // By body, in the bodies' order: the ground's height each was last given.
    std::vector<HeightMemo> heightMemos_;
    std::vector<GroundHeightField*> grounds_;
    TriggerContacts contacts_;
};

}  // namespace engine
