#include "engine/scene.h"

#include <algorithm>

#include "engine/animation.h"
#include "engine/log.h"
#include "engine/prefetch.h"

namespace engine {

size_t NextTypeSlot() {
    static size_t next = 0;
    return next++;
}

namespace {
constexpr size_t kRecentOneShots = 64;
// How far ahead the update loops ask for the next components: far enough
// for memory to answer meanwhile, near enough to stay in the cache.
constexpr size_t kPrefetchAhead = 12;
// And how far ahead for what those lead to (their objects, their clips),
// read from entries already asked for.
constexpr size_t kPrefetchNear = 6;
}

void AudioSystem::PlayClipAtPoint(const AudioClip* clip, Vec3 position, double now) {
    if (!clip) return;
    recentOneShots.push_back({clip->name, position, now});
    ++oneShotsPlayed;
    if (recentOneShots.size() > kRecentOneShots) recentOneShots.pop_front();
}

Scene::Scene(ProgressStore& store, std::optional<uint32_t> seed) : store_(store), random_(seed) {}

Scene::~Scene() {
    // Components may refer to each other; tear down without running their hooks.
    for (auto& o : objects_) {
        o->destroyed_ = true;
        o->RefreshComponents();
    }
    objects_.clear();
    templates_.clear();
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
    bool asTemplate = parent && parent->isTemplate();
    auto object = std::make_unique<GameObject>(*this, name, asTemplate);
    GameObject* raw = object.get();
    (asTemplate ? templates_ : objects_).push_back(std::move(object));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->RefreshActiveInHierarchy();
    }
    return raw;
}

GameObject* Scene::CreateTemplate(const std::string& name) {
    templates_.push_back(std::make_unique<GameObject>(*this, name, true));
    return templates_.back().get();
}

namespace {
class MapRemapper final : public RefRemapper {
public:
    MapRemapper(const std::map<const GameObject*, GameObject*>& o, const std::map<const Component*, Component*>& c)
        : objects_(o), components_(c) {}
    GameObject* Map(GameObject* object) const override {
        auto it = objects_.find(object);
        return it == objects_.end() ? object : it->second;
    }
    Component* Map(Component* component) const override {
        auto it = components_.find(component);
        return it == components_.end() ? component : it->second;
    }

private:
    const std::map<const GameObject*, GameObject*>& objects_;
    const std::map<const Component*, Component*>& components_;
};
}  // namespace

GameObject* Scene::CopyTree(const GameObject& original, GameObject* parent, std::map<const GameObject*, GameObject*>& objects,
                            std::map<const Component*, Component*>& components) {
    GameObject* copy = CreateObject(original.name, parent && !parent->isTemplate() ? parent : nullptr);
    copy->tag = original.tag;
    copy->active_ = original.active_;
    copy->RefreshActiveInHierarchy();
    copy->transform.localPosition = original.transform.localPosition;
    copy->transform.localRotation = original.transform.localRotation;
    copy->transform.localScale = original.transform.localScale;
    objects[&original] = copy;
    for (const auto& c : original.components()) components[c.get()] = copy->AddComponent(c->Clone());
    for (const GameObject* child : original.children()) CopyTree(*child, copy, objects, components);
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    std::map<const GameObject*, GameObject*> objects;
    std::map<const Component*, Component*> components;
    copying_ = true;
    GameObject* root = CopyTree(original, nullptr, objects, components);
    MapRemapper remap(objects, components);
    for (auto& [from, to] : components)
        for (const FieldEntry* f : to->Info().AllFields()) f->remap(*to, remap);
    if (parent) root->SetParent(parent, false);
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    copying_ = false;
    if (awakened_ && root->activeInHierarchy()) root->ActivationChanged(true);
    return root;
}

GameObject* Scene::Instantiate(TemplateRef tmpl, Vec3 position, Quat rotation, GameObject* parent) {
    if (!tmpl.root) {
        log::Error("instantiate: the template is not set");
        return nullptr;
    }
    return Instantiate(*tmpl.root, position, rotation, parent);
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    if (object->isTemplate()) {
        log::Error("templates are not destroyed during play ('" + object->name + "')");
        return;
    }
    toDestroy_.push_back(object);
    // Gone for finding at once; the memory goes at the end of the frame.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyed_ = true;
        o->RefreshComponents();
        for (GameObject* c : o->children_) stack.push_back(c);
    }
}

