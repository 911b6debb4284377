#include "engine/game_object.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/log.h"
#include "engine/reflection.h"
#include "engine/scene.h"

namespace engine {

// ---- Transform ----

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform : nullptr;
}

Transform::Pose Transform::WorldPose() const {
    // Most bodies hang at the top of the scene: their pose is their own.
    const GameObject* up = owner_.parent();
    if (!up) return {localPosition, localRotation, localScale};
    // A child of a top-level object (a body's feelers and perimeters): the
    // one level composed as the loop below composes it.
    if (!up->parent()) {
        const Transform& root = up->transform;
        Pose pose{root.localPosition, root.localRotation, root.localScale};
        pose.position = pose.TransformPoint(localPosition);
        pose.rotation = (pose.rotation * localRotation).Normalized();
        pose.scale = Vec3::Scale(pose.scale, localScale);
        return pose;
    }
    // The chain from this transform up to the root; scenes are shallow, so a
    // few levels live on the stack.
    constexpr size_t kInline = 16;
    const Transform* inlineChain[kInline];
    std::vector<const Transform*> deepChain;
    size_t depth = 0;
    for (const Transform* t = this; t; t = t->parent()) {
        if (depth < kInline) inlineChain[depth] = t;
        else {
            if (deepChain.empty()) deepChain.assign(inlineChain, inlineChain + kInline);
            deepChain.push_back(t);
        }
        ++depth;
    }
    const Transform* const* chain = deepChain.empty() ? inlineChain : deepChain.data();
    // Composed from the root down, exactly as the getters compose one level.
    const Transform& root = *chain[depth - 1];
    Pose pose{root.localPosition, root.localRotation, root.localScale};
    for (size_t i = depth - 1; i-- > 0;) {
        const Transform& t = *chain[i];
        pose.position = pose.TransformPoint(t.localPosition);
        pose.rotation = (pose.rotation * t.localRotation).Normalized();
        pose.scale = Vec3::Scale(pose.scale, t.localScale);
    }
    return pose;
}

Vec3 Transform::position() const {
    const GameObject* up = owner_.parent();
    if (!up) return localPosition;
    // A child of a top-level object: WorldPose's first step alone, without
    // the turn and scale it would make and drop.
    const Transform& root = up->transform;
    if (!up->parent()) return Pose{root.localPosition, root.localRotation, root.localScale}.TransformPoint(localPosition);
    return WorldPose().position;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    return parent() ? WorldPose().rotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    localRotation = p ? (p->rotation().Inverse() * world).Normalized() : world.Normalized();
}

Vec3 Transform::lossyScale() const {
    return parent() ? WorldPose().scale : localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return WorldPose().TransformPoint(local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Pose pose = WorldPose();
    Vec3 s = pose.scale;
    Vec3 v = pose.rotation.Inverse() * (world - pose.position);
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Transform::RotateAround(Vec3 worldAxis, float degrees) {
    SetRotation(Quat::AngleAxis(degrees, worldAxis) * rotation());
}

// ---- GameObject ----

namespace {
std::unordered_set<const GameObject*>& LiveObjects() {
    static std::unordered_set<const GameObject*> live;
    return live;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string n, bool isTemplate)
    : scene_(scene), isTemplate_(isTemplate), handle_(std::allocate_shared<GameObject*>(PoolAllocator<GameObject*>{}, this)), name(std::move(n)) {
    LiveObjects().insert(this);
}

GameObject::~GameObject() {
    *handle_ = nullptr;
    LiveObjects().erase(this);
    // Before the name and the lists, which are declared after them: a
    // component going may still read its object.
    components_.clear();
}

bool GameObject::IsLive(const GameObject* object) { return object && LiveObjects().count(object) != 0; }

void GameObject::RefreshActiveInHierarchy() {
    bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    // Below an object whose flag stays, every flag stays too.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    RefreshComponents();
    for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::RefreshComponents() {
    for (auto& c : components_) c->RefreshActiveAndEnabled();
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    bool before = activeInHierarchy();
    active_ = active;
    RefreshActiveInHierarchy();
    bool after = activeInHierarchy();
    if (before != after) ActivationChanged(after);
}

void GameObject::ActivationChanged(bool nowActive) {
    if (isTemplate_ || destroyed_ || !scene_.awakened()) return;
    // A hook that switched this object (or a parent) back has already brought
    // it and everything below it in line with the newer state.
    if (activeInHierarchy() != nowActive) return;
    // Components may add components while they wake, so walk by index.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        auto& st = c->sceneState();
        if (nowActive) {
            if (!st.awake) {
                st.awake = true;
                c->Awake();
            }
            if (c->enabled() && activeInHierarchy()) scene_.ComponentActivated(*c);
        } else {
            scene_.ComponentDeactivated(*c);
        }
        if (activeInHierarchy() != nowActive) return;
    }
    scene_.ObjectActivationChanged(*this, nowActive);
    std::vector<GameObject*> kids = children_;
    for (GameObject* child : kids)
        if (child->active_ && !child->destroyed_) child->ActivationChanged(nowActive);
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(*this))) return;
    Vec3 pos = transform.position();
    Quat rot = transform.rotation();
    Vec3 scale = transform.lossyScale();
    bool before = activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    RefreshActiveInHierarchy();
    if (worldPositionStays) {
        transform.SetPosition(pos);
        transform.SetRotation(rot);
        Vec3 ps = parent_ ? parent_->transform.lossyScale() : Vec3{1, 1, 1};
        auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.localScale = {safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)};
    }
    bool after = activeInHierarchy();
    if (before != after) ActivationChanged(after);
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (GameObject* c : children_)
        if (c->name == childName) return c;
    for (GameObject* c : children_)
        if (GameObject* found = c->FindChild(childName)) return found;
    return nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    c->RefreshActiveAndEnabled();
    components_.push_back(std::move(component));
    // By index: a component told may, in principle, add another.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnComponentAdded(*c);
    if (!isTemplate_ && scene_.awakened() && !scene_.copying() && activeInHierarchy()) {
        c->sceneState().awake = true;
        c->Awake();
        if (c->enabled() && activeInHierarchy()) scene_.ComponentActivated(*c);
    }
    // A copy brings its companions as copies of the original's.
    if (!scene_.copying())
        for (const ClassInfo& (*companion)() : c->Info().companions) {
            const ClassInfo& info = companion();
            bool present = false;
            for (const auto& other : components_) present = present || &other->Info() == &info;
            if (!present) AddComponent(info.create());
        }
    return c;
}

Component* GameObject::GetComponentByName(const std::string& className) const {
    for (auto& c : components_)
        for (const ClassInfo* info = &c->Info(); info; info = info->base)
            if (info->name == className) return c.get();
    return nullptr;
}

bool GameObject::SendMessage(const std::string& method) {
    for (const auto& c : components_) {
        const MethodEntry* m = c->Info().FindMethod(method);
        if (m && m->arity == 0) return scene_.CallByName(*c, method);
    }
    log::Error("'" + name + "' has no component with a method '" + method + "' without arguments");
    return false;
}

bool GameObject::SendMessage(const std::string& method, float value) {
    for (const auto& c : components_) {
        const MethodEntry* m = c->Info().FindMethod(method);
        if (m && m->callFloat) {
            m->callFloat(*c, value);
            return true;
        }
    }
    log::Error("'" + name + "' has no component with a method '" + method + "' taking a number");
    return false;
}

}  // namespace engine
