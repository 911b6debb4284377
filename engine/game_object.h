#pragma once
// Scene objects: a name, a tag, an active flag, a place in the hierarchy, a
// transform and components. The scene owns every object.

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/slab_pool.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
    // Scale in the world, ignoring any rotation between the levels.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    // Where the object is in the world, all at once: one walk up the parents
    // instead of one per getter (and one per level inside each).
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        Vec3 TransformPoint(Vec3 local) const { return position + rotation * Vec3::Scale(scale, local); }
    };
    Pose WorldPose() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    void Rotate(Vec3 eulerDegrees) { localRotation = (localRotation * Quat::Euler(eulerDegrees)).Normalized(); }
    void RotateAround(Vec3 worldAxis, float degrees);

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

private:
    GameObject& owner_;
};

class Scene;

// Every body, collider and behaviour reads an object's transform, its parent
// and its scene each step: those come first, in one cache line of their own,
// and the flags and lists in the next, so a crowd's objects cost one or two
// reads from memory apiece, not one per field.
class alignas(64) GameObject {
public:
    Transform transform{*this};

private:
    GameObject* parent_ = nullptr;
    Scene& scene_;
    bool isTemplate_;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<GameObject*> children_;
    std::shared_ptr<GameObject*> handle_;

public:
    GameObject(Scene& scene, std::string name, bool isTemplate);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // From a pool of their own, like components: a crowd's objects lie
    // together, on few pages.
    static void* operator new(std::size_t n) { return PooledNew<GameObject>(n); }
    static void operator delete(void* p, std::size_t n) { PooledDelete<GameObject>(p, n); }

    std::string name;
    std::string tag;

    Scene& scene() const { return scene_; }
    bool isTemplate() const { return isTemplate_; }
    bool destroyed() const { return destroyed_; }

    bool activeSelf() const { return active_; }
    // Active itself and every parent too; kept as a flag, refreshed down the
    // tree whenever an object's own flag or its parent changes.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsDescendantOf(const GameObject& ancestor) const;
    GameObject* FindChild(const std::string& childName) const;

    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    Component* GetComponentByName(const std::string& className) const;

    // Calls the named method on the first component whose class table has it
    // without arguments (or, in the second form, taking one float). False,
    // with a log line, when none has it.
    bool SendMessage(const std::string& method);
    bool SendMessage(const std::string& method, float value);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Whether a pointer still names an object that exists: references are
    // plain pointers, and reading one for display must not touch freed memory.
    static bool IsLive(const GameObject* object);

    // A cell that reads this object until it is destroyed and null after.
    const std::shared_ptr<GameObject*>& handleCell() const { return handle_; }

private:
    friend class Scene;
    void ActivationChanged(bool nowActive);
    // Brings the kept flags of this object, its components and everything
    // below it in line with the active flags and the parents.
    void RefreshActiveInHierarchy();
    // The kept flags of this object's components, after it was destroyed or
    // its flag changed.
    void RefreshComponents();
};

// A reference to an object that reads null once the object is destroyed; for
// places that ask "if it still exists".
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(GameObject* object) : cell_(object ? object->handleCell() : nullptr) {}
    GameObject* get() const { return cell_ ? *cell_ : nullptr; }
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Asks memory for the cell and, when given its address, the object; a
    // walk over many handles does this a few places ahead.
    void Prefetch(const GameObject* object) const {
        __builtin_prefetch(cell_.get());
        if (object) {
            __builtin_prefetch(object);
            __builtin_prefetch(reinterpret_cast<const char*>(object) + 64);
        }
    }
    friend bool operator==(const ObjectHandle& handle, const GameObject* object) { return handle.get() == object; }
    friend bool operator==(const ObjectHandle& handle, std::nullptr_t) { return handle.get() == nullptr; }

private:
    std::shared_ptr<GameObject*> cell_;
};

}  // namespace engine
