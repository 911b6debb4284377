// The whole game, headless, with the bear walking by its own keys (W held,
// A or D turning it toward the next point of a round past every spawn point):
// how many times faster than real time it runs.
//
// - DefaultWorld: ten minutes of the default world, spawners waking as the
//   bear passes them, with a family of a mate and two cubs following the
//   bear. Aim: 3,000x real time.
// - LiveAnimals/N: the pools made deep enough for N animals; once they are
//   filled (not timed) N animals are handed out at once across the map, as
//   spawners would hand out their groups, and the game runs on with all of
//   them out. Aims: 100x with 1,000, 30x with 10,000, and a cost per live
//   animal that grows at most 1.5x from 1,000 to 10,000.
//
// Each case runs several times (min, median and max in the table). "live" is
// how many animals were out at the end of the timed part, "least live" the
// fewest at any frame of it; "MB" is the memory the process holds at the end
// of the case. Run each case in a process of its own (bench/run_all does) for
// "peak MB" to be that case's own peak.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/session.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/progress_store.h"
#include "bench/deep_pools.h"
#include "game/sim_manager.h"
#include "player/bear_levels.h"
#include "player/bear_vitals.h"
#include "player/hud_feedback.h"
#include "wildlife/wildlife_pools.h"
#include "player/player_controller.h"
#include "wildlife/enemy_idle_behavior.h"

namespace {

const bool kQuietLog = [] {
    engine::log::SetSink([](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) std::fprintf(stderr, "bearsim: %s\n", line.c_str());
    });
    return true;
}();

constexpr double kDefaultWorldSeconds = 600;
// Long enough for every animal to wander, fight or flee a while; short enough
// that the slow side of a comparison still finishes.
constexpr double kLiveSeconds = 20;
// The bear turns toward its next point while it is off by more than this.
constexpr float kSteerToleranceDegrees = 8;
// A point counts as reached this close.
constexpr float kReachedDistance = 6;

// Past every spawn point of the default world, and round again.
const std::vector<engine::Vec3> kRoute{{45, 0, -45},    {180, 0, -60},  {150, 0, 120},  {60, 0, 190},
                                        {-20, 0, 95},    {-160, 0, 150}, {-195, 0, -40}, {-60, 0, -170},
                                        {110, 0, -165}};

// W held the whole time; A or D while the next point is off to one side.
class Walker {
public:
    void Steer(engine::Scene& scene, const engine::Transform& bear) {
        engine::Vec3 at = bear.position();
        engine::Vec3 to = kRoute[next_] - at;
        if (std::hypot(to.x, to.z) < kReachedDistance) next_ = (next_ + 1) % kRoute.size();
        to = kRoute[next_] - at;
        float want = std::atan2(to.x, to.z) * engine::kRad2Deg;
        float off = engine::WrapDegrees(want - bear.eulerAngles().y + 180) - 180;
        engine::Input& input = scene.input();
        input.Press(engine::Key::W);
        Hold(input, engine::Key::D, off > kSteerToleranceDegrees);
        Hold(input, engine::Key::A, off < -kSteerToleranceDegrees);
    }

private:
    static void Hold(engine::Input& input, engine::Key key, bool down) {
        if (down && !input.GetKey(key)) input.Press(key);
        if (!down && input.GetKey(key)) input.Release(key);
    }
    size_t next_ = 0;
};


double StatusMegabytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0;
}

// Hands out groups as the spawners do, each at a spot of its own spread over
// the map, until `wanted` animals are out or the pools are empty.
void HandOutAcrossTheMap(WildlifePools& sim, engine::Random& random, size_t wanted) {
    constexpr float kSpread = 200;
    constexpr float kGroupRadius = 8;
    while (sim.allEnemiesList.size() < wanted) {
        size_t before = sim.allEnemiesList.size();
        engine::Vec3 home{random.Range(-kSpread, kSpread), 0, random.Range(-kSpread, kSpread)};
        std::vector<engine::GameObject*> group = sim.GetDinosaurs();
        if (group.empty()) group = sim.GetSnackFish(1);
        for (engine::GameObject* animal : group) {
            animal->transform.SetPosition(
                home + engine::Vec3{random.Range(-kGroupRadius, kGroupRadius), 0, random.Range(-kGroupRadius, kGroupRadius)});
            animal->transform.SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
            if (auto* idle = animal->GetComponent<EnemyIdleBehavior>()) idle->initPosition = home;
        }
        if (sim.allEnemiesList.size() == before) return;
    }
}

