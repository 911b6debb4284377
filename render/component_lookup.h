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
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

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

// A walk over the scene's objects reads, for each, the object, its list of
// components and each component (whose class says what it is): four
// thousand objects and eleven thousand components for a crowd of 500, each
// in a heap block of its own, and every one a wait for memory when read in
// turn. Called at each object of such a walk, this asks memory for those a
// few objects ahead, a step at a time: the object, then (once the object is
// there) its list, then (once the list is there) its components.
inline void PrefetchObjectsAhead(const std::vector<std::unique_ptr<engine::GameObject>>& objects, size_t at) {
    // Far enough ahead that each step's reads arrive before the walk needs
    // them, near enough that they are still in the cache when it does.
    constexpr size_t kObjectAhead = 12, kListAhead = 8, kComponentsAhead = 4;
    const size_t count = objects.size();
    if (at + kObjectAhead < count) {
        const engine::GameObject* o = objects[at + kObjectAhead].get();
        __builtin_prefetch(o);
        __builtin_prefetch(&o->components());
    }
    if (at + kListAhead < count) {
        const auto& list = objects[at + kListAhead]->components();
        if (!list.empty()) __builtin_prefetch(list.data());
    }
    if (at + kComponentsAhead < count)
        for (const auto& c : objects[at + kComponentsAhead]->components()) __builtin_prefetch(c.get());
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
