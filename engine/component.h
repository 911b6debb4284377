#pragma once
// The base of every behaviour placed on a scene object. The scene calls the
// hooks; a component reaches the rest of the world through its object and the
// scene. Timed calls and timed sequences are named after the methods in the
// class's method table (see reflection.h), so content, buttons and the console
// reach the same methods by the same names.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/routine.h"
#include "engine/slab_pool.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct ClassInfo;
struct MemberKey;

class Component {
public:
    Component() { Register(); }
    // Copies the settings of a component (used when a template is instantiated);
    // the copy belongs to no object until it is added to one.
    Component(const Component& other) : enabled_(other.enabled_), updateIdle_(other.updateIdle_) { Register(); }
    Component& operator=(const Component&) = delete;
    virtual ~Component();
    // Whether a pointer still names a component that exists (see GameObject::IsLive).
    static bool IsLive(const Component* component);

    virtual const ClassInfo& Info() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    // Switching on runs the enable step and switching off the disable step, when
    // the object is active; switching off also stops the component's sequences.
    void SetEnabled(bool on);
    // Read for every component in every update list and physics step, so it
    // is kept as a flag: switched on, on an object that is active with all
    // its parents and not destroyed. Refreshed whenever one of those changes.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    // Told, on each component of an object, the new one included, that a
    // component was added to the object (components are never taken off a
    // living object), so that one keeping its neighbours need not look again.
    virtual void OnComponentAdded(Component&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Timed calls of methods in this class's method table.
    template <class C>
    void Invoke(void (C::*method)(), float delay) {
        InvokeByName(MethodName(method), delay);
    }
    template <class C>
    void InvokeRepeating(void (C::*method)(), float delay, float period) {
        InvokeRepeatingByName(MethodName(method), delay, period);
    }
    template <class C>
    void CancelInvoke(void (C::*method)()) {
        CancelInvokeByName(MethodName(method));
    }
    template <class C>
    bool IsInvoking(void (C::*method)()) const {
        return IsInvokingByName(MethodName(method));
    }
    void CancelInvoke();
    bool IsInvoking() const;

    // Timed sequences of routines in this class's method table.
    template <class C, class... P, class... A>
    void StartCoroutine(Routine (C::*routine)(P...), A&&... args) {
        const std::string& name = MethodName(routine);
        StartCoroutineNamed(name, (static_cast<C*>(this)->*routine)(std::forward<A>(args)...));
    }
    template <class C, class... P>
    void StopCoroutine(Routine (C::*routine)(P...)) {
        StopCoroutineByName(MethodName(routine));
    }
    template <class C, class... P>
    bool IsRunning(Routine (C::*routine)(P...)) const {
        return IsRunningByName(MethodName(routine));
    }
    void StopAllCoroutines();

    // By-name forms, for names that come from content (buttons, tween
    // completions) or from the console.
    void InvokeByName(const std::string& name, float delay);
    void InvokeRepeatingByName(const std::string& name, float delay, float period);
    void CancelInvokeByName(const std::string& name);
    bool IsInvokingByName(const std::string& name) const;
    void StartCoroutineNamed(const std::string& name, Routine routine);
    void StopCoroutineByName(const std::string& name);
    bool IsRunningByName(const std::string& name) const;
    // Calls a method of the table that takes no arguments; false if there is none.
    bool SendMessage(const std::string& name);

    // Internal state kept by the object and the scene.
    struct SceneState {
        bool awake = false;
        bool started = false;
        bool pendingStart = false;
        // Its enable step has run and its disable step has not run since.
        bool live = false;
        int updateSlot = -1, lateSlot = -1, fixedSlot = -1;
        uint64_t serial = 0;
    };
    SceneState& sceneState() { return state_; }
    bool updateIdle() const { return updateIdle_; }

protected:
    // Says whether Update has nothing to do as things stand, so the frame
    // may pass over it without reading the component at all. Only for an
    // Update that does nothing in that state: a component marks itself idle
    // from its Update when it finds nothing to do, and busy again from
    // whatever gives it work, before that work would be looked at.
    void SetUpdateIdle(bool idle);

private:
    friend class GameObject;
    friend class Scene;
    void Register();
    void RefreshActiveAndEnabled();

    template <class P>
    const std::string& MethodName(P member) const;
    const std::string& MethodNameOf(const MemberKey& key) const;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    // Busy until it says otherwise: an Update not known to be idle runs.
    bool updateIdle_ = false;
    SceneState state_;
};

// Gives a component class its table and its copy. T must declare
// `static const ClassInfo& StaticInfo();`.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    const ClassInfo& Info() const override { return T::StaticInfo(); }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    // A crowd's components of one class lie together (see slab_pool.h).
    static void* operator new(std::size_t n) { return PooledNew<T>(n); }
    static void operator delete(void* p, std::size_t n) { PooledDelete<T>(p, n); }
};

}  // namespace engine

#include "engine/member_key.h"

namespace engine {
template <class P>
const std::string& Component::MethodName(P member) const {
    return MethodNameOf(KeyOf(member));
}
}  // namespace engine
