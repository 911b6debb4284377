#pragma once
// Where a collider, body or ground is signed up with a physics world. A copy
// (a template being instantiated) starts signed off: the copy signs itself up
// when its own enable step runs.

#include <cstdint>

namespace engine {

class PhysicsWorld;

struct PhysicsLink {
    PhysicsWorld* world = nullptr;
    uint32_t slot = 0;

    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) = delete;
    void Clear() {
        world = nullptr;
        slot = 0;
    }
};

}  // namespace engine
