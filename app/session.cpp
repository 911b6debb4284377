#include "app/session.h"

#include <utility>

#include "content/world_builder.h"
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
    if (!scene_) return;
    const engine::Time& clock = scene_->time();
    const double end = clock.time + seconds;
    // What is left below this is the rounding of float frame lengths, not
    // time to simulate.
    constexpr double kSlack = 1e-7;
    while (!quitRequested() && end - clock.time > kSlack) {
        double left = end - clock.time;
        scene_->Frame(left < settings_.frameDt ? static_cast<float>(left) : settings_.frameDt);
    }
}

}  // namespace app
