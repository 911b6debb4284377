#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/physics/ground.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefetch.h"

namespace engine {

PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* b : bodies_) b->physicsLink().Clear();
    for (GroundHeightField* g : grounds_) g->physicsLink().Clear();
    // The colliders are signed off by contacts_ as it goes.
}

PhysicsWorld* PhysicsWorld::Of(Scene& scene) { return dynamic_cast<PhysicsWorld*>(scene.physics()); }

void PhysicsWorld::Attach(Scene& scene) {
    scene.SetPhysics(this);
    for (const auto& object : scene.objects())
        for (const auto& c : object->components()) {
            // Only components whose enable step has run; the rest sign up
            // when theirs does.
            if (!c->sceneState().live || !c->isActiveAndEnabled()) continue;
            if (auto* collider = dynamic_cast<Collider*>(c.get())) Add(*collider);
            else if (auto* body = dynamic_cast<Rigidbody*>(c.get())) Add(*body);
            else if (auto* g = dynamic_cast<GroundHeightField*>(c.get())) Add(*g);
        }
}

void PhysicsWorld::Step(float dt) {
    // Moving bodies runs no game code, so the list holds still meanwhile.
    const GroundHeightField* g = ground();
    // The bodies lie all over the heap: the ones a few places ahead, and
    // the objects they move, are asked for while this one moves.
    constexpr size_t kAhead = 16, kOwnerAhead = 8;
    bool ask = bodies_.size() >= kPrefetchFrom;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (ask && i + kAhead < bodies_.size()) bodies_[i + kAhead]->Prefetch();
        if (ask && i + kOwnerAhead < bodies_.size()) bodies_[i + kOwnerAhead]->PrefetchNeighbours();
        bodies_[i]->Advance(dt, gravity, g, &contacts_, &heightMemos_[i]);
    }
    contacts_.Update(cellSize);
}

void PhysicsWorld::Add(Collider& collider) {
    if (!collider.physicsLink().world) contacts_.Add(collider, *this);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.physicsLink().world == this) contacts_.Remove(collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    PhysicsLink& link = body.physicsLink();
    if (link.world) return;
    link.world = this;
    link.slot = static_cast<uint32_t>(bodies_.size());
    bodies_.push_back(&body);
    heightMemos_.emplace_back();
}

void PhysicsWorld::Remove(Rigidbody& body) {
    PhysicsLink& link = body.physicsLink();
    if (link.world != this) return;
    // The last body fills the gap; the order of bodies changes nothing.
    Rigidbody* last = bodies_.back();
    bodies_[link.slot] = last;
    heightMemos_[link.slot] = heightMemos_.back();
    last->physicsLink().slot = link.slot;
    bodies_.pop_back();
    heightMemos_.pop_back();
    link.Clear();
}

void PhysicsWorld::Add(GroundHeightField& ground) {
    PhysicsLink& link = ground.physicsLink();
    if (link.world) return;
    link.world = this;
    grounds_.push_back(&ground);
}

void PhysicsWorld::Remove(GroundHeightField& ground) {
    PhysicsLink& link = ground.physicsLink();
    if (link.world != this) return;
    grounds_.erase(std::remove(grounds_.begin(), grounds_.end(), &ground), grounds_.end());
    link.Clear();
}

// The disable steps sign everything off before the scene calls these; they
// catch a collider whose disable step was overridden without calling ours.
void PhysicsWorld::ObjectActivationChanged(GameObject& object, bool nowActive) {
    if (nowActive) return;
    for (const auto& c : object.components()) Forget(*c);
}

void PhysicsWorld::ComponentRemoved(Component& component) { Forget(component); }

void PhysicsWorld::Forget(Component& component) {
    if (auto* collider = dynamic_cast<Collider*>(&component)) Remove(*collider);
    else if (auto* body = dynamic_cast<Rigidbody*>(&component)) Remove(*body);
    else if (auto* g = dynamic_cast<GroundHeightField*>(&component)) Remove(*g);
}

}  // namespace engine
