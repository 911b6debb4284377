/*
 * Runs timed changes on scene objects and reports when they end. The starting methods check the
 * object, record the start and end for their kind and pass the tween to Add, which queues it in
 * incoming_. Advance moves that queue into running_, adds dt to each live tween's clock and gives
 * the eased progress to Apply; a tween whose time is up is marked dead, then Complete sends its
 * message. Stopping only sets the dead flag and Advance erases flagged tweens after its loop, so
 * code that counts, stops or looks up tweens must walk both lists and skip the dead.
 */
#include "engine/value_tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/prefetch.h"
#include "engine/reflection.h"
#include "engine/scene.h"

namespace engine {

namespace {
// Frame times in float may add up a hair short of a round number of seconds.
constexpr double kSnap = 1e-6;

float Eased(Ease ease, float f) {
    switch (ease) {
        case Ease::EaseInOutSine: return 0.5f - 0.5f * std::cos(kPi * f);
        case Ease::Linear: break;
    }
    return f;
}

// Uses the same test as the search in SendValue, so a method accepted here is one that search can
// find. A component that has the name but no float form is passed over.
bool HasFloatMethod(const GameObject& object, const std::string& method) {
    for (const auto& c : object.components()) {
        const MethodEntry* m = c->Info().FindMethod(method);
        if (m && m->callFloat) return true;
    }
    return false;
}
}  // namespace

// The null test has to come first, since the later branches read the object.
bool ValueTweens::Usable(GameObject* object, const char* what) const {
    if (!object) log::Error(std::string(what) + ": no object to tween");
    else if (object->isTemplate()) log::Error(std::string(what) + ": '" + object->name + "' is a template");
    else if (object->destroyed()) log::Error(std::string(what) + ": '" + object->name + "' is destroyed");
    else return true;
    return false;
}

// Fills in what all kinds share. It returns true so that a starting method can end with it;
// refusals happen before this call.
bool ValueTweens::Add(Tween tween, GameObject* object, float seconds, Ease ease, TweenCompletion onComplete) {
    tween.object = object;
    tween.address = object;
    tween.seconds = seconds;
    tween.ease = ease;
    tween.completionTarget = onComplete.target ? onComplete.target : object;
    tween.completionMethod = std::move(onComplete.method);
    incoming_.push_back(std::move(tween));
    return true;
}

bool ValueTweens::MoveTo(GameObject* object, Vec3 worldPosition, float seconds, Ease ease, TweenCompletion onComplete) {
    if (!Usable(object, "MoveTo")) return false;
    Tween t;
    t.kind = Kind::Move;
    t.from = object->transform.position();
    t.to = worldPosition;
    return Add(std::move(t), object, seconds, ease, std::move(onComplete));
}

bool ValueTweens::MoveBy(GameObject* object, Vec3 delta, float seconds, Ease ease, TweenCompletion onComplete) {
    if (!Usable(object, "MoveBy")) return false;
    Tween t;
    t.kind = Kind::Move;
    t.from = object->transform.position();
    // The end is fixed now, not when the tween runs. Two calls in one frame with equal times, by 1
    // and by 2 from x = 0, therefore end at 2, not 3.
    t.to = t.from + delta;
    return Add(std::move(t), object, seconds, ease, std::move(onComplete));
}

bool ValueTweens::RotateBy(GameObject* object, Vec3 turns, float seconds, Ease ease, TweenCompletion onComplete) {
    if (!Usable(object, "RotateBy")) return false;
    Tween t;
    t.kind = Kind::Rotate;
    t.startRotation = object->transform.localRotation;
    // Kept as angles rather than an end rotation, so whole turns survive: 2 becomes 720 degrees
    // and goes round twice.
    t.to = turns * 360.0f;
    return Add(std::move(t), object, seconds, ease, std::move(onComplete));
}

bool ValueTweens::RotateYawTo(GameObject* object, float yawDegrees, float seconds, Ease ease, TweenCompletion onComplete) {
    if (!Usable(object, "RotateYawTo")) return false;
    Tween t;
    t.kind = Kind::Yaw;
    Vec3 angles = object->transform.eulerAngles();
    t.keptAngles = angles;
    t.a = angles.y;
    // The short way: a turn in (-180, 180].
    float turn = WrapDegrees(yawDegrees - angles.y);
    // Holds the signed turn, not the end heading: a wrapped 270 becomes -90. Apply adds it to t.a.
    t.b = turn > 180 ? turn - 360 : turn;
    return Add(std::move(t), object, seconds, ease, std::move(onComplete));
}

bool ValueTweens::ShakePosition(GameObject* object, Vec3 amount, float seconds, TweenCompletion onComplete) {
    if (!Usable(object, "ShakePosition")) return false;
    Tween t;
    t.kind = Kind::Shake;
    // A shake started while another runs shakes about the same centre, so
    // the object comes back to where it was before either.
    t.from = object->transform.localPosition;
    // Both lists matter, because a shake asked for since the last pass is still in incoming_. A
    // dead one no longer displaces the object, so its centre is not needed.
    for (const auto* list : {&running_, &incoming_})
        for (const Tween& other : *list)
            if (!other.dead && other.kind == Kind::Shake && other.object.get() == object) t.from = other.from;
    // Apply draws from -to up to +to on each axis, so a negative amount would turn the range
    // round.
    t.to = {std::fabs(amount.x), std::fabs(amount.y), std::fabs(amount.z)};
    return Add(std::move(t), object, seconds, Ease::Linear, std::move(onComplete));
}

bool ValueTweens::ValueTo(GameObject* object, float from, float to, float seconds, std::string onUpdateMethod, Ease ease,
                          TweenCompletion onComplete) {
    if (!Usable(object, "ValueTo")) return false;
    // Checked once here rather than failing every frame.
    if (!HasFloatMethod(*object, onUpdateMethod)) {
        log::Error("ValueTo: '" + object->name + "' has no method '" + onUpdateMethod + "' taking a number");
        return false;
    }
    Tween t;
    t.kind = Kind::Value;
    t.a = from;
    t.b = to;
    t.updateMethod = std::move(onUpdateMethod);
    return Add(std::move(t), object, seconds, ease, std::move(onComplete));
}

// The early return makes a second stop harmless. Advance marks a finished tween dead before
// completing it, so a StopAll from its completion does not move the object again.
void ValueTweens::Stop(Tween& t) {
    if (t.dead) return;
    t.dead = true;
    // A stopped shake puts its object back at the centre rather than leave it
    // wherever the last frame threw it.
    if (t.kind == Kind::Shake)
        if (GameObject* o = t.object.get()) o->transform.localPosition = t.from;
}

void ValueTweens::StopAll(const GameObject* object) {
    for (auto* list : {&running_, &incoming_})
        for (Tween& t : *list)
            if (t.object.get() == object) Stop(t);
}

void ValueTweens::StopAll() {
    for (auto* list : {&running_, &incoming_})
        for (Tween& t : *list) Stop(t);
}

// Dead tweens stay in the list until the pass ends, so a count taken from a completion must skip
// them.
int ValueTweens::Count(const GameObject* object) const {
    int n = 0;
    for (const auto* list : {&running_, &incoming_})
        for (const Tween& t : *list)
            if (!t.dead && t.object.get() == object) ++n;
    return n;
}

int ValueTweens::Count() const {
    int n = 0;
    for (const auto* list : {&running_, &incoming_})
        for (const Tween& t : *list)
            if (!t.dead) ++n;
    return n;
}

void ValueTweens::Apply(Tween& t, GameObject& object, float f, bool done) {
    Transform& tr = object.transform;
    switch (t.kind) {
        case Kind::Move: tr.SetPosition(done ? t.to : Vec3::Lerp(t.from, t.to, f)); break;
        // Starts from the stored rotation each frame, so rounding does not build up. The turn is
        // multiplied on the right, which makes it about the object's own axes; at the end f is 1,
        // so no separate end case is needed.
        case Kind::Rotate: tr.localRotation = (t.startRotation * Quat::Euler(t.to * f)).Normalized(); break;
        case Kind::Yaw: {
            // From 350 with a turn of 20, halfway is 360 and the end is 370, wrapped to 10.
            float yaw = done ? WrapDegrees(t.a + t.b) : t.a + t.b * f;
            tr.SetRotation(Quat::Euler(t.keptAngles.x, yaw, t.keptAngles.z));
            break;
        }
        case Kind::Shake:
            if (done) {
                tr.localPosition = t.from;
            } else {
                Random& r = scene_.random();
                // Separate statements fix the order of the draws, which a seeded run depends on.
                float dx = r.Range(-t.to.x, t.to.x);
                float dy = r.Range(-t.to.y, t.to.y);
                float dz = r.Range(-t.to.z, t.to.z);
                tr.localPosition = t.from + Vec3{dx, dy, dz};
            }
            break;
        case Kind::Value: SendValue(t, object, done ? t.b : t.a + (t.b - t.a) * f); break;
    }
}

void ValueTweens::SendValue(Tween& t, GameObject& object, float value) {
    // The same component GameObject::SendMessage would pick.
    const auto& components = object.components();
    // Searches again when the number of components has changed. While nothing is found valueEntry
    // stays null, so the search repeats on the next step.
    if (!t.valueEntry || t.componentsSeen != components.size()) {
        t.valueEntry = nullptr;
        t.componentsSeen = components.size();
        for (const auto& c : components) {
            const MethodEntry* m = c->Info().FindMethod(t.updateMethod);
            if (m && m->callFloat) {
                t.valueTarget = c.get();
                t.valueEntry = m;
                break;
            }
        }
    }
    // None has it: the message says so, as it always did.
    if (!t.valueEntry) {
        object.SendMessage(t.updateMethod, value);
        return;
    }
    t.valueEntry->callFloat(*t.valueTarget, value);
}

void ValueTweens::Complete(const Tween& t) {
    if (t.completionMethod.empty()) return;
    GameObject* target = t.completionTarget.get();
    // A listener that has gone since is no one to tell.
    if (!target || target->destroyed()) return;
    target->SendMessage(t.completionMethod);
}

void ValueTweens::Advance(float dt) {
    for (Tween& t : incoming_) running_.push_back(std::move(t));
    incoming_.clear();
    // Calls out of here may start or stop tweens: new ones wait in incoming_,
    // so running_ keeps its storage and `t` stays valid; stopped ones are
    // only marked.
    constexpr size_t kAhead = 4;
    // The size cannot change during the loop, so this is decided once.
    bool ask = running_.size() >= kPrefetchFrom;
    for (size_t i = 0; i < running_.size(); ++i) {
        // A crowd's tweens move objects all over the heap.
        if (ask && i + kAhead < running_.size())
            if (const Tween& ahead = running_[i + kAhead]; !ahead.dead) ahead.object.Prefetch(ahead.address);
        Tween& t = running_[i];
        if (t.dead) continue;
        GameObject* o = t.object.get();
        if (!o || o->destroyed()) {
            t.dead = true;
            continue;
        }
        // Skipped before the clock is touched, which is what makes a waiting tween resume where it
        // stopped.
        if (!o->activeInHierarchy()) continue;
        t.elapsed += dt;
        // A time of zero or less finishes on the first step and keeps the division below away from
        // zero. With seconds = 1, an elapsed time of 0.9999995 already counts as done.
        bool done = t.seconds <= 0 || t.elapsed >= t.seconds - kSnap;
        float f = done ? 1.0f : Eased(t.ease, static_cast<float>(t.elapsed / t.seconds));
        Apply(t, *o, f, done);
        // Apply may have called a method that stopped this very tween; then it must not complete.
        if (!done || t.dead) continue;
        t.dead = true;
        // A method it called may have destroyed the object: then it is dropped.
        if (o->destroyed()) continue;
        Complete(t);
    }
    // remove_if keeps the order of the rest, and that order decides which of several movers of one
    // object wins.
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Tween& t) { return t.dead; }), running_.end());
}

}  // namespace engine
