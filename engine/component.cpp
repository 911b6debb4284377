/*
 * Holds the parts of a component that need its object or scene: the register of living components,
 * the combined active flag, and timed calls and sequences. The templates in the header turn a
 * method pointer into its table name through MethodNameOf, then use the same by-name functions
 * that content uses. These pass the work to the scene's scheduler under the component and that
 * name, so stopping or asking later finds it by the same pair.
 */
#include "engine/component.h"

#include <unordered_set>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/reflection.h"
#include "engine/scene.h"

namespace engine {

namespace {
std::unordered_set<const Component*>& LiveComponents() {
    static std::unordered_set<const Component*> live;
    return live;
}
}  // namespace

void Component::Register() { LiveComponents().insert(this); }
Component::~Component() { LiveComponents().erase(this); }
// Looks up the address without reading through it, so the pointer may be to a component already
// deleted.
bool Component::IsLive(const Component* component) { return component && LiveComponents().count(component) != 0; }

// This and scene() need an owner: a new or copied component has none until it is added to an
// object.
Transform& Component::transform() const { return owner_->transform; }
Scene& Component::scene() const { return owner_->scene(); }

void Component::RefreshActiveAndEnabled() {
    activeAndEnabled_ = enabled_ && owner_ && !owner_->destroyed() && owner_->activeInHierarchy();
}

void Component::SetUpdateIdle(bool idle) {
    // The scene hears only of real changes. Without an owner the flag is just stored, and a copy
    // takes it along.
    if (idle == updateIdle_) return;
    updateIdle_ = idle;
    if (owner_) scene().UpdateIdleChanged(*this);
}

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Refreshed before the scene is told, so code run by that call already reads the new state.
    RefreshActiveAndEnabled();
    // For a template, a component not yet awake or an inactive object, only the flags change and
    // no enable or disable step is asked for here.
    if (!owner_ || owner_->isTemplate() || !state_.awake || !owner_->activeInHierarchy()) return;
    if (on) scene().ComponentActivated(*this);
    else scene().ComponentDeactivated(*this);
}

const std::string& Component::MethodNameOf(const MemberKey& key) const {
    // Static because the caller gets a reference. InvokeByName finds no such method in the table,
    // so a timed call under this name is logged and not scheduled.
    static const std::string kUnknown = "<method missing from its class table>";
    const MethodEntry* m = Info().FindMethod(key);
    if (!m) {
        log::Error(Info().name + ": a timed call or sequence names a method missing from the class table");
        return kUnknown;
    }
    return m->name;
}

void Component::InvokeByName(const std::string& name, float delay) {
    if (!Info().FindMethod(name)) {
        log::Error(Info().name + " has no method '" + name + "' to call later");
        return;
    }
    scene().scheduler().Schedule(this, name, scene().time().Now() + delay, -1);
}

void Component::InvokeRepeatingByName(const std::string& name, float delay, float period) {
    if (!Info().FindMethod(name)) {
        log::Error(Info().name + " has no method '" + name + "' to repeat");
        return;
    }
    // InvokeByName passes -1 for a single call, so a negative period becomes 0 to stay distinct
    // from it. At time 10, a delay of 2 asks for the first call at 12.
    scene().scheduler().Schedule(this, name, scene().time().Now() + delay, period < 0 ? 0 : period);
}

void Component::CancelInvokeByName(const std::string& name) { scene().scheduler().Cancel(this, name); }
bool Component::IsInvokingByName(const std::string& name) const { return scene().scheduler().IsPending(this, name); }
void Component::CancelInvoke() { scene().scheduler().Cancel(this); }
bool Component::IsInvoking() const { return scene().scheduler().IsPending(this); }

// The name is not checked against the table here. StartCoroutine has already made the routine by
// this point, so a refusal drops it with the parameter.
void Component::StartCoroutineNamed(const std::string& name, Routine routine) {
    // Like the engine this game was designed around, a sequence cannot start on
    // an inactive object or a switched-off component.
    if (!isActiveAndEnabled()) {
        log::Warning(Info().name + " on '" + owner_->name + "' cannot start '" + name + "' while switched off");
        return;
    }
    Scene& s = scene();
    s.scheduler().Start(this, name, std::move(routine), s.time().Now(), s.time().frameCount);
}

void Component::StopCoroutineByName(const std::string& name) { scene().scheduler().Stop(this, name); }
bool Component::IsRunningByName(const std::string& name) const { return scene().scheduler().IsRunning(this, name); }
void Component::StopAllCoroutines() { scene().scheduler().Stop(this); }

bool Component::SendMessage(const std::string& name) { return scene().CallByName(*this, name); }

}  // namespace engine
