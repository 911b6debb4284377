// Ten minutes of play, headless, with the spawners awake and the bear walking
// a fixed round past every spawn point with its mate and two cubs behind it:
// how many times faster than real time the game runs, first on the default
// world, then with its pools (and group sizes) scaled up to about 10,000
// animals. Aims: 1,000x and 30x real time.
// Peak memory of the process is reported after each.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/session.h"
#include "engine/log.h"
#include "engine/progress_store.h"
#include "game/sim_manager.h"
#include "player/bear_levels.h"
#include "player/bear_vitals.h"
#include "player/hud_feedback.h"
#include "wildlife/wildlife_pools.h"
#include "player/player_controller.h"

namespace {

const bool kQuietLog = [] {
    engine::log::SetSink([](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) std::fprintf(stderr, "bearsim: %s\n", line.c_str());
    });
    return true;
}();

constexpr double kGameSeconds = 600;
// A brisk walk, a little slower than the bear's run.
constexpr float kWalkSpeed = 12;

// Past every spawn point of the default world, and round again.
const std::vector<engine::Vec3> kRoute{{0, 0, 0},      {45, 0, -45},    {180, 0, -60}, {150, 0, 120},
                                        {60, 0, 190},   {-20, 0, 95},    {-160, 0, 150}, {-195, 0, -40},
                                        {-60, 0, -170}, {110, 0, -165},  {45, 0, -45}};

engine::Vec3 AlongRoute(double distance) {
    double lap = 0;
    for (size_t i = 1; i < kRoute.size(); ++i) lap += engine::Vec3::Distance(kRoute[i - 1], kRoute[i]);
    distance = std::fmod(distance, lap);
    for (size_t i = 1; i < kRoute.size(); ++i) {
        float leg = engine::Vec3::Distance(kRoute[i - 1], kRoute[i]);
        if (distance <= leg) {
            float t = static_cast<float>(distance / leg);
            return kRoute[i - 1] + (kRoute[i] - kRoute[i - 1]) * t;
        }
        distance -= leg;
    }
    return kRoute.back();
}

// Multiplies every pool size of the world by `poolFactor` and every group
// size by `groupFactor`.
std::string ScaledWorld(const std::string& text, double poolFactor, double groupFactor) {
    nlohmann::json world = nlohmann::json::parse(text);
    for (auto& object : world["objects"]) {
        if (!object.contains("components")) continue;
        for (auto& component : object["components"]) {
            if (component["type"] != "SimManager") continue;
            for (const char* list : {"enemyDinosaurList", "snackFishList"})
                for (auto& pool : component["fields"][list])
                    for (const char* key : {"minToSpawn", "maxToSpawn", "amountToPool"}) {
                        double factor = std::string(key) == "amountToPool" ? poolFactor : groupFactor;
                        if (pool.contains(key)) pool[key] = static_cast<int>(std::lround(pool[key].get<int>() * factor));
                    }
        }
    }
    return world.dump();
}

double PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void RunTenMinutes(benchmark::State& state, double poolFactor, double groupFactor) {
    for (auto _ : state) {
        engine::MemoryStore store;
        // A family of a mate and two cubs, restored at the start and following
        // the bear round.
        for (const char* key : {"HasMate", "Mate0", "HasPup1", "HasPup2"}) store.SetInt(key, 1);
        for (const char* key : {"mateCurrentLevel", "pup1CurrentLevel", "pup2CurrentLevel"}) store.SetInt(key, 1);
        app::SessionSettings world = app::DefaultWorldSettings();
        world.seed = 1;
        if (poolFactor != 1 || groupFactor != 1)
            world.worldText = ScaledWorld(world.worldText, poolFactor, groupFactor);
        app::Session session(store, world);
        if (std::string error = session.Start(); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Scene& scene = session.scene();
        SimManager* sim = SimManager::instance;
        const float dt = session.frameDt();
        size_t mostOut = 0;
        auto start = std::chrono::steady_clock::now();
        while (scene.time().time < kGameSeconds) {
            engine::Vec3 p = AlongRoute(scene.time().time * kWalkSpeed);
            engine::Transform& bear = sim->vitals().curPlayer->transform();
            bear.SetPosition({p.x, bear.position().y, p.z});
            scene.Frame(dt);
            mostOut = std::max(mostOut, sim->pools().allEnemiesList.size());
        }
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        size_t pooled = 0;
        for (auto* list : {&sim->pools().enemyDinosaurList, &sim->pools().snackFishList})
            for (auto& pool : *list) pooled += static_cast<size_t>(pool.amountToPool);
        state.counters["x real time"] = scene.time().time / wall;
        state.counters["animals"] = static_cast<double>(pooled);
        state.counters["most out at once"] = static_cast<double>(mostOut);
        state.counters["peak MB"] = PeakMegabytes();
    }
}

void BM_TenMinutesDefaultWorld(benchmark::State& state) { RunTenMinutes(state, 1, 1); }
BENCHMARK(BM_TenMinutesDefaultWorld)->Iterations(1)->Unit(benchmark::kSecond);

// 57 animals in the default pools; 175 times that is just under 10,000. The
// first run keeps the world's group sizes (the spawners hand out what they
// always do, the pools are simply deep); the second makes every group ten
// times larger, so that a few hundred animals are out and fighting at once.
void BM_TenMinutesTenThousandAnimals(benchmark::State& state) { RunTenMinutes(state, 175, 1); }
BENCHMARK(BM_TenMinutesTenThousandAnimals)->Iterations(1)->Unit(benchmark::kSecond);

void BM_TenMinutesTenThousandAnimalsTenfoldGroups(benchmark::State& state) { RunTenMinutes(state, 175, 10); }
BENCHMARK(BM_TenMinutesTenThousandAnimalsTenfoldGroups)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
