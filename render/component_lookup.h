#pragma once
// The drawing's own component lookup: the same answers as
// GameObject::GetComponent and Scene::FindComponent, found without a
// dynamic_cast per component. The frame reads every object of the scene
// several times over (the camera and lights, the looks, the particles, the
// HUD's widgets): a crowd of 500 is some 4,000 objects and 11,000
// components, and the casts, which compare class names, were a sixth of the
// main thread's time.
//
// Whether a component is a T depends only on its class, so that is cast once
// per class and kept, keyed by the class's type_info. Only the drawing calls
// these, on one thread.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace render {

// Slots of the small table each class's answers are kept in first: a few
// dozen component classes fill it sparsely, and a lookup there is one load
// where the map is a hash and a chain (the frame asks some 100,000 times).
constexpr size_t kKnownClassSlots = 256;

template <class T>
bool IsA(const engine::Component& c) {
    struct Slot {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    static Slot slots[kKnownClassSlots];
    static std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(c);
    // type_info objects are at least pointer-aligned: the low bits say nothing.
    Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) / alignof(std::type_info)) % kKnownClassSlots];
    if (slot.type == type) return slot.is;
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<const T*>(&c) != nullptr).first;
    // Two classes sharing a slot take turns in it; the map keeps both.
    slot = {type, it->second};
    return it->second;
}

template <class T>
T* ComponentIn(const engine::GameObject& object) {
    for (const auto& c : object.components())
        if (IsA<T>(*c)) return static_cast<T*>(c.get());
    return nullptr;
}

// The first live object's, in the scene's order.
template <class T>
T* SceneComponentIn(const engine::Scene& scene) {
    for (const auto& o : scene.objects())
        if (!o->destroyed())
            if (T* t = ComponentIn<T>(*o)) return t;
    return nullptr;
}

}  // namespace render