void Scene::DestroyNow(GameObject* object) {
    std::vector<GameObject*> kids = object->children_;
    for (GameObject* c : kids) DestroyNow(c);
    for (auto& c : object->components_) {
        ComponentDeactivated(*c);
        scheduler_.Forget(c.get());
        events_.Forget(c.get());
        parts_.Forget(c.get());
        if (physics_) physics_->ComponentRemoved(*c);
        auto& st = c->sceneState();
        RemoveFrom(updates_, st.updateSlot);
        RemoveFrom(lateUpdates_, st.lateSlot);
        RemoveFrom(fixedUpdates_, st.fixedSlot);
        pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), c.get()), pendingStarts_.end());
    }
    if (object->parent_) {
        auto& sib = object->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), object), sib.end());
        object->parent_ = nullptr;
        object->RefreshActiveInHierarchy();
    }
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == object; });
    if (it != objects_.end()) objects_.erase(it);
}

void Scene::DestroyPending() {
    while (!toDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(toDestroy_);
        for (GameObject* o : batch) {
            // A child destroyed together with its parent is already gone.
            bool alive = std::any_of(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
            if (alive) DestroyNow(o);
        }
    }
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

GameObject* Scene::FindTemplate(const std::string& name) const {
    for (const auto& t : templates_)
        if (!t->parent_ && t->name == name) return t.get();
    return nullptr;
}

AudioClip* Scene::AddClip(const std::string& name, float length) {
    auto& slot = clips_[name];
    if (!slot) slot = std::make_unique<AudioClip>();
    *slot = AudioClip{name, length};
    return slot.get();
}

Texture* Scene::AddTexture(const std::string& name) {
    auto& slot = textures_[name];
    if (!slot) slot = std::make_unique<Texture>(Texture{name});
    return slot.get();
}

Material* Scene::AddMaterial(const std::string& name, Texture* mainTexture) {
    auto& slot = materials_[name];
    if (!slot) slot = std::make_unique<Material>();
    slot->name = name;
    slot->mainTexture = mainTexture;
    return slot.get();
}

AudioClip* Scene::FindClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

Texture* Scene::FindTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

Material* Scene::FindMaterial(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second.get();
}

void Scene::Awaken() {
    if (awakened_) return;
    awakened_ = true;
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->parent_) roots.push_back(o.get());
    for (GameObject* root : roots)
        if (root->active_ && !root->destroyed_) root->ActivationChanged(true);
}

bool Scene::CallByName(Component& component, const std::string& method) {
    const MethodEntry* m = component.Info().FindMethod(method);
    if (!m || m->arity != 0) {
        log::Error(component.Info().name + " has no method '" + method + "' without arguments");
        return false;
    }
    CallResult r = m->call(component, {}, *this);
    if (!r.error.empty()) log::Error(r.error);
    return r.error.empty();
}

void Scene::AddTo(List& list, int& slot, Component& c) {
    if (slot >= 0) return;
    // Only Update can be idle; the other lists always call.
    slot = static_cast<int>(list.Add(&c, &list == &updates_ && c.updateIdle_));
}

void Scene::RemoveFrom(List& list, int& slot) {
    if (slot < 0) return;
    list.Remove(static_cast<size_t>(slot));
    slot = -1;
    ++tombstones_;
}

void Scene::ComponentActivated(Component& c) {
    auto& st = c.sceneState();
    if (st.live) return;
    st.live = true;
    c.OnEnable();
    // Its enable step switched it (or its object) off again, and the disable
    // step has already run: it must not be signed up for updates.
    if (!st.live) return;
    if (st.serial == 0) st.serial = nextSerial_++;
    const ClassInfo& info = c.Info();
    if (info.hasUpdate) AddTo(updates_, st.updateSlot, c);
    if (info.hasLateUpdate) AddTo(lateUpdates_, st.lateSlot, c);
    if (info.hasFixedUpdate) AddTo(fixedUpdates_, st.fixedSlot, c);
    if (!st.started && !st.pendingStart) {
        st.pendingStart = true;
        pendingStarts_.push_back(&c);
    }
}

void Scene::ComponentDeactivated(Component& c) {
    auto& st = c.sceneState();
    // Only a component whose enable step ran gets a disable step.
    if (!st.live) return;
    st.live = false;
    c.OnDisable();
    RemoveFrom(updates_, st.updateSlot);
    RemoveFrom(lateUpdates_, st.lateSlot);
    RemoveFrom(fixedUpdates_, st.fixedSlot);
    scheduler_.Stop(&c);
}

void Scene::UpdateIdleChanged(Component& c) {
    int slot = c.sceneState().updateSlot;
    if (slot >= 0) updates_.SetIdle(static_cast<size_t>(slot), c.updateIdle_);
}

void Scene::AnimationEnabled(Animation& a) {
    if (std::find(animations_.begin(), animations_.end(), &a) == animations_.end()) animations_.push_back(&a);
}

void Scene::AnimationDisabled(Animation& a) {
    animations_.erase(std::remove(animations_.begin(), animations_.end(), &a), animations_.end());
}

void Scene::ObjectActivationChanged(GameObject& o, bool nowActive) {
    if (physics_) physics_->ObjectActivationChanged(o, nowActive);
}

void Scene::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        // Sorted on keys read once each: ten thousand animals handed out at
        // once bring two hundred thousand starts, and a sort that read its
        // keys through the components would visit each one nearly twenty
        // times.
        struct Pending {
            int order;
            uint64_t serial;
            Component* component;
        };
        std::vector<Pending> batch;
        batch.reserve(pendingStarts_.size());
        for (Component* c : pendingStarts_) batch.push_back({c->Info().startOrder, c->sceneState().serial, c});
        pendingStarts_.clear();
        std::stable_sort(batch.begin(), batch.end(), [](const Pending& a, const Pending& b) {
            return a.order != b.order ? a.order < b.order : a.serial < b.serial;
        });
        for (const Pending& pending : batch) {
            Component* c = pending.component;
            auto& st = c->sceneState();
            st.pendingStart = false;
            // Switched off before its start: it starts when switched on again.
            if (st.started || !c->isActiveAndEnabled()) continue;
            st.started = true;
            c->Start();
        }
    }
}

