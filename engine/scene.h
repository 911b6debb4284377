#pragma once
// The scene: owns every object and template, runs the main loop and holds the
// play-wide services (clock, input, random source, timed calls, render and
// quality settings, audio, the saved-progress store).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/call_list.h"
#include "engine/events.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/progress_store.h"
#include "engine/random.h"
#include "engine/reflection.h"
#include "engine/scheduler.h"
#include "engine/value_tweens.h"

namespace engine {

class Animation;

// The length of one physics step. The survival needs drain and refill per
// step, so this sets the game's pace; 50 steps a second is smooth enough for
// the bodies and gives round rates per second.
constexpr float kFixedDeltaTime = 0.02f;

struct Time {
    double time = 0;        // game time at the start of this frame
    float deltaTime = 0;    // length of this frame
    double fixedTime = 0;   // game time of the last physics step
    float fixedDeltaTime = kFixedDeltaTime;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
    // The clock that timed calls and sequences count from: the physics step's
    // time inside a physics step, the frame's time otherwise.
    double Now() const { return inFixedStep ? fixedTime : time; }
};

struct RenderSettings {
    Color ambientLight{0.5f, 0.5f, 0.5f, 1};
    Color fogColor{0.7f, 0.8f, 0.9f, 1};
    float fogEndDistance = 300;
};

struct QualitySettings {
    std::vector<std::string> names{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
    int level = 3;
    bool lastChangeAppliedExpensive = false;
};

struct OneShot {
    std::string clip;
    Vec3 position;
    double time;
};

// One-shot sounds and the master volume. Sounds are state here; the desktop
// build may play them for real.
struct AudioSystem {
    float masterVolume = 1;
    // The most recent one-shots, newest last; a bounded record for the console.
    std::deque<OneShot> recentOneShots;
    // Every one-shot ever played, so a listener can tell which are new.
    uint64_t oneShotsPlayed = 0;
    void PlayClipAtPoint(const AudioClip* clip, Vec3 position, double now);
};

// A scene the game asked for by its build index. The application builds it
// after the frame that asked, puts it in place of the running scene, and then
// marks the load done.
struct SceneLoad {
    int buildIndex = 0;
    bool isDone = false;
};

// What the application is asked to do beyond the scene.
struct Application {
    bool quitRequested = false;
    std::vector<std::string> openedLinks;
    // The load the application has yet to carry out; a later request replaces it.
    std::shared_ptr<SceneLoad> pendingSceneLoad;
    void Quit() { quitRequested = true; }
    void OpenURL(const std::string& url) { openedLinks.push_back(url); }
    std::shared_ptr<const SceneLoad> LoadSceneAsync(int buildIndex) {
        pendingSceneLoad = std::make_shared<SceneLoad>(SceneLoad{buildIndex, false});
        return pendingSceneLoad;
    }
};

// Moves the bodies and reports trigger contacts; the physics module plugs in
// here.
class PhysicsStep {
public:
    virtual ~PhysicsStep() = default;
    virtual void Step(float dt) = 0;
    virtual void ObjectActivationChanged(GameObject&, bool) {}
    virtual void ComponentRemoved(Component&) {}
};

class Scene final : public Resolver {
public:
    Scene(ProgressStore& store, std::optional<uint32_t> seed = std::nullopt);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Objects. A new object is active; its components wake when Awaken() runs
    // (for the built scene) or at once (for objects made during play).
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    GameObject* CreateTemplate(const std::string& name);
    // Copies a template (or any object) with its children and components.
    GameObject* Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    GameObject* Instantiate(TemplateRef tmpl, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    // Removed at the end of the frame.
    void Destroy(GameObject* object);

    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindComponent() const {
        for (const auto& o : objects_)
            if (!o->destroyed())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    const std::vector<std::unique_ptr<GameObject>>& templates() const { return templates_; }

    // Assets by name.
    AudioClip* AddClip(const std::string& name, float length);
    Texture* AddTexture(const std::string& name);
    Material* AddMaterial(const std::string& name, Texture* mainTexture);

    // Wakes the built scene: awake and enable steps of every active object.
    void Awaken();
    // One frame of the main loop.
    void Frame(float dt);

    // Resolver
    GameObject* FindObject(const std::string& name) const override { return Find(name); }
    GameObject* FindTemplate(const std::string& name) const override;
    AudioClip* FindClip(const std::string& name) const override;
    Texture* FindTexture(const std::string& name) const override;
    Material* FindMaterial(const std::string& name) const override;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    ValueTweens& tweens() { return tweens_; }
    RenderSettings& render() { return render_; }
    const RenderSettings& render() const { return render_; }
    QualitySettings& quality() { return quality_; }
    AudioSystem& audio() { return audio_; }
    const AudioSystem& audio() const { return audio_; }
    Application& app() { return app_; }
    ProgressStore& store() { return store_; }
    Events& events() { return events_; }
    Parts& parts() { return parts_; }
    void SetPhysics(PhysicsStep* physics) { physics_ = physics; }
    // Keeps a physics step alive for as long as the scene: a built world owns
    // the physics that moves it.
    void AdoptPhysics(std::unique_ptr<PhysicsStep> physics) { ownedPhysics_ = std::move(physics); }
    PhysicsStep* physics() const { return physics_; }

    // Calls a method of a component's table by name with no arguments.
    bool CallByName(Component& component, const std::string& method);

    // Used by objects and components: run a component's enable (or disable)
    // step and sign it up for (or off) its updates. Each runs only after the
    // other, so the two steps always pair up.
    void ComponentActivated(Component& c);
    void ComponentDeactivated(Component& c);
    void ObjectActivationChanged(GameObject& o, bool nowActive);
    bool awakened() const { return awakened_; }
    // Used by components: mirrors a component's idle flag in the update list,
    // beside the pointer, so the walk need not read the component to skip it.
    void UpdateIdleChanged(Component& c);
    // Used by Animation components: switched on, their clips advance each frame.
    void AnimationEnabled(Animation& a);
    void AnimationDisabled(Animation& a);
    // True while a template is being copied: its components wake afterwards.
    bool copying() const { return copying_; }

private:
    // A removed component leaves a hole in its list until the list is
    // compacted; only the updates list has idle entries.
    using List = CallList;
    void AddTo(List& list, int& slot, Component& c);
    void RemoveFrom(List& list, int& slot);
    template <class Fn>
    void Each(List& list, Fn fn);
    void RunPendingStarts();
    void DestroyPending();
    void DestroyNow(GameObject* object);
    GameObject* CopyTree(const GameObject& original, GameObject* parent, std::map<const GameObject*, GameObject*>& objects,
                         std::map<const Component*, Component*>& components);

    ProgressStore& store_;
    Time time_;
    Input input_;
    Random random_;
    Scheduler scheduler_;
    ValueTweens tweens_{*this};
    RenderSettings render_;
    QualitySettings quality_;
    AudioSystem audio_;
    Application app_;
    // Declared before the objects so that they outlive every listener and part.
    Events events_;
    Parts parts_;
    PhysicsStep* physics_ = nullptr;
    // Declared before the objects so that it outlives them.
    std::unique_ptr<PhysicsStep> ownedPhysics_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<GameObject*> toDestroy_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::map<std::string, std::unique_ptr<Texture>> textures_;
    std::map<std::string, std::unique_ptr<Material>> materials_;

    List updates_, lateUpdates_, fixedUpdates_;
    std::vector<Animation*> animations_;
    size_t tombstones_ = 0;
    std::vector<Component*> pendingStarts_;
    uint64_t nextSerial_ = 1;
    bool awakened_ = false;
    bool copying_ = false;
};

}  // namespace engine
