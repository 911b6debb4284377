// The frame time of the default world drawn at 1280 × 720, next to that of an
// empty scene in the same run, and their ratio: what the world costs to draw
// on top of a frame that draws nothing. Each frame runs the game one step
// and draws it off screen, waiting until the drawing is done.
//
// It needs a display; for Mesa's software renderer run it as
//   LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1280x720x24' build/release/bench/render_bench
// (two threads are closer to a two-core machine than all of this one's).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/desktop_window.h"
#include "app/session.h"
#include "engine/log.h"
#include "engine/progress_store.h"
#include "engine/ui/widgets.h"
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

void DrawnFrames(benchmark::State& state, bool defaultWorld, const std::map<std::string, int>& saved = {}) {
    engine::MemoryStore store;
    // Saved settings, applied by the start-up as on a player's machine.
    for (const auto& [key, value] : saved) store.SetInt(key, value);
    app::SessionSettings world = app::DefaultWorldSettings();
    if (!defaultWorld) {
        world.worldText = kEmptyWorld;
        world.worldName = "empty world";
    }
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
    engine::Scene& scene = session.scene();
    render::RenderStats stats;
    for (auto _ : state) {
        scene.Frame(session.frameDt());
        target.Bind();
        stats = renderer.Draw(scene, width, height);
        glFinish();
    }
    state.counters["draw calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

BENCHMARK_CAPTURE(DrawnFrames, default_world, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, empty_scene, false)->Unit(benchmark::kMillisecond)->UseRealTime();
// The default world at the settings page's high and low quality, with the
// sun's shadows on and off.
using Saved = std::map<std::string, int>;
BENCHMARK_CAPTURE(DrawnFrames, high_shadows_on, true, Saved{{"GameQuality", 1}, {"ActivateShadows", 1}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, high_shadows_off, true, Saved{{"GameQuality", 1}, {"ActivateShadows", 0}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, low_shadows_on, true, Saved{{"GameQuality", -1}, {"ActivateShadows", 1}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(DrawnFrames, low_shadows_off, true, Saved{{"GameQuality", -1}, {"ActivateShadows", 0}})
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
        auto empty = milliseconds_.find("DrawnFrames/empty_scene/real_time");
        if (world == milliseconds_.end() || empty == milliseconds_.end() || empty->second <= 0) return;
        std::printf("default world %.2f ms a frame, empty scene %.2f ms a frame: %.1f times as long\n", world->second,
                    empty->second, world->second / empty->second);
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