template <class Fn>
void Scene::Each(List& list, Fn fn) {
    // A crowd's components lie all over the heap: asking for the ones a few
    // due entries ahead hides the wait for memory behind this one's work.
    // An idle one is passed over on its bit alone, its memory untouched;
    // most of a crowd's entries are idle, so the cursors that ask ahead count
    // due entries only, each keeping `lead` of them between it and here.
    // Entries signed up during the walk wait for the next frame.
    size_t n = list.size();
    struct Cursor {
        size_t at = 0, lead = 0;
    };
    Cursor far, near;
    auto runAhead = [&](Cursor& cursor, size_t from, size_t want, auto ask) {
        if (cursor.at <= from) cursor = {from + 1, 0};
        for (; cursor.lead < want && (cursor.at = list.NextDue(cursor.at, n)) < n; ++cursor.at) {
            ask(*list[cursor.at]);
            ++cursor.lead;
        }
    };
    bool ask = n >= kPrefetchFrom;
    for (size_t i = list.NextDue(0, n); i < n; i = list.NextDue(i + 1, n)) {
        if (ask) {
            // This entry was one of those counted ahead.
            if (far.lead) --far.lead;
            if (near.lead) --near.lead;
            runAhead(far, i, kPrefetchAhead, [](const Component& c) { PrefetchLines(&c, 2); });
            runAhead(near, i, kPrefetchNear, [](const Component& c) {
                if (c.owner_) __builtin_prefetch(&c.owner_->transform);
            });
        }
        Component* c = list[i];
        if (c->sceneState().started) fn(*c);
    }
}

void Scene::Frame(float dt) {
    // Starts belong to this frame: its clock must be running when they
    // schedule calls or begin sequences, or their first wait ends this frame.
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;
    RunPendingStarts();

    // Physics steps fall on exact multiples of the step length, so the count
    // of steps in a stretch of game time never drifts.
    while (static_cast<double>(time_.fixedStepCount + 1) * time_.fixedDeltaTime <= time_.time + 1e-9) {
        ++time_.fixedStepCount;
        time_.fixedTime = static_cast<double>(time_.fixedStepCount) * time_.fixedDeltaTime;
        time_.inFixedStep = true;
        Each(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
        if (physics_) physics_->Step(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        RunPendingStarts();
    }

    Each(updates_, [](Component& c) { c.Update(); });
    scheduler_.RunDue(time_.time, [this](Component& c, const std::string& method) { CallByName(c, method); });
    scheduler_.ResumeDue(time_.time, time_.frameCount);
    tweens_.Advance(dt);
    // Advancing a clip calls nothing, so the list cannot change under the loop.
    bool askAnimations = animations_.size() >= kPrefetchFrom;
    for (size_t i = 0; i < animations_.size(); ++i) {
        if (askAnimations && i + kPrefetchAhead < animations_.size()) animations_[i + kPrefetchAhead]->PrefetchSelf();
        if (askAnimations && i + kPrefetchNear < animations_.size()) animations_[i + kPrefetchNear]->PrefetchPlaying();
        animations_[i]->Advance(dt);
    }
    Each(lateUpdates_, [](Component& c) { c.LateUpdate(); });
    DestroyPending();

    if (tombstones_ > 256 && tombstones_ * 2 > updates_.size() + lateUpdates_.size() + fixedUpdates_.size()) {
        auto compact = [](List& list, int Component::SceneState::*slot) {
            list.Compact([slot](Component& c, size_t at) { c.sceneState().*slot = static_cast<int>(at); });
        };
        compact(updates_, &Component::SceneState::updateSlot);
        compact(lateUpdates_, &Component::SceneState::lateSlot);
        compact(fixedUpdates_, &Component::SceneState::fixedSlot);
        tombstones_ = 0;
    }
    input_.EndFrame();
}

}  // namespace engine
