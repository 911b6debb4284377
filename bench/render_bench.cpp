// Frame times drawn at 1280 × 720, each frame running the game one step and
// drawing it off screen, waiting until the drawing is done; 30 frames are
// drawn first so that shaders, meshes and the first frames' uploads are not
// timed.
//
// - default_world: the default world as it starts.
// - bare_view: the same view with the ground and the HUD but no objects
//   (every Look switched off): what the objects cost is the difference.
// - crowd/N: the default world with N animals handed out in front of the bear,
//   2 to 80 units ahead within the camera's view. Aim: 500 in 16.6 ms.
// - poses_frozen: the default world with every body in its look's own pose,
//   not posed by its clips: what animation costs is the difference.
// - empty_scene: a world with nothing in it.
// - woods_faded: the bear in the grove near the spawn, facing away from a
//   tree, so the camera draws that tree (and one beside it) see-through;
//   woods_unfaded: the same with the camera not keeping the bear in sight
//   (avoidObstacles off), every tree opaque: what fading costs is the
//   difference.
//
// With RENDER_BENCH_PICTURES set to a folder, each case's last frame before
// the timing (the same frame whatever the machine's speed) is written there
// as a PNG named after the case, to see what a change to the drawing did to
// the picture.
//
// It needs a display; for Mesa's software renderer run it as
//   LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x720x24' build/release/bench/render_bench
// (two threads are closer to a two-core machine than all of this one's).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <map>
#include <memory>
#include <string>

#include "app/desktop_window.h"
#include "app/png_file.h"
#include "app/session.h"
#include "engine/log.h"
#include "engine/progress_store.h"
#include "engine/look.h"
#include "engine/physics/ground.h"
#include "engine/scatter.h"
#include "engine/random.h"
#include "engine/ui/widgets.h"
#include "bench/deep_pools.h"
#include "game/sim_manager.h"
#include "player/bear_vitals.h"
#include "player/mobile_varrow_camera.h"
#include "wildlife/wildlife_pools.h"
#include "player/player_controller.h"
#include "wildlife/enemy_idle_behavior.h"
#include "render/offscreen_target.h"
#include "render/renderer.h"

