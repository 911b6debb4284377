#pragma once
// Starts the default world on a memory store holding the given saved values,
// the way the game starts on a phone, and advances its clock.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "content/world_builder.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "game/registry.h"
#include "game/sim_manager.h"
#include "scenery/sky.h"
#include "wildlife/hit_display.h"
#include "wildlife/wildlife_pools.h"
#include "player/bear_levels.h"
#include "player/bear_vitals.h"
#include "player/hud_feedback.h"
#include "player/player_controller.h"

using engine::FloatingText;
using engine::GameObject;
using engine::Label;
using engine::Sprite;
using engine::AlphaTween;
using engine::Slider;

class GameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Builds the world on the saved values without starting it.
    void BuildGame(const std::map<std::string, int>& saved = {}, uint32_t seed = 1) {
        for (const auto& [key, value] : saved) store.SetInt(key, value);
        SimManager::instance = nullptr;
        scene = std::make_unique<engine::Scene>(store, seed);
        engine::ComponentRegistry registry;
        RegisterGameClasses(registry);
        content::BuildResult built = content::BuildWorld(*scene, registry, content::DefaultWorldText(), "world.json");
        ASSERT_TRUE(built.ok) << built.error;
    }

    // Wakes the built world and runs its first frame, where start-up happens.
    void RunGame() {
        scene->Awaken();
        scene->Frame(kFrame);
        sim = SimManager::instance;
        ASSERT_NE(sim, nullptr);
        bear = sim->vitals().curPlayer;
    }

    void StartGame(const std::map<std::string, int>& saved = {}, uint32_t seed = 1) {
        BuildGame(saved, seed);
        RunGame();
    }

    void Advance(double seconds) {
        double end = scene->time().time + seconds;
        while (scene->time().time + 1e-9 < end) {
            double left = end - scene->time().time;
            scene->Frame(static_cast<float>(left < kFrame ? left : kFrame));
        }
    }

    engine::GameObject* Object(const std::string& name) const {
        engine::GameObject* o = scene->Find(name);
        EXPECT_NE(o, nullptr) << "no object " << name;
        return o;
    }

    engine::MemoryStore store;
    std::unique_ptr<engine::Scene> scene;
    SimManager* sim = nullptr;
    PlayerController* bear = nullptr;
};

inline float HorizontalDistance(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    d.y = 0;
    return d.Length();
}
