#include "engine/collider.h"

#include "engine/reflection.h"

namespace engine {

const ClassInfo& Collider::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Collider>("Collider")
                                      .field("isTrigger", &Collider::isTrigger)
                                      .field("center", &Collider::center)
                                      .build();
    return info;
}

const ClassInfo& SphereCollider::StaticInfo() {
    static const ClassInfo info =
        ClassBuilder<SphereCollider>("SphereCollider", &Collider::StaticInfo()).field("radius", &SphereCollider::radius).build();
    return info;
}

const ClassInfo& CapsuleCollider::StaticInfo() {
    static const ClassInfo info = ClassBuilder<CapsuleCollider>("CapsuleCollider", &Collider::StaticInfo())
                                      .field("radius", &CapsuleCollider::radius)
                                      .field("height", &CapsuleCollider::height)
                                      .field("direction", &CapsuleCollider::direction)
                                      .build();
    return info;
}

const ClassInfo& BoxCollider::StaticInfo() {
    static const ClassInfo info =
        ClassBuilder<BoxCollider>("BoxCollider", &Collider::StaticInfo()).field("size", &BoxCollider::size).build();
    return info;
}

}  // namespace engine
