// The frame time of the default world drawn at 1280 × 720, next to that of an
// empty scene in the same run, and their ratio: what the world costs to draw
// on top of a frame that draws nothing. The world is drawn twice: with its
// bodies posed by their clips, and with the poses frozen (every body in its
// look's own pose), so the ratio of those two is what animation costs. Each frame runs the game one step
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

enum class Drawn { DefaultWorld, PosesFrozen, EmptyScene };

void DrawnFrames(benchmark::State& state, Drawn drawn) {
    const bool defaultWorld = drawn != Drawn::EmptyScene;
    engine::MemoryStore store;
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
    renderer.bodies().SetFrozen(drawn == Drawn::PosesFrozen);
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

// The same number of frames for both, so both draw the same stretch of play
// (the animals spawn as it goes on).
constexpr int kWorldFrames = 300;
BENCHMARK_CAPTURE(DrawnFrames, default_world, Drawn::DefaultWorld)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kWorldFrames);
BENCHMARK_CAPTURE(DrawnFrames, poses_frozen, Drawn::PosesFrozen)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kWorldFrames);
BENCHMARK_CAPTURE(DrawnFrames, empty_scene, Drawn::EmptyScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// The usual table, then the ratio of the two frame times.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) milliseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto world = milliseconds_.find("DrawnFrames/default_world");
        auto empty = milliseconds_.find("DrawnFrames/empty_scene");
        if (world == milliseconds_.end() || empty == milliseconds_.end() || empty->second <= 0) return;
        std::printf("default world %.2f ms a frame, empty scene %.2f ms a frame: %.1f times as long\n", world->second,
                    empty->second, world->second / empty->second);
        auto frozen = milliseconds_.find("DrawnFrames/poses_frozen");
        if (frozen != milliseconds_.end() && frozen->second > 0)
            std::printf("posed bodies %.2f ms a frame, poses frozen %.2f ms a frame: %.3f times as long\n",
                        world->second, frozen->second, world->second / frozen->second);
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