struct Run {
    double gameSeconds = 0, wallSeconds = 0;
    size_t live = 0, leastLive = 0;
};

Run Play(app::Session& session, Walker& walker, double seconds) {
    engine::Scene& scene = session.scene();
    SimManager& sim = *SimManager::instance;
    const float dt = session.frameDt();
    Run run;
    run.leastLive = sim.pools().allEnemiesList.size();
    double until = scene.time().time + seconds, from = scene.time().time;
    auto start = std::chrono::steady_clock::now();
    while (scene.time().time < until) {
        walker.Steer(scene, sim.vitals().curPlayer->transform());
        scene.Frame(dt);
        run.leastLive = std::min(run.leastLive, sim.pools().allEnemiesList.size());
    }
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.gameSeconds = scene.time().time - from;
    run.live = sim.pools().allEnemiesList.size();
    return run;
}

void Report(benchmark::State& state, const Run& run) {
    state.SetIterationTime(run.wallSeconds);
    state.counters["x_realtime"] = run.gameSeconds / run.wallSeconds;
    state.counters["live"] = static_cast<double>(run.live);
    state.counters["least_live"] = static_cast<double>(run.leastLive);
    // Wall time per game second for each live animal: flat when the cost is linear.
    state.counters["us_per_animal_second"] =
        run.live ? run.wallSeconds / run.gameSeconds / static_cast<double>(run.live) * 1e6 : 0;
    state.counters["MB"] = StatusMegabytes("VmRSS:");
    state.counters["peak_MB"] = StatusMegabytes("VmHWM:");
}

bool Start(benchmark::State& state, app::Session& session) {
    if (std::string error = session.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void BM_DefaultWorld(benchmark::State& state) {
    for (auto _ : state) {
        engine::MemoryStore store;
        // A family of a mate and two cubs, restored at the start and following
        // the bear round.
        for (const char* key : {"HasMate", "Mate0", "HasPup1", "HasPup2"}) store.SetInt(key, 1);
        for (const char* key : {"mateCurrentLevel", "pup1CurrentLevel", "pup2CurrentLevel"}) store.SetInt(key, 1);
        app::SessionSettings world = app::DefaultWorldSettings();
        world.seed = 1;
        app::Session session(store, world);
        if (!Start(state, session)) return;
        Walker walker;
        Report(state, Play(session, walker, kDefaultWorldSeconds));
    }
}

void BM_LiveAnimals(benchmark::State& state) {
    const size_t wanted = static_cast<size_t>(state.range(0));
    constexpr double kDefaultPooled = 57;
    for (auto _ : state) {
        engine::MemoryStore store;
        app::SessionSettings world = app::DefaultWorldSettings();
        world.seed = 1;
        // A little deeper than needed: a pool hands out whole groups only.
        world.worldText = DeepPools(world.worldText, std::ceil(static_cast<double>(wanted) * 1.1 / kDefaultPooled));
        app::Session session(store, world);
        if (!Start(state, session)) return;
        engine::Scene& scene = session.scene();
        SimManager& sim = *SimManager::instance;
        // Filling the pools is start-up, not the speed measured.
        while (!sim.pools().spawningComplete) scene.Frame(session.frameDt());
        HandOutAcrossTheMap(sim.pools(), scene.random(), wanted);
        Walker walker;
        Report(state, Play(session, walker, kLiveSeconds));
    }
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

BENCHMARK(BM_DefaultWorld)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_LiveAnimals)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
