#pragma once
// One small prey animal in a seeded scene of its own, with what its
// behaviours reach: its clips, its body, its behaviour controller, and a
// game state holding the one snack pool it is parked in.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "game/sim_manager.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife/enemy_idle_behavior.h"

class AnimalScene {
public:
    // A power of two, so that frames add up to whole seconds exactly.
    static constexpr float kFrame = 1.0f / 64;
    static constexpr float kWalkingPace = 2;

    explicit AnimalScene(uint32_t seed = 7) : scene(store, seed) {
        animal = scene.CreateObject("Rabbit");
        animal->tag = "Snack";
        animation = animal->AddComponent<engine::Animation>();
        for (const char* clip : {"idle", "idleLook", "walk", "run"}) {
            engine::Animation::State state;
            state.name = clip;
            state.loop = true;
            animation->clips.push_back(state);
        }
        body = animal->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        controller = animal->AddComponent<EnemyBehaviorController>();
        controller->myEnemyType = EnemyType::fish;
        controller->enemyIndex = 0;

        idle = animal->AddComponent<EnemyIdleBehavior>();
        idle->myAnimation = animation;
        idle->normalSpeed = kWalkingPace;
        idle->idleAnimationNames = {"idle", "idleLook"};
        idle->walkAnimationName = "walk";
        idle->runAnimationName = "run";
        idle->eatAnimationName = "eat";

        flee = animal->AddComponent<EnemyEvasiveBehavior>();
        flee->SetEnabled(false);
        flee->myAnimation = animation;
        flee->runClipName = "run";

        // Only the pools are used; its own start-up needs a whole world.
        engine::GameObject* gameState = scene.CreateObject("SimManager");
        sim = gameState->AddComponent<SimManager>();
        sim->SetEnabled(false);
        sim->pools().dinoPoolHolder = scene.CreateObject("dinoPoolHolder");
        sim->pools().snackFishList.resize(1);
        SimManager::instance = sim;
    }
    ~AnimalScene() { SimManager::instance = nullptr; }

    // Pushes the timer chains out of reach, so that only what a test starts
    // turns or changes speed.
    void QuietTimers() {
        idle->minTiltTime = idle->maxTiltTime = kOutOfReach;
        idle->minTurnTime = idle->maxTurnTime = kOutOfReach;
    }

    // Wakes the scene; the behaviours start in the first frame.
    void Wake() {
        scene.Awaken();
        scene.Frame(kFrame);
    }

    void Advance(double seconds) {
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
    }

    float Heading() const { return animal->transform.eulerAngles().y; }
    engine::Vec3 Position() const { return animal->transform.position(); }

    static constexpr float kOutOfReach = 1000;

    engine::MemoryStore store;
    engine::Scene scene;
    engine::GameObject* animal;
    engine::Animation* animation;
    engine::Rigidbody* body;
    EnemyBehaviorController* controller;
    EnemyIdleBehavior* idle;
    EnemyEvasiveBehavior* flee;
    SimManager* sim;
};

// The signed turn from one heading to another, in (-180, 180].
inline float Turn(float from, float to) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d == -180.0f ? 180.0f : d;
}
