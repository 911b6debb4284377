#include "app/session.h"

#include <string>
#include <utility>

#include "content/world_builder.h"
#include "engine/log.h"
#include "game/registry.h"
#include "game/sim_manager.h"

namespace app {

SessionSettings DefaultWorldSettings() {
    SessionSettings settings;
    settings.worldText = content::DefaultWorldText();
    return settings;
}

Session::Session(engine::ProgressStore& store, SessionSettings settings)
    : store_(store), settings_(std::move(settings)) {
    RegisterGameClasses(registry_);
}

Session::~Session() { Stop(); }

void Session::Stop() {
    if (!scene_) return;
    // The game state points itself out through a global; it must not outlive
    // its scene, or the next scene's components would read a dead one before
    // their own game state starts.
    if (SimManager::instance && &SimManager::instance->scene() == scene_.get()) SimManager::instance = nullptr;
    scene_.reset();
}

std::string Session::Start() {
    Stop();
    SimManager::instance = nullptr;
    auto scene = std::make_unique<engine::Scene>(store_, settings_.seed);
    content::BuildResult built = content::BuildWorld(*scene, registry_, settings_.worldText, settings_.worldName);
    if (!built.ok) return built.error.empty() ? settings_.worldName + ": the world could not be built" : built.error;
    content::BuildResult complete = content::CheckRequiredReferences(*scene, settings_.worldName);
    if (!complete.ok) return complete.error;
    scene_ = std::move(scene);
    scene_->Awaken();
    scene_->Frame(settings_.frameDt);
    return {};
}

std::string Session::Restart() { return Start(); }

void Session::Advance(double seconds) {
    // What is left below this is the rounding of float frame lengths, not
    // time to simulate.
    constexpr double kSlack = 1e-7;
    double left = seconds;
    while (scene_ && !quitRequested() && left > kSlack) {
        engine::Scene& scene = *scene_;
        const double end = scene.time().time + left;
        bool sceneChanged = false;
        while (!sceneChanged && !quitRequested() && end - scene.time().time > kSlack) {
            double rest = end - scene.time().time;
            scene.Frame(rest < settings_.frameDt ? static_cast<float>(rest) : settings_.frameDt);
            left = end - scene.time().time;
            if (frameHook_) frameHook_();
            // The loaded scene has a clock of its own; what is left runs on it.
            sceneChanged = TakeSceneLoad();
        }
        if (!sceneChanged) return;
    }
}

bool Session::TakeSceneLoad() {
    if (!scene_) return false;
    std::shared_ptr<engine::SceneLoad> load = std::move(scene_->app().pendingSceneLoad);
    if (!load) return false;
    if (load->buildIndex != kGameWorldBuildIndex) {
        engine::log::Warning("there is no scene with build index " + std::to_string(load->buildIndex) + " to load");
        return false;
    }
    std::string error = Start();
    if (!error.empty()) {
        engine::log::Error("the game world could not be loaded: " + error);
        return false;
    }
    load->isDone = true;
    return true;
}

}  // namespace app
