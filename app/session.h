#pragma once
// One play of the game without a window: the world built into a scene on the
// save store, woken, and run in fixed-length frames. Restarting builds a fresh
// scene on the same store, as quitting and reopening the app would.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/progress_store.h"
#include "engine/reflection.h"
#include "engine/scene.h"

namespace app {

struct SessionSettings {
    std::string worldText;
    // Names the world in the builder's messages.
    std::string worldName = "world.json";
    std::optional<uint32_t> seed;
    float frameDt = 1.0f / 60.0f;
};

// The built-in world, named as the builder's messages should name it.
SessionSettings DefaultWorldSettings();

// The game world's build index among the game's scenes: the loading screen
// comes first. The game world is the one scene a session can load.
constexpr int kGameWorldBuildIndex = 1;

class Session {
public:
    Session(engine::ProgressStore& store, SessionSettings settings);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Builds the world, wakes it and runs its first frame, where the game
    // starts up. Empty on success, else the builder's message.
    std::string Start();
    // Throws the running scene away and starts again on the same store.
    std::string Restart();

    // Runs frames until that much game time has passed; the last frame is
    // shortened to land on the end. Stops early when the game asks to quit.
    // A scene load asked for during a frame is carried out after it, and the
    // rest of the time runs in the loaded scene.
    void Advance(double seconds);
    // Carries out the scene load the game asked for, if any: the game world is
    // built afresh on the same store and takes the running scene's place. For
    // whatever runs frames itself, after each frame. True when the scene changed.
    bool TakeSceneLoad();
    // Called after every frame that Advance runs: the window draws, sounds
    // and paces each one there. Never changes what the frames do.
    void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    bool running() const { return scene_ != nullptr; }
    bool quitRequested() const { return scene_ && scene_->app().quitRequested; }
    // Only while running.
    engine::Scene& scene() { return *scene_; }
    engine::ProgressStore& store() { return store_; }
    float frameDt() const { return settings_.frameDt; }

private:
    void Stop();

    engine::ProgressStore& store_;
    SessionSettings settings_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::Scene> scene_;
    std::function<void()> frameHook_;
};

}  // namespace app