namespace {

const char* const kEmptyWorld = R"({"objects": []})";

// The game's own news ("make it rain") would bury the figures.
const bool kQuietLog = [] {
    engine::log::SetSink([](engine::LogLevel level, const std::string& line) {
        if (level != engine::LogLevel::Info) std::fprintf(stderr, "bearsim: %s\n", line.c_str());
    });
    return true;
}();

constexpr int kWarmUpFrames = 30;

// Every thread of the process: the game's and the software renderer's.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class View { DefaultWorld, PosesFrozen, Bare, Crowd, Empty, Woods, WoodsUnfaded };


// Hands out `count` animals in front of the bear, inside the camera's view.
size_t CrowdAhead(app::Session& session, size_t count) {
    engine::Scene& scene = session.scene();
    SimManager& sim = *SimManager::instance;
    while (!sim.pools().spawningComplete) scene.Frame(session.frameDt());
    const engine::Transform& bear = sim.vitals().curPlayer->transform();
    engine::Vec3 at = bear.position();
    float heading = bear.eulerAngles().y;
    engine::Random& random = scene.random();
    while (sim.pools().allEnemiesList.size() < count) {
        size_t before = sim.pools().allEnemiesList.size();
        std::vector<engine::GameObject*> group = sim.pools().GetDinosaurs();
        if (group.empty()) group = sim.pools().GetSnackFish(1);
        for (engine::GameObject* animal : group) {
            float distance = random.Range(2.0f, 80.0f), turn = heading + random.Range(-25.0f, 25.0f);
            engine::Vec3 spot = at + engine::Quat::Euler(0, turn, 0) * engine::Vec3{0, 0, distance};
            animal->transform.SetPosition(spot);
            animal->transform.SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
            if (auto* idle = animal->GetComponent<EnemyIdleBehavior>()) idle->initPosition = spot;
        }
        if (sim.pools().allEnemiesList.size() == before) break;
    }
    return sim.pools().allEnemiesList.size();
}

// Stands the bear 4 units out from the grove's first tree, facing away from
// it, with the orbit swung behind it.
void BehindATree(engine::Scene& scene, bool keepInSight) {
    const engine::GameObject* grove = scene.Find("GroveNearTheSpawn");
    auto* camera = scene.FindComponent<MobileVarrowCamera>();
    if (!grove || !camera || !camera->target) return;
    camera->avoidObstacles = keepInSight;
    const engine::Vec3 tree =
        grove->GetComponent<engine::Scatter>()->Placements(scene.FindComponent<engine::GroundHeightField>())[0].position;
    const engine::Vec3 away = (engine::Vec3{tree.x, 0, tree.z} * -1).Normalized();
    const float heading = std::atan2(away.x, away.z) * 57.29578f;
    camera->target->transform.SetPosition(tree + away * 4);
    camera->originRotation.x = camera->_input_rotation.x = heading;
}

void DrawnFrames(benchmark::State& state, View view, const std::map<std::string, int>& saved = {}) {
    engine::MemoryStore store;
    // Saved settings, applied by the start-up as on a player's machine.
    for (const auto& [key, value] : saved) store.SetInt(key, value);
    app::SessionSettings world = app::DefaultWorldSettings();
    const size_t crowd = view == View::Crowd ? static_cast<size_t>(state.range(0)) : 0;
    if (view == View::Empty) {
        world.worldText = kEmptyWorld;
        world.worldName = "empty world";
    }
    // 57 animals in the default pools; deep enough for the crowd.
    if (crowd) world.worldText = DeepPools(world.worldText, std::ceil(static_cast<double>(crowd) * 1.1 / 57));
    world.seed = 1;
    app::Session session(store, world);
    if (std::string error = session.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    render::Renderer renderer;
    render::OffscreenTarget target;
    const int width = static_cast<int>(engine::kReferenceCanvas.x), height = static_cast<int>(engine::kReferenceCanvas.y);
    if (std::string e = renderer.Init({}); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    if (std::string e = target.Create(width, height); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    renderer.bodies().SetFrozen(view == View::PosesFrozen);
    engine::Scene& scene = session.scene();
    if (view == View::Bare)
        for (const auto& object : scene.objects())
            if (auto* look = object->GetComponent<engine::Look>()) look->SetEnabled(false);
    size_t placed = crowd ? CrowdAhead(session, crowd) : 0;
    if (view == View::Woods || view == View::WoodsUnfaded) BehindATree(scene, view == View::Woods);
    render::RenderStats stats;
    double stepSeconds = 0;
    auto frame = [&] {
        const auto stepStart = std::chrono::steady_clock::now();
        scene.Frame(session.frameDt());
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
        target.Bind();
        stats = renderer.Draw(scene, width, height);
        glFinish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    if (const char* folder = std::getenv("RENDER_BENCH_PICTURES")) {
        static const char* const kViewNames[] = {"default_world", "poses_frozen", "bare_view", "crowd",
                                                 "empty_scene", "woods_faded", "woods_unfaded"};
        std::string name = kViewNames[static_cast<int>(view)];
        if (crowd) name += "_" + std::to_string(crowd);
        for (const auto& [key, value] : saved) name += "_" + key + std::to_string(value);
        const std::string path = std::string(folder) + "/" + name + ".png";
        if (std::string e = app::WritePng(path, width, height, target.ReadRgb()); !e.empty())
            std::fprintf(stderr, "render_bench: %s: %s\n", path.c_str(), e.c_str());
    }
    stepSeconds = 0;
    const double processBefore = ProcessSeconds();
    for (auto _ : state) frame();
    const double processSeconds = ProcessSeconds() - processBefore;
    // The game's own step is in every frame; what is left is the drawing.
    const double frames = state.iterations() ? static_cast<double>(state.iterations()) : 1;
    state.counters["step ms"] = 1000 * stepSeconds / frames;
    // The drawing threads' time too: on a busy machine the wall clock waits
    // for other programs, while this counts only what the frame itself costs.
    state.counters["cpu ms"] = 1000 * processSeconds / frames;
    state.counters["draw calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    if (crowd) state.counters["animals"] = static_cast<double>(placed);
}

BENCHMARK_CAPTURE(DrawnFrames, default_world, View::DefaultWorld)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, poses_frozen, View::PosesFrozen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, bare_view, View::Bare)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, crowd, View::Crowd)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, empty_scene, View::Empty)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, woods_faded, View::Woods)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, woods_unfaded, View::WoodsUnfaded)->Unit(benchmark::kMillisecond)->UseRealTime();
// The default world at the settings page's high and low quality, with the
// sun's shadows on and off.
using Saved = std::map<std::string, int>;
BENCHMARK_CAPTURE(DrawnFrames, high_shadows_on, View::DefaultWorld, Saved{{"GameQuality", 1}, {"ActivateShadows", 1}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, high_shadows_off, View::DefaultWorld, Saved{{"GameQuality", 1}, {"ActivateShadows", 0}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, low_shadows_on, View::DefaultWorld, Saved{{"GameQuality", -1}, {"ActivateShadows", 1}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, low_shadows_off, View::DefaultWorld, Saved{{"GameQuality", -1}, {"ActivateShadows", 0}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The usual table, then the ratio of the two frame times.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) milliseconds_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto world = milliseconds_.find("DrawnFrames/default_world/real_time");
        auto bare = milliseconds_.find("DrawnFrames/bare_view/real_time");
        if (world == milliseconds_.end() || bare == milliseconds_.end() || bare->second <= 0) return;
        std::printf("default world %.2f ms a frame, the same view without objects %.2f ms a frame: %.1f times as long\n",
                    world->second, bare->second, world->second / bare->second);
        auto frozen = milliseconds_.find("DrawnFrames/poses_frozen/real_time");
        if (frozen != milliseconds_.end() && frozen->second > 0)
            std::printf("posed bodies %.2f ms a frame, poses frozen %.2f ms a frame: %.3f times as long\n",
                        world->second, frozen->second, world->second / frozen->second);
        for (const char* quality : {"high", "low"}) {
            auto on = milliseconds_.find(std::string("DrawnFrames/") + quality + "_shadows_on/real_time");
            auto off = milliseconds_.find(std::string("DrawnFrames/") + quality + "_shadows_off/real_time");
            if (on == milliseconds_.end() || off == milliseconds_.end() || off->second <= 0) continue;
            std::printf("%s quality: %.2f ms a frame with shadows, %.2f ms without: %.2f times as long\n", quality,
                        on->second, off->second, on->second / off->second);
        }
    }

private:
    std::map<std::string, double> milliseconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    app::WindowSettings hidden;
    hidden.visible = false;
    std::string error;
    // Opened once for both: its OpenGL context is what the frames draw with.
    std::unique_ptr<app::DesktopWindow> window = app::DesktopWindow::Open(hidden, error);
    if (!window) {
        std::fprintf(stderr, "render_bench: %s; run it under xvfb-run (see the top of render_bench.cpp)\n", error.c_str());
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
