#pragma once
// Value tweens: move, turn and shake scene objects, or run a number from one
// value to another into a named method, over a time. The scene owns one set
// and advances it once per frame, after the timed calls and sequences and
// before the late updates.
//
// - A tween starts from where its object is when it is asked for; the first
//   step is taken in the next tween pass (the same frame, when asked for from
//   an update), and the last step lands exactly on the end value.
// - A tween on an inactive object waits, its clock stopped, until the object
//   is active again. One on a destroyed object is dropped without completing.
// - Several tweens that move the same object each set its position in the
//   order they were started, so the latest one wins.
// - A tween asked for while the tweens run (from a completion or a method a
//   tween calls) takes its first step in the next frame.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

class Scene;
struct MethodEntry;

enum class Ease { Linear, EaseInOutSine };

// Where a finished tween reports: a method without arguments, called like a
// message on the first component of `target` whose table has it. With no
// target the tweened object itself is told.
struct TweenCompletion {
    GameObject* target = nullptr;
    std::string method;
};

class ValueTweens {
public:
    explicit ValueTweens(Scene& scene) : scene_(scene) {}
    ValueTweens(const ValueTweens&) = delete;
    ValueTweens& operator=(const ValueTweens&) = delete;

    // Each returns false, with a log line, when there is nothing it could run
    // on (no object, a template, a destroyed object, a missing method).

    // To a world position.
    bool MoveTo(GameObject* object, Vec3 worldPosition, float seconds, Ease ease = Ease::Linear,
                TweenCompletion onComplete = {});
    // By a world offset from where the object is now.
    bool MoveBy(GameObject* object, Vec3 delta, float seconds, Ease ease = Ease::Linear, TweenCompletion onComplete = {});
    // By fractions of a full turn about the object's own axes (0.5 about Y
    // turns it round).
    bool RotateBy(GameObject* object, Vec3 turns, float seconds, Ease ease = Ease::Linear,
                  TweenCompletion onComplete = {});
    // To a world heading in degrees, the short way round; pitch and roll stay.
    bool RotateYawTo(GameObject* object, float yawDegrees, float seconds, Ease ease = Ease::Linear,
                     TweenCompletion onComplete = {});
    // A fresh random offset within +-amount (in the parent's units) every
    // frame around the local position it had, and back exactly there at the
    // end. Draws from the scene's random source, so a seeded run repeats.
    bool ShakePosition(GameObject* object, Vec3 amount, float seconds, TweenCompletion onComplete = {});
    // Sends the current value to the object's method that takes one float,
    // every frame; the last value sent is `to`.
    bool ValueTo(GameObject* object, float from, float to, float seconds, std::string onUpdateMethod,
                 Ease ease = Ease::Linear, TweenCompletion onComplete = {});

    // Cancels without completing.
    void StopAll(const GameObject* object);
    void StopAll();
    int Count(const GameObject* object) const;
    int Count() const;

    // One frame of every tween; called by the scene.
    void Advance(float dt);

private:
    enum class Kind { Move, Rotate, Yaw, Shake, Value };
    // What a frame reads of every tween comes first, what only a kind's own
    // step reads next, and the names, read only when the tween begins or
    // ends, last: the walk over a crowd's tweens reads their first lines
    // only, not all four.
    struct Tween {
        Kind kind = Kind::Move;
        Ease ease = Ease::Linear;
        bool dead = false;
        float seconds = 0;
        double elapsed = 0;
        ObjectHandle object;
        // Where the object was when the tween began: only to ask memory for
        // it early. Whether it still exists is the handle's to say.
        const GameObject* address = nullptr;
        // Yaw: the heading it starts at, how far it turns, and the pitch and
        // roll it keeps (below). Value: from and to.
        float a = 0, b = 0;
        // Value: the component and method the value goes to, found on the
        // first step and again whenever the object has gained components
        // (it loses none while it lives), instead of by name every frame.
        Component* valueTarget = nullptr;
        const MethodEntry* valueEntry = nullptr;
        size_t componentsSeen = 0;
        // Move and shake: from and to positions (world for a move, local for
        // a shake's centre); rotate: degrees about each axis.
        Vec3 from{}, to{};
        Quat startRotation{};
        Vec3 keptAngles{};
        std::string updateMethod;
        ObjectHandle completionTarget;
        std::string completionMethod;
    };

    bool Usable(GameObject* object, const char* what) const;
    bool Add(Tween tween, GameObject* object, float seconds, Ease ease, TweenCompletion onComplete);
    // Sets the object to its state at eased progress f; `done` gives the exact end.
    void Apply(Tween& t, GameObject& object, float f, bool done);
    void SendValue(Tween& t, GameObject& object, float value);
    void Complete(const Tween& t);
    void Stop(Tween& t);

    Scene& scene_;
    std::vector<Tween> running_;
    // Started since the last pass; they join at the start of the next.
    std::vector<Tween> incoming_;
};

}  // namespace engine
