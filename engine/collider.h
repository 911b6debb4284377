#pragma once
// Collision shapes on objects: solid or trigger, switched on and off through
// the component's enabled flag. The physics step finds their contacts.

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Collider : public Component {
public:
    static const ClassInfo& StaticInfo();
    bool isTrigger = false;
    Vec3 center{};
};

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
public:
    static const ClassInfo& StaticInfo();
    float radius = 0.5f;
};

class CapsuleCollider : public ComponentOf<CapsuleCollider, Collider> {
public:
    static const ClassInfo& StaticInfo();
    float radius = 0.5f;
    float height = 2;
    // 0 = X, 1 = Y, 2 = Z.
    int direction = 1;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    static const ClassInfo& StaticInfo();
    Vec3 size{1, 1, 1};
};

}  // namespace engine
